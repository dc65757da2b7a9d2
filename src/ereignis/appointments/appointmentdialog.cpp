/*
 * Runs a two-page form over the appointment file: the first page stores a new record, the second
 * steps through the stored ones by their 1-based number and changes or deletes the one shown.
 * showAppointment is the way into the second page; it reads count and record afresh and sets m_,
 * n_ and record_, which save and deleteRecord later hand to storage. Before a button reads or
 * writes by number, the file is checked for a change from outside, and the dialog's own reads and
 * writes are recorded so that they are not taken for one. Opening tells the host windowOpened,
 * closeEvent answers with windowClosed, so a caller opens the dialog through openForEntry or
 * openForEditing.
 */
#include "ereignis/appointments/appointmentdialog.h"

#include "core/storage/calendarids.h"
#include "core/text/datetext.h"
#include "ereignis/state/folderwatch.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spinedit.h"
#include "ui/widgets/storablecheck.h"
#include "ui/widgets/timeedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace chronik::ereignis {

namespace {

const QString kCaption = QStringLiteral("Termin erfassen");
const QString kSavedCaption = QStringLiteral("Daten erfolgreich gespeichert.");
constexpr int kTextLimit = 30; // the dialog's limit of Hinweis, Für wen and Termin
// Must match the order of the addTab calls in the constructor: the entry page is index 0, the edit
// page index 1.
constexpr int kEditPage = 1;
// Both the first size and the one placeAndShow fits to the work area at each opening.
constexpr QSize kPreferredSize(600, 420);

} // namespace

