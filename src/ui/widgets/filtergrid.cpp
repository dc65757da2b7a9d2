/*
 * Shows a grid::Grid as a table view and carries changes both ways between them. Fixed rows and
 * columns lie outside the item model: the two headers and the corner button paint them, so grid
 * coordinates differ from view sections by the fixed counts. Headers, corner and delegate share
 * one cell painter. The grid reports changes through the listener methods, while mouse, selection
 * and column resizing are written back to it; syncing_ keeps such changes from echoing. Painting
 * must not alter the layout, so sizes found too small are collected and applied later from the
 * event loop.
 */
#include "ui/widgets/filtergrid.h"

#include "core/grid/drawrules.h"
#include "ui/widgets/filtergridcolors.h"
#include "ui/widgets/filtergridmodel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace chronik::ui {

// The headers paint the fixed rows (horizontal) and the fixed columns (vertical) of the grid.
class FilterGridHeader : public QHeaderView {
public:
    // Qt's own click and highlight handling is off because presses go to the owner. The minimum of
    // 0 lets a section be as narrow as the grid's column, where the style's minimum could widen it
    // and break the match.
    FilterGridHeader(Qt::Orientation o, FilterGrid* owner) : QHeaderView(o, owner), owner_(owner) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
    }

    // The header's thickness is that of the fixed rows or columns it paints, and the table asks
    // for no more. QHeaderView would lay out the texts of up to 200 sections for the other
    // dimension after every reset (the vertical header has one section per data row); along the
    // header the hint is one section's default size instead.
    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal) {
            return QSize(defaultSectionSize(), owner_->fixedRowsHeight());
        }
        return QSize(owner_->fixedColsWidth(), defaultSectionSize());
    }

protected:
    // A section's rect spans the fixed rows (or columns), so it is cut into one strip per fixed
    // cell. With 1 fixed column, section 3 is grid column 4; with fixed rows of 20 and 30, its
    // strips start 0 and 20 below the rect's top.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const grid::Grid& g = owner_->grid();
        painter->save();
        if (orientation() == Qt::Horizontal) {
            const int col = logicalIndex + g.fixedCols();
            int y = rect.top();
            for (int r = 0; r < g.fixedRows(); ++r) {
                const int h = owner_->gridRowHeight(r);
                paintFixed(*painter, QRect(rect.left(), y, rect.width(), h), col, r);
                y += h;
            }
        } else {
            const int row = logicalIndex + g.fixedRows();
            int x = rect.left();
            for (int c = 0; c < g.fixedCols(); ++c) {
                // A hidden column has a negative width; clamped to 0 it takes no room and does not
                // pull the next cells back.
                const int w = std::max(g.colWidth(c), 0);
                paintFixed(*painter, QRect(x, rect.top(), w, rect.height()), c, row);
                x += w;
            }
        }
        painter->restore();
    }

    void mousePressEvent(QMouseEvent* event) override {
        owner_->headerPressed(this, event);
        QHeaderView::mousePressEvent(event);
    }

private:
    void paintFixed(QPainter& p, QRect r, int col, int row) const {
        CellState st;
        st.fixed = true;
        owner_->paintCell(p, r, col, row, st);
        p.setPen(owner_->palette().color(QPalette::Dark));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }

    FilterGrid* owner_;
};

namespace {

class FilterGridDelegate : public QStyledItemDelegate {
public:
    FilterGridDelegate(FilterGrid* owner) : QStyledItemDelegate(owner), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* m = owner_->gridModel();
        CellState st;
        st.selected = option.state.testFlag(QStyle::State_Selected);
        st.focused = option.state.testFlag(QStyle::State_HasFocus);
        painter->save();
        owner_->paintCell(*painter, option.rect, m->gridCol(index.column()), m->gridRow(index.row()), st);
        painter->restore();
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const auto* m = owner_->gridModel();
        // beginEdit runs before the base class reads the model, so what it changes in the cell
        // reaches the editor. The view also calls this when the edited cell's data change under an
        // open editor, so beginEdit can run more than once for one edit.
        owner_->grid().beginEdit(m->gridCol(index.column()), m->gridRow(index.row()));
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    FilterGrid* owner_;
};

} // namespace

