/*
 * Shows calculated totals as a sortable table with a chart below, and exports the table. Each
 * calculation shows the window, collects the totals for the given criteria, derives the chart data
 * and then moves the rows into the grid. Appearance settings are applied to frame, chart and grid
 * after the rows are in place. Asking for a new calculation closes the window as a hand-over,
 * without the host's closing calls; an ordinary closing makes them.
 */
#include "ereignis/events/totalsresultwindow.h"

#include "core/appearance/tablestyle.h"
#include "core/events/totalschart.h"
#include "ereignis/events/listrowcolours.h"
#include "ereignis/events/totalschartwidget.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/listexport.h"
#include "ereignis/state/listgrid.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

TotalsResultWindow::TotalsResultWindow(ProgramHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), state_(host.state()) {
    setWindowTitle(QStringLiteral("Daten berechnen"));
    grid_ = createListGrid(state_.platform().locale(), {events::kTotalsColumns, 0, grid::SortIconStyle::Fill},
                           this);
    events::keepGrandTotalLast(grid_->grid());

    chart_ = new TotalsChartWidget(this);
    grafik_ = new QCheckBox(QStringLiteral("Grafik"), this);
    grafik_->setChecked(true);
    neu_ = new QPushButton(QStringLiteral("Neue Berechnung"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    export_ = new QPushButton(QStringLiteral("Export"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(grafik_);
    buttons->addStretch(1);
    for (QPushButton* b : {neu_, quit_, help_, export_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(130);
        buttons->addWidget(b);
        buttons->addSpacing(10);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 3);
    layout->addWidget(chart_, 2);
    layout->addLayout(buttons);

    // The box was checked before this connection, and a child widget shows with its parent by
    // default, so box and chart agree from the start.
    connect(grafik_, &QCheckBox::toggled, chart_, &QWidget::setVisible);
    // Row selection is off after each calculation, and the first click in the grid turns it on.
    connect(grid_, &QAbstractItemView::clicked, this, [this] { grid_->grid().setRowSelect(true); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { grid_->grid().setRowSelect(true); });
    connect(neu_, &QPushButton::clicked, this, [this] {
        // The flag keeps closeEvent() from reporting a closing to the host while the callback is
        // about to take over. It is cleared before the callback runs.
        handingOver_ = true;
        close();
        handingOver_ = false;
        if (again_) {
            again_();
        }
    });
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
    connectWindowHelp(state_.platform(), *this, help_, 630);
    connect(export_, &QPushButton::clicked, this, [this] { exportFile(); });

    // Runs per cell and reads the settings each time, so new colours apply at the next repaint.
    // The row colours shared by the lists come first; where they apply, the amount highlight is
    // skipped.
    grid_->setRowColorProc(
        [this](ui::FilterGrid& fg, qint32&, ui::CellCanvas& canvas, int col, int row, ui::CellState cell) {
            const grid::Grid& gr = fg.grid();
            const storage::AppearanceSettings& s = state_.appearance;
            if (baseListRowColours(gr, canvas, row, cell, s)) {
                return;
            }
            if (col == events::kTotColBetrag &&
                events::betragCellHighlighted(gr.cell(col, row), state_.platform().locale())) {
                const appearance::CellColours c = appearance::highlightColours(s);
                canvas.brush = ui::farbe(c.hintergrund);
                canvas.fontColor = ui::farbe(c.schrift);
            }
        });
}

TotalsResultWindow::~TotalsResultWindow() = default;

void TotalsResultWindow::exportFile() {
    // Only the CSV for spreadsheets, the rows in the order shown: the "Gesamtsumme" row stays last.
    const grid::Grid& g = grid_->grid();
    ListExport what;
    what.spreadsheetOnly = true;
    using K = events::CellKind;
    const auto& columns = events::totalsColumns();
    // One kind per column, in grid order, to match the titles taken from totalsColumns(). If the
    // column count grew without a new entry here, the last kind would silently be the
    // enumeration's zero value.
    const K kinds[events::kTotalsColumns] = {K::Text, K::Text, K::Text, K::Date, K::Amount};
    for (int c = 0; c < events::kTotalsColumns; ++c) {
        what.spreadsheet.push_back({columns[static_cast<size_t>(c)].title, c, kinds[c]});
    }
    what.rowCount = [&g] {
        // One empty row stands for "no rows".
        const int rows = g.rowCount() - g.fixedRows();
        // With one fixed row, a row count of 4 gives 3 rows to export. A count of 2 gives 1, or 0
        // if that row's Rubrik cell is empty.
        return static_cast<qsizetype>(
            rows == 1 && g.cell(events::kTotColRubrik, g.fixedRows()).isEmpty() ? 0 : rows);
    };
    // Row 0 of the export is the first row below the fixed ones. The written return type keeps the
    // result a reference; a deduced one would be a copy.
    what.cell = [&g](qsizetype r, int c) -> const QString& {
        return g.cell(c, g.fixedRows() + static_cast<int>(r));
    };
    runListExport(state_, what, this);
}

// Shows the window before collecting, as the work runs within this call. The window is reused, so
// rows, chart and look are all set anew each time.
void TotalsResultWindow::calculate(const events::TotalsCriteria& criteria) {
    ui::Platform& platform = state_.platform();
    host_.windowOpened();
    grid_->grid().setRowSelect(false);
    ui::coverWorkArea(*this, platform);
    show();
    raise();
    activateWindow();
    // Override cursors form a stack, so this call needs exactly one restore; an early return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    events::TotalsContent content =
        events::collectTotals(state_.dataFolder(), state_.activeBook(), criteria, platform.locale());
    // The chart data, the skipped records and the read result are taken while content is whole.
    // The rows are moved out further down, and content.rows must not be read after that.
    const events::TotalsChartData chartData = events::totalsChartData(content, criteria);
    const QList<qint64> skipped = content.skipped;
    const storage::IoResult io = content.io;
    events::putTotalsRows(grid_->grid(), std::move(content.rows));
    grid_->setDefaultRowHeight(state_.owner.wirksameZeilenhoehe());
    applyLook();
    chart_->setData(chartData, platform.locale());
    QApplication::restoreOverrideCursor();
    // Messages come after the cursor is restored and the results are in place, so the user sees
    // what could be collected behind them. A read failure is handled before the note on skipped
    // records.
    reportFailure(platform, io, this);
    if (!skipped.isEmpty()) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         events::skippedRecordsMessage(skipped), ui::Buttons::Ok, this);
    }
}

// The chart has no colour settings of its own: income takes the list header's background, expenses
// the AbgelaufenFarbe, and texts and axes the list's font colour.
void TotalsResultWindow::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyDialogFrame(*this, s);
    chart_->setColours(ui::farbe(s.AusgabeKopfHgFarbe), ui::farbe(s.AbgelaufenFarbe),
                       ui::farbe(s.AusgabeDatenSchriftFarbe));
    applyListGridLook(*grid_, s, events::totalsColumns());
}

// No action is passed for Enter, since nothing here waits to be confirmed; Escape clicks the quit
// button.
void TotalsResultWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleDialogKeys(*this, event, {}, [this] { quit_->click(); })) {
        QWidget::keyPressEvent(event);
    }
}

// The host is told only of an accepted closing that is not a hand-over to a new calculation.
void TotalsResultWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && !handingOver_) {
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

} // namespace chronik::ereignis
