#pragma once
// The filter grid's model: a store of rows x columns of texts with fixed rows at the top and fixed
// columns at the left, its look and selection, the column descriptions, typed cell access, the row
// and column operations, sorting, the row filter and the binding of cells to editor controls. The
// view (ui/widgets/FilterGrid) paints it; everything here works without a widget. The texts built
// from the descriptions are in colinfo.h, the text exchange in exchange.h, the grid file in
// gridfile.h.
#include "core/grid/colinfo.h"
#include "core/grid/colors.h"
#include "core/grid/drawrules.h"
#include "core/grid/filter.h"
#include "core/grid/fonttext.h"
#include "core/grid/separators.h"
#include "core/text/numbers.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace chronik::grid {

enum class SortDirection { Absteigend, Aufsteigend };
enum class DrawingStyle { Classic, Gradient };

// One sort column while a sort is in force (drives the header icons).
struct SortField {
    int col = 0;
    QChar typ = QLatin1Char(' ');
    bool ascending = true;
    bool operator==(const SortField&) const = default;
};

// The selection rectangle in grid coordinates; (-1,-1,-1,-1) selects nothing.
struct Selection {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    bool operator==(const Selection&) const = default;
};

// A parsed filter condition.
struct FiltRec {
    int c = 0;
    FiltOp op = FiltOp::Gleich;
    bool notOp = false;
    CellValue w;
};

// What the view must know of changes. Structural changes (counts, moved rows) come as a reset
// pair; everything else as cell ranges.
class GridListener {
public:
    virtual ~GridListener() = default;
    virtual void gridAboutToReset() = 0;
    virtual void gridReset() = 0;
    virtual void gridCellsChanged(int top, int left, int bottom, int right) = 0;
    virtual void gridColWidthsChanged() = 0;
    virtual void gridCurrentChanged() = 0;
    virtual void gridLookChanged() = 0;
};

// Text measuring for the automatic widths: the width of text in font (nullptr = the grid's font)
// laid out with the given DrawText flags (word break: "¯" already turned into line breaks).
using TextMeasure = std::function<int(const QString& text, const FontText* font, qint32 flags)>;
// A width the measure never exceeds for text with padding blanks on either side, in one line in
// font; -1 when none is known (the text is then measured).
using TextBound = std::function<int(QStringView text, int padding, const FontText* font)>;

class Grid {
public:
    Grid(const QLocale& locale, const QCollator& collator);
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Batches changes: the view hears one reset when the outermost update ends (use when filling).
    void beginUpdate() { beginReshape(); }
    void endUpdate() { endReshape(); }

    const QLocale& locale() const { return locale_; }
    const QCollator& collator() const { return collator_; }
    void setListener(GridListener* listener) { listener_ = listener; }