AppointmentDialog::AppointmentDialog(ProgramHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog), host_(host), state_(host.state()) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(kCaption);

    pages_ = new QTabWidget(this);
    entryPage_ = new QWidget;
    editPage_ = new QWidget;
    pages_->addTab(entryPage_, QStringLiteral("Termin erfassen"));
    pages_->addTab(editPage_, QStringLiteral("Termin bearbeiten/löschen"));

    // Created before buildPage runs, which sets it into the time row and into the page's tab
    // order.
    delete_ = new QPushButton(QStringLiteral("Datensatz löschen"), editPage_);
    entry_ = buildPage(entryPage_, QStringLiteral("Jedes Jahr erinnern ?"), nullptr);
    edit_ = buildPage(editPage_, QStringLiteral("Jedes Jahr erinnern?"), delete_);

    // The navigation bar at the foot of the second page.
    navBar_ = new QWidget(editPage_);
    navBar_->setAutoFillBackground(true);
    navLabel_ = new QLabel(navBar_);
    navLabel_->setMinimumWidth(180);
    first_ = new QPushButton(QStringLiteral("<<"), navBar_);
    previous_ = new QPushButton(QStringLiteral("<"), navBar_);
    next_ = new QPushButton(QStringLiteral(">"), navBar_);
    last_ = new QPushButton(QStringLiteral(">>"), navBar_);
    auto* navLayout = new QHBoxLayout(navBar_);
    navLayout->setContentsMargins(8, 4, 8, 4);
    navLayout->addWidget(navLabel_);
    navLayout->addStretch(1);
    for (QPushButton* b : {first_, previous_, next_, last_}) {
        b->setFixedWidth(44);
        navLayout->addWidget(b);
    }
    // The cast holds because buildPage gives each page a QVBoxLayout. That layout already ends in
    // a stretch, so the bar added after it sits at the foot of the page.
    static_cast<QVBoxLayout*>(editPage_->layout())->addWidget(navBar_);

    // Below both pages.
    buttonBar_ = new QWidget(this);
    buttonBar_->setAutoFillBackground(true);
    save_ = new QPushButton(QStringLiteral("Speichern >>"), buttonBar_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonBar_);
    help_ = new QPushButton(QStringLiteral("Hilfe"), buttonBar_);
    auto* buttons = new QHBoxLayout(buttonBar_);
    buttons->addStretch(1);
    for (QPushButton* b : {save_, quit_, help_}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
        buttons->addSpacing(10);
    }
    buttons->addStretch(1);
    for (QPushButton* b : {first_, previous_, next_, last_, delete_, save_, quit_, help_}) {
        b->setAutoDefault(false);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(8, 8, 8, 8);
    pageArea->addWidget(pages_);
    outer->addLayout(pageArea, 1);
    outer->addWidget(buttonBar_);
    resize(kPreferredSize);

    // Continues the chain buildPage set up, which ends at the lead-days box. Without this, Tab
    // would follow the order in which the widgets were created.
    QWidget::setTabOrder(edit_.vorlauf, first_);
    QWidget::setTabOrder(first_, previous_);
    QWidget::setTabOrder(previous_, next_);
    QWidget::setTabOrder(next_, last_);

    // Up and Down move between the fields; in the lead-days spin box they step it.
    keys_ = new ui::FormKeys(this, nullptr);
    for (const Fields* f : {&entry_, &edit_}) {
        for (QWidget* w : std::initializer_list<QWidget*>{f->hinweis, f->fuerWen, f->termin, f->datum,
                                                          f->jedesJahr, f->uhrzeit}) {
            keys_->addArrowField(w, true, true);
        }
    }
    keys_->attach();
    // A click into the first page's empty date fills in today.
    entry_.datum->lineEdit()->installEventFilter(this);
    // The check boxes would move the focus on the arrow's press already; the move is the release's.
    entry_.jedesJahr->installEventFilter(this);
    edit_.jedesJahr->installEventFilter(this);

    // Connected only after both tabs exist: the first tab added becomes current and emits
    // currentChanged, which would otherwise reach pageChosen during construction.
    connect(pages_, &QTabWidget::currentChanged, this, &AppointmentDialog::pageChosen);
    // Every button that reads or writes by number first tells a change from outside.
    const auto unlessChanged = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            if (!readAgainAfterOutsideChange()) {
                action();
            }
        };
    };
    connect(first_, &QPushButton::clicked, this, unlessChanged([this] { showAppointment(1); }));
    // m_ is read at the click, not when connecting, so the button goes to the end of the file as
    // last counted.
    connect(last_, &QPushButton::clicked, this, unlessChanged([this] { showAppointment(m_); }));
    // Clamped at the ends: from 1 it asks for 1 again, and "next" on 5 of 5 asks for 5 again. With
    // n_ 0 both buttons are disabled by setNavigation.
    connect(previous_, &QPushButton::clicked, this,
            unlessChanged([this] { showAppointment(n_ > 1 ? n_ - 1 : 1); }));
    connect(next_, &QPushButton::clicked, this,
            unlessChanged([this] { showAppointment(n_ < m_ ? n_ + 1 : m_); }));
    connect(delete_, &QPushButton::clicked, this, unlessChanged([this] { deleteRecord(); }));
    connect(save_, &QPushButton::clicked, this, unlessChanged([this] { save(); }));
    // Not wrapped: leaving neither reads nor writes a record, so an outside change need not hold
    // it up.
    connect(quit_, &QPushButton::clicked, this, &AppointmentDialog::quit);
    connectWindowHelp(state_.platform(), *this, help_, 300);
}

