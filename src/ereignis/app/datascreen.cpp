/*
 * Shows one of three overviews in a framed panel with a title above and three buttons below. Two
 * grids share the space between: one for Rubriken and EreignisTermine, the other for
 * AllgemeineTermine. The number in state_.owner.Uebersicht, read through current(), decides which
 * overview counts; the colour callbacks, the filling and the fitting of widths depend on it, so it
 * must be set before they run. A button click goes to switchOverview, which stores the choice,
 * saves the owner record and fills the grid. Filling goes in the order style, read, fill, fit.
 */
#include "ereignis/app/datascreen.h"

#include "core/appearance/mainframe.h"
#include "core/appearance/screenclass.h"
#include "core/appearance/tablestyle.h"
#include "core/storage/owner.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace chronik::ereignis {

using overview::Uebersicht;

namespace {

constexpr int kTitleBarHeight = 31;
constexpr int kButtonBarHeight = 35;
const QColor kChosenFont(128, 0, 0);
const QColor kChosenBackground(192, 220, 192);

// The enum value serves both as the index into buttons_ and as the number stored in the owner
// record, so the order of the enum must not change.
int indexOf(Uebersicht u) {
    return static_cast<int>(u);
}

} // namespace

// Builds the widgets and connects them but reads no overview data; the grids stay without rows of
// their own until fillCurrent, switchOverview or one of the fill methods runs.
DataScreen::DataScreen(ProgramHost& host, QWidget* parent)
    : QFrame(parent), host_(host), state_(host.state()) {
    setObjectName(QStringLiteral("dataScreen"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("dataScreenTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(ui::fontPixels(QStringLiteral("Georgia"), 16, true));

    const QLocale locale = state_.platform().locale();
    overviewGrid_ = new ui::FilterGrid(locale, QCollator(locale), this);
    overviewGrid_->setObjectName(QStringLiteral("overviewGrid"));
    appointmentGrid_ = new ui::FilterGrid(locale, QCollator(locale), this);
    appointmentGrid_->setObjectName(QStringLiteral("appointmentGrid"));
    appointmentGrid_->hide();

    grid::Grid& og = overviewGrid_->grid();
    og.setColCount(5);
    og.setFixedRows(2);
    og.setFixedCols(0);
    // Two title rows and one data row; fillGrid sets the real sizes later.
    og.setRowCount(3);
    og.setRowSelect(true);
    og.setShowSortIcon({true, grid::SortIconSize::M, grid::SortIconStyle::Fill});
    grid::Grid& ag = appointmentGrid_->grid();
    ag.setColCount(7);
    ag.setFixedRows(1);
    ag.setFixedCols(0);
    ag.setRowCount(2);
    ag.setRowSelect(true);
    ag.setShowSortIcon({true, grid::SortIconSize::M, grid::SortIconStyle::Line});

    // Highlight: the reminder date (overview 1, column 3) of today or earlier, and the appointment
    // date (column 1) by the appointments' rule (a yearly one on the days it is due); the selected
    // row in the settings' colours.
    overviewGrid_->setRowColorProc(
        [this](ui::FilterGrid& g, qint32&, ui::CellCanvas& canvas, int col, int row, ui::CellState cell) {
            // current() is asked on every call because this grid shows two overviews, and column 3
            // is treated as the reminder date in just one of them. Rows 0 and 1 are titles.
            colourCell(canvas, cell,
                       current() == Uebersicht::EreignisTermine && row >= 2 && col == 3 && !cell.fixed &&
                           overview::highlightDateCell(g.grid().cell(col, row), state_.platform().today()));
        });
    appointmentGrid_->setRowColorProc(
        [this](ui::FilterGrid& g, qint32&, ui::CellCanvas& canvas, int col, int row, ui::CellState cell) {
            // The cell of column 0 goes in along with the date and appointmentRules_, which
            // termindaten takes from the same read as the rows, so rules and rows belong together.
            colourCell(canvas, cell,
                       current() == Uebersicht::AllgemeineTermine && row >= 1 && col == 1 && !cell.fixed &&
                           reminder::highlightAppointmentRow(g.grid().cell(col, row), g.grid().cell(0, row),
                                                             appointmentRules_, state_.platform().today()));
        });

    // A click lets the user size the columns; a double click opens the list of the category or the
    // appointment list.
    connect(overviewGrid_, &QAbstractItemView::clicked, this,
            [this] { overviewGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive); });
    connect(overviewGrid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const grid::Grid& g = overviewGrid_->grid();
        // index.row() counts the rows of the view's model, while the grid counts its title rows
        // too; the number is translated before the cell is looked up.
        const int row = overviewGrid_->gridModel()->gridRow(index.row());
        if (current() != Uebersicht::AllgemeineTermine && row >= g.fixedRows() && row < g.rowCount()) {
            host_.openCategoryList(g.cell(0, row).trimmed());
        }
    });
    connect(appointmentGrid_, &QAbstractItemView::doubleClicked, this,
            [this] { host_.openAppointmentList(); });

    buttonBar_ = new QWidget(this);
    buttonBar_->setObjectName(QStringLiteral("dataScreenButtons"));
    // k is at once the enum value, the index in buttons_ and the argument of switchOverview.
    for (int k = 0; k < 3; ++k) {
        buttons_[k] =
            new QPushButton(overview::overviewButtonCaption(static_cast<Uebersicht>(k)), buttonBar_);
        buttons_[k]->setObjectName(QStringLiteral("overviewButton%1").arg(k));
        buttons_[k]->setFixedSize(appearance::kOverviewButtonWidth, 25);
        // A click on a button leaves the keyboard focus where it was, for example in the grid.
        buttons_[k]->setFocusPolicy(Qt::NoFocus);
        // k is captured by value, so that each button keeps its own number after the loop has
        // ended.
        connect(buttons_[k], &QPushButton::clicked, this, [this, k] { switchOverview(k); });
    }
    title_->setText(overview::overviewTitle(Uebersicht::Rubriken));
    // Comes last because it styles the title, both grids and the buttons, which must all exist by
    // then.
    applyAppearance();
}

// The highlight is applied after the selection, so its font colour wins in a cell that is both. It
// also takes away bold, italic, underline and strikeout. The background of the selected row is not
// set here but by setSelectRowColor in styleGrid.
void DataScreen::colourCell(ui::CellCanvas& canvas, ui::CellState cell, bool highlight) const {
    const storage::AppearanceSettings& s = state_.appearance;
    if (cell.selected) {
        canvas.fontColor = ui::farbe(s.MarkiertSchriftFarbe);
    }
    if (highlight) {
        canvas.brush = ui::farbe(s.AbgelaufenFarbe);
        canvas.fontColor = ui::farbe(s.HauptDatenSchriftFarbe);
        canvas.font.setBold(false);
        canvas.font.setItalic(false);
        canvas.font.setUnderline(false);
        canvas.font.setStrikeOut(false);
    }
}

// Any stored number other than 1 or 2 counts as Rubriken, so an unexpected value in the owner
// record still leads to a valid overview.
Uebersicht DataScreen::current() const {
    switch (state_.owner.Uebersicht) {
    case 1:
        return Uebersicht::EreignisTermine;
    case 2:
        return Uebersicht::AllgemeineTermine;
    default:
        return Uebersicht::Rubriken;
    }
}

// --- layout -------------------------------------------------------------------------------------

void DataScreen::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutParts();
}

