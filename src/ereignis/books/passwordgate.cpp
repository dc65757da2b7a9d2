/*
 * Asks for a book's password in a small modal window and returns the outcome as a GateResult.
 * run() sets the result that holds if no button is used, waits in exec() and afterwards shows the
 * warning for a wrong entry. The buttons and Enter lead to finish(), directly or through check(),
 * and finish() records the result and closes the window. Each run thus allows one attempt. The
 * mode decides the wording, the buttons offered and whether the check loads the owner record into
 * the shared program state.
 */
#include "ereignis/books/passwordgate.h"

#include "core/books/password.h"
#include "core/storage/singlerecord.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/books/hiddenentry.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {

// The owner record of book as it is on disk, without creating or changing anything.
storage::OwnerRecord readOwnerQuietly(const storage::DataFolder& folder, const QString& book) {
    const storage::SingleRecordRead read =
        storage::readSingleRecord(folder.file(storage::ownerFileName(book)), storage::OwnerRecord::kSize);
    return read.state == storage::SingleRecordRead::State::Ok ? storage::OwnerRecord::decode(read.bytes)
                                                              : storage::OwnerRecord();
}

} // namespace

// The window flags ask for a title bar without the usual close button and keep the gate above
// other windows. Mode and book name are built into the texts here, so one object serves one book
// in one mode.
PasswordGate::PasswordGate(ProgramHost& host, QString book, GateMode mode, QWidget* parent, bool masterOnly)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      host_(host), book_(std::move(book)), mode_(mode), masterOnly_(masterOnly) {
    setWindowTitle(QStringLiteral("Norvik -Chronik Zugangskontrolle"));
    ui::setBackground(*this, QColor(174, 174, 174));

    heading_ = new QLabel(QStringLiteral("Passwort vorhanden."), this);
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading_->setFont(bold);
    heading_->setAlignment(Qt::AlignCenter);

    entry_ = new HiddenEntry(books::kMaxPasswordLength, this);
    entry_->setHiding(true);
    entry_->setFixedWidth(200);
    entry_->setAlignment(Qt::AlignCenter);

    textPanel_ = new QWidget(this);
    auto* textLayout = new QVBoxLayout(textPanel_);
    textLayout->setContentsMargins(8, 8, 8, 8);
    if (mode_ == GateMode::Start) {
        line1_ = new QLabel(QStringLiteral("Bitte geben Sie das Passwort ein oder wählen Sie mit dem  "),
                            textPanel_);
        textLayout->addWidget(line1_);
        textLayout->addWidget(
            new QLabel(QStringLiteral("Button >Datei wechseln< ein anderes Ereignisbuch. "), textPanel_));
    } else {
        line1_ = new QLabel(QStringLiteral("Bitte geben Sie das Passwort des Ereignisbuches"), textPanel_);
        textLayout->addWidget(line1_);
        textLayout->addWidget(
            new QLabel(QStringLiteral("  >  ") + book_ + QStringLiteral("  <  ein."), textPanel_));
    }

    auto* buttons = new QHBoxLayout;
    continue_ = new QPushButton(QStringLiteral("Weiter >>"), this);
    quit_ = new QPushButton(
        mode_ == GateMode::Start ? QStringLiteral("Beenden") : QStringLiteral("Abbrechen"), this);
    buttons->addStretch();
    buttons->addWidget(continue_);
    buttons->addWidget(quit_);
    // Exists in Start mode only. In other modes the pointer is null, so the loop and the
    // connection below test it first.
    if (mode_ == GateMode::Start) {
        switch_ = new QPushButton(QStringLiteral("Datei wechseln"), this);
        buttons->addWidget(switch_);
    }
    buttons->addStretch();
    for (QPushButton* b : {continue_, quit_, switch_}) {
        if (b) {
            b->setMinimumWidth(110);
            // Auto-default buttons take over the default role when they get the focus. Switching
            // it off leaves that role with "Weiter >>", set below.
            b->setAutoDefault(false);
        }
    }
    continue_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(heading_);
    layout->addWidget(entry_, 0, Qt::AlignHCenter);
    layout->addWidget(textPanel_);
    layout->addLayout(buttons);
    // At least 440 wide, with the height from the layout: a hint of 400 x 210 gives 440 x 210,
    // while a long book name that needs 520 keeps its 520.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));

    // A click on the heading or the text would otherwise do nothing; eventFilter() uses it to put
    // the focus back into the entry.
    for (QWidget* w : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(line1_), textPanel_}) {
        w->installEventFilter(this);
    }
    connect(continue_, &QPushButton::clicked, this, &PasswordGate::check);
    connect(quit_, &QPushButton::clicked, this,
            [this] { finish(mode_ == GateMode::Start ? GateResult::Quit : GateResult::Cancelled); });
    if (switch_) {
        connect(switch_, &QPushButton::clicked, this, [this] { finish(GateResult::SwitchBook); });
    }
}