// Builds the fields of one page and returns pointers to them. The widgets belong to the page as
// their Qt parent, so the struct may be copied freely and nothing in it is deleted by hand.
// deleteRecord is null for the entry page; where it is given, it gets a place in the grid and in
// the tab order.
AppointmentDialog::Fields AppointmentDialog::buildPage(QWidget* page, const QString& jedesJahrText,
                                                       QPushButton* deleteRecord) {
    ui::Platform& platform = state_.platform();
    Fields f;
    f.hinweis = new QLineEdit(page);
    f.fuerWen = new QLineEdit(page);
    f.termin = new QLineEdit(page);
    // 30 characters, refused without a message.
    for (QLineEdit* e : {f.hinweis, f.fuerWen, f.termin}) {
        e->setMaxLength(kTextLimit);
    }
    f.datum = new ui::DateEdit(page);
    // The lambda refers to the platform object itself, not to the local name, so it stays valid
    // after this method returns for as long as the program state keeps its platform.
    f.datum->setTodayProvider([&platform] { return platform.today(); });
    f.datum->setCalendarTitle(QStringLiteral("Wählen Sie ein Datum"));
    f.datum->setLocale(platform.locale());
    f.jedesJahr = new QCheckBox(jedesJahrText, page);
    f.uhrzeit = new ui::TimeEdit(page);
    f.uhrzeitLeeren = new QToolButton(page);
    f.uhrzeitLeeren->setText(QStringLiteral("×"));
    f.uhrzeitLeeren->setToolTip(QStringLiteral("Uhrzeit löschen"));
    // A click on it leaves the focus where it was, and Tab passes it by; that is why it is missing
    // from the tab order below.
    f.uhrzeitLeeren->setFocusPolicy(Qt::NoFocus);
    f.vorlauf = new ui::SpinEdit(page);
    f.vorlauf->setRange(0, 1000);
    f.vorlauf->setLocale(platform.locale());

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    // Takes row by reference and does not advance it. The last widget of a line does that with
    // row++, so the label "Hinweis" and its field share row 0 and "Für wen" starts at row 1.
    auto label = [&](const QString& text) { grid->addWidget(new QLabel(text, page), row, 0); };
    label(QStringLiteral("Hinweis"));
    grid->addWidget(f.hinweis, row++, 1, 1, 3);
    label(QStringLiteral("Für wen"));
    grid->addWidget(f.fuerWen, row++, 1, 1, 3);
    label(QStringLiteral("Termin"));
    grid->addWidget(f.termin, row++, 1, 1, 3);
    label(QStringLiteral("Datum"));
    grid->addWidget(f.datum, row, 1);
    grid->addWidget(f.jedesJahr, row++, 2, 1, 2);
    label(QStringLiteral("Uhrzeit"));
    auto* timeBox = new QHBoxLayout;
    timeBox->setSpacing(2);
    timeBox->addWidget(f.uhrzeit);
    timeBox->addWidget(f.uhrzeitLeeren);
    timeBox->addStretch(1);
    grid->addLayout(timeBox, row, 1);
    // The button shares the time's row, so the row is advanced only after this branch, with or
    // without a button.
    if (deleteRecord) {
        grid->addWidget(deleteRecord, row, 3, Qt::AlignRight);
    }
    ++row;
    label(QStringLiteral("Terminvorlauf"));
    auto* leadBox = new QHBoxLayout;
    leadBox->addWidget(f.vorlauf);
    leadBox->addWidget(new QLabel(QStringLiteral("Tage"), page));
    leadBox->addStretch(1);
    grid->addLayout(leadBox, row++, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    f.uhrzeit->setMinimumWidth(70);
    f.vorlauf->setMinimumWidth(80);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    // Takes up the spare height, so the fields stay together at the top.
    layout->addStretch(1);

    QWidget::setTabOrder(f.hinweis, f.fuerWen);
    QWidget::setTabOrder(f.fuerWen, f.termin);
    QWidget::setTabOrder(f.termin, f.datum);
    QWidget::setTabOrder(f.datum, f.jedesJahr);
    QWidget::setTabOrder(f.jedesJahr, f.uhrzeit);
    // The delete button stands to the right of the time and above the lead days, and Tab reaches
    // it in that order.
    if (deleteRecord) {
        QWidget::setTabOrder(f.uhrzeit, deleteRecord);
        QWidget::setTabOrder(deleteRecord, f.vorlauf);
    } else {
        QWidget::setTabOrder(f.uhrzeit, f.vorlauf);
    }
    // The pointer is copied for the lambda because f is a local that is gone once this method
    // returns.
    ui::TimeEdit* time = f.uhrzeit;
    connect(f.uhrzeitLeeren, &QToolButton::clicked, this, [time] { time->setTimeText(QString()); });
    return f;
}

bool AppointmentDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the arrow's press before the check box sees it. The release is let
    // through.
    if ((watched == entry_.jedesJahr || watched == edit_.jedesJahr) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            return true;
        }
    }
    // Only a blank date is filled, so a click never replaces one already there. The event is not
    // consumed: the line edit still handles the click, now with today's date in it.
    if (watched == entry_.datum->lineEdit() && event->type() == QEvent::MouseButtonPress &&
        entry_.datum->isBlank()) {
        entry_.datum->setDate(state_.platform().today());
    }
    return QWidget::eventFilter(watched, event);
}

