/*
 * Builds the grid that the list windows share and reports the user's choice of a row. The fixed
 * set-up is done once at creation, while the look can be applied again when the appearance
 * changes. The callbacks receive grid rows, which count the title row, and not the row numbers of
 * the view.
 */
#include "ereignis/state/listgrid.h"

#include "core/appearance/tablestyle.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QCollator>
#include <QHeaderView>
#include <utility>

namespace chronik::ereignis {

ui::FilterGrid* createListGrid(const QLocale& locale, const ListGridSetup& setup, QWidget* parent) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto* fg = new ui::FilterGrid(locale, collator, parent);
    grid::Grid& g = fg->grid();
    g.setColCount(setup.columns);
    g.setFixedRows(1);
    g.setFixedCols(setup.fixedCols);
    g.setEditing(false);
    g.setShowSortIcon(grid::SortIcon{true, grid::SortIconSize::M, setup.sortIconStyle});
    g.setSortMouseEd(true);
    g.setSortDirection(grid::SortDirection::Aufsteigend);
    fg->setShowGrid(true);
    return fg;
}

// The order matters: adjustColumns works on the descriptions applyListColumns has just set, and
// the widths are fitted last, when fonts and titles are final.
void applyListGridLook(ui::FilterGrid& grid, const storage::AppearanceSettings& settings,
                       std::span<const events::ListColumn> columns,
                       const std::function<void(grid::Grid&)>& adjustColumns) {
    grid::Grid& g = grid.grid();
    appearance::applyTableStyle(g, appearance::ausgabeTabellenStil(settings));
    events::applyListColumns(g, columns);
    if (adjustColumns) {
        adjustColumns(g);
    }
    g.cleanBlueCell();
    g.colInfoSet(-1);
    grid.colSetMaxWidths(false, false, true);
}

// The filling flag is kept by address so that each row change sees its present value; the variable
// must outlive the connections. One click on a new row can call choose twice, through the row
// change and through the click, so choose must bear repetition.
void connectListRowChoice(ui::FilterGrid& grid, QObject* context, const bool& filling,
                          std::function<void(int gridRow)> choose, std::function<void()> open) {
    ui::FilterGrid* fg = &grid;
    const bool* isFilling = &filling;
    QObject::connect(fg, &QAbstractItemView::clicked, context, [fg, choose](const QModelIndex& index) {
        choose(fg->gridModel()->gridRow(index.row()));
    });
    QObject::connect(fg, &QAbstractItemView::doubleClicked, context,
                     [fg, choose, open](const QModelIndex& index) {
                         choose(fg->gridModel()->gridRow(index.row()));
                         open();
                     });
    // Header sections start below the title row: with one fixed row, section 0 is grid row 1.
    QObject::connect(fg->verticalHeader(), &QHeaderView::sectionClicked, context,
                     [fg, choose](int section) { choose(section + fg->grid().fixedRows()); });
    // Tied to the selection model of this moment; setting another model on the grid later would
    // leave this connection behind.
    QObject::connect(
        fg->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
        [fg, isFilling, choose = std::move(choose)](const QModelIndex& current, const QModelIndex&) {
            if (!*isFilling && current.isValid()) {
                choose(fg->gridModel()->gridRow(current.row()));
            }
        });
}

} // namespace chronik::ereignis
