/*
 * Edits one record of the active book at a time and writes the change, or the deletion, back to
 * it. openAt() prepares the form and calls showRecord(), which keeps two pictures of the record:
 * its bytes in shown_ and the filled fields in shownInput_. The first is passed along with every
 * write, the second tells whether the user has changed something. The buttons for navigation,
 * saving, deleting and printing first check for a change of the book from outside. A write,
 * successful or not, ends in backToList(), while closing by the user gives control back to the
 * main window through closeEvent().
 */
#include "ereignis/events/recordeditorwindow.h"

#include "core/events/eventinput.h"
#include "core/events/picklists.h"
#include "core/storage/calendarids.h"
#include "core/storage/eventbook.h"
#include "core/storage/recordfile.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"
#include "ereignis/events/eventform.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/folderwatch.h"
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
#include "ui/widgets/spinedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace chronik::ereignis {

// The form comes first because its enlarge and back buttons take part in the button setup below.
// Closing does not delete the window, so openAt() can show the same object again.
RecordEditorWindow::RecordEditorWindow(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), host_(host), state_(host.state()),
      pickLists_(pickLists) {
    setWindowTitle(QStringLiteral("Daten bearbeiten"));
    form_ = new EventForm(this, state_.platform(),
                          EventFormTexts{QStringLiteral("Ereignisdaten"), QStringLiteral("Einnahmen"),
                                         QStringLiteral("An das Ereignis erinnern?"), true, true, false});

    auto* nav = new QWidget(this);
    navLabel_ = new QLabel(nav);
    first_ = new QPushButton(QStringLiteral("<<"), nav);
    previous_ = new QPushButton(QStringLiteral("<"), nav);
    next_ = new QPushButton(QStringLiteral(">"), nav);
    last_ = new QPushButton(QStringLiteral(">>"), nav);
    auto* navLayout = new QHBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->addWidget(navLabel_);
    navLayout->addStretch(1);
    for (QPushButton* b : {first_, previous_, next_, last_}) {
        b->setFixedWidth(44);
        navLayout->addWidget(b);
    }

    save_ = new QPushButton(QStringLiteral("Speichern >>"), this);
    delete_ = new QPushButton(QStringLiteral("Löschen !!"), this);
    print_ = new QPushButton(QStringLiteral("Drucken"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    print_->setEnabled(false);
    for (QPushButton* b : {first_, previous_, next_, last_, save_, delete_, print_, quit_, help_,
                           form_->enlarge, form_->back}) {
        b->setAutoDefault(false);
    }

    auto* columns = form_->columnsLayout(nav);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {save_, delete_, print_, quit_, help_}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addLayout(buttons);
    resize(860, 660);

    form_->attachKeys();
    connect(form_, &EventForm::radioChosen, this,
            [this](bool) { form_->rubrik->setFocus(Qt::OtherFocusReason); });
    connect(first_, &QPushButton::clicked, this, [this] { navigate(1); });
    // m_ is read at the click, not when connecting, since reading the book again can change the
    // count.
    connect(last_, &QPushButton::clicked, this, [this] { navigate(m_); });
    connect(previous_, &QPushButton::clicked, this, [this] { navigate(n_ > 1 ? n_ - 1 : 1); });
    connect(next_, &QPushButton::clicked, this, [this] { navigate(n_ < m_ ? n_ + 1 : m_); });
    // The check for an outside change sits in the button's handler and not in save(), because
    // navigate() makes the same check before it calls save().
    connect(save_, &QPushButton::clicked, this, [this] {
        if (!readAgainAfterOutsideChange()) {
            save();
        }
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (!readAgainAfterOutsideChange()) {
            deleteRecord();
        }
    });
    connect(print_, &QPushButton::clicked, this, [this] {
        if (readAgainAfterOutsideChange()) {
            return;
        }
        if (printRecord_) {
            // The editor is closed before the printing starts, and closed as a hand-over, so the
            // main window is not restored in between.
            const qint64 n = n_;
            handOver();
            printRecord_(n);
        }
    });
    connect(quit_, &QPushButton::clicked, this, &RecordEditorWindow::quit);
    connectWindowHelp(state_.platform(), *this, help_, 450);
}

void RecordEditorWindow::setPrintRecord(std::function<void(qint64)> print) {
    printRecord_ = std::move(print);
    print_->setEnabled(static_cast<bool>(printRecord_));
}

// The order matters: m_ must be set before showRecord(), whose navigation bar compares against it,
// and the pick lists must be filled before the panel takes their entries.
void RecordEditorWindow::openAt(qint64 n, qint64 m) {
    ui::Platform& platform = state_.platform();
    m_ = m;
    pickLists_.fill(state_.dataFolder(), state_.activeBook());
    form_->picks->setEntries(pickLists_.editor);
    form_->keys->reset();
    form_->applyLook(state_.appearance, true, platform.screenSize(), platform.pixelDensity());
    form_->waehrung->setText(state_.owner.Waehrung);
    form_->picks->showList(PickKind::Rubrik);
    form_->setEnlarged(false);
    // A successful save leaves its success message in the title of this reused window, so the
    // title is set anew at each opening.
    setWindowTitle(QStringLiteral("Daten bearbeiten"));
    showRecord(n);
    // On a small screen as large as the work area allows and within it (see the capture dialog).
    ui::fitToWorkArea(*this, platform, QSize(860, 660));
    ui::placeCentred(*this, platform, 0, 60);
    show();
    raise();
    activateWindow();
    // Also for a record without amount, whose showing leaves the focus where it was.
    form_->rubrik->setFocus(Qt::OtherFocusReason);
}

// With n = 1 and m_ = 1 all four buttons are off; with n = 3 of 3 only the two forward ones. A
// count of 0 also turns all of them off for record 1.
void RecordEditorWindow::setNavigation(qint64 n) {
    navLabel_->setText(QStringLiteral("Datensatz %1 von %2").arg(n).arg(m_));
    const bool atStart = n <= 1;
    const bool atEnd = n >= m_;
    first_->setEnabled(!atStart);
    previous_->setEnabled(!atStart);
    next_->setEnabled(!atEnd);
    last_->setEnabled(!atEnd);
}

// n_ and the navigation bar move to the new number even when the record cannot be read.
void RecordEditorWindow::showRecord(qint64 n) {
    n_ = n;
    setNavigation(n);
    storage::EventRecord rec;
    if (!storage::ereignis_lesen(state_.dataFolder(), state_.activeBook(), n, rec)) {
        // Empty bytes mark that no record is shown. hasUnsavedChanges() then answers false, so
        // leaving this number brings no question about fields that belong to another record.
        shown_.clear();
        return; // the fields stay as they were
    }
    shown_ = rec.raw;
    form_->rubrik->setText(rec.Rubrik);
    form_->ereignis->setText(rec.Ereignis);
    form_->wo->setText(rec.Wo);
    form_->wann->setText(rec.Wann);
    form_->termin->setText(rec.Termin);
    form_->vorlauf->setValue(rec.Vorlauf);
    form_->setDescription(rec.Beschreibung);
    const QLocale locale = state_.platform().locale();
    // The form has one amount field and a choice between income and expense. Income is tested
    // first: with Einnahmen 0 and Ausgaben 25 the field shows 25 and the choice goes to expense.
    if (rec.Einnahmen > 0) {
        form_->betrag->setText(text::formatGrouped(rec.Einnahmen, locale, 12));
        form_->setExpense(false);
        form_->rubrik->setFocus(Qt::OtherFocusReason);
    } else if (rec.Ausgaben > 0) {
        form_->betrag->setText(text::formatGrouped(rec.Ausgaben, locale, 12));
        form_->setExpense(true);
        form_->rubrik->setFocus(Qt::OtherFocusReason);
    } else {
        // Without an amount the choice between income and expense stays as the previous record
        // left it.
        form_->betrag->clear();
    }
    // Taken from the form after all fields are set, not from rec, so both sides of the later
    // comparison have gone through the same fields and formatting.
    shownInput_ = form_->input();
}

bool RecordEditorWindow::hasUnsavedChanges() const {
    return !shown_.isEmpty() && events::inputsDiffer(form_->input(), shownInput_, state_.platform().locale());
}

bool RecordEditorWindow::readAgainAfterOutsideChange() {
    if (!outsideChangeTold(state_, {state_.bookFile()}, this)) {
        return false;
    }
    // The new count must be in place before showRecord() uses it; a count that cannot be had
    // becomes 0.
    m_ = storage::recordCount(state_.bookFile(), storage::EventRecord::kSize).value_or(0);
    // Keeps the number inside the new book: at record 7 of a book that now has 5, record 5 is
    // shown. The inner max keeps the upper bound at 1 for an empty book, as std::clamp requires a
    // lower bound not above the upper one.
    showRecord(std::clamp<qint64>(n_, 1, std::max<qint64>(m_, 1)));
    return true;
}

// The target was worked out from the old n_ and m_, so it is dropped when the book was changed
// from outside.
void RecordEditorWindow::navigate(qint64 target) {
    if (readAgainAfterOutsideChange()) {
        return;
    }
    if (hasUnsavedChanges()) {
        const ui::Button answer =
            state_.platform().message(ui::MessageType::Question, QStringLiteral("Daten bearbeiten"),
                                      QStringLiteral("Änderungen an Datensatz %1 speichern?").arg(n_),
                                      ui::Buttons::YesNoCancel, this, ui::Button::Cancel);
        if (answer == ui::Button::Yes) {
            // The target is not visited afterwards: a save that reaches the file closes the editor
            // and returns to the list.
            save(); // a refused save keeps the editor on this record
            return;
        }
        // Anything but a clear No stays on the record, as Cancel does. After No, showRecord()
        // overwrites the edited fields.
        if (answer != ui::Button::No) {
            return;
        }
    }
    showRecord(target);
}

// Runs in three stages: the form's own check, building the record from the fields, and writing.
// The first two can return with the editor still open; once the write has been tried, the editor
// gives way to the list whatever the result.
void RecordEditorWindow::save() {
    ui::Platform& platform = state_.platform();
    if (!form_->checkStorable()) {
        return;
    }
    const events::BuiltEvent built = events::buildEvent(form_->input(), platform.locale());
    if (!built.ok()) {
        // Nothing is written and the editor stays open with the focus in the field, so that the
        // user can correct it without losing the other edits.
        if (built.problem == events::InputProblem::RequiredFieldsMissing) {
            platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                             events::problemMessage(built.problem, platform.locale()), ui::Buttons::Ok, this);
        } else {
            platform.message(ui::MessageType::Warning, QStringLiteral("Warnung"),
                             events::problemMessage(built.problem, platform.locale(), built.badDate),
                             ui::Buttons::Ok, this);
        }
        form_->focusProblem(built.problem);
        return;
    }
    // A change rewrites the whole book.
    std::optional<ui::BusyCursor> busy(std::in_place);
    // The changed record moves behind the others of its date: the list shows it at its new number.
    qint64 savedAt = n_;
    const storage::IoResult io = storage::ereignis_aendern(
        state_.dataFolder(), state_.activeBook(), n_, built.record, &savedAt, &state_.bookDates(), &shown_);
    // Ends the busy cursor before any message box can appear and wait for the user.
    busy.reset();
    if (io) {
        // Only after a successful write. shown_ must still hold the old bytes at this point,
        // because the call below takes the old and the new record together.
        state_.knownFiles.record(state_.bookFile());
        // The calendar entry of its reminder keeps its identity (see the appointment dialog).
        storage::carryCalendarId(state_.dataFolder(), storage::bookSource(state_.activeBook()), shown_,
                                 built.record.encode(),
                                 text::readDate(built.record.Termin).value_or(QDate()));
        showNotice(platform, io, this);
        setWindowTitle(QStringLiteral("Datensatz erfolgreich geändert"));
        // Puts the names just saved into the editor's lists, the set that openAt() hands to the
        // panel.
        pickLists_.editor.add(built.record.Rubrik, built.record.Ereignis, built.record.Wo);
    } else {
        showWriteFailure(QStringLiteral("  Der Datensatz wurde nicht geändert.  \n  "), io);
        // Nothing has moved after a failed change, so the list is reopened at the record's old
        // number, whatever the call left in savedAt.
        savedAt = n_;
    }
    backToList(savedAt);
}

void RecordEditorWindow::deleteRecord() {
    ui::Platform& platform = state_.platform();
    // No is the default button, so only an explicit Yes deletes.
    if (platform.message(ui::MessageType::Warning, QStringLiteral("Warnung"),
                         QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??"),
                         ui::Buttons::YesNo, this, ui::Button::No) != ui::Button::Yes) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const storage::IoResult io = storage::ereignis_loeschen(state_.dataFolder(), state_.activeBook(), n_,
                                                            &state_.bookDates(), &shown_);
    // The normal cursor is back before the messages below wait for an answer.
    QApplication::restoreOverrideCursor();
    if (io) {
        state_.knownFiles.record(state_.bookFile());
        // There is no new record to carry the entry over to, hence the empty bytes and the null
        // date.
        storage::carryCalendarId(state_.dataFolder(), storage::bookSource(state_.activeBook()), shown_,
                                 QByteArray(), QDate());
    }
    showNotice(platform, io, this);
    if (!io) {
        showWriteFailure(QStringLiteral("  Der Datensatz wurde nicht gelöscht.  \n  "), io);
    }
    // Passes 0 because n_ no longer stands for the deleted record; after a failed deletion it is 0
    // as well.
    backToList(0);
}

void RecordEditorWindow::showWriteFailure(const QString& what, const storage::IoResult& io) {
    state_.platform().message(ui::MessageType::Error, QStringLiteral("Fehler"),
                              what + io.reason() + QStringLiteral("  "), ui::Buttons::Ok, this);
}

// Closes the editor first, then has the data screen read again, and opens the list last.
void RecordEditorWindow::backToList(qint64 saved) {
    handOver();
    host_.rereadDataScreen();
    if (reopenList_) {
        reopenList_(saved);
    }
}

void RecordEditorWindow::quit() {
    form_->rubrik->clear();
    form_->ereignis->clear();
    form_->wo->clear();
    form_->betrag->clear();
    form_->wann->clear();
    form_->termin->clear();
    // close() runs closeEvent() before it returns, so the flag is needed only around this call. It
    // is reset because the window object is used again.
    quitPressed_ = true;
    close();
    quitPressed_ = false;
}

// The flag makes closeEvent() stop early, so neither the help is closed nor the main window
// restored while another window takes over.
void RecordEditorWindow::handOver() {
    handingOver_ = true;
    close();
    handingOver_ = false;
}

void RecordEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape leaves as the close box does; Enter belongs to the fields (see EventForm).
    if (!handleDialogKeys(*this, event, {}, [this] { close(); })) {
        QWidget::keyPressEvent(event);
    }
}

// The base class decides first whether the window closes; a refused close changes nothing here.
void RecordEditorWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted() || handingOver_) {
        return;
    }
    if (!quitPressed_) {
        // The close box empties fewer fields than "Beenden".
        form_->ereignis->clear();
        form_->betrag->clear();
        form_->wann->clear();
    }
    state_.platform().closeHelp();
    host_.windowClosed();
    host_.refreshMainWindow();
}

} // namespace chronik::ereignis