// Called at each opening, since the dialog is reused and the appearance settings may differ from
// those of the last time.
void AppointmentDialog::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyDialogFrame(*this, s);
    ui::applyDialogFrame(*buttonBar_, s);
    ui::applyInnerPanel(*entryPage_, s);
    ui::applyInnerPanel(*editPage_, s);
    ui::applyInnerPanel(*navBar_, s);
    for (const Fields* f : {&entry_, &edit_}) {
        for (QWidget* w : std::initializer_list<QWidget*>{f->hinweis, f->fuerWen, f->termin,
                                                          f->datum->lineEdit(), f->uhrzeit, f->vorlauf}) {
            ui::applyListColours(*w, s);
        }
    }
}

// The size is settled before the position, because centring depends on it, and both before show(),
// so that the window does not jump. raise() and activateWindow() bring it to the front.
void AppointmentDialog::placeAndShow() {
    ui::Platform& platform = state_.platform();
    // Within the work area on a small screen, so that the buttons stay reachable.
    ui::fitToWorkArea(*this, platform, kPreferredSize);
    ui::placeCentred(*this, platform, 0, 50);
    show();
    raise();
    activateWindow();
}

// True means the caller must not go on with its action. If n_ was 4 and the file now holds 3
// appointments, showAppointment says that the appointment is gone and leaves the page empty; with
// n_ 0 it tries the first one.
bool AppointmentDialog::readAgainAfterOutsideChange() {
    if (!outsideChangeTold(state_, {state_.appointmentsFile()}, this)) {
        return false;
    }
    // A new appointment keeps what was typed; one being edited is shown as the file holds it now.
    if (pages_->currentIndex() == kEditPage) {
        showAppointment(n_);
    }
    return true;
}

void AppointmentDialog::openForEntry() {
    ui::Platform& platform = state_.platform();
    // Only the outcome of the counting is used here, not the number. The message belongs to the
    // main window because this dialog is not shown yet.
    reportFailure(platform, storage::termine_zaehlen(state_.dataFolder()).io, host_.mainWidget());
    // After the counting, since that may create the file; recorded earlier, the new file would
    // look like a change from outside.
    state_.knownFiles.record(state_.appointmentsFile());
    host_.windowOpened();
    applyLook();
    clearFields(entry_);
    // clearFields leaves these two alone, so a fresh opening empties them itself.
    entry_.hinweis->clear();
    entry_.jedesJahr->setChecked(false);
    setPage(0);
    // Both pages are remembered, since the second may still hold texts from an earlier use;
    // otherwise Escape would ask about input nobody typed this time.
    rememberShown(entry_);
    rememberShown(edit_);
    placeAndShow();
    entry_.hinweis->setFocus(Qt::OtherFocusReason);
}

// The dialog opens even when appointment n cannot be shown; the second page is then empty. The
// first page is not cleared here, only remembered as it stands, so its present contents do not
// count as typed. The second page is remembered by showAppointment.
void AppointmentDialog::openForEditing(qint64 n) {
    host_.windowOpened();
    applyLook();
    showAppointment(n);
    rememberShown(entry_);
    placeAndShow();
}