FilterGrid::FilterGrid(const QLocale& locale, const QCollator& collator, QWidget* parent)
    : QTableView(parent), grid_(locale, collator) {
    model_ = new FilterGridModel(grid_, this);
    hHeader_ = new FilterGridHeader(Qt::Horizontal, this);
    vHeader_ = new FilterGridHeader(Qt::Vertical, this);
    setHorizontalHeader(hHeader_);
    setVerticalHeader(vHeader_);
    setModel(model_);
    setItemDelegate(new FilterGridDelegate(this));
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    vHeader_->setSectionResizeMode(QHeaderView::Fixed);
    vHeader_->setDefaultSectionSize(defaultRowHeight_);
    hHeader_->setSectionResizeMode(QHeaderView::Interactive);
    hHeader_->setDefaultSectionSize(grid_.defaultColWidth());
    // QTableView offers no accessor for its corner button, so it is looked up as a child; no other
    // button exists in the view at this point. The event filter then takes over its painting and
    // its presses.
    if (auto* corner = findChild<QAbstractButton*>()) {
        corner_ = corner;
        corner_->installEventFilter(this);
    }
    // A section resized by the user is written to the grid. syncing_ is on meanwhile, so a
    // gridColWidthsChanged arriving in return does not resize the sections again; it also blocks
    // this handler while syncWidths does the resizing.
    connect(hHeader_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!syncing_) {
            syncing_ = true;
            grid_.setColWidth(logical + grid_.fixedCols(), size);
            syncing_ = false;
        }
    });

    grid_.setListener(this);
    grid_.onProgress = [this](int phase, int value) { emit progress(phase, value); };
    grid_.onFilterError = [this](const QString& message) { emit filterError(message); };
    grid_.setTextMeasure(
        [this](const QString& t, const grid::FontText* f, qint32 flags) { return measureText(t, f, flags); });
    grid_.setTextBound(
        [this](QStringView t, int padding, const grid::FontText* f) { return boundText(t, padding, f); });
    grid_.setViewGeometry(
        [this] { return width() - 2 * frameWidth(); },
        [this] { return verticalScrollBar()->isVisible() || verticalScrollBar()->maximum() > 0; });
    const QFont f = font();
    grid::FontText ft;
    ft.name = f.family();
    // pointSize is -1 for a font set in pixels, hence the fallback.
    ft.size = f.pointSize() > 0 ? f.pointSize() : 9;
    grid_.setFont(ft);
    gridReset();
}

// The callbacks capture this, and the grid is destroyed only after this body, so they are removed
// while the view is still whole.
FilterGrid::~FilterGrid() {
    grid_.setListener(nullptr);
    grid_.onProgress = nullptr;
    grid_.onFilterError = nullptr;
    grid_.setTextMeasure(nullptr);
    grid_.setTextBound(nullptr);
    grid_.setViewGeometry(nullptr, nullptr);
}

void FilterGrid::setRowColorProc(RowColorProc proc) {
    rowColorProc_ = std::move(proc);
    repaintAll();
}

void FilterGrid::setTypObjectProc(TypObjectProc proc) {
    typObjectProc_ = std::move(proc);
    repaintAll();
}

// ---------------------------------------------------------------- geometry

void FilterGrid::setDefaultRowHeight(int h) {
    // A height of at least 1 keeps the rows visible. The fixed rows are overwritten too, so
    // heights set for them one by one are lost.
    defaultRowHeight_ = std::max(h, 1);
    vHeader_->setDefaultSectionSize(defaultRowHeight_);
    std::fill(fixedRowHeights_.begin(), fixedRowHeights_.end(), defaultRowHeight_);
    updateGeometries();
    repaintAll();
}

