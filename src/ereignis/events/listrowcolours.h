#pragma once
// The colours the event list and the totals result give a cell before their own highlights: the
// title rows keep the grid's, a selected cell takes the selected-row colours of the lists.
#include "core/appearance/tablestyle.h"
#include "core/grid/grid.h"
#include "core/storage/appearance.h"
#include "ui/style/appearance.h"
#include "ui/widgets/filtergrid.h"

namespace chronik::ereignis {

// True when the cell's colours are settled (a title row or a selected cell); otherwise the caller's
// own rules decide.
inline bool baseListRowColours(const grid::Grid& grid, ui::CellCanvas& canvas, int row,
                               const ui::CellState& cell, const storage::AppearanceSettings& settings) {
    if (row < grid.fixedRows()) {
        return true;
    }
    if (cell.selected) {
        const appearance::CellColours c = appearance::selectedRowColours(settings);
        canvas.brush = ui::farbe(c.hintergrund);
        canvas.fontColor = ui::farbe(c.schrift);
        return true;
    }
    return false;
}

} // namespace chronik::ereignis