// Switches the page without the effects of a user's click. setCurrentIndex emits currentChanged at
// once; without the flag, opening appointment 7 would run pageChosen, which loads appointment 1.
// As pageChosen returns early, the save button is brought up to date here.
void AppointmentDialog::setPage(int index) {
    choosingPage_ = true;
    pages_->setCurrentIndex(index);
    choosingPage_ = false;
    updateSaveButton();
}

// Reached by the user's own change of tab. The second page then starts at appointment 1, whatever
// it showed before; going back to the first page leaves the fields there as they are.
void AppointmentDialog::pageChosen(int index) {
    if (choosingPage_) {
        return;
    }
    if (index == kEditPage) {
        showAppointment(1);
    }
    updateSaveButton();
}

// On the first page saving is possible at any time, on the second only while an appointment is
// shown. Has to run after each change of n_ or of the page.
void AppointmentDialog::updateSaveButton() {
    save_->setEnabled(pages_->currentIndex() != kEditPage || n_ >= 1);
}

// Empties all fields but Hinweis and the yearly check box. After a save on the first page those
// two therefore stay for the next appointment.
void AppointmentDialog::clearFields(const Fields& f) {
    f.fuerWen->clear();
    f.termin->clear();
    f.datum->clear();
    f.uhrzeit->setTimeText(QString());
    f.vorlauf->setValue(0);
}

// Uses m_ for the total, so m_ must be set before the call. n is 0 when no appointment is shown,
// which gives "Datensatz 0 von 5" for a file of five.
void AppointmentDialog::setNavigation(qint64 n) {
    navLabel_->setText(QStringLiteral("Datensatz %1 von %2").arg(n).arg(m_));
    if (n < 1) {
        // Nothing shown: the ends of the file stay reachable while it holds appointments.
        first_->setEnabled(m_ > 0);
        last_->setEnabled(m_ > 0);
        previous_->setEnabled(false);
        next_->setEnabled(false);
        return;
    }
    // With a single appointment the rule of the last one wins.
    const bool atEnd = n >= m_;
    const bool atStart = !atEnd && n <= 1;
    first_->setEnabled(!atStart);
    previous_->setEnabled(!atStart);
    next_->setEnabled(!atEnd);
    last_->setEnabled(!atEnd);
}

// m_ is left as it was, so the ends of the file can still be reached from here. n_ must be 0
// before updateSaveButton, which reads it, and record_ is reset so that no bytes of an earlier
// appointment remain.
void AppointmentDialog::showEmptyEditPage() {
    n_ = 0;
    record_ = storage::AppointmentRecord();
    clearFields(edit_);
    edit_.hinweis->clear();
    edit_.jedesJahr->setChecked(false);
    setNavigation(0);
    delete_->setEnabled(false);
    updateSaveButton();
    rememberShown(edit_);
}

// The page is switched first, so that a message appears over the page it concerns. Each way out
// leaves the page consistent: either n_, record_ and the fields belong to the same appointment, or
// n_ is 0 and the fields are empty.
void AppointmentDialog::showAppointment(qint64 n) {
    ui::Platform& platform = state_.platform();
    if (n < 1) {
        n = 1;
    }
    setPage(kEditPage);
    const storage::AppointmentCount c = storage::termine_zaehlen(state_.dataFolder());
    reportFailure(platform, c.io, this);
    // The count and the record shown are read now: the numbers are the file's as it is.
    state_.knownFiles.record(state_.appointmentsFile());
    m_ = c.count;
    if (m_ == 0) {
        showEmptyEditPage();
        return;
    }
    storage::AppointmentRecord rec;
    // The number can come from a list filled earlier: asked for 8 while the file now holds 7, the
    // user is told and no neighbouring appointment is shown instead.
    if (n > m_) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral("  Dieser Termin ist nicht mehr vorhanden.  "), ui::Buttons::Ok,
                         this);
        showEmptyEditPage();
        return;
    }
    // Read into a local record, so that a failed read puts nothing of it into record_ or the
    // fields.
    if (!reportFailure(platform, storage::termin_lesen(state_.dataFolder(), n, rec), this)) {
        showEmptyEditPage();
        return;
    }
    // Number and record are taken over together, because changing and deleting pass both to
    // storage and they must mean the same appointment.
    n_ = n;
    record_ = rec;
    edit_.hinweis->setText(rec.Hinweis);
    edit_.fuerWen->setText(rec.FuerWen);
    edit_.termin->setText(rec.Termin);
    edit_.datum->setText(rec.Datum);
    // Exactly 1 counts as yearly. Another stored value shows as unchecked and is written back as 0
    // by recordFrom.
    edit_.jedesJahr->setChecked(rec.JedesJahr == 1);
    edit_.uhrzeit->setTimeText(rec.Zeit);
    edit_.vorlauf->setValue(rec.Vorlauf);
    setNavigation(n);
    delete_->setEnabled(true);
    updateSaveButton();
    // Last, after all fields are set: what is remembered is what the widgets show, including any
    // reshaping they do themselves.
    rememberShown(edit_);
}