// The entry is a child widget and is deleted only in the base destructor, so it can still be used
// here.
PasswordGate::~PasswordGate() {
    entry_->wipeEntry();
}

// Shows the gate once and returns the outcome. It can be called again, since the entry and the
// result are reset at the top.
GateResult PasswordGate::run() {
    entry_->wipeEntry();
    // Escape closes the dialog without passing through finish(), so its result has to stand
    // beforehand: Quit at program start, Cancelled otherwise.
    result_ = mode_ == GateMode::Start ? GateResult::Quit : GateResult::Cancelled;
    ui::placeCentred(*this, host_.state().platform(), 0, 50);
    host_.windowOpened();
    exec();
    // finish() has wiped the entry already; this covers closing by Escape.
    entry_->wipeEntry();
    if (result_ == GateResult::Wrong) {
        // At start a wrong entry ends the program; before re-creating or deleting a book it only
        // refuses.
        warnUser(host_.state().platform(),
                 mode_ == GateMode::Start
                     ? QStringLiteral("\n               Das Paßwort ist falsch.        \n"
                                      "  Die Programmausführung wird abgebrochen.   \n")
                     : QStringLiteral("Das Paßwort ist falsch."),
                 parentWidget());
    }
    return result_;
}

// Compares the entry with the record read from disk at this moment and closes the gate with the
// verdict, whether right or wrong.
void PasswordGate::check() {
    const storage::DataFolder& folder = host_.state().dataFolder();
    storage::OwnerRecord onDisk;
    if (mode_ == GateMode::Start) {
        // At start the record is read into the shared program state. The other modes read into a
        // local record, so asking about some other book does not replace the owner data held in
        // memory.
        storage::stamm_lesen(folder, book_, host_.state().owner);
        onDisk = host_.state().owner;
    } else {
        onDisk = readOwnerQuietly(folder, book_);
    }
    QString typed = entry_->entry();
    // With masterOnly_ the book's own password is not consulted at all and the record read above
    // plays no part in the verdict.
    const books::Access access =
        masterOnly_ ? (books::masterPasswordAccepts(folder, typed) ? books::Access::GrantedByMaster
                                                                   : books::Access::Refused)
                    : books::checkAccess(onDisk.Schutzblock1, onDisk.passwortBytes(), typed, folder);
    books::wipe(typed);
    // Everything except Refused opens the gate, so access by the book's password and by the master
    // password look the same to the caller.
    finish(access == books::Access::Refused ? GateResult::Wrong : GateResult::Granted);
}

// Stores the result before done() ends exec(), because run() reads result_ and not the dialog
// code. The entry is wiped here so that the text is gone before any warning appears.
void PasswordGate::finish(GateResult result) {
    result_ = result;
    entry_->wipeEntry();
    done(result == GateResult::Granted ? QDialog::Accepted : QDialog::Rejected);
}

// Moves the focus and then passes the event on; the click itself is not consumed.
bool PasswordGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == heading_ || watched == line1_ || watched == textPanel_)) {
        entry_->setFocus(Qt::MouseFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}

void PasswordGate::keyPressEvent(QKeyEvent* event) {
    // Enter in the edit is "Weiter >>"; on a focused "Beenden" or "Datei wechseln" it presses that
    // button, never the password check. Escape stays the dialog's own: "Beenden" or "Abbrechen".
    if (!handleDialogKeys(*this, event, [this] { check(); }, {})) {
        QDialog::keyPressEvent(event);
    }
}

// The focus is set at each showing, so a repeated run() starts in the entry and not on the button
// used last.
void PasswordGate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    entry_->setFocus(Qt::OtherFocusReason);
}

} // namespace chronik::ereignis