// Both grids get the same rectangle, as one is hidden while the other shows; a switch therefore
// needs no new layout.
void DataScreen::layoutParts() {
    const QRect inner = contentsRect();
    title_->setGeometry(inner.left(), inner.top(), inner.width(), kTitleBarHeight);
    const int gridTop = inner.top() + kTitleBarHeight;
    // An inner height of 300 leaves 300 - 31 - 35 = 234 for the grid. Below 66 the difference
    // would be negative, so the grid gets height 0.
    const int gridHeight = std::max(0, inner.height() - kTitleBarHeight - kButtonBarHeight);
    overviewGrid_->setGeometry(inner.left(), gridTop, inner.width(), gridHeight);
    appointmentGrid_->setGeometry(inner.left(), gridTop, inner.width(), gridHeight);
    buttonBar_->setGeometry(inner.left(), gridTop + gridHeight, inner.width(), kButtonBarHeight);
    for (QPushButton* b : buttons_) {
        // Only the vertical place is set, (35 - 25) / 2 = 5; x stays as placeButtonsForDesignWidth
        // or centreButtons left it, so a resize alone does not centre the row again.
        b->move(b->x(), (kButtonBarHeight - b->height()) / 2);
    }
}

// Places the buttons for the fixed design width, whatever the panel's present width; centreButtons
// replaces these positions with ones for the real width.
void DataScreen::placeButtonsForDesignWidth() {
    const appearance::OverviewButtons at = appearance::overviewButtons(appearance::kDatenbildDesignBreite);
    const int xs[3] = {at.rubriken, at.ereignisTermine, at.allgemeineTermine};
    for (int k = 0; k < 3; ++k) {
        QFont f = buttons_[k]->font();
        f.setPointSize(8);
        buttons_[k]->setFont(f);
        buttons_[k]->move(xs[k], (kButtonBarHeight - buttons_[k]->height()) / 2);
    }
}