// rec is the base and is taken by value: what the fields do not cover is kept from it. Changing an
// appointment passes the record as read, a new one starts from an empty record.
storage::AppointmentRecord AppointmentDialog::recordFrom(const Fields& f, storage::AppointmentRecord rec) {
    rec.Hinweis = f.hinweis->text();
    rec.FuerWen = f.fuerWen->text();
    rec.Termin = f.termin->text();
    rec.Datum = f.datum->text();
    rec.Zeit = f.uhrzeit->timeText();
    rec.Vorlauf = f.vorlauf->value();
    rec.JedesJahr = f.jedesJahr->isChecked() ? 1 : 0;
    return rec;
}

void AppointmentDialog::saved() {
    // The caption keeps this text for the rest of the run.
    setWindowTitle(kSavedCaption);
}

void AppointmentDialog::showWriteFailure(const QString& what, const QString& reason) {
    state_.platform().message(ui::MessageType::Error, QStringLiteral("Fehler"),
                              what + QStringLiteral("\n  ") + reason + QStringLiteral("  "), ui::Buttons::Ok,
                              this);
}

// The page shown decides what is written. A new appointment leaves the dialog open for the next
// one; a changed one closes it. When a check or a write fails, the fields keep their contents and
// the dialog stays open.
void AppointmentDialog::save() {
    const storage::DataFolder& folder = state_.dataFolder();
    const Fields& shown = pages_->currentIndex() == kEditPage ? edit_ : entry_;
    // Checked before either kind of write, so that refused text never reaches the file.
    if (!ui::checkStorable(state_.platform(),
                           {{QStringLiteral("Hinweis"), shown.hinweis},
                            {QStringLiteral("Für wen"), shown.fuerWen},
                            {QStringLiteral("Termin"), shown.termin}},
                           this)) {
        return;
    }
    if (pages_->currentIndex() != kEditPage) {
        const storage::IoResult io =
            storage::termin_einfuegen(folder, recordFrom(entry_, storage::AppointmentRecord()));
        // The dialog's own write becomes the known state of the file; otherwise the next click
        // would report it as a change from outside.
        if (io) {
            state_.knownFiles.record(state_.appointmentsFile());
        }
        if (!io) {
            // The fields stay, so that nothing typed is lost.
            showWriteFailure(QStringLiteral("  Der Termin wurde nicht gespeichert.  "), io.reason());
            return;
        }
        // A torn last record of Termin.trm was set aside before the write: the user is told where.
        showNotice(state_.platform(), io, this);
        saved();
        clearFields(entry_);
        // Hinweis and the yearly tick may still be filled here. Remembering them now keeps Escape
        // from asking about them.
        rememberShown(entry_);
        return;
    }
    // The button is disabled in this state, but save() is public and can be called without it.
    if (n_ < 1) {
        return;
    }
    // Built on record_, not on an empty record, so the reserved bytes read from the file go back
    // into it.
    const storage::AppointmentRecord changed = recordFrom(edit_, record_);
    // The bytes as read go along with the number, so that storage receives both the position and
    // the content the user was shown.
    const storage::IoResult io = storage::termin_aendern(folder, n_, changed, nullptr, &record_.raw);
    if (io) {
        state_.knownFiles.record(state_.appointmentsFile());
    }
    if (!io) {
        showWriteFailure(QStringLiteral("  Der Termin wurde nicht geändert.  "), io.reason());
        return;
    }
    showNotice(state_.platform(), io, this);
    // The calendar entry keeps its identity. Should this fail, the next export still finds the entry
    // as the one vanished entry of its day, or gives it a new identity.
    storage::carryCalendarId(folder, storage::appointmentsSource(), record_.raw, changed.encode(),
                             text::readDate(changed.Datum).value_or(QDate()));
    saved();
    // The window closes with the fields still differing from the remembered texts; quit() does not
    // look at them.
    quit();
}

