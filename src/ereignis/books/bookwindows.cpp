#include "ereignis/books/bookwindows.h"

#include "core/books/bookfiles.h"
#include "core/books/bookname.h"
#include "core/books/password.h"
#include "core/storage/singlerecord.h"
#include "ereignis/books/bookhost.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/deletebookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"
#include "ereignis/books/switchbookdialog.h"
#include "ui/platform/platform.h"

#include <QLineEdit>

namespace chronik::ereignis {

namespace {

constexpr int kStoredNameLength = 25; // `Ereignisbuch` keeps the name cut to this

bool ownerFileProtected(const storage::DataFolder& folder, const QString& book) {
    const storage::SingleRecordRead read =
        storage::readSingleRecord(folder.file(storage::ownerFileName(book)), storage::OwnerRecord::kSize);
    return read.state == storage::SingleRecordRead::State::Ok &&
           storage::OwnerRecord::decode(read.bytes).hatPasswort();
}

} // namespace

BookWindows::BookWindows(BookHost& host, QObject* parent)
    : QObject(parent),
      host_(host),
      create_(new CreateBookDialog(host, host.mainWidget())),
      delete_(new DeleteBookDialog(host, host.mainWidget())),
      owner_(new OwnerDataDialog(host, host.mainWidget())) {
    connect(create_.data(), &CreateBookDialog::createRequested, this, &BookWindows::create);
    connect(create_.data(), &CreateBookDialog::cancelled, this, [this] {
        host_.setCreatingNewBook(false);
        host_.dialogClosed();
        host_.refreshMainWindow();
    });
}

BookWindows::~BookWindows() {
    delete afterDelete_.data();
    delete create_.data();
    delete delete_.data();
    delete owner_.data();
}

CreateBookDialog& BookWindows::createDialog() const {
    return *create_;
}

DeleteBookDialog& BookWindows::deleteDialog() const {
    return *delete_;
}

OwnerDataDialog& BookWindows::ownerDialog() const {
    return *owner_;
}

SwitchBookDialog* BookWindows::switchAfterDelete() const {
    return afterDelete_.data();
}

// --- the gate -----------------------------------------------------------------------------------

bool BookWindows::passGateAtStart() {
    return passGate();
}

bool BookWindows::passGate() {
    const storage::DataFolder& folder = host_.dataFolder();
    for (;;) {
        const QString book = host_.activeBook();
        if (book.isEmpty()) {
            host_.setAccessGranted(true);
            return true;
        }
        storage::stamm_lesen(folder, book, host_.owner());
        if (!host_.owner().hatPasswort()) {
            host_.setAccessGranted(true);
            return true;
        }
        PasswordGate gate(host_, book, GateMode::Start, host_.mainWidget());
        const GateResult result = gate.run();
        if (result == GateResult::Granted) {
            host_.setAccessGranted(true);
            return true;
        }
        if (result != GateResult::SwitchBook) {
            host_.setAccessGranted(false);
            return false;
        }
        resetOwnerInMemory(); // the password held in memory is forgotten
        SwitchBookDialog pick(host_, SwitchBookDialog::Purpose::Menu, host_.mainWidget());
        pick.exec();
        if (pick.picked().isEmpty()) {
            host_.setAccessGranted(false);
            return false; // no book is shown whose gate has not been passed
        }
        makeActive(books::bookNameOfEntry(pick.picked()));
    }
}

BookWindows::Confirmed BookWindows::confirmProtected(const QString& book) {
    PasswordGate gate(host_, book, GateMode::Confirm, host_.mainWidget());
    switch (gate.run()) {
    case GateResult::Granted:
        return Confirmed::Yes;
    case GateResult::Wrong:
        host_.setAccessGranted(false);
        host_.endProgram();
        return Confirmed::Ended;
    default:
        return Confirmed::Cancelled;
    }
}

void BookWindows::resetOwnerInMemory() {
    books::wipe(host_.owner().Schutzblock1);
    host_.owner() = storage::OwnerRecord();
}

// --- switching ----------------------------------------------------------------------------------

void BookWindows::makeActive(const QString& name) {
    const storage::DataFolder& folder = host_.dataFolder();
    ui::Platform& platform = host_.platform();
    storage::OptionsRecord& options = host_.options();
    options.Ereignisbuch = name.left(kStoredNameLength);
    reportFailure(platform, storage::optionen_speichern(folder, options), host_.mainWidget());
    host_.summary() = storage::buch_einlesen(folder, name, host_.summary());
    host_.setActiveBook(name);
    reportFailure(platform, storage::stamm_lesen(folder, name, host_.owner()), host_.mainWidget());
}

void BookWindows::switchBook() {
    host_.dialogOpened();
    SwitchBookDialog pick(host_, SwitchBookDialog::Purpose::Menu, host_.mainWidget());
    pick.exec();
    if (pick.picked().isEmpty()) {
        host_.dialogClosed();
        return;
    }
    openPicked(pick.picked());
}

void BookWindows::openPicked(const QString& entry) {
    makeActive(books::bookNameOfEntry(entry));
    if (!passGate()) {
        host_.endProgram();
        return;
    }
    host_.dialogClosed();
    host_.refreshMainWindow();
}

// --- creating -----------------------------------------------------------------------------------

void BookWindows::newBook() {
    host_.setCreatingNewBook(true);
    if (!host_.activeBook().isEmpty()) {
        storage::stamm_lesen(host_.dataFolder(), host_.activeBook(), host_.owner());
    }
    host_.dialogOpened();
    create_->openForNewBook();
}

void BookWindows::create(const QString& typed) {
    const storage::DataFolder& folder = host_.dataFolder();
    ui::Platform& platform = host_.platform();
    QWidget* parent = create_.data();

    if (typed.isEmpty()) {
        platform.beep();
        informUser(platform, QStringLiteral("Bitte geben Sie einen Dateinamen ein.  "), parent);
        create_->nameEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (books::checkBookName(typed) != books::BookNameCheck::Ok) {
        informUser(platform,
                   QStringLiteral("\n  Dieser Name ist als Dateiname nicht zulässig.  \n"
                                  "  Bitte wählen Sie einen anderen Namen.  \n"),
                   parent);
        create_->nameEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const books::BookFiles files = books::findBookFiles(folder, typed);
    // A protected book is not taken over, emptied or re-created without its password.
    if (files.ownerExists && ownerFileProtected(folder, files.name)) {
        const Confirmed confirmed = confirmProtected(files.name);
        if (confirmed == Confirmed::Ended) {
            return;
        }
        if (confirmed == Confirmed::Cancelled) {
            create_->nameEdit()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    const QString name = files.name;
    const bool withRecord = !host_.creatingNewBook();
    host_.setActiveBook(name);
    if (!files.eventExists) {
        reportFailure(platform, storage::buchdatei_anlegen(folder, name), parent);
    }
    if (!files.ownerExists) {
        reportFailure(platform, storage::stamm_anlegen(folder, name, host_.owner(), withRecord), parent);
    }
    host_.options().Ereignisbuch = name.left(kStoredNameLength);
    reportFailure(platform, storage::optionen_speichern(folder, host_.options()), parent);

    if (files.eventExists &&
        askWarning(platform,
                   QStringLiteral("         Die Datendatei ist bereits vorhanden.        \n\n"
                                  "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?    \n"
                                  "   Eventuell vorhandene Daten werden dann gelöscht.   \n"
                                  "                                                      "),
                   ui::Buttons::YesNo, parent) == ui::Button::Yes) {
        reportFailure(platform, storage::buchdatei_anlegen(folder, name), parent);
    }
    if (files.ownerExists) {
        if (askWarning(platform,
                       QStringLiteral("     Die Inhaberstammdatei ist bereits vorhanden.       \n\n"
                                      "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?      \n"
                                      "    Eventuell vorhandene Daten werden dann gelöscht.    \n"
                                      "                                                        "),
                       ui::Buttons::YesNo, parent) == ui::Button::Yes) {
            reportFailure(platform, storage::stamm_anlegen(folder, name, host_.owner(), withRecord), parent);
        } else {
            // The kept owner file is the one in memory now, not the previous book's record.
            storage::stamm_lesen(folder, name, host_.owner());
        }
    }
    host_.summary() = storage::buch_einlesen(folder, name, storage::BookSummary());
    host_.setAccessGranted(true);

    create_->closeQuietly();
    host_.dialogClosed();
    host_.refreshMainWindow();
    if (host_.creatingNewBook()) {
        owner_->setWindowTitle(QStringLiteral("Bitte geben Sie Ihre Stammdaten ein."));
        owner_->openModal();
    }
    host_.refreshMainWindow();
}

// --- deleting -----------------------------------------------------------------------------------

void BookWindows::deleteBook() {
    const storage::DataFolder& folder = host_.dataFolder();
    ui::Platform& platform = host_.platform();

    host_.dialogOpened();
    delete_->prepare();
    delete_->exec();
    if (delete_->picked().isEmpty()) {
        host_.dialogClosed();
        return;
    }
    const QString remembered = host_.activeBook();
    host_.setActiveBook(QString());
    const QString name = books::bookNameOfEntry(delete_->picked());

    const ui::Button answer = askWarning(
        platform, QStringLiteral("Wollen Sie das Ereignisbuch  >  ") + name + QStringLiteral("  <  wirklich  l ö s c h e n  ??"),
        ui::Buttons::YesAbort, host_.mainWidget());
    if (answer != ui::Button::Yes) {
        host_.setActiveBook(remembered);
        finishDelete();
        return;
    }
    if (ownerFileProtected(folder, name)) {
        const Confirmed confirmed = confirmProtected(name);
        if (confirmed == Confirmed::Ended) {
            return;
        }
        if (confirmed == Confirmed::Cancelled) {
            host_.setActiveBook(remembered);
            finishDelete();
            return;
        }
    }
    const storage::IoResult removed = books::deleteBookFiles(folder, name);
    if (!removed) {
        reportFailure(platform, removed, host_.mainWidget());
        host_.setActiveBook(remembered);
        finishDelete();
        return;
    }
    const int left = storage::buecher_zaehlen(folder);
    switch (books::afterDelete(name, remembered, left)) {
    case books::AfterDelete::KeepActive:
        host_.setActiveBook(remembered);
        finishDelete();
        return;
    case books::AfterDelete::ChooseAnother: {
        // No book is active; Ereignis.opt still names the deleted one until another is picked.
        // The main window shows that no book is active; its data screen stays hidden.
        resetOwnerInMemory();
        host_.summary() = storage::BookSummary();
        reportFailure(platform, storage::optionen_speichern(folder, host_.options()), host_.mainWidget());
        host_.refreshMainWindow();
        delete afterDelete_.data();
        afterDelete_ = new SwitchBookDialog(host_, SwitchBookDialog::Purpose::AfterDelete, host_.mainWidget());
        afterDelete_->setAttribute(Qt::WA_DeleteOnClose);
        afterDelete_->setModal(false);
        connect(afterDelete_, &SwitchBookDialog::bookPicked, this, &BookWindows::openPicked);
        connect(afterDelete_, &QDialog::rejected, this, [this] {
            host_.dialogClosed();
            host_.refreshMainWindow();
        });
        afterDelete_->show();
        return;
    }
    case books::AfterDelete::CreateNew:
        resetOwnerInMemory();
        host_.options().Ereignisbuch.clear();
        host_.setActiveBook(QString());
        reportFailure(platform, storage::optionen_speichern(folder, host_.options()), host_.mainWidget());
        host_.summary() = storage::BookSummary();
        host_.refreshMainWindow();
        newBook();
        return;
    }
}

void BookWindows::finishDelete() {
    reportFailure(host_.platform(), storage::optionen_speichern(host_.dataFolder(), host_.options()),
                  host_.mainWidget());
    if (!host_.activeBook().isEmpty()) {
        storage::stamm_lesen(host_.dataFolder(), host_.activeBook(), host_.owner());
    }
    host_.dialogClosed();
    host_.refreshMainWindow();
}

// --- owner data ---------------------------------------------------------------------------------

void BookWindows::ownerData() {
    owner_->openModal();
}

} // namespace chronik::ereignis
