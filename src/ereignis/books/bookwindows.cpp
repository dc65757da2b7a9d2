/*
 * Carries out creating, switching and deleting books by joining the dialogs to the book files and
 * to the host's shared state: active book, owner record, summary, options and access flag. A
 * switch makes the picked book active first and asks for its password afterwards, so a gate that
 * is not passed ends the program. Creating and deleting ask for the password of a guarded book
 * before they touch its files. The host is told when a window opens, and told that it closed once
 * the main window may go on.
 */
#include "ereignis/books/bookwindows.h"

#include "core/books/bookfiles.h"
#include "core/books/bookname.h"
#include "core/books/password.h"
#include "core/storage/singlerecord.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/deletebookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"
#include "ereignis/books/switchbookdialog.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"
#include "ui/widgets/busycursor.h"

#include <QLineEdit>

namespace chronik::ereignis {

namespace {

constexpr int kStoredNameLength = 25; // `Ereignisbuch` keeps the name cut to this

// What the start says of a damaged owner file when no master password is set.
QString damagedWithoutMasterText(const QString& book) {
    return QStringLiteral("\n  Die Inhaberdatei „%1“ ist beschädigt.  \n"
                          "  Ohne Master-Paßwort lässt sich das Ereignisbuch „%2“ nicht öffnen.  \n"
                          "  Wählen Sie ein anderes Ereignisbuch, oder stellen Sie die Datei  \n"
                          "  aus einer Datensicherung wieder her.  \n")
        .arg(storage::ownerFileName(book), book);
}

} // namespace

// The dialogs become children of the main window, which may therefore delete them before this
// object goes; the QPointers then turn null. Cancelling a new book takes back the flag set by
// newBook before the host is told, so whatever the host does in answer already finds normal state.
BookWindows::BookWindows(ProgramHost& host, QObject* parent)
    : QObject(parent), host_(host), create_(new CreateBookDialog(host, host.mainWidget())),
      delete_(new DeleteBookDialog(host, host.mainWidget())),
      owner_(new OwnerDataDialog(host, host.mainWidget())) {
    connect(create_.data(), &CreateBookDialog::createRequested, this, &BookWindows::create);
    connect(create_.data(), &CreateBookDialog::cancelled, this, [this] {
        host_.state().setCreatingNewBook(false);
        host_.windowClosed();
        host_.ownerRecordChanged();
    });
}

// A QPointer reads null once its dialog is gone, and deleting null does nothing, so either order
// of destruction works. The dialog in afterDelete_ may have gone much earlier, as it deletes
// itself on closing.
BookWindows::~BookWindows() {
    delete afterDelete_.data();
    delete create_.data();
    delete delete_.data();
    delete owner_.data();
}

// Holds only while the main window lives: its deletion takes the dialog along and leaves nothing
// to refer to. The same goes for the next two accessors.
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

// Each round tests the book that is active at that moment, and a further round comes only after
// another book was picked and made active. If the first book is locked and the user switches to
// one without a password, the second round returns true without showing a gate. Each return sets
// the access flag to the value it returns.
bool BookWindows::passGate() {
    const storage::DataFolder& folder = host_.state().dataFolder();
    for (;;) {
        const QString book = host_.state().activeBook();
        if (book.isEmpty()) {
            host_.state().setAccessGranted(true);
            return true;
        }
        // A partial owner record may have held a password: such a book opens with the master
        // password only (an empty file is a new book's and opens freely).
        const bool damaged = !storage::stamm_lesen(folder, book, host_.state().owner).ok();
        host_.state().setOwnerFileDamaged(damaged);
        // The record asked here was just read from this book's file. A damaged one is not asked
        // for its password, since a missing password in it proves nothing.
        if (!damaged && !host_.state().owner.hatPasswort()) {
            host_.state().setAccessGranted(true);
            return true;
        }
        // Reached only when there is something to show; the books that open freely have returned
        // by now and leave the splash alone.
        host_.hideSplash();
        // This start value counts when the owner file is damaged and no master password is set: no
        // gate can be run then, and after the warning the user goes straight on to the switch
        // dialog.
        GateResult result = GateResult::SwitchBook;
        if (damaged && !books::masterPasswordSet(folder)) {
            warnUser(host_.state().platform(), damagedWithoutMasterText(book), host_.mainWidget());
        } else {
            if (damaged) {
                warnUser(
                    host_.state().platform(),
                    QStringLiteral("\n  Die Inhaberdatei „%1“ ist beschädigt.  \n"
                                   "  Das Ereignisbuch „%2“ lässt sich nur mit dem Master-Paßwort öffnen.  \n"
                                   "  Eine Datensicherung kann die Datei wiederherstellen.  \n")
                        .arg(storage::ownerFileName(book), book),
                    host_.mainWidget());
            }
            PasswordGate gate(host_, book, GateMode::Start, host_.mainWidget(), damaged);
            result = gate.run();
        }
        if (result == GateResult::Granted) {
            host_.state().setAccessGranted(true);
            return true;
        }
        // Whatever is neither granted nor a wish to switch refuses access, and the caller has to
        // end the program.
        if (result != GateResult::SwitchBook) {
            host_.state().setAccessGranted(false);
            return false;
        }
        resetOwnerInMemory(); // the password held in memory is forgotten
        SwitchBookDialog pick(host_, SwitchBookDialog::Purpose::Menu, host_.mainWidget());
        pick.exec();
        if (pick.picked().isEmpty()) {
            host_.state().setAccessGranted(false);
            return false; // no book is shown whose gate has not been passed
        }
        // The choice is saved in the options before its gate is passed, so the picked book stays
        // the stored one even if the user gives up at the next gate.
        makeActive(books::bookNameOfEntry(pick.picked()));
    }
}

// Unlike passGate this leaves the active book and the access flag alone, so a refusal costs the
// user nothing but the step asked for. Every result other than Granted counts as cancelled, a wish
// to switch included. With a damaged owner file and no master password there is nothing to check
// an entry against, so the answer is Cancelled after the warning.
BookWindows::Confirmed BookWindows::confirmProtected(const QString& book, books::OwnerGuard guard,
                                                     QWidget* parent) {
    const bool damaged = guard == books::OwnerGuard::Damaged;
    if (damaged && !books::masterPasswordSet(host_.state().dataFolder())) {
        warnUser(host_.state().platform(), damagedWithoutMasterText(book), parent);
        return Confirmed::Cancelled;
    }
    PasswordGate gate(host_, book, GateMode::Confirm, parent, damaged);
    const GateResult result = gate.run();
    if (parent) {
        parent->activateWindow();
    }
    return result == GateResult::Granted ? Confirmed::Yes : Confirmed::Cancelled;
}

// The wipe has to come before the assignment: once the record is replaced, the old password field
// can no longer be reached to be overwritten.
void BookWindows::resetOwnerInMemory() {
    books::wipe(host_.state().owner.Schutzblock1);
    host_.state().owner = storage::OwnerRecord();
}

// --- switching ----------------------------------------------------------------------------------

void BookWindows::makeActive(const QString& name) {
    const ui::BusyCursor busy; // the new book's summary and owner file are read
    const storage::DataFolder& folder = host_.state().dataFolder();
    ui::Platform& platform = host_.state().platform();
    storage::OptionsRecord& options = host_.state().options;
    // Only the stored name is cut. A name of 30 characters would be kept in the options as its
    // first 25, while the summary, the active book and the owner file below use all 30.
    options.Ereignisbuch = name.left(kStoredNameLength);
    // A failed write is reported but does not stop the switch; the book becomes active for this
    // run all the same.
    reportFailure(platform, storage::optionen_speichern(folder, options), host_.mainWidget());
    host_.state().readSummary(name);
    host_.state().setActiveBook(name);
    // The gate that follows tells of a damaged owner file.
    storage::stamm_lesen(folder, name, host_.state().owner);
}

// Closing the dialog without a choice changes no state, so the former book stays active and open,
// and no gate is needed.
void BookWindows::switchBook() {
    host_.windowOpened();
    SwitchBookDialog pick(host_, SwitchBookDialog::Purpose::Menu, host_.mainWidget());
    pick.exec();
    if (pick.picked().isEmpty()) {
        host_.windowClosed();
        return;
    }
    openPicked(pick.picked());
}

// Serves both the modal switch and the dialog shown after a deletion. The book must be active
// before passGate, which takes its name from the state. When the gate fails, windowClosed is left
// out on purpose of the order here: the program ends instead of going back to the main window.
void BookWindows::openPicked(const QString& entry) {
    makeActive(books::bookNameOfEntry(entry));
    if (!passGate()) {
        host_.endProgram();
        return;
    }
    host_.windowClosed();
    host_.ownerRecordChanged();
}

// --- creating -----------------------------------------------------------------------------------

void BookWindows::newBook() {
    // The flag lasts beyond this call, because the dialog is not modal and create runs later from
    // its signal. There it decides how the owner file is made and whether the owner dialog
    // follows.
    host_.state().setCreatingNewBook(true);
    if (!host_.state().activeBook().isEmpty()) {
        storage::stamm_lesen(host_.state().dataFolder(), host_.state().activeBook(), host_.state().owner);
    }
    host_.windowOpened();
    create_->openForNewBook();
}

// Runs in two halves. The checks of the name and the password come first and change nothing; each
// refusal returns with the dialog still open and the focus back in the edit. After them the book
// becomes active and files are written, where a failed write is reported and the remaining steps
// still run.
void BookWindows::create(const QString& typed) {
    const storage::DataFolder& folder = host_.state().dataFolder();
    ui::Platform& platform = host_.state().platform();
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
    // A snapshot from before anything is created, and the questions further down rely on that.
    // From here on files.name is used in place of the typed text, so that the guard, the files and
    // the options all mean the same book.
    const books::BookFiles files = books::findBookFiles(folder, typed);
    // A protected book (or one whose owner file is damaged) is not taken over, emptied or re-created
    // without its password.
    const books::OwnerGuard guard =
        files.ownerExists ? books::ownerGuard(folder, files.name) : books::OwnerGuard::Open;
    if (guard != books::OwnerGuard::Open && confirmProtected(files.name, guard, parent) != Confirmed::Yes) {
        create_->nameEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }

    const QString name = files.name;
    // Both places that make an owner file below pass this on. It is false while the flag set by
    // newBook stands.
    const bool withRecord = !host_.state().creatingNewBook();
    host_.state().setActiveBook(name);
    // Cleared because the flag may still speak of the previous book. If an existing owner file is
    // kept, it is read further down and the flag set anew.
    host_.state().setOwnerFileDamaged(false);
    // What is missing is created without a question, and what exists is asked about later. With an
    // event file but no owner file, the owner file is made here and only the question about the
    // event data follows.
    if (!files.eventExists) {
        reportFailure(platform, storage::buchdatei_anlegen(folder, name, &host_.state().bookDates()), parent);
    }
    if (!files.ownerExists) {
        reportFailure(platform, storage::stamm_anlegen(folder, name, host_.state().owner, withRecord),
                      parent);
    }
    host_.state().options.Ereignisbuch = name.left(kStoredNameLength);
    reportFailure(platform, storage::optionen_speichern(folder, host_.state().options), parent);

    // Tests the snapshot, not the disk, so a file created a moment ago raises no question. "No" is
    // the default button, so that Enter keeps the data.
    if (files.eventExists &&
        askWarning(platform,
                   QStringLiteral("         Die Datendatei ist bereits vorhanden.        \n\n"
                                  "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?    \n"
                                  "   Eventuell vorhandene Daten werden dann gelöscht.   \n"
                                  "                                                      "),
                   ui::Buttons::YesNo, parent, ui::Button::No) == ui::Button::Yes) {
        reportFailure(platform, storage::buchdatei_anlegen(folder, name, &host_.state().bookDates()), parent);
    }
    // Asked apart from the event file: a user may empty the events and keep the owner data, or the
    // other way round.
    if (files.ownerExists) {
        if (askWarning(platform,
                       QStringLiteral("     Die Inhaberstammdatei ist bereits vorhanden.       \n\n"
                                      "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?      \n"
                                      "    Eventuell vorhandene Daten werden dann gelöscht.    \n"
                                      "                                                        "),
                       ui::Buttons::YesNo, parent, ui::Button::No) == ui::Button::Yes) {
            reportFailure(platform, storage::stamm_anlegen(folder, name, host_.state().owner, withRecord),
                          parent);
        } else {
            // The kept owner file is the one in memory now, not the previous book's record; a damaged
            // one stays unwritten.
            host_.state().setOwnerFileDamaged(!storage::stamm_lesen(folder, name, host_.state().owner).ok());
        }
    }
    // Must follow the question about the event file, as that file may just have been emptied.
    host_.state().summary = storage::buch_einlesen(folder, name, storage::BookSummary());
    // No gate runs on this path, because a guarded book has had its password asked for above.
    host_.state().setAccessGranted(true);

    // Going through reject would send cancelled, whose handler clears the flag tested just below,
    // and the owner dialog would not open.
    create_->closeQuietly();
    host_.windowClosed();
    host_.ownerRecordChanged();
    if (host_.state().creatingNewBook()) {
        owner_->setWindowTitle(QStringLiteral("Bitte geben Sie Ihre Stammdaten ein."));
        owner_->openModal();
    }
    host_.ownerRecordChanged();
}

// --- deleting -----------------------------------------------------------------------------------

void BookWindows::deleteBook() {
    // Picks, warns, asks for the password and only then deletes. The loop comes round only after a
    // password was not confirmed; a closed list or a declined warning leaves the function.
    const storage::DataFolder& folder = host_.state().dataFolder();
    ui::Platform& platform = host_.state().platform();

    host_.windowOpened();
    QString remembered;
    QString name;
    for (;;) {
        delete_->prepare();
        delete_->exec();
        if (delete_->picked().isEmpty()) {
            host_.windowClosed();
            return;
        }
        // No book is active while the deletion is under way. The ways out that keep the former
        // book have to put it back: a declined warning, an unconfirmed password, a failed deletion
        // and KeepActive.
        remembered = host_.state().activeBook();
        host_.state().setActiveBook(QString());
        name = books::bookNameOfEntry(delete_->picked());

        const ui::Button answer = askWarning(platform,
                                             QStringLiteral("Wollen Sie das Ereignisbuch  >  ") + name +
                                                 QStringLiteral("  <  wirklich  l ö s c h e n  ??"),
                                             ui::Buttons::YesAbort, host_.mainWidget(), ui::Button::Abort);
        if (answer != ui::Button::Yes) {
            // Has to come before finishDelete, which reads the owner record of whichever book is
            // active.
            host_.state().setActiveBook(remembered);
            finishDelete();
            return;
        }
        // A protected book (or one whose owner file is damaged) goes only with its password; after a
        // wrong entry or "Abbrechen" the list comes back, and nothing is deleted.
        const books::OwnerGuard guard = books::ownerGuard(folder, name);
        if (guard == books::OwnerGuard::Open ||
            confirmProtected(name, guard, host_.mainWidget()) == Confirmed::Yes) {
            break;
        }
        host_.state().setActiveBook(remembered);
    }
    const storage::IoResult removed = books::deleteBookFiles(folder, name);
    if (!removed) {
        reportFailure(platform, removed, host_.mainWidget());
        host_.state().setActiveBook(remembered);
        finishDelete();
        return;
    }
    // Counted after the files are gone, so deleting one of three books gives 2. Together with the
    // deleted and the formerly active name this decides how to go on.
    const int left = storage::buecher_zaehlen(folder);
    switch (books::afterDelete(name, remembered, left)) {
    case books::AfterDelete::KeepActive:
        host_.state().setActiveBook(remembered);
        finishDelete();
        return;
    case books::AfterDelete::ChooseAnother: {
        // No book is active; Ereignis.opt still names the deleted one until another is picked.
        // The main window shows that no book is active; its data screen stays hidden.
        resetOwnerInMemory();
        host_.state().summary = storage::BookSummary();
        reportFailure(platform, storage::optionen_speichern(folder, host_.state().options),
                      host_.mainWidget());
        host_.ownerRecordChanged();
        // A dialog left open by an earlier deletion is replaced, so that only one is held; without
        // one this deletes null and does nothing.
        delete afterDelete_.data();
        afterDelete_ =
            new SwitchBookDialog(host_, SwitchBookDialog::Purpose::AfterDelete, host_.mainWidget());
        // Closing destroys the dialog and turns the QPointer null, which is how switchAfterDelete
        // comes to report that none is open.
        afterDelete_->setAttribute(Qt::WA_DeleteOnClose);
        afterDelete_->setModal(false);
        // As show does not wait, deleteBook returns while the dialog is still open. The
        // windowClosed that answers the windowOpened at the top comes from one of these two
        // connections: through openPicked once the gate is passed, or from the handler for closing
        // without a choice.
        connect(afterDelete_, &SwitchBookDialog::bookPicked, this, &BookWindows::openPicked);
        connect(afterDelete_, &QDialog::rejected, this, [this] {
            host_.windowClosed();
            host_.ownerRecordChanged();
        });
        afterDelete_->show();
        return;
    }
    case books::AfterDelete::CreateNew:
        resetOwnerInMemory();
        // Unlike the case above, the stored name is emptied before saving, so the options no
        // longer name the deleted book.
        host_.state().options.Ereignisbuch.clear();
        // With no active book newBook skips reading an owner file, and the blank record set above
        // stays in memory.
        host_.state().setActiveBook(QString());
        reportFailure(platform, storage::optionen_speichern(folder, host_.state().options),
                      host_.mainWidget());
        host_.state().summary = storage::BookSummary();
        host_.ownerRecordChanged();
        newBook();
        return;
    }
}

// Common end of the ways that leave the former book in place. The caller must have put the active
// book back first. If there was none, the owner record in memory stays as it is.
void BookWindows::finishDelete() {
    reportFailure(host_.state().platform(),
                  storage::optionen_speichern(host_.state().dataFolder(), host_.state().options),
                  host_.mainWidget());
    if (!host_.state().activeBook().isEmpty()) {
        storage::stamm_lesen(host_.state().dataFolder(), host_.state().activeBook(), host_.state().owner);
    }
    host_.windowClosed();
    host_.ownerRecordChanged();
}

// --- owner data ---------------------------------------------------------------------------------

void BookWindows::ownerData() {
    owner_->openModal();
}

} // namespace chronik::ereignis