// Asks first, with Nein preset; an answer other than Ja leaves the file untouched. After the
// deletion the dialog closes instead of moving to a neighbour, as n_ and record_ still describe
// the removed appointment.
void AppointmentDialog::deleteRecord() {
    ui::Platform& platform = state_.platform();
    if (n_ < 1) {
        return;
    }
    if (platform.message(ui::MessageType::Warning, QStringLiteral("Warnung"),
                         QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??"),
                         ui::Buttons::YesNo, this, ui::Button::No) != ui::Button::Yes) {
        return;
    }
    // The wait cursor covers only the file work and is taken back before a message can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const storage::IoResult io = storage::termin_loeschen(state_.dataFolder(), n_, &record_.raw);
    QApplication::restoreOverrideCursor();
    if (io) {
        state_.knownFiles.record(state_.appointmentsFile());
    }
    if (!io) {
        showWriteFailure(QStringLiteral("  Der Termin wurde nicht gelöscht.  "), io.reason());
        return;
    }
    showNotice(platform, io, this);
    // Its calendar identity goes with it, so that no other entry takes it over.
    storage::carryCalendarId(state_.dataFolder(), storage::appointmentsSource(), record_.raw, QByteArray(),
                             QDate());
    quit();
}

// One text per field, in a fixed order. The lists are compared only with others made here, so a
// new input field must be added here too, or Escape would drop changes to it without asking.
QStringList AppointmentDialog::shownTexts(const Fields& f) {
    return {f.hinweis->text(),
            f.fuerWen->text(),
            f.termin->text(),
            f.datum->text(),
            f.jedesJahr->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            f.uhrzeit->timeText(),
            QString::number(f.vorlauf->value())};
}

// Told apart by address: f must be entry_ or edit_ itself. A copy of entry_ would be stored as the
// second page's texts.
void AppointmentDialog::rememberShown(const Fields& f) {
    (&f == &entry_ ? entryShown_ : editShown_) = shownTexts(f);
}

// Looks at both pages, so text typed on the page now hidden counts as well. Something typed and
// then undone does not, since only the contents are compared.
bool AppointmentDialog::typedSinceShown() const {
    return shownTexts(entry_) != entryShown_ || shownTexts(edit_) != editShown_;
}

void AppointmentDialog::escape() {
    // Ja / Nein, Nein preset: Enter on the question keeps what was typed.
    if (typedSinceShown() &&
        state_.platform().message(ui::MessageType::Question, kCaption, QStringLiteral("Eingaben verwerfen?"),
                                  ui::Buttons::YesNo, this, ui::Button::No) != ui::Button::Yes) {
        return;
    }
    quit();
}

void AppointmentDialog::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored, but Escape with Shift, Ctrl or Alt goes on to the base class.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closes without a question. save() and deleteRecord() end here, and after a saved change the
// fields still differ from the remembered texts, so asking here would follow each successful
// change.
void AppointmentDialog::quit() {
    close();
}

// The base class runs first because it settles whether the event is accepted. The host is told
// here and not in quit(), so that closing by the title bar counts too.
void AppointmentDialog::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

} // namespace chronik::ereignis
