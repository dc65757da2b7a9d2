/*
 * Takes new events from the user one after the other and inserts each into the active book.
 * openFor refreshes the owner data and pick lists, presets the shared EventForm and shows the
 * window. save checks the characters, lets events::buildEvent turn the typed texts into a record,
 * stores it and brings the pick lists up to date; the dialog stays open for the next event. The
 * window title doubles as the status line of the last attempt. Each accepted close runs closed,
 * which answers the windowOpened of openFor.
 */
#include "ereignis/events/eventcapturedialog.h"

#include "core/events/eventinput.h"
#include "core/events/picklists.h"
#include "core/storage/eventbook.h"
#include "core/storage/owner.h"
#include "core/text/datetext.h"
#include "ereignis/events/eventform.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/widgets/busycursor.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/placement.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace chronik::ereignis {

namespace {
const QString kInfoTitle = QStringLiteral("Information");
}

EventCaptureDialog::EventCaptureDialog(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent)
    : QWidget(parent, Qt::Dialog), host_(host), state_(host.state()), pickLists_(pickLists) {
    setWindowModality(Qt::ApplicationModal);
    form_ = new EventForm(this, state_.platform(),
                          EventFormTexts{QStringLiteral("Stammdaten"), QStringLiteral("Einahmen"),
                                         QStringLiteral("An das Ereignis erinnern am?"), false, false, true});
    save_ = new QPushButton(QStringLiteral("Speichern"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    for (QPushButton* b : {save_, quit_, help_, form_->enlarge, form_->back}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }

    auto* columns = form_->columnsLayout();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addSpacing(20);
    buttons->addWidget(quit_);
    buttons->addSpacing(20);
    buttons->addWidget(help_);
    buttons->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addLayout(buttons);
    resize(860, 640);

    form_->attachKeys();
    // Choosing income by click moves on to the category field; choosing expense leaves the focus
    // alone. The signal comes from clicks only, so the setExpense call in openFor does not trigger
    // this.
    connect(form_, &EventForm::radioChosen, this, [this](bool expense) {
        if (!expense) {
            form_->rubrik->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(save_, &QPushButton::clicked, this, &EventCaptureDialog::save);
    connect(quit_, &QPushButton::clicked, this, &EventCaptureDialog::quit);
    connectWindowHelp(state_.platform(), *this, help_, 200);
}

// The fixed text takes 24 of the 85 characters, which leaves 61 for both names and the space
// between them. A first name of 30 letters and a surname of 40 make 95 characters in all, so the
// last 10 letters of the surname are cut off.
QString EventCaptureDialog::titleFor(const QString& vorname, const QString& name) {
    return (QStringLiteral("Ereignisse erfassen für ") + vorname + QChar(' ') + name).left(85);
}

// The order matters: the owner record is read before the title and the currency are taken from it,
// and the pick lists are filled before the form gets a copy of their entries to show.
void EventCaptureDialog::openFor() {
    ui::Platform& platform = state_.platform();
    const storage::IoResult ownerRead =
        storage::stamm_lesen(state_.dataFolder(), state_.activeBook(), state_.owner);
    Q_UNUSED(ownerRead); // a missing or unreadable owner file gives the defaults, as the frame does
    pickLists_.fill(state_.dataFolder(), state_.activeBook());
    form_->picks->setEntries(pickLists_.capture);
    form_->applyLook(state_.appearance, false, platform.screenSize(), platform.pixelDensity());

    setWindowTitle(titleFor(state_.owner.Vorname, state_.owner.Name));
    form_->waehrung->setText(state_.owner.Waehrung);
    form_->wann->setDate(platform.today());
    form_->rubrik->clear();
    form_->ereignis->clear();
    form_->wo->clear();
    form_->picks->showList(PickKind::Rubrik);
    // Comes after applyLook, which keeps whichever radio button was set before; each opening thus
    // starts as an expense.
    form_->setExpense(true);
    // The dialog may have been left with the description enlarged. The group with the data fields
    // has to be visible again, or the category field could not take the focus below.
    form_->setEnlarged(false);
    form_->keys->reset();

    host_.windowOpened();
    // Below the centre as the window is drawn for; on a small screen as large as the work area
    // allows and within it, so that its buttons stay reachable.
    ui::fitToWorkArea(*this, platform, QSize(860, 640));
    ui::placeCentred(*this, platform, 0, 50);
    show();
    raise();
    activateWindow();
    form_->rubrik->setFocus(Qt::OtherFocusReason);
}

// Each way out before the insert leaves the typed fields as they are, so the user can correct them
// and save again. The title is set on every path, so that it does not go on reporting the save
// before.
void EventCaptureDialog::save() {
    ui::Platform& platform = state_.platform();
    if (!form_->checkStorable()) {
        setWindowTitle(QStringLiteral("Daten eingeben")); // nothing was saved
        return;
    }
    // The form delivers plain texts; reading the dates and the amount by the platform's locale
    // happens in buildEvent, and nothing has been written up to here.
    const events::BuiltEvent built = events::buildEvent(form_->input(), platform.locale());
    if (!built.ok()) {
        // Missing fields bring an information and leave the focus where it is. The other problems
        // bring a warning, which also gets the date that could not be read, and focusProblem then
        // moves to the field.
        if (built.problem == events::InputProblem::RequiredFieldsMissing) {
            platform.message(ui::MessageType::Information, kInfoTitle,
                             events::problemMessage(built.problem, platform.locale()), ui::Buttons::Ok, this);
            setWindowTitle(QStringLiteral("Daten eingeben"));
        } else {
            platform.message(ui::MessageType::Warning, QStringLiteral("Warnung"),
                             events::problemMessage(built.problem, platform.locale(), built.badDate),
                             ui::Buttons::Ok, this);
            // Nothing was saved: the caption no longer tells of the save before.
            setWindowTitle(QStringLiteral("Daten eingeben"));
            form_->focusProblem(built.problem);
        }
        host_.rereadDataScreen();
        return;
    }
    // The pick lists stay kept when the record lands at the end of the book they were filled from.
    const bool listsFresh = pickLists_.fresh(state_.dataFolder(), state_.activeBook());
    qint64 number = 0;
    // A record placed in front of others rewrites the whole book.
    std::optional<ui::BusyCursor> busy(std::in_place);
    const storage::IoResult io = storage::ereignis_einfuegen(state_.dataFolder(), state_.activeBook(),
                                                             built.record, &number, &state_.bookDates());
    // Ends the busy cursor before one of the messages below can open; left to the end of the
    // method it would still show while the user has to answer.
    busy.reset();
    if (!io) {
        platform.message(ui::MessageType::Error, QStringLiteral("Fehler"),
                         QStringLiteral("  Der Datensatz wurde nicht gespeichert.  \n  ") + io.reason() +
                             QStringLiteral("  "),
                         ui::Buttons::Ok, this);
        setWindowTitle(QStringLiteral("Datensatz nicht gespeichert"));
    } else {
        // Recorded only after a successful write, when the book file has its new content.
        state_.knownFiles.record(state_.bookFile());
        showNotice(platform, io, this);
        setWindowTitle(QStringLiteral("Datensatz erfolgreich gespeichert"));
        // Only the day and the description are emptied. Category, event, place and the other
        // fields stay filled, so a similar event needs little typing, but a new day has to be
        // entered.
        form_->wann->clear();
        form_->beschreibung->clear();
        pickLists_.capture.add(built.record.Rubrik, built.record.Ereignis, built.record.Wo);
        // listsFresh was determined before the insert, because the insert itself changes the book
        // that the lists are compared with. The form gets the entries last, when the new values
        // have been added.
        pickLists_.saved(state_.dataFolder(), state_.activeBook(), listsFresh, number, built.record.Rubrik,
                         built.record.Ereignis, built.record.Wo);
        form_->picks->setEntries(pickLists_.capture);
    }
    // Reached after a successful and after a failed insert alike.
    host_.rereadDataScreen();
}

void EventCaptureDialog::quit() {
    close();
}

void EventCaptureDialog::keyPressEvent(QKeyEvent* event) {
    // Escape leaves as "Beenden" does; Enter belongs to the fields (see EventForm).
    if (!handleDialogKeys(*this, event, {}, [this] { quit(); })) {
        QWidget::keyPressEvent(event);
    }
}

void EventCaptureDialog::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A refused close leaves the dialog open, so the host must not be told that it has gone.
    if (event->isAccepted()) {
        closed();
    }
}

// The counterpart of windowOpened in openFor. It hangs on the close event and not on quit, so that
// closing by the title bar gives the main window back as well.
void EventCaptureDialog::closed() {
    host_.windowClosed();
    host_.refreshMainWindow();
}

} // namespace chronik::ereignis