void DataScreen::centreButtons() {
    // The bar spans the panel's inside; the rule centres on the panel's width.
    const int offset = contentsRect().left();
    const appearance::OverviewButtons at = appearance::overviewButtons(width());
    const int xs[3] = {at.rubriken, at.ereignisTermine, at.allgemeineTermine};
    for (int k = 0; k < 3; ++k) {
        // Turns a position in the panel into one in the bar: with a frame of 2 pixels, 100 becomes
        // 98.
        buttons_[k]->move(xs[k] - offset, (kButtonBarHeight - buttons_[k]->height()) / 2);
    }
}

// --- colours and fonts --------------------------------------------------------------------------

void DataScreen::applyAppearance() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyDataScreenPanel(*this, s);
    ui::applyDataScreenPanel(*title_, s);
    ui::applyDataScreenPanel(*buttonBar_, s);
    ui::setTextColour(*title_, ui::farbe(s.HauptKopfSchriftFarbe));
    title_->setText(overview::overviewTitle(current()));
    // Takes filledOverview_ and not current(), because the column kinds must fit the rows this
    // grid was last filled with, and current() may name the appointments, which have a grid of
    // their own.
    styleGrid(*overviewGrid_, filledOverview_);
    styleGrid(*appointmentGrid_, Uebersicht::AllgemeineTermine);
}

// Gives a grid the fonts, colours and column kinds of one overview, and the buttons their font as
// well. The steps build on each other: the column count must be set before the columns are
// described, and the table style is applied to the described columns.
void DataScreen::styleGrid(ui::FilterGrid& grid, Uebersicht which) {
    const ui::Platform& p = state_.platform();
    const storage::AppearanceSettings& s = state_.appearance;
    const appearance::TableStyle style = appearance::dataScreenStyle(s, p.screenSize(), p.pixelDensity());
    // The grid's font is the block's data font; the selected row takes the settings' colour.
    grid::Grid& g = grid.grid();
    // Works on a copy of the present font, so that everything but name and size is kept.
    grid::FontText font = g.font();
    font.name = style.daten.name;
    font.size = style.daten.size;
    g.setFont(font);
    g.setSelectRowColor(s.MarkiertHgFarbe);
    // The column kinds of the overview, then the table styling rule.
    const QList<overview::ColumnSpec> cols = overview::overviewColumns(which);
    g.setColCount(static_cast<int>(cols.size()));
    for (int c = 0; c < cols.size(); ++c) {
        grid::ColInfo& info = g.colInfoC(c);
        info.typ = QLatin1Char(cols[c].typ);
        info.datAlign = cols[c].datAlign;
        info.width = 0;
    }
    appearance::applyTableStyle(g, style);
    // The running number of the appointment grid shows on the header background.
    if (which == Uebersicht::AllgemeineTermine) {
        // Must follow applyTableStyle, so that the title colour copied here is the one the style
        // has left.
        g.colInfoC(0).datColor = g.colInfoC(0).titColor;
    }
    // Row height from Zeilenhoehe (0 taken as 22).
    grid.setDefaultRowHeight(state_.owner.wirksameZeilenhoehe());
    // The button bar's font: the block's header font at 9 points.
    const QFont buttonFont =
        ui::schrift(appearance::dataScreenButtonFont(s, p.screenSize(), p.pixelDensity()));
    for (QPushButton* b : buttons_) {
        QFont f = buttonFont;
        // Bold and palette are carried over from the button: the new font would drop the first,
        // and the palette holds the colours that markChosenButton and ownerRecordRead set.
        f.setBold(b->font().bold());
        QPalette pal = b->palette();
        b->setFont(f);
        b->setPalette(pal);
    }
}