    // ---- the cell store
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int colCount() const { return colCount_; }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setRowCount(int n);
    void setColCount(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);
    // Cells are addressed column first, as the grid's users write them. The reference of cell()
    // holds only until the next change of the grid: rows share their lists, and a write gives the
    // row a list of its own, so copy the text before changing the grid.
    const QString& cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // The row's cells, each followed by a line break.
    QString rowText(int row) const;
    void setRowCells(int row, const QStringList& cells, int startCol = 0);
    // Replaces every row from first on with the given rows (one empty row when there are none),
    // as setRowCount and setRowCells for each row would, in one reshape; rows with all columns
    // are shared, not copied. The rvalue form takes the rows over without touching their
    // reference counts (a fill of many rows hands its rows on this way).
    void setRowsFrom(int first, const QList<QStringList>& rows);
    void setRowsFrom(int first, QList<QStringList>&& rows);

    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w) { defaultColWidth_ = w; }
    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // ---- look (painted by the view)
    const FontText& font() const { return font_; }
    void setFont(const FontText& f);
    Color color() const { return color_; }
    void setColor(Color c);
    Color fixedColor() const { return fixedColor_; }
    void setFixedColor(Color c);
    Color selectRowColor() const { return selectRowColor_; }
    void setSelectRowColor(Color c);
    DrawingStyle drawingStyle() const { return drawingStyle_; }
    void setDrawingStyle(DrawingStyle s);
    Color gradientStartColor() const { return gradientStart_; }
    Color gradientEndColor() const { return gradientEnd_; }
    void setGradientColors(Color start, Color end);
    bool gradientToAllCells() const { return gradientToAllCells_; }
    void setGradientToAllCells(bool on);
    int distance() const { return distance_; }
    void setDistance(int d);
    const SortIcon& showSortIcon() const { return sortIcon_; }
    void setShowSortIcon(const SortIcon& icon);
    bool rowSelect() const { return rowSelect_; }
    void setRowSelect(bool on) { rowSelect_ = on; }
    bool editing() const { return editing_; }
    void setEditing(bool on) { editing_ = on; }

    // ---- current cell and selection
    int col() const { return curCol_; }
    int row() const { return curRow_; }
    // The view moved to a new cell: runs the cell-selection rule (modified flag, bound controls).
    void selectCell(int col, int row);
    // Moves the current cell without the rule (used while rows move).
    void setCurrentCell(int col, int row);
    const Selection& selection() const { return selection_; }
    void setSelection(const Selection& s);
    void cleanBlueCell();
    void selectCells(int col, int row);
    void selectRows(int rowVon, int rowBis);
    int selectColsCount() const;
    int selectRowsCount() const;

    // ---- column descriptions and the automatic widths (defined in colinfo.cpp, beside the texts
    //      built from the descriptions)
    // The description of col, or nullptr when it has none.
    const ColInfo* colInfo(int col) const { return colInfos_.at(col); }
    // The description of col, created with the defaults when missing.
    ColInfo& colInfoC(int col);
    // Replaces the description of col, growing the column count as needed.
    void setColInfo(int col, std::optional<ColInfo> info);
    int colInfoCount() const { return colInfos_.size(); }
    ColInfo defaultColInfo(int col) const;
    ColInfo& colInfoCreate(int col);
    // Applies titles (to row 0) and widths of the descriptions of col (-1: all), then fits the
    // widths.
    void colInfoSet(int col);
    void colInfoSwap(int vonPos, int nachPos);
    void colInfoInsert(int col, std::optional<ColInfo> info);
    void colInfoDelete(int col);
    void colInfoClear();

    // The automatic column widths; returns the total width of the non-fixed columns.
    void setTextMeasure(TextMeasure m) { measure_ = std::move(m); }
    // With a bound, the width pass measures only the cells whose bound reaches the widest so far.
    void setTextBound(TextBound b) { bound_ = std::move(b); }
    // The width of text as the measure gives it (7 pixels a character without one).
    int measureText(const QString& text, const FontText* font, qint32 flags) const;
    void setViewGeometry(std::function<int()> clientWidth, std::function<bool()> vScrollBar) {
        clientWidth_ = std::move(clientWidth);
        vScrollBar_ = std::move(vScrollBar);
    }
    int colSetMaxWidths(bool readColInfo, bool changeFixCol, bool stretch);

    // ---- typed access and conversion by column type
    CellValue strToColFormat(int col, const QString& s) const;
    double cellAsDateTime(int col, int row) const;
    void setCellAsDateTime(int col, int row, double v);
    double cellAsDate(int col, int row) const;
    void setCellAsDate(int col, int row, double v);
    double cellAsTime(int col, int row) const;
    void setCellAsTime(int col, int row, double v);
    bool cellAsBoolean(int col, int row) const;
    void setCellAsBoolean(int col, int row, bool v);
    qint64 cellAsInteger(int col, int row) const;
    void setCellAsInteger(int col, int row, qint64 v);
    double cellAsFloat(int col, int row) const;
    void setCellAsFloat(int col, int row, double v);
    double cellAsCurr(int col, int row) const;
    void setCellAsCurr(int col, int row, double v);

    // ---- grid, rows and columns
    void clearGrid(bool resetRowCount);
    bool emptyGrid() const;
    bool rowEmpty(int row) const;
    int rowAdd(int pos, const QString& txt = QString());
    void rowDelete(int row);
    int rowDeleteEmpty(quint32 mask = 0);
    int rowMarkDelete();
    int rowMarkCount() const;
    bool rowNext();
    bool rowPred();
    int rowFirst();
    int rowLast();
    void rowSwap(int row1, int row2);
    bool colEmpty(int col) const;
    int colDeleteEmpty();
    int colAdd(int col, const QString& txt = QString());
    void colDelete(int col);
    void colClear(int col);
    void colSwap(int vonPos, int nachPos);
    void colClearEt(int col);
    void colInsertEt(int col);

    // ---- sorting
    void sortiere(const QString& colNrStr, bool toRow, int wmWait, bool sortAufw);
    void sortiereIndex();
    // Header-click sort of a column (the view checks the click zone).
    void headerClickSort(int col);
    const std::vector<SortField>& sortFields() const { return sortFields_; }
    const SortField* sortFieldOf(int col) const;
    QString sortierCols() const { return sortCols_; }
    void setSortierCols(const QString& cols);
    // Sets the sort titles without sorting (a grid file restores them with the rows).
    void restoreSortierCols(const QString& cols) { sortCols_ = cols; }
    bool sortierenEd() const { return sortEd_; }
    void setSortierenEd(bool on);
    bool sortMouseEd() const { return sortMouseEd_; }
    void setSortMouseEd(bool on) { sortMouseEd_ = on; }
    SortDirection sortDirection() const { return sortDirection_; }
    void setSortDirection(SortDirection d) { sortDirection_ = d; }
    bool sortNewFocus() const { return sortNewFocus_; }
    void setSortNewFocus(bool on) { sortNewFocus_ = on; }
    int mousSortCol() const { return mousSortCol_; }

    // ---- filtering
    QString filter() const { return filt_; }
    // Stores the trimmed text and applies it when it differs; gives the error text or an empty one.
    QString setFilter(const QString& text);
    bool filterEd() const { return filtEd_; }
    QString setFilterEd(bool on);
    const std::vector<FiltRec>& filterConditions() const { return filtLst_; }
    int hiddenRowCount() const { return static_cast<int>(hidden_.size()); }
    int rowFind(const QString& filterStr, int start = -1);
    int copyFromGrid(const Grid* source, const QString& filterStr, bool copyFm, bool clear);
    QString lastFilterError() const { return lastFilterError_; }

    // ---- binding of cells to editor controls
    bool colInfoAddComp(int col, QObject* comp, CellToCompProc cellToComp, CompToCellProc compToCell);
    void cellsToComp(int row = -1);
    bool compToCells(QObject* comp = nullptr);
    void colInfoClearComp(int col = -1);

    // ---- flags, keys, editing
    bool modifiedDaten() const { return modiDaten_; }
    void modiDatenTrue() { modiDaten_ = true; }
    void modiDatenFalse() { modiDaten_ = false; }
    bool changeMode() const { return changeMode_; }
    void setChangeMode(bool on) { changeMode_ = on; }
    bool rowAddAuto() const { return rowAddAuto_; }
    void setRowAddAuto(bool on) { rowAddAuto_ = on; }
    // The Down key: on the last row with RowAddAuto an empty row is appended. True when it was.
    bool downKey();
    // In-place editing: remembers the text at the start, and on the end sets the modified flag and
    // raises the change notification when the text differs.
    void beginEdit(int col, int row);
    void endEdit(int col, int row, const QString& text);
    // The change notification: OnChange with change mode off meanwhile.
    void changed();

    int waitStep() const { return waitStep_; }
    void setWaitStep(int s) { waitStep_ = s < 1 ? 1 : s; }
    int wmUserWait() const { return wmUserWait_; }
    void setWmUserWait(int n) { wmUserWait_ = n; }
    bool noInherited() const { return noInherited_; }
    void setNoInherited(bool on) { noInherited_ = on; }
    // Reports progress to onProgress when wmWait (a progress message number) is set.
    void progress(int wmWait, int phase, int value);

    // ---- events
    std::function<void()> onChange;
    std::function<void()> onRowAddAuto;
    std::function<void(QString& colNrStr)> onSort;
    std::function<void(QString& colNrStr)> onSortEnd;
    // Progress of long operations: phase 0 (value = row count), 1 (row index), 2 (0).
    std::function<void(int phase, int value)> onProgress;
    // The filter error text, to be shown as an error with a Cancel button.
    std::function<void(const QString& message)> onFilterError;

