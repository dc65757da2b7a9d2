#pragma once
// The grid of the list windows (event list, appointment list, totals result): a read-only grid sorted
// by a click on a column title, its look taken from the appearance, and the row the user chooses.
// Each window keeps its own colour rules and what a chosen row does.
#include "core/events/eventlist.h"
#include "core/grid/grid.h"
#include "core/storage/appearance.h"

#include <QLocale>
#include <functional>
#include <span>

class QObject;
class QWidget;

namespace chronik::ui {
class FilterGrid;
}

namespace chronik::ereignis {

// What differs between the list windows' grids.
struct ListGridSetup {
    int columns = 0;
    int fixedCols = 0;
    grid::SortIconStyle sortIconStyle = grid::SortIconStyle::Fill;
};

// A grid with one title row and its lines drawn, not editable, sorted ascending first by a click on a
// title and comparing texts in the locale without regard to letter case.
ui::FilterGrid* createListGrid(const QLocale& locale, const ListGridSetup& setup, QWidget* parent);

// The output table's fonts and colours from the appearance and the columns' titles, types and
// alignments; adjustColumns (may be empty) changes the column descriptions further before the widths
// are fitted to the contents.
void applyListGridLook(ui::FilterGrid& grid, const storage::AppearanceSettings& settings,
                       std::span<const events::ListColumn> columns,
                       const std::function<void(grid::Grid&)>& adjustColumns = {});

// Calls choose with the grid row the user chooses by a click, by the row header or with the arrow
// keys (but not while filling is true: rows put in by the program are no choice), and on a double
// click choose and then open.
void connectListRowChoice(ui::FilterGrid& grid, QObject* context, const bool& filling,
                          std::function<void(int gridRow)> choose, std::function<void()> open);

} // namespace chronik::ereignis
