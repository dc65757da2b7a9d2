#pragma once
// The table model over the grid's data cells (rows from the first non-fixed row, columns from the
// first non-fixed column). The fixed rows and columns are painted by the view's headers.
#include "core/grid/grid.h"

#include <QAbstractTableModel>

namespace chronik::ui {

class FilterGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FilterGridModel(grid::Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int gridRow(int modelRow) const { return modelRow + grid_.fixedRows(); }
    int gridCol(int modelCol) const { return modelCol + grid_.fixedCols(); }
    QModelIndex indexOfCell(int col, int row) const;

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void cellsChanged(int top, int left, int bottom, int right);

private:
    grid::Grid& grid_;
};

} // namespace chronik::ui