private:
    // A row is an implicitly shared list: rows that are handed over whole (setRowCells with all
    // columns) and the empty rows of a resize share their storage until one of them is changed.
    using Row = QStringList;

    class Reshape;
    void beginReshape();
    void endReshape();
    void cellsChanged(int top, int left, int bottom, int right);
    void lookChanged();
    void currentChanged();
    void clampCurrent();
    Row emptyRow() const { return Row(colCount_); }
    void removeSortField(int col);
    int resolveRowAddTarget(int pos) const;
    void writeLines(int col, int row, const QString& txt, bool asRow);

    std::vector<FiltRec> parseFilter(const QString& text, const Grid& titlesFrom, QString& error) const;
    bool rowSatisfies(const std::vector<FiltRec>& conds, int row) const;
    void restoreHidden();
    QString applyFilter();
    void reportFilterError(const QString& message);

    QLocale locale_;
    text::MoneyReader money_; // reads the currency cells of locale_
    QCollator collator_;
    GridListener* listener_ = nullptr;
    int reshapeDepth_ = 0;

    std::vector<Row> rows_;
    int colCount_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<int> colWidths_;
    int defaultColWidth_ = 64;

    FontText font_;
    Color color_ = clWindow;
    Color fixedColor_ = clBtnFace;
    Color selectRowColor_ = clHighlight;
    DrawingStyle drawingStyle_ = DrawingStyle::Classic;
    Color gradientStart_ = clWhite;
    Color gradientEnd_ = 0xDADADA;
    bool gradientToAllCells_ = false;
    int distance_ = 1;
    SortIcon sortIcon_;
    bool rowSelect_ = false;
    bool editing_ = false;

    int curCol_ = 1;
    int curRow_ = 1;
    Selection selection_{1, 1, 1, 1};

    ColInfoList colInfos_;
    TextMeasure measure_;
    TextBound bound_;
    std::function<int()> clientWidth_;
    std::function<bool()> vScrollBar_;

    bool changeMode_ = true;
    QString editValue_;
    QString filt_;
    bool filtEd_ = false;
    std::vector<FiltRec> filtLst_;
    std::vector<Row> hidden_; // the hidden-rows store, in store order
    int hiddenCols_ = 0;
    QString lastFilterError_;
    bool sortMouseEd_ = false;
    bool sortEd_ = false;
    bool sortNewFocus_ = true;
    std::vector<SortField> sortFields_;
    QString sortCols_;
    SortDirection sortDirection_ = SortDirection::Aufsteigend;
    int mousSortCol_ = -1;
    bool rowAddAuto_ = false;
    int waitStep_ = 10;
    int wmUserWait_ = 0;
    bool noInherited_ = false;
    bool modiDaten_ = false;
    QString oldRowText_;
};

// A row text with blanks and line breaks removed (the cell-selection rule compares these).
QString strippedRowText(const QString& text);
// Splits a text at line breaks (CR LF, LF or CR); a final line break ends the last line.
QStringList splitLines(const QString& text);
// The text with each line break (CR LF, LF or CR) written as "¯".
QString lineBreaksToMark(QString text);

} // namespace chronik::grid
