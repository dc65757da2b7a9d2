#pragma once
// FilterGrid: the table of every list window. A QTableView over the grid model (core/grid) with the
// grid's own painting: fixed rows and columns (painted in the headers, so they stay in place while
// the data scrolls), per-column fonts, colours and alignment, the row-colour callback, classic and
// gradient styles, multi-line cells, sort icons and header-click sorting.
#include "core/grid/grid.h"
#include "ui/widgets/textwidthbound.h"

#include <QCollator>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHeaderView;

namespace chronik::ui {

class FilterGridModel;
class FilterGridHeader;

// The state of a painted cell.
struct CellState {
    bool selected = false;
    bool focused = false;
    bool fixed = false;
};

// What the row-colour callback may change for the cell being painted.
struct CellCanvas {
    QFont font;
    QColor fontColor;
    QColor brush;
};

class FilterGrid : public QTableView, private grid::GridListener {
    Q_OBJECT
public:
    // flags: the cell's DrawText flags, which the callback may change.
    using RowColorProc = std::function<void(FilterGrid& grid, qint32& flags, CellCanvas& canvas, int col,
                                            int row, CellState state)>;
    using TypObjectProc = std::function<void(FilterGrid& grid, qint32& flags, QPainter& painter, int col,
                                             int row, QRect rect, const QString& text, CellState state)>;

    FilterGrid(const QLocale& locale, const QCollator& collator, QWidget* parent = nullptr);
    ~FilterGrid() override;

    // The model with every operation of the grid (rows, columns, sort, filter; the exchange and the
    // grid file work on it too).
    grid::Grid& grid() { return grid_; }
    const grid::Grid& grid() const { return grid_; }
    FilterGridModel* gridModel() const { return model_; }

    void setRowColorProc(RowColorProc proc);
    void setTypObjectProc(TypObjectProc proc);

    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    // Heights and widths of grid rows and columns (fixed ones included).
    int gridRowHeight(int row) const;
    void setGridRowHeight(int row, int h);

    // The automatic column widths, measured with this widget's fonts.
    int colSetMaxWidths(bool readColInfo, bool changeFixCol, bool stretch);
    // Goes to the last row and scrolls it to the bottom of the visible rows.
    void rowScrollLast();
    // Selects a grid cell and scrolls it into view.
    void selectGridCell(int col, int row);

    // The rectangle of a grid cell in this widget's coordinates (empty when not visible).
    QRect gridCellRect(int col, int row) const;

    // Paints one cell the grid's way (used by the delegate and the headers).
    void paintCell(QPainter& painter, QRect rect, int col, int row, CellState state);

signals:
    // Progress of sorting, filtering and the grid file: phase 0 (value = rows), 1 (row), 2.
    void progress(int phase, int value);
    // The filter could not be read; the window shows it as an error with a Cancel button.
    void filterError(const QString& message);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FilterGridHeader;

    void gridAboutToReset() override;
    void gridReset() override;
    void gridCellsChanged(int top, int left, int bottom, int right) override;
    void gridColWidthsChanged() override;
    void gridCurrentChanged() override;
    void gridLookChanged() override;

    void syncWidths();
    void syncCurrent();
    void syncEditTriggers();
    void repaintAll();
    void headerPressed(FilterGridHeader* header, QMouseEvent* event);
    void cornerPressed(QMouseEvent* event);
    // The fixed (title) row at height y of the title area, and its top in *top.
    int fixedRowAt(int y, int* top) const;
    void growRowLater(int row, int height);
    void widenColumnLater(int col, int width);
    void applyPending();
    int measureText(const QString& text, const grid::FontText* font, qint32 flags);
    QColor color(grid::Color c) const;
    int fixedRowsHeight() const;
    int fixedColsWidth() const;

    grid::Grid grid_;
    FilterGridModel* model_ = nullptr;
    FilterGridHeader* hHeader_ = nullptr;
    FilterGridHeader* vHeader_ = nullptr;
    QWidget* corner_ = nullptr;
    RowColorProc rowColorProc_;
    TypObjectProc typObjectProc_;
    int defaultRowHeight_ = 24;
    std::vector<int> fixedRowHeights_;
    QHash<int, int> pendingRows_;
    QHash<int, int> pendingCols_;
    bool pendingQueued_ = false;
    bool syncing_ = false;
    int clickRow_ = -1;
    int leftScroll_ = 0;
    // The font measured last, its metrics and the widths of the texts measured in it (at most
    // kMeasuredTextsKept; the texts are dropped when the font changes or there are more).
    static constexpr qsizetype kMeasuredTextsKept = 20000;
    std::optional<grid::FontText> measFont_;
    std::optional<QFontMetrics> measFm_;
    QHash<QString, int> measWidths_;
    // The width bounds of the fonts the width pass met (a grid uses one to three).
    int boundText(QStringView text, int padding, const grid::FontText* font);
    std::vector<std::pair<grid::FontText, std::unique_ptr<TextWidthBound>>> bounds_;
};

} // namespace chronik::ui
