/*
 * Collects the period and category for a totals calculation and passes them on as one criteria
 * value. The widgets are built once; each opening rereads the book's summary and pick lists and
 * presets the inputs from them. Three check boxes act as one choice, held in step with the stored
 * period, and a flag records whether the category text was clicked in the list or typed.
 * Calculating checks the criteria first, then closes the dialog and calls the registered receiver.
 * The host is told of a closing only when no hand-over is under way.
 */
#include "ereignis/events/totalscriteriadialog.h"

#include "core/events/picklists.h"
#include "core/storage/eventbook.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spinedit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

namespace chronik::ereignis {

namespace {

using P = events::TotalsPeriod;
const QString kAlle = QStringLiteral("Alle Rubriken");

ui::SpinEdit* newYearSpin(QWidget* parent) {
    auto* s = new ui::SpinEdit(parent);
    s->setMinimumWidth(80);
    return s;
}

} // namespace

// Builds widgets and connections only. Year ranges, dates and the category list stay unset until
// openFor() fills them, so the dialog has to be opened through that method.
TotalsCriteriaDialog::TotalsCriteriaDialog(ProgramHost& host, events::EventPickLists& pickLists,
                                           QWidget* parent)
    : QWidget(parent, Qt::Dialog), host_(host), state_(host.state()), pickLists_(pickLists) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Daten berechnen"));
    ui::Platform& platform = state_.platform();
    const QLocale locale = platform.locale();

    periodGroup_ = new QGroupBox(this);
    monthBox_ = new QCheckBox(QStringLiteral("Monat/Jahr"), periodGroup_);
    yearsBox_ = new QCheckBox(QStringLiteral("Von Jahr bis Jahr"), periodGroup_);
    datesBox_ = new QCheckBox(QStringLiteral("Zeitraum von"), periodGroup_);
    month_ = new QComboBox(periodGroup_);
    for (int m = 1; m <= 12; ++m) {
        // Pads the month to two digits, so 3 becomes "03"; criteria() passes this text on as it
        // stands.
        month_->addItem(QStringLiteral("%1").arg(m, 2, 10, QChar('0')));
    }
    year_ = newYearSpin(periodGroup_);
    yearFrom_ = newYearSpin(periodGroup_);
    yearTo_ = newYearSpin(periodGroup_);
    dateFrom_ = new ui::DateEdit(periodGroup_);
    dateTo_ = new ui::DateEdit(periodGroup_);
    for (ui::DateEdit* d : {dateFrom_, dateTo_}) {
        // The platform is captured by reference and asked at each call, so it has to outlive the
        // date fields.
        d->setTodayProvider([&platform] { return platform.today(); });
        d->setClearButtonVisible(true);
        d->setMinimumWidth(150);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{year_, yearFrom_, yearTo_, dateFrom_, dateTo_}) {
        w->setLocale(locale);
    }
    auto* pg = new QGridLayout(periodGroup_);
    pg->addWidget(monthBox_, 0, 0);
    pg->addWidget(month_, 0, 1);
    pg->addWidget(year_, 0, 3);
    pg->addWidget(yearsBox_, 1, 0);
    pg->addWidget(yearFrom_, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("bis"), periodGroup_), 1, 2);
    pg->addWidget(yearTo_, 1, 3);
    pg->addWidget(datesBox_, 2, 0);
    pg->addWidget(dateFrom_, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("bis"), periodGroup_), 2, 2);
    pg->addWidget(dateTo_, 2, 3);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);

    rubriken_ = new QGroupBox(QStringLiteral("Rubriken"), this);
    all_ = new QRadioButton(QStringLiteral("        Alle Rubriken"), rubriken_);
    all_->setAutoExclusive(false);
    category_ = new QLineEdit(rubriken_);
    categoryModel_ = new QStringListModel(this);
    categoryList_ = new QListView(rubriken_);
    categoryList_->setModel(categoryModel_);
    categoryList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    categoryList_->setUniformItemSizes(true);
    auto* rl = new QVBoxLayout(rubriken_);
    rl->addWidget(all_);
    rl->addWidget(category_);
    rl->addWidget(categoryList_, 1);

    calculateButton_ = new QPushButton(QStringLiteral("Berechnen"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {calculateButton_, quit_, help_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
        buttons->addSpacing(10);
    }
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(periodGroup_);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(rubriken_, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addLayout(buttons);
    resize(700, 380);

    // The period boxes use clicked, which setChecked() does not emit. checkPeriod() can therefore
    // set all three boxes without calling itself again through these handlers.
    connect(monthBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            checkPeriod(P::MonthYear);
        }
    });
    connect(yearsBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            checkPeriod(P::YearRange);
        }
    });
    connect(datesBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            checkPeriod(P::DateRange);
        }
    });
    connect(categoryList_, &QListView::clicked, this,
            [this](const QModelIndex& i) { clickCategory(i.row()); });
    // With auto-exclusion off, a click on the checked button would clear it. setAll() checks it
    // again at once, so a click ends in "all categories" whatever the state before; typing or
    // picking a category is what clears it.
    connect(all_, &QRadioButton::clicked, this, [this] { setAll(); });
    // A typed category is the category: "Alle Rubriken" no longer applies.
    connect(category_, &QLineEdit::textEdited, this, [this] {
        all_->setChecked(false);
        picked_ = false; // a typed category is matched exactly
    });
    connect(calculateButton_, &QPushButton::clicked, this, &TotalsCriteriaDialog::calculate);
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
    connectWindowHelp(state_.platform(), *this, help_, 630);
}

