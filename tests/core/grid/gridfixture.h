/*
 * Builds a grid from titles and rows and reads a column back, so that tests can compare whole
 * columns with a list.
 */
#pragma once
// A German grid with titles, for the grid tests.
#include "core/grid/grid.h"
#include "support/locales.h"

#include <QCollator>
#include <QLocale>
#include <memory>

namespace chronik::grid::testing {

using test::german;

inline std::unique_ptr<Grid> makeGrid(const QStringList& titles, const QList<QStringList>& rows) {
    auto g = std::make_unique<Grid>(german(), QCollator(german()));
    g->setFixedCols(0);
    g->setColCount(static_cast<int>(titles.size()));
    g->setRowCount(static_cast<int>(rows.size()) + 1);
    g->setRowCells(0, titles);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        g->setRowCells(static_cast<int>(r) + 1, rows.at(r));
    }
    return g;
}

// Starts behind the fixed rows, so the titles are left out; after setFixedRows(2) the list begins
// at row 2.
inline QStringList column(const Grid& g, int col) {
    QStringList out;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        out.append(g.cell(col, r));
    }
    return out;
}

} // namespace chronik::grid::testing