// Row heights live in two places: fixed rows in fixedRowHeights_, data rows in the sections of the
// vertical header. With 2 fixed rows, row 5 is section 3. A fixed row the list does not cover yet
// has the default height, and a row outside the grid has height 0.
int FilterGrid::gridRowHeight(int row) const {
    if (row < 0 || row >= grid_.rowCount()) {
        return 0;
    }
    if (row < grid_.fixedRows()) {
        return row < static_cast<int>(fixedRowHeights_.size())
                   ? fixedRowHeights_[static_cast<std::size_t>(row)]
                   : defaultRowHeight_;
    }
    return vHeader_->sectionSize(row - grid_.fixedRows());
}

void FilterGrid::setGridRowHeight(int row, int h) {
    if (row < 0 || row >= grid_.rowCount()) {
        return;
    }
    if (row < grid_.fixedRows()) {
        fixedRowHeights_.resize(static_cast<std::size_t>(grid_.fixedRows()), defaultRowHeight_);
        fixedRowHeights_[static_cast<std::size_t>(row)] = h;
        updateGeometries();
        hHeader_->updateGeometry();
        repaintAll();
    } else {
        vHeader_->resizeSection(row - grid_.fixedRows(), h);
    }
}

int FilterGrid::fixedRowsHeight() const {
    int h = 0;
    for (int r = 0; r < grid_.fixedRows(); ++r) {
        h += gridRowHeight(r);
    }
    return h;
}

int FilterGrid::fixedColsWidth() const {
    int w = 0;
    for (int c = 0; c < grid_.fixedCols(); ++c) {
        w += std::max(grid_.colWidth(c), 0);
    }
    return w;
}

int FilterGrid::colSetMaxWidths(bool readColInfo, bool changeFixCol, bool stretch) {
    return grid_.colSetMaxWidths(readColInfo, changeFixCol, stretch);
}

void FilterGrid::rowScrollLast() {
    grid_.rowLast();
    // The column is raised to the first data column, since the fixed columns do not belong to the
    // scrolled cells.
    const QModelIndex idx =
        model_->indexOfCell(std::max(grid_.col(), grid_.fixedCols()), grid_.rowCount() - 1);
    if (idx.isValid()) {
        scrollTo(idx, QAbstractItemView::PositionAtBottom);
    }
}

void FilterGrid::selectGridCell(int col, int row) {
    grid_.selectCell(col, row);
    const QModelIndex idx = model_->indexOfCell(std::max(col, grid_.fixedCols()), row);
    if (idx.isValid()) {
        scrollTo(idx);
    }
}

// The result is in the widget's coordinates. A fixed cell is found by adding up the cells before
// it and does not scroll: with a frame of 1 and fixed columns of 40 and 60, column 1 starts at x =
// 41. Other cells take their place from the header sections, which follow the scrolling, shifted
// by the viewport's position in the widget.
QRect FilterGrid::gridCellRect(int col, int row) const {
    const int fr = grid_.fixedRows();
    const int fc = grid_.fixedCols();
    QRect r;
    int x = 0;
    int w = 0;
    if (col < fc) {
        for (int c = 0; c < col; ++c) {
            x += std::max(grid_.colWidth(c), 0);
        }
        x += frameWidth();
        w = grid_.colWidth(col);
    } else {
        x = hHeader_->sectionViewportPosition(col - fc) + viewport()->x();
        w = hHeader_->sectionSize(col - fc);
    }
    int y = 0;
    int h = 0;
    if (row < fr) {
        for (int i = 0; i < row; ++i) {
            y += gridRowHeight(i);
        }
        y += frameWidth();
        h = gridRowHeight(row);
    } else {
        y = vHeader_->sectionViewportPosition(row - fr) + viewport()->y();
        h = vHeader_->sectionSize(row - fr);
    }
    r = QRect(x, y, w, h);
    return r;
}

// ---------------------------------------------------------------- listener

void FilterGrid::gridAboutToReset() {
    model_->beginReset();
}