// The null pointer after the switch is reached only by a value outside the three enumerators.
QCheckBox* TotalsCriteriaDialog::periodBox(P period) const {
    switch (period) {
    case P::MonthYear:
        return monthBox_;
    case P::YearRange:
        return yearsBox_;
    case P::DateRange:
        return datesBox_;
    }
    return nullptr;
}

// Prepares and shows the dialog. The order matters: the summary is reread before the year bounds
// are taken from it, and the pick lists are refilled before the model copies the categories.
// Inputs from an earlier opening are overwritten.
void TotalsCriteriaDialog::openFor() {
    ui::Platform& platform = state_.platform();
    host_.windowOpened();
    // The year bounds as the book stands now: a year captured since the start counts.
    state_.readSummary();
    pickLists_.fill(state_.dataFolder(), state_.activeBook());
    categoryModel_->setStringList(pickLists_.totalsCategories);
    applyLook();

    const storage::BookSummary& s = state_.summary;
    // The two years are put in order first, so the range is valid even if the summary holds them
    // reversed: 2023 and 2019 give a range from 2019 to 2023.
    const int first = std::min(s.firstYear, s.lastYear);
    const int last = std::max(s.firstYear, s.lastYear);
    for (ui::SpinEdit* spin : {year_, yearFrom_, yearTo_}) {
        spin->setRange(first, last);
    }
    month_->setCurrentIndex(0);
    // The presets cover the whole book. With bounds 2019 and 2023, the year range reads 2019 to
    // 2023 and the single year starts at 2023. Ranges are set before these values so that the old
    // bounds play no part.
    yearFrom_->setValue(first);
    yearTo_->setValue(last);
    year_->setValue(last);
    dateFrom_->setText(s.firstWann);
    dateTo_->setText(s.lastWann);
    // Both calls bring boxes, enabled inputs and the picked flag to a known state, whatever the
    // last use left behind.
    checkPeriod(P::YearRange);
    setAll();

    ui::fitToWorkArea(*this, platform, QSize(700, 380));
    ui::placeCentred(*this, platform, 0, 50);
    show();
    raise();
    activateWindow();
}

// Runs at each opening, so a changed appearance setting shows the next time the dialog opens.
void TotalsCriteriaDialog::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::Platform& platform = state_.platform();
    ui::applyDialogFrame(*this, s);
    ui::applyInnerPanel(*periodGroup_, s);
    ui::applyInnerPanel(*rubriken_, s);
    ui::applyOutputList(*categoryList_, s, platform.screenSize(), platform.pixelDensity());
}

// The one place that changes the period, so the stored value, the three boxes and the enabled
// inputs agree. For MonthYear, the month and single year are enabled and the other four inputs
// disabled. Disabled inputs keep their values.
void TotalsCriteriaDialog::checkPeriod(P period) {
    period_ = period;
    monthBox_->setChecked(period == P::MonthYear);
    yearsBox_->setChecked(period == P::YearRange);
    datesBox_->setChecked(period == P::DateRange);
    month_->setEnabled(period == P::MonthYear);
    year_->setEnabled(period == P::MonthYear);
    yearFrom_->setEnabled(period == P::YearRange);
    yearTo_->setEnabled(period == P::YearRange);
    dateFrom_->setEnabled(period == P::DateRange);
    dateTo_->setEnabled(period == P::DateRange);
}