// Sets the text colour alone; the background belongs to ownerRecordRead. It goes by current(), so
// the choice must already be stored.
void DataScreen::markChosenButton() {
    const int chosen = indexOf(current());
    for (int k = 0; k < 3; ++k) {
        QPalette pal = buttons_[k]->palette();
        pal.setColor(QPalette::ButtonText, k == chosen ? kChosenFont : QColor(Qt::black));
        buttons_[k]->setPalette(pal);
    }
}

// Colours the button backgrounds by the stored choice. It neither shows nor hides a grid, and it
// fills one just for the appointments.
void DataScreen::ownerRecordRead() {
    const int chosen = indexOf(current());
    const QColor panel = ui::farbe(state_.appearance.DatenbildFarbe);
    for (int k = 0; k < 3; ++k) {
        QPalette pal = buttons_[k]->palette();
        pal.setColor(QPalette::Button, k == chosen ? kChosenBackground : panel);
        buttons_[k]->setPalette(pal);
    }
    if (current() == Uebersicht::AllgemeineTermine) {
        termindaten();
    }
}

// --- filling ------------------------------------------------------------------------------------

void DataScreen::fillGrid(ui::FilterGrid& grid, Uebersicht which, const QList<QStringList>& rows) {
    grid::Grid& g = grid.grid();
    const QList<overview::ColumnSpec> cols = overview::overviewColumns(which);
    const int fixed = overview::titleRows(which);
    g.clearGrid(true);
    g.setFixedRows(fixed);
    g.setColCount(static_cast<int>(cols.size()));
    // At least one data row stays, even without data: with two title rows and no records the grid
    // has three rows.
    g.setRowCount(fixed + std::max<int>(1, static_cast<int>(rows.size())));
    for (int c = 0; c < cols.size(); ++c) {
        g.setColWidth(c, 0);
        g.setCell(c, 0, cols[c].title1);
        // The second title exists only where the overview has two title rows; with one, row 1
        // already belongs to the data.
        if (fixed > 1) {
            g.setCell(c, 1, cols[c].title2);
        }
    }
    for (int r = 0; r < rows.size(); ++r) {
        g.setRowCells(fixed + r, rows[r]);
    }
}

void DataScreen::bildschirmEinlesen() {
    ui::Platform& p = state_.platform();
    // Everything but EreignisTermine is read as Rubriken, so this grid never receives the
    // appointment columns, even when the appointments are the current choice.
    const Uebersicht which =
        current() == Uebersicht::EreignisTermine ? Uebersicht::EreignisTermine : Uebersicht::Rubriken;
    const QDate today = p.today();
    styleGrid(*overviewGrid_, which);
    ui::applyDataScreenPanel(*title_, state_.appearance);
    ui::applyDataScreenPanel(*buttonBar_, state_.appearance);
    // Override cursors are stacked in Qt, so this call needs its matching restore, which comes
    // before the early return below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const overview::ReminderParams params{today, state_.owner.TageDatenbild, state_.owner.AlleTermine != 0};
    const overview::OverviewFill fill =
        overview::readEventOverview(state_.dataFolder(), state_.activeBook(), which, params, p.locale());
    QApplication::restoreOverrideCursor();
    if (fill.bookMissing) {
        // The grid keeps what it showed; only the widths are fitted.
        fitColumns();
        return;
    }
    fillGrid(*overviewGrid_, which, fill.rows);
    // Set only after a successful fill, so that applyAppearance goes on styling for the rows
    // really shown when the book was missing.
    filledOverview_ = which;
    fitColumns();
}