void FilterGrid::gridReset() {
    // The reset is closed first, because the steps after it address header sections that must
    // already match the new row and column counts.
    model_->endReset();
    fixedRowHeights_.resize(static_cast<std::size_t>(grid_.fixedRows()), defaultRowHeight_);
    vHeader_->setVisible(grid_.fixedCols() > 0);
    hHeader_->setVisible(grid_.fixedRows() > 0);
    syncWidths();
    syncCurrent();
    syncEditTriggers();
    updateGeometries();
    repaintAll();
}

void FilterGrid::gridCellsChanged(int top, int left, int bottom, int right) {
    model_->cellsChanged(top, left, bottom, right);
    // A change reaching into the fixed area concerns the headers and the corner, which have to be
    // repainted apart from the data cells.
    if (top < grid_.fixedRows() || left < grid_.fixedCols()) {
        hHeader_->viewport()->update();
        vHeader_->viewport()->update();
        if (corner_) {
            corner_->update();
        }
    }
}

void FilterGrid::gridColWidthsChanged() {
    if (!syncing_) {
        syncWidths();
    }
}

void FilterGrid::gridCurrentChanged() {
    syncCurrent();
}

void FilterGrid::gridLookChanged() {
    repaintAll();
}

// Copies the grid's column widths to the horizontal header. syncing_ has to be on because hiding
// or resizing a section emits sectionResized, and the handler would write the value back,
// replacing the negative width that marks a hidden column.
void FilterGrid::syncWidths() {
    syncing_ = true;
    const int fc = grid_.fixedCols();
    for (int c = fc; c < grid_.colCount(); ++c) {
        const int w = grid_.colWidth(c);
        const int section = c - fc;
        if (w < 0) {
            hHeader_->setSectionHidden(section, true);
            continue;
        }
        // A section is shown again before its size is compared, since sectionSize is 0 for a
        // hidden one.
        if (hHeader_->isSectionHidden(section)) {
            hHeader_->setSectionHidden(section, false);
        }
        if (hHeader_->sectionSize(section) != w) {
            hHeader_->resizeSection(section, w);
        }
    }
    syncing_ = false;
    // The fixed columns have no sections; their widths make up the vertical header's size hint, so
    // its geometry is renewed.
    vHeader_->updateGeometry();
    updateGeometries();
    if (corner_) {
        corner_->update();
    }
    vHeader_->viewport()->update();
}

// Brings the grid's current cell and selection into the view, unless the change came from the view
// itself. A negative top means no selection. The current index is set with NoUpdate so that it
// does not touch the selection, which the range select then replaces as a whole; if either corner
// of the range is invalid, the current cell alone is selected.
void FilterGrid::syncCurrent() {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    const grid::Selection& s = grid_.selection();
    QItemSelectionModel* sm = selectionModel();
    const QModelIndex current = model_->indexOfCell(grid_.col(), grid_.row());
    if (s.top < 0) {
        sm->clearSelection();
    } else if (current.isValid()) {
        sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        const QModelIndex tl =
            model_->indexOfCell(std::max(s.left, grid_.fixedCols()), std::max(s.top, grid_.fixedRows()));
        const QModelIndex br = model_->indexOfCell(s.right, s.bottom);
        if (tl.isValid() && br.isValid()) {
            sm->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
        } else {
            sm->select(current, QItemSelectionModel::ClearAndSelect);
        }
    }
    syncing_ = false;
}

void FilterGrid::syncEditTriggers() {
    setEditTriggers(grid_.editing() ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed)
                                    : QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(grid_.rowSelect() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void FilterGrid::repaintAll() {
    syncEditTriggers();
    viewport()->update();
    hHeader_->viewport()->update();
    vHeader_->viewport()->update();
    if (corner_) {
        corner_->update();
    }
}

void FilterGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!syncing_ && current.isValid()) {
        syncing_ = true;
        grid_.selectCell(model_->gridCol(current.column()), model_->gridRow(current.row()));
        syncing_ = false;
    }
}

void FilterGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (syncing_) {
        return;
    }
    // The grid keeps one rectangle, so the selected indexes are reduced to their bounding box. An
    // empty selection is not passed on, and the grid keeps its former one.
    const QModelIndexList idx = selectionModel()->selectedIndexes();
    if (idx.isEmpty()) {
        return;
    }
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QModelIndex& i : idx) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    grid_.setSelection(grid::Selection{model_->gridCol(left), model_->gridRow(top), model_->gridCol(right),
                                       model_->gridRow(bottom)});
}

// ---------------------------------------------------------------- mouse and keys

void FilterGrid::headerPressed(FilterGridHeader* header, QMouseEvent* event) {
    // A set noInherited makes one press be ignored; the flag is used up here, so the next press
    // counts again.
    if (grid_.noInherited()) {
        grid_.setNoInherited(false);
        return;
    }
    const QPoint p = event->position().toPoint();
    leftScroll_ = horizontalScrollBar()->value();
    if (header != hHeader_) {
        clickRow_ = grid_.fixedRows() + vHeader_->logicalIndexAt(p.y());
        return;
    }
    int y = 0;
    const int row = fixedRowAt(p.y(), &y);
    clickRow_ = row;
    const int section = hHeader_->logicalIndexAt(p.x());
    if (section < 0 || !grid_.sortMouseEd() || event->button() != Qt::LeftButton) {
        return;
    }
    const QRect cell(hHeader_->sectionViewportPosition(section), y, hHeader_->sectionSize(section),
                     gridRowHeight(row));
    if (grid::headerClickSorts(cell, p)) {
        grid_.headerClickSort(section + grid_.fixedCols());
    }
}

// Finds the fixed row at y and its top edge. With fixed rows of 20 and 30, y = 25 gives row 1 with
// top 20. The walk stops at the last fixed row, so y = 60 gives row 1 as well; without fixed rows
// the result is row 0 with top 0.
int FilterGrid::fixedRowAt(int y, int* top) const {
    int row = 0;
    int rowTop = 0;
    while (row < grid_.fixedRows() - 1 && y >= rowTop + gridRowHeight(row)) {
        rowTop += gridRowHeight(row);
        ++row;
    }
    *top = rowTop;
    return row;
}

void FilterGrid::cornerPressed(QMouseEvent* event) {
    // The corner holds the title cells of the fixed columns (the "Nr. " of a list): a press there
    // sorts by that column like a press on any other title cell.
    if (grid_.noInherited()) {
        grid_.setNoInherited(false);
        return;
    }
    const QPoint p = event->position().toPoint();
    leftScroll_ = horizontalScrollBar()->value();
    int y = 0;
    const int row = fixedRowAt(p.y(), &y);
    clickRow_ = row;
    int col = 0;
    int x = 0;
    while (col < grid_.fixedCols() - 1 && p.x() >= x + std::max(grid_.colWidth(col), 0)) {
        x += std::max(grid_.colWidth(col), 0);
        ++col;
    }
    if (col >= grid_.fixedCols() || !grid_.sortMouseEd() || event->button() != Qt::LeftButton) {
        return;
    }
    const QRect cell(x, y, std::max(grid_.colWidth(col), 0), gridRowHeight(row));
    if (grid::headerClickSorts(cell, p)) {
        grid_.headerClickSort(col);
    }
}

void FilterGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (grid_.noInherited()) {
        grid_.setNoInherited(false);
        return;
    }
    const QModelIndex idx = indexAt(event->position().toPoint());
    // A press beside the cells is stored as -1, and the release then leaves row and scroll
    // position alone.
    clickRow_ = idx.isValid() ? model_->gridRow(idx.row()) : -1;
    leftScroll_ = horizontalScrollBar()->value();
}