// The text is for display only: while the button is checked, criteria() leaves the category empty.
// setText() does not emit textEdited, so the handler for typed text does not undo the check mark
// set here.
void TotalsCriteriaDialog::setAll() {
    all_->setChecked(true);
    category_->setText(kAlle);
    picked_ = false;
}

// Takes over the list entry and marks it as picked. A row outside the model, such as -1 or any row
// of an empty list, changes nothing.
void TotalsCriteriaDialog::clickCategory(int row) {
    if (row < 0 || row >= categoryModel_->rowCount()) {
        return;
    }
    category_->setText(categoryModel_->stringList().at(row));
    all_->setChecked(false);
    // Stays true until the user edits the text or chooses all categories; from then on the text
    // counts as typed, even if it equals a list entry.
    picked_ = true;
}

// Fills the fields of all three periods, enabled or not; the period member tells the receiver
// which of them apply.
events::TotalsCriteria TotalsCriteriaDialog::criteria() const {
    events::TotalsCriteria c;
    c.period = period_;
    c.month = month_->currentText();
    c.year = QString::number(year_->value());
    c.yearFrom = QString::number(yearFrom_->value());
    c.yearTo = QString::number(yearTo_->value());
    c.dateFrom = dateFrom_->text();
    c.dateTo = dateTo_->text();
    c.allCategories = all_->isChecked();
    // Three cases result: all categories give an empty text and false, a clicked entry gives its
    // text and true, and the same text typed by hand gives that text and false.
    c.category = c.allCategories ? QString() : category_->text();
    c.categoryPicked = !c.allCategories && picked_;
    return c;
}

// Takes the criteria once, so the values checked are the very ones handed over. A problem leaves
// the dialog open with the inputs untouched.
void TotalsCriteriaDialog::calculate() {
    ui::Platform& platform = state_.platform();
    const events::TotalsCriteria c = criteria();
    const events::TotalsProblem problem = events::checkTotalsCriteria(c);
    if (problem != events::TotalsProblem::None) {
        // Any problem other than DateFromNoDate is reported against the end date. A new kind of
        // problem would need its own case here, as it would otherwise show the "bis" text and
        // focus that field.
        const bool from = problem == events::TotalsProblem::DateFromNoDate;
        platform.message(
            ui::MessageType::Information, QStringLiteral("Information"),
            QStringLiteral("  Das Datum „%1“ ist kein gültiges Datum.  \n  Bitte den Zeitraum %2 "
                           "berichtigen.  ")
                .arg((from ? c.dateFrom : c.dateTo).trimmed(),
                     from ? QStringLiteral("von") : QStringLiteral("bis")),
            ui::Buttons::Ok, this);
        (from ? dateFrom_ : dateTo_)->lineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dialog closes before the receiver runs, so the modal window no longer blocks the one
    // that follows.
    handOver();
    if (calculate_) {
        calculate_(c);
    } else {
        // closeEvent() skipped these two calls because of the hand-over, so without a receiver
        // they are made here; otherwise the host would not learn that the dialog is gone.
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

// close() delivers the close event before it returns, so the flag is set exactly while
// closeEvent() runs and a later closing by the user is reported as usual.
void TotalsCriteriaDialog::handOver() {
    handingOver_ = true;
    close();
    handingOver_ = false;
}

// Escape goes through the button's click and so takes the same path as the mouse. Keys not handled
// here go on to the base class.
void TotalsCriteriaDialog::keyPressEvent(QKeyEvent* event) {
    // Enter is "Berechnen", Escape "Beenden".
    if (!handleDialogKeys(
            *this, event, [this] { calculate(); }, [this] { quit_->click(); })) {
        QWidget::keyPressEvent(event);
    }
}

// The base class decides first whether the event is accepted. A refused closing leaves the window
// open, and the host must not be told otherwise.
void TotalsCriteriaDialog::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && !handingOver_) {
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

} // namespace chronik::ereignis