void DataScreen::termindaten() {
    ui::Platform& p = state_.platform();
    styleGrid(*appointmentGrid_, Uebersicht::AllgemeineTermine);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const overview::OverviewFill fill = overview::readAppointmentOverview(state_.dataFolder());
    QApplication::restoreOverrideCursor();
    // Stored before the grid is filled, so that the colour callback does not judge new rows by the
    // rules of the previous read.
    appointmentRules_ = fill.appointmentRules;
    fillGrid(*appointmentGrid_, Uebersicht::AllgemeineTermine, fill.rows);
    (void)p;
    fitAppointmentColumns();
}

// Shows and fills the overview the owner record names. Unlike switchOverview it changes no choice,
// writes nothing and leaves the buttons alone.
void DataScreen::fillCurrent() {
    const Uebersicht which = current();
    const bool appointments = which == Uebersicht::AllgemeineTermine;
    overviewGrid_->setVisible(!appointments);
    appointmentGrid_->setVisible(appointments);
    title_->setText(overview::overviewTitle(which));
    if (appointments) {
        termindaten();
    } else {
        bildschirmEinlesen();
    }
}

void DataScreen::writeOwner() {
    // Without the right to write, the choice still holds in memory for this run; it is just not
    // saved, and no message appears.
    if (!state_.mayWriteOwner()) {
        return;
    }
    // A failed save is reported and nothing is rolled back: the new choice stays in state_ and
    // switchOverview carries on.
    reportFailure(state_.platform(),
                  storage::stamm_speichern(state_.dataFolder(), state_.activeBook(), state_.owner), window());
}

// The choice is stored in state_ before anything is marked, filled or fitted, since those steps
// read it back through current(); filling first would work on the previous overview.
void DataScreen::switchOverview(int k) {
    // A number outside the range is pulled to the nearest overview: -1 becomes 0 and 7 becomes 2.
    const Uebersicht which = static_cast<Uebersicht>(std::clamp(k, 0, 2));
    // 1. The grid of the overview.
    overviewGrid_->setVisible(which != Uebersicht::AllgemeineTermine);
    appointmentGrid_->setVisible(which == Uebersicht::AllgemeineTermine);
    // 2. Uebersicht in the owner file.
    state_.owner.Uebersicht = indexOf(which);
    writeOwner();
    // 3. and 4. Title and buttons.
    title_->setText(overview::overviewTitle(which));
    markChosenButton();
    // 5. Fill.
    if (which == Uebersicht::AllgemeineTermine) {
        termindaten();
    } else {
        bildschirmEinlesen();
    }
    // 6. and 7. Buttons centred, widths fitted.
    centreButtons();
    fitColumns();
}

void DataScreen::fitColumns() {
    if (current() == Uebersicht::AllgemeineTermine) {
        fitAppointmentColumns();
    } else {
        overviewGrid_->grid().colSetMaxWidths(false, false, true);
    }
}

// Fits the appointment grid whatever current() says, which termindaten relies on right after its
// fill.
void DataScreen::fitAppointmentColumns() {
    appointmentGrid_->grid().colSetMaxWidths(false, false, true);
}

// The data rows of the current overview's grid as texts, without the title rows. The grid is
// picked by current() and not by visibility. After a fill without records the list still holds one
// row, because fillGrid keeps one.
QList<QStringList> DataScreen::shownRows() const {
    const ui::FilterGrid* view =
        current() == Uebersicht::AllgemeineTermine ? appointmentGrid_ : overviewGrid_;
    const grid::Grid& g = view->grid();
    QList<QStringList> out;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.colCount(); ++c) {
            row << g.cell(c, r);
        }
        out << row;
    }
    return out;
}

} // namespace chronik::ereignis