void FilterGrid::mouseReleaseEvent(QMouseEvent* event) {
    // If one row is selected and the grid's current row is not the data row pressed, the pressed
    // row is selected now. selectGridCell may scroll sideways to show the cell, so the horizontal
    // position stored at the press is put back after it.
    if (clickRow_ > 0 && clickRow_ < grid_.rowCount()) {
        if (grid_.row() >= 0 && grid_.selectRowsCount() == 1 && clickRow_ >= grid_.fixedRows() &&
            clickRow_ != grid_.row()) {
            selectGridCell(grid_.col(), clickRow_);
        }
        horizontalScrollBar()->setValue(leftScroll_);
    }
    QTableView::mouseReleaseEvent(event);
}

void FilterGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && state() != QAbstractItemView::EditingState) {
        grid_.downKey();
    }
    QTableView::keyPressEvent(event);
}

void FilterGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
}

bool FilterGrid::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps both events from the button, which would otherwise handle the press and
    // paint its own face.
    if (watched == corner_ && event->type() == QEvent::MouseButtonPress) {
        cornerPressed(static_cast<QMouseEvent*>(event));
        return true;
    }
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter p(corner_);
        int y = 0;
        for (int r = 0; r < grid_.fixedRows(); ++r) {
            int x = 0;
            const int h = gridRowHeight(r);
            for (int c = 0; c < grid_.fixedCols(); ++c) {
                const int w = std::max(grid_.colWidth(c), 0);
                CellState st;
                st.fixed = true;
                const QRect rect(x, y, w, h);
                paintCell(p, rect, c, r, st);
                p.setPen(palette().color(QPalette::Dark));
                p.drawLine(rect.topRight(), rect.bottomRight());
                p.drawLine(rect.bottomLeft(), rect.bottomRight());
                x += w;
            }
            y += h;
        }
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- measuring and painting

QColor FilterGrid::color(grid::Color c) const {
    return gridColor(c, palette());
}

// Returns the width of a text; a null font stands for the grid's own. Metrics and widths are kept
// for one font at a time, so calls that alternate between fonts rebuild them at each change, and
// the cache may be read only after this font check.
int FilterGrid::measureText(const QString& text, const grid::FontText* font, qint32 flags) {
    const grid::FontText& f = font ? *font : grid_.font();
    if (!measFont_ || !(*measFont_ == f)) {
        measFont_ = f;
        measFm_.emplace(gridFont(f));
        measWidths_.clear();
    }
    // This width depends on the flags as well, while the cache is keyed by the text alone, so it
    // is not stored.
    if (flags & grid::kDtWordBreak) {
        return measFm_->boundingRect(QRect(0, 0, 2, 2), grid::qtTextFlags(flags), text).width();
    }
    // The advance of the whole text, as it is painted: kerning and shaping included. Lists repeat
    // many texts (categories, places, dates), and shaping a text costs far more than looking it up.
    const auto known = measWidths_.constFind(text);
    if (known != measWidths_.cend()) {
        return *known;
    }
    if (measWidths_.size() >= kMeasuredTextsKept) {
        measWidths_.clear();
    }
    const int w = measFm_->horizontalAdvance(text);
    measWidths_.insert(text, w);
    return w;
}

int FilterGrid::boundText(QStringView text, int padding, const grid::FontText* font) {
    const grid::FontText& f = font ? *font : grid_.font();
    for (const auto& [known, bound] : bounds_) {
        if (known == f) {
            return bound->bound(text, padding);
        }
    }
    bounds_.emplace_back(f, std::make_unique<TextWidthBound>(gridFont(f)));
    return bounds_.back().second->bound(text, padding);
}

// Called while painting, where resizing would change the layout under the painter. Requests are
// merged by their maximum: if cells of one row ask for 18, 34 and 26, the row is set to 34 once.
// pendingQueued_ lets a single timer serve rows and columns, and the timer is dropped if the view
// is destroyed first.
void FilterGrid::growRowLater(int row, int height) {
    int& h = pendingRows_[row];
    h = std::max(h, height);
    if (!pendingQueued_) {
        pendingQueued_ = true;
        QTimer::singleShot(0, this, &FilterGrid::applyPending);
    }
}

