/*
 * Presents the grid's data cells to Qt's views and keeps no copy of them: reads and edits go
 * straight to the grid, shifted by the number of fixed rows and columns. Changes travel the other
 * way through cellsChanged, which takes grid coordinates.
 */
#include "ui/widgets/filtergridmodel.h"

#include <algorithm>

namespace chronik::ui {

FilterGridModel::FilterGridModel(grid::Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int FilterGridModel::rowCount(const QModelIndex& parent) const {
    // A table cell has no children, hence 0 for a valid parent. The lower bound covers a grid with
    // fewer rows than fixed rows.
    return parent.isValid() ? 0 : std::max(0, grid_.rowCount() - grid_.fixedRows());
}

int FilterGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, grid_.colCount() - grid_.fixedCols());
}

QVariant FilterGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return QVariant();
    }
    return grid_.cell(gridCol(index.column()), gridRow(index.row()));
}

bool FilterGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // No dataChanged is sent from here; that signal comes from cellsChanged.
    grid_.endEdit(gridCol(index.column()), gridRow(index.row()), value.toString());
    return true;
}

Qt::ItemFlags FilterGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (grid_.editing()) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

// A fixed cell gives a negative position, for which index() returns an invalid index.
QModelIndex FilterGridModel::indexOfCell(int col, int row) const {
    return index(row - grid_.fixedRows(), col - grid_.fixedCols());
}

void FilterGridModel::cellsChanged(int top, int left, int bottom, int right) {
    const int t = std::max(top - grid_.fixedRows(), 0);
    const int l = std::max(left - grid_.fixedCols(), 0);
    const int b = bottom - grid_.fixedRows();
    const int r = right - grid_.fixedCols();
    // With one fixed row, a change in grid rows 0 to 3 becomes model rows 0 to 2. A change in row
    // 0 alone gives b = -1 and t = 0, so nothing is sent.
    if (b < t || r < l) {
        return;
    }
    emit dataChanged(index(t, l), index(b, r), {Qt::DisplayRole});
}

} // namespace chronik::ui