void FilterGrid::widenColumnLater(int col, int width) {
    int& w = pendingCols_[col];
    w = std::max(w, width);
    if (!pendingQueued_) {
        pendingQueued_ = true;
        QTimer::singleShot(0, this, &FilterGrid::applyPending);
    }
}

void FilterGrid::applyPending() {
    // The flag and both lists are reset before anything is resized, so requests made during the
    // resizing queue a new round instead of being lost.
    pendingQueued_ = false;
    const auto rows = std::exchange(pendingRows_, {});
    const auto cols = std::exchange(pendingCols_, {});
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        // The size is compared again because it may have grown since the request; a pending
        // request never shrinks a row or column.
        if (gridRowHeight(it.key()) < it.value()) {
            setGridRowHeight(it.key(), it.value());
        }
    }
    for (auto it = cols.begin(); it != cols.end(); ++it) {
        if (grid_.colWidth(it.key()) < it.value()) {
            grid_.setColWidth(it.key(), it.value());
        }
    }
}

// Paints one cell for the headers, the corner and the delegate. Font, text colour and brush start
// from the grid's settings, are then overridden by the column's description and last by
// rowColorProc_, so the order of the steps is the order of precedence. Nothing here resizes; rows
// and columns that are too small are handed to growRowLater and widenColumnLater.
void FilterGrid::paintCell(QPainter& painter, QRect rect, int col, int row, CellState state) {
    const grid::Grid& g = grid_;
    const int fr = g.fixedRows();
    const int fc = g.fixedCols();
    const bool header = row < fr;
    const bool fixedCell = header || col < fc;
    state.fixed = state.fixed || fixedCell;
    // A Qt view gives the current cell focus even when it is not selected; only a selected cell
    // counts as marked here, so a focused cell never shows window-coloured text on its own brush.
    const bool plainState = !state.selected;

    // 1. The colours the cell starts with.
    const QColor startBrush =
        color(fixedCell ? g.fixedColor() : (state.selected ? grid::clHighlight : g.color()));
    const grid::Rgb gradStart = rgbOf(color(g.gradientStartColor()));
    const grid::Rgb gradEnd = rgbOf(color(g.gradientEndColor()));
    bool gradientAll = g.gradientToAllCells();
    CellCanvas canvas{gridFont(g.font()), color(g.font().color), startBrush};

    // 2. The text.
    QString text = grid::cellShownText(g.cell(col, row), g.distance());
    qint32 flags = grid::kDtDefault;
    const grid::ColInfo* info = g.colInfo(col);
    const grid::SortField* sortField = header ? g.sortFieldOf(col) : nullptr;
    const bool showIcon = sortField && g.showSortIcon().show;

    // 3./4. Description or defaults.
    if (info) {
        if (header) {
            if (info->titFont) {
                canvas.font = gridFont(*info->titFont);
                canvas.fontColor = color(info->titFont->color);
            }
            flags = info->titAlign;
            canvas.brush = color(info->titColor);
            if (showIcon) {
                // The blanks reserve room for the icon. If the column is too narrow, just the
                // background is filled and the text waits for the repaint after the widening: at
                // width 50 with 64 needed, widenColumnLater is asked for 64.
                text += QString(grid::sortIconBlanks(g.showSortIcon().size), QLatin1Char(' '));
                const int needed = QFontMetrics(canvas.font).horizontalAdvance(text);
                if (g.colWidth(col) < needed) {
                    painter.fillRect(rect, canvas.brush);
                    widenColumnLater(col, needed);
                    return;
                }
            }
        } else {
            if (info->datFont) {
                canvas.font = gridFont(*info->datFont);
                canvas.fontColor = color(info->datFont->color);
            }
            flags = info->datAlign;
            if (plainState || state.fixed) {
                canvas.brush = color(info->datColor);
            } else {
                canvas.fontColor = color(grid::clWindow);
                if (state.selected) {
                    canvas.brush = color(g.selectRowColor());
                }
            }
        }
    } else {
        flags = grid::kDtDefault;
        canvas.brush = color(fc == col + 1 ? g.fixedColor() : g.color());
        if (state.selected && !state.fixed) {
            canvas.brush = color(g.selectRowColor());
            canvas.fontColor = qColorOf(grid::invertRgb(rgbOf(canvas.fontColor)));
        }
    }

    // 5. The window's row colours.
    const QColor beforeProc = canvas.brush;
    bool ownGradient = false;
    if (rowColorProc_) {
        rowColorProc_(*this, flags, canvas, col, row, state);
        // This compares with the starting brush, so a colour from the description counts too. It
        // reaches the fixed columns and the first data column: with 1 fixed column, columns 0 and
        // 1. In the gradient style they are then shaded from their own brush.
        if (col <= fc && canvas.brush != startBrush) {
            gradientAll = true;
        }
        if (fixedCell && canvas.brush != beforeProc) {
            ownGradient = true;
        }
    }

    // 6. Multi-line text.
    if (flags & grid::kDtWordBreak) {
        text = grid::multiLineShown(text);
    }
    const int qtFlags = grid::qtTextFlags(flags);

    // 8. Background.
    auto paintBackground = [&] {
        // The fill is flat unless the style is Gradient and the cell is fixed or gradientAll
        // holds. The gradient runs from top to bottom and starts from the cell's own brush if
        // gradientAll or ownGradient is set; otherwise a fixed cell gets colours derived from the
        // grid's two gradient colours.
        const bool gradientStyle = g.drawingStyle() == grid::DrawingStyle::Gradient;
        if (!gradientStyle || !(fixedCell || gradientAll)) {
            painter.fillRect(rect, canvas.brush);
            return;
        }
        QColor top;
        QColor bottom;
        if (gradientAll || ownGradient) {
            top = canvas.brush;
            bottom = qColorOf(grid::gradientShift(rgbOf(canvas.brush), gradStart, gradEnd));
        } else {
            const auto colours = grid::fixedCellGradient(gradStart, gradEnd, false, false);
            top = qColorOf(colours[0]);
            bottom = qColorOf(colours[1]);
        }
        QLinearGradient grad(rect.topLeft(), rect.bottomLeft());
        grad.setColorAt(0, top);
        grad.setColorAt(1, bottom);
        painter.fillRect(rect, grad);
    };

    // 7. Object cells or text.
    const bool objectCell = !fixedCell && info && info->typ == QLatin1Char('O') && typObjectProc_;
    if (objectCell) {
        paintBackground();
        typObjectProc_(*this, flags, painter, col, row, rect, text, state);
    } else {
        const QFontMetrics fm(canvas.font);
        const int needed =
            (qtFlags & Qt::TextSingleLine) ? fm.height() : fm.boundingRect(rect, qtFlags, text).height();
        // The text is still painted at the present height; a row of 20 whose text needs 34 is
        // painted again after applyPending has enlarged it.
        if (gridRowHeight(row) < needed) {
            growRowLater(row, needed);
        }
        paintBackground();
        painter.setFont(canvas.font);
        painter.setPen(canvas.fontColor);
        painter.drawText(rect, qtFlags, text);
    }

    // 9. The sort icon.
    if (showIcon) {
        // The height passed is that of row 0, whichever fixed row is being painted.
        const auto tri =
            grid::sortIconTriangle(rect, gridRowHeight(0), g.showSortIcon().size, sortField->ascending);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(canvas.fontColor);
        painter.setBrush(g.showSortIcon().style == grid::SortIconStyle::Fill ? QBrush(canvas.fontColor)
                                                                             : QBrush());
        painter.drawPolygon(QPolygon({tri[0], tri[1], tri[2]}));
        painter.restore();
    }
}

} // namespace chronik::ui
