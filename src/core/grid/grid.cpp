/*
 * Stores the grid's cells as rows of strings and does everything that works on them: editing,
 * adding and deleting rows and columns, sorting, filtering, copying and exchange with bound
 * components. Structural changes run inside a Reshape guard, which replaces single cell messages
 * by one reset for the listener. Three signals run side by side: the listener redraws, onChange
 * reports changed content, and modiDaten_ remembers that data was modified. changeMode_ is the
 * shared lock that keeps change handlers and component bindings from calling each other in
 * circles. A filter moves non-matching rows into hidden_, and they must come back through
 * restoreHidden before another filter is applied.
 */
#include "core/grid/grid.h"

#include "core/grid/conversions.h"
#include "core/grid/sortkeys.h"

#include <algorithm>
#include <utility>

namespace chronik::grid {

// Groups structural changes so the view hears one reset pair.
class Grid::Reshape {
public:
    // Guards may nest, as when copyFromGrid calls setColCount: the depth counter lets only the
    // outermost one reach the listener.
    explicit Reshape(Grid& g) : g_(g) { g_.beginReshape(); }
    ~Reshape() { g_.endReshape(); }
    Reshape(const Reshape&) = delete;
    Reshape& operator=(const Reshape&) = delete;

private:
    Grid& g_;
};

namespace {

// cell() returns a reference, so a position outside the grid needs a string that outlives the
// call.
const QString kEmpty;

} // namespace

// Reduces a row text to its visible characters for the comparison in selectCell. A row of empty
// cells, which rowText gives as bare line feeds, becomes an empty string.
QString strippedRowText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            out.append(c);
        }
    }
    return out;
}

QString lineBreaksToMark(QString text) {
    // The pair has to go first; replaced singly, "\r\n" would turn into two marks.
    text.replace(QStringLiteral("\r\n"), QString(kLineMark));
    text.replace(QLatin1Char('\n'), kLineMark);
    text.replace(QLatin1Char('\r'), kLineMark);
    return text;
}

// Brings all line ends to "\n" and drops the empty piece after a final one: "a\nb\n" gives two
// lines, "a\n\n" gives "a" and an empty line, and an empty text gives none.
QStringList splitLines(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = s.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

Grid::Grid(const QLocale& locale, const QCollator& collator)
    : locale_(locale), money_(locale), collator_(collator) {
    // Sorting ignores letter case, whatever the collator handed in was set to.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    rows_.assign(5, emptyRow());
    colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
}

Grid::~Grid() {
    // Listener and handler are cut off first, because restoreHidden would otherwise send resets
    // and changes from an object that is being destroyed.
    listener_ = nullptr;
    onChange = nullptr;
    restoreHidden();
}

// ---------------------------------------------------------------- notifications

void Grid::beginReshape() {
    // The listener is told before the first structural change, while the old rows and columns are
    // still in place.
    if (reshapeDepth_++ == 0 && listener_) {
        listener_->gridAboutToReset();
    }
}

void Grid::endReshape() {
    // The current cell and the selection are brought back into range before gridReset, so the
    // listener never reads a position that the change has removed.
    if (--reshapeDepth_ == 0) {
        clampCurrent();
        if (listener_) {
            listener_->gridReset();
        }
    }
}

void Grid::cellsChanged(int top, int left, int bottom, int right) {
    // Inside a Reshape the closing reset covers the cells, and a message in between would name
    // positions of a half-changed grid.
    if (reshapeDepth_ == 0 && listener_) {
        listener_->gridCellsChanged(top, left, bottom, right);
    }
}

void Grid::lookChanged() {
    if (listener_) {
        listener_->gridLookChanged();
    }
}

void Grid::currentChanged() {
    if (reshapeDepth_ == 0 && listener_) {
        listener_->gridCurrentChanged();
    }
}

// Reports a content change through onChange. The lock is closed while the handler runs, so changes
// it makes to the grid itself neither call it again nor pass through cellsToComp or compToCells.
void Grid::changed() {
    if (!changeMode_) {
        return;
    }
    if (onChange) {
        changeMode_ = false;
        onChange();
        changeMode_ = true;
    }
}

void Grid::progress(int wmWait, int phase, int value) {
    if (wmWait != 0 && onProgress) {
        onProgress(phase, value);
    }
}

void Grid::clampCurrent() {
    const int maxRow = rowCount() - 1;
    const int maxCol = colCount_ - 1;
    // The inner std::max keeps the upper bound from falling below the lower one, for which
    // std::clamp is undefined.
    const int r = std::clamp(curRow_, 0, std::max(maxRow, 0));
    const int c = std::clamp(curCol_, 0, std::max(maxCol, 0));
    if (r != curRow_ || c != curCol_) {
        curRow_ = r;
        curCol_ = c;
        // A moved current cell gets a fresh selection; otherwise the selection stays and is only
        // cut at the last row and column below.
        selection_ = rowSelect_ ? Selection{fixedCols_, r, maxCol, r} : Selection{c, r, c, r};
    }
    // std::min only lowers an edge, so the negative edges that stand for "nothing selected" pass
    // unchanged.
    selection_.top = std::min(selection_.top, maxRow);
    selection_.bottom = std::min(selection_.bottom, maxRow);
    selection_.left = std::min(selection_.left, maxCol);
    selection_.right = std::min(selection_.right, maxCol);
}

// ---------------------------------------------------------------- store

void Grid::setRowCount(int n) {
    // A grid keeps at least one row, so a request for 0 gives 1.
    n = std::max(n, 1);
    if (n == rowCount()) {
        return;
    }
    Reshape r(*this);
    // At least one row below the title rows must remain: shrinking to 1 row with one fixed row
    // makes fixedRows_ 0.
    if (fixedRows_ >= n) {
        fixedRows_ = n - 1;
    }
    rows_.resize(static_cast<std::size_t>(n), emptyRow());
}

void Grid::setColCount(int n) {
    n = std::max(n, 1);
    if (n == colCount_) {
        return;
    }
    Reshape r(*this);
    // As with the rows, one column stays outside the fixed ones.
    if (fixedCols_ >= n) {
        fixedCols_ = n - 1;
    }
    colCount_ = n;
    for (Row& row : rows_) {
        // Every row must have exactly colCount_ cells, since cell() checks the column against
        // colCount_ and not against the row's own length. Added cells are empty, cut ones are
        // lost.
        row.resize(static_cast<std::size_t>(n));
    }
    colWidths_.resize(static_cast<std::size_t>(n), defaultColWidth_);
}

void Grid::setFixedRows(int n) {
    // The upper limit leaves at least one data row.
    n = std::clamp(n, 0, rowCount() - 1);
    if (n != fixedRows_) {
        Reshape r(*this);
        fixedRows_ = n;
    }
}

void Grid::setFixedCols(int n) {
    n = std::clamp(n, 0, colCount_ - 1);
    if (n != fixedCols_) {
        Reshape r(*this);
        fixedCols_ = n;
    }
}

// Reading outside the grid is allowed and gives an empty text, which lets callers such as rowEmpty
// and cellAsInteger go without checks of their own.
const QString& Grid::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount_) {
        return kEmpty;
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Writes one cell and tells the listener only when the text differs. It neither sets modiDaten_
// nor calls changed(); endEdit and compToCells do that themselves.
void Grid::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount_) {
        return;
    }
    QString& c = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (c == text) {
        return;
    }
    c = text;
    cellsChanged(row, col, row, col);
}

// Ends every cell, the last included, with a line feed: "A" and "B" give "A\nB\n". selectCell
// keeps this text to notice edits when the row is left.
QString Grid::rowText(int row) const {
    QString out;
    if (row < 0 || row >= rowCount()) {
        return out;
    }
    for (const QString& c : rows_[static_cast<std::size_t>(row)]) {
        out += c;
        out += QLatin1Char('\n');
    }
    return out;
}

// Overwrites cells of an existing row from startCol on. Entries that fall outside the columns are
// dropped, and cells the list does not reach keep their text.
void Grid::setRowCells(int row, const QStringList& cells, int startCol) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    Row& r = rows_[static_cast<std::size_t>(row)];
    // Only a list of exactly the grid's width may replace the row as a whole; any other length
    // would break the equal width of all rows.
    if (startCol == 0 && cells.size() == colCount_) {
        r = cells; // shares the list
        cellsChanged(row, 0, row, colCount_ - 1);
        return;
    }
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const qsizetype c = startCol + i;
        if (c >= 0 && c < colCount_) {
            r[static_cast<std::size_t>(c)] = cells.at(i);
        }
    }
    cellsChanged(row, 0, row, colCount_ - 1);
}

void Grid::setRowsFrom(int first, const QList<QStringList>& rows) {
    setRowsFrom(first, QList<QStringList>(rows));
}

void Grid::setRowsFrom(int first, QList<QStringList>&& rows) {
    first = std::max(first, 0);
    // An empty list still leaves one empty row at first. With first = 1 and three rows the grid
    // ends at four rows, and whatever stood from row 1 on is gone.
    const int n = first + static_cast<int>(std::max<qsizetype>(1, rows.size()));
    Reshape r(*this);
    if (fixedRows_ >= n) {
        fixedRows_ = n - 1;
    }
    const Row empty = emptyRow();
    // Keeps the rows before first, or fills up with empty ones when the grid was shorter.
    rows_.resize(static_cast<std::size_t>(first), empty);
    rows_.reserve(static_cast<std::size_t>(n));
    // A list shared with the caller keeps its rows (each is shared instead); one of our own gives
    // them up.
    QStringList* own = rows.isDetached() ? rows.data() : nullptr;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Reading through as_const matters: a plain access to a shared list would first make a
        // copy of it.
        const QStringList& cells = std::as_const(rows).at(i);
        if (cells.size() == colCount_) {
            if (own) {
                rows_.push_back(std::move(own[i]));
            } else {
                rows_.push_back(cells);
            }
        } else {
            // A list of another width is fitted: missing cells stay empty, surplus ones are cut.
            Row row = empty;
            for (qsizetype c = 0; c < std::min<qsizetype>(cells.size(), colCount_); ++c) {
                row[c] = cells.at(c);
            }
            rows_.push_back(std::move(row));
        }
    }
    // Adds a row only when the list was empty; in the other cases the count is already n.
    rows_.resize(static_cast<std::size_t>(n), empty);
}

int Grid::colWidth(int col) const {
    if (col < 0 || col >= colCount_) {
        return 0;
    }
    return colWidths_[static_cast<std::size_t>(col)];
}

void Grid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_ || colWidths_[static_cast<std::size_t>(col)] == width) {
        return;
    }
    // Widths belong to the look, not the content, so the listener hears of them without a reset
    // and modiDaten_ stays as it is.
    colWidths_[static_cast<std::size_t>(col)] = width;
    if (listener_) {
        listener_->gridColWidthsChanged();
    }
}

// ---------------------------------------------------------------- look

void Grid::setFont(const FontText& f) {
    font_ = f;
    lookChanged();
}
void Grid::setColor(Color c) {
    color_ = c;
    lookChanged();
}
void Grid::setFixedColor(Color c) {
    fixedColor_ = c;
    lookChanged();
}
void Grid::setSelectRowColor(Color c) {
    selectRowColor_ = c;
    lookChanged();
}
void Grid::setDrawingStyle(DrawingStyle s) {
    drawingStyle_ = s;
    lookChanged();
}
void Grid::setGradientColors(Color start, Color end) {
    gradientStart_ = start;
    gradientEnd_ = end;
    lookChanged();
}
void Grid::setGradientToAllCells(bool on) {
    if (on != gradientToAllCells_) {
        gradientToAllCells_ = on;
        lookChanged();
    }
}
void Grid::setDistance(int d) {
    // A negative distance counts as 0.
    distance_ = std::max(d, 0);
    lookChanged();
}
void Grid::setShowSortIcon(const SortIcon& icon) {
    sortIcon_ = icon;
    lookChanged();
}

// ---------------------------------------------------------------- current cell and selection

void Grid::setCurrentCell(int col, int row) {
    // Positions are clamped, not refused. This only moves the cell; noticing edits in the row
    // being left and filling bound components is the work of selectCell.
    col = std::clamp(col, 0, colCount_ - 1);
    row = std::clamp(row, 0, rowCount() - 1);
    curCol_ = col;
    curRow_ = row;
    // In row selection the marked area runs from the first non-fixed to the last column, whichever
    // column is current.
    selection_ = rowSelect_ ? Selection{fixedCols_, row, colCount_ - 1, row} : Selection{col, row, col, row};
    currentChanged();
}

// Moves the current cell and closes the old row on the way. The text remembered on entering that
// row is compared with its present text, and a difference beyond blanks and line ends sets
// modiDaten_.
void Grid::selectCell(int col, int row) {
    // The row may have vanished or be a title row by now, so it is checked before its text is
    // read.
    if (curRow_ >= fixedRows_ && curRow_ < rowCount()) {
        const QString old = strippedRowText(oldRowText_);
        if (!old.isEmpty() && old != strippedRowText(rowText(curRow_))) {
            modiDaten_ = true;
        }
    }
    // Must be taken before setCurrentCell overwrites curRow_.
    const bool rowChanged = row != curRow_;
    setCurrentCell(col, row);
    if (curRow_ >= fixedRows_) {
        oldRowText_ = rowText(curRow_);
        // Bound components show a row, so moving sideways within it needs no refill.
        if (rowChanged) {
            cellsToComp(curRow_);
        }
    }
}

void Grid::setSelection(const Selection& s) {
    selection_ = s;
}

void Grid::cleanBlueCell() {
    selection_ = Selection{};
    currentChanged();
}

void Grid::selectCells(int col, int row) {
    setCurrentCell(col, row);
}

void Grid::selectRows(int rowVon, int rowBis) {
    // Title rows cannot be marked: with one fixed row, 0 becomes 1.
    rowVon = std::clamp(rowVon, fixedRows_, rowCount() - 1);
    rowBis = std::clamp(rowBis, fixedRows_, rowCount() - 1);
    // The current row is rowVon even when the range is given backwards: 7 and 3 mark rows 3 to 7
    // with row 7 current.
    curRow_ = rowVon;
    selection_ = Selection{fixedCols_, std::min(rowVon, rowBis), colCount_ - 1, std::max(rowVon, rowBis)};
    currentChanged();
}

int Grid::selectColsCount() const {
    // Both edges belong to the selection, so columns 2 to 4 count as 3; a negative left edge means
    // nothing is selected.
    return selection_.left < 0 ? 0 : selection_.right - selection_.left + 1;
}

int Grid::selectRowsCount() const {
    return selection_.top < 0 ? 0 : selection_.bottom - selection_.top + 1;
}

// ---------------------------------------------------------------- typed access

CellValue Grid::strToColFormat(int col, const QString& s) const {
    // Converts a text by the type of its column, so that filter value and cell go through the same
    // conversion and can be compared. A column without column info is text.
    const QString t = s.trimmed();
    const ColInfo* info = colInfo(col);
    if (!info) {
        return CellValue::ofText(t);
    }
    const char16_t typ = info->typ.unicode();
    const bool numeric =
        typ == u'C' || typ == u'D' || typ == u'F' || typ == u'I' || typ == u'T' || typ == u'd';
    // An empty text in a numeric column counts as 0 and not as unreadable, so an empty cell
    // satisfies a condition such as "Preis<5".
    if (t.isEmpty()) {
        return numeric ? CellValue::ofNumber(0.0) : CellValue::ofText(QString());
    }
    switch (typ) {
    case u'C':
        return CellValue::ofNumber(strToCurr(t, locale_, money_));
    case u'D':
        return CellValue::ofNumber(strToDate(t));
    case u'F':
        return CellValue::ofNumber(strToFloat(t, locale_));
    case u'I':
        return CellValue::ofNumber(static_cast<double>(strToInt(t, locale_)));
    case u'T': {
        const auto v = parseTime(t);
        // Times and date-times are strict: a text that does not parse gives Invalid, which
        // parseFilter reports as an error and testCondition answers with false.
        return v ? CellValue::ofNumber(*v) : CellValue::invalid();
    }
    case u'd': {
        const auto v = parseDateTime(t);
        return v ? CellValue::ofNumber(*v) : CellValue::invalid();
    }
    default:
        return CellValue::ofText(t);
    }
}

double Grid::cellAsDateTime(int col, int row) const {
    const auto v = parseDateTime(cell(col, row));
    // An unreadable date-time falls back to kNoDate, whereas cellAsTime falls back to 0.0, which
    // an actual time can have as well.
    return v ? *v : kNoDate;
}
void Grid::setCellAsDateTime(int col, int row, double v) {
    setCell(col, row, dateTimeToText(v));
}
double Grid::cellAsDate(int col, int row) const {
    return strToDate(cell(col, row));
}
void Grid::setCellAsDate(int col, int row, double v) {
    setCell(col, row, dateToText(v));
}
double Grid::cellAsTime(int col, int row) const {
    const auto v = parseTime(cell(col, row));
    return v ? *v : 0.0;
}
void Grid::setCellAsTime(int col, int row, double v) {
    setCell(col, row, timeToText(v));
}
bool Grid::cellAsBoolean(int col, int row) const {
    return strToBool(cell(col, row));
}
void Grid::setCellAsBoolean(int col, int row, bool v) {
    setCell(col, row, boolToStr(v));
}
qint64 Grid::cellAsInteger(int col, int row) const {
    return strToInt(cell(col, row), locale_);
}
void Grid::setCellAsInteger(int col, int row, qint64 v) {
    setCell(col, row, QString::number(v));
}
double Grid::cellAsFloat(int col, int row) const {
    return strToFloat(cell(col, row), locale_);
}
void Grid::setCellAsFloat(int col, int row, double v) {
    const ColInfo* info = colInfo(col);
    // Only a column of type F has a fixed number of decimals (dez); elsewhere the number is
    // written by floatToText.
    if (info && info->typ == QLatin1Char('F')) {
        setCell(col, row, floatToFixed(v, info->dez, locale_));
    } else {
        setCell(col, row, floatToText(v, locale_));
    }
}
double Grid::cellAsCurr(int col, int row) const {
    return strToCurr(cell(col, row), locale_, money_);
}
void Grid::setCellAsCurr(int col, int row, double v) {
    setCell(col, row, currToStr(v, locale_));
}

// ---------------------------------------------------------------- rows and columns

void Grid::clearGrid(bool resetRowCount) {
    // Empties the data rows and leaves the title rows, columns and column infos alone. It does not
    // set modiDaten_ and does not call changed().
    Reshape r(*this);
    if (resetRowCount) {
        // Every data row would be emptied and all but the first dropped: drop them at once.
        rows_.resize(static_cast<std::size_t>(fixedRows_));
        // One empty data row always remains below the title rows.
        rows_.push_back(emptyRow());
    } else {
        for (int i = fixedRows_; i < rowCount(); ++i) {
            rows_[static_cast<std::size_t>(i)] = emptyRow();
        }
    }
    sortFields_.clear();
}

bool Grid::emptyGrid() const {
    for (int r = fixedRows_; r < rowCount(); ++r) {
        if (!rowEmpty(r)) {
            return false;
        }
    }
    return true;
}

namespace {
bool blank(const QString& s) {
    for (QChar c : s) {
        if (!c.isSpace()) {
            return false;
        }
    }
    return true;
}
} // namespace

// Fixed columns do not count, so a row that holds only a label there is still empty, and so is one
// with nothing but white space.
bool Grid::rowEmpty(int row) const {
    for (int c = fixedCols_; c < colCount_; ++c) {
        if (!blank(cell(c, row))) {
            return false;
        }
    }
    return true;
}

// Turns a requested position into an insertion index. With 5 rows and one fixed row, 9 gives 5
// (append), -1 gives 0 (above the title row), and 0 gives 1 (first data row).
int Grid::resolveRowAddTarget(int pos) const {
    if (pos >= rowCount()) {
        return rowCount();
    }
    if (pos == -1) {
        return 0;
    }
    return std::max(pos, fixedRows_);
}

// Spreads the lines over neighbouring cells, to the right with asRow and downwards without; lines
// beyond the grid are dropped. It writes to rows_ directly without a message, so it has to be
// called inside a Reshape, as rowAdd and colAdd do.
void Grid::writeLines(int col, int row, const QString& txt, bool asRow) {
    const QStringList lines = splitLines(txt);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int c = asRow ? col + static_cast<int>(i) : col;
        const int r = asRow ? row : row + static_cast<int>(i);
        if (c < colCount_ && r < rowCount()) {
            rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = lines.at(i);
        }
    }
}

// Inserts a row, or fills the empty first data row, and spreads the lines of txt over its cells.
// The result is the index written to, taken before sortiereIndex moves anything.
int Grid::rowAdd(int pos, const QString& txt) {
    sortFields_.clear();
    int target = resolveRowAddTarget(pos);
    {
        Reshape r(*this);
        // An empty first data row takes the text: when it is the target, or when the text is appended
        // to a grid whose only data row it is.
        const bool onlyRowEmpty = rowCount() == fixedRows_ + 1 && rowEmpty(fixedRows_);
        // An empty txt never counts as filling, so it adds a row even next to an empty one;
        // downKey depends on that.
        const bool fill =
            !txt.isEmpty() && ((target == fixedRows_ && target < rowCount() && rowEmpty(target)) ||
                               (target == rowCount() && onlyRowEmpty));
        if (fill) {
            // For example, a title row and one empty row make rowCount() 2: appending "A\nB" has
            // target 2, but the text goes into row 1 and the grid keeps its 2 rows.
            target = fixedRows_;
            writeLines(0, target, txt, true);
        } else {
            rows_.insert(rows_.begin() + target, emptyRow());
            writeLines(0, target, txt, true);
        }
    }
    modiDaten_ = true;
    // sortiereIndex ends with changed(), so either branch reports the new row.
    if (!txt.isEmpty()) {
        sortiereIndex();
    } else {
        changed();
    }
    cellsToComp(-1);
    return target;
}

void Grid::rowDelete(int row) {
    // A row number out of range is clamped, so some data row is always hit and a title row never
    // is.
    row = std::clamp(row, fixedRows_, rowCount() - 1);
    const bool saved = changeMode_;
    // Keeps change reports and component updates quiet while the listener handles the reset; the
    // one report follows after the lock is restored.
    changeMode_ = false;
    {
        Reshape r(*this);
        if (rowCount() > fixedRows_ + 1) {
            rows_.erase(rows_.begin() + row);
        } else {
            // The last data row is emptied instead of removed, so the grid never consists of title
            // rows alone.
            rows_[static_cast<std::size_t>(row)] = emptyRow();
        }
    }
    changeMode_ = saved;
    modiDaten_ = true;
    changed();
    cellsToComp(-1);
}

// Deletes the data rows that are empty and returns their number. Bit c of mask picks column c, so
// 5 looks at columns 0 and 2 only; 0 looks at all non-fixed columns through rowEmpty.
int Grid::rowDeleteEmpty(quint32 mask) {
    std::vector<int> masked;
    if (mask != 0) {
        for (int c = 0; c < std::min(colCount_, 32); ++c) {
            if (mask & (1u << c)) {
                masked.push_back(c);
            }
        }
        // The mask names no existing column. Going on would make every row match, since the loop
        // over masked would find nothing against it.
        if (masked.empty()) {
            return 0;
        }
    }
    auto matches = [&](int r) {
        if (mask == 0) {
            return rowEmpty(r);
        }
        for (int c : masked) {
            if (!cell(c, r).trimmed().isEmpty()) {
                return false;
            }
        }
        return true;
    };
    int deleted = 0;
    {
        Reshape rs(*this);
        std::vector<Row> kept;
        kept.reserve(rows_.size());
        // Collecting the kept rows in a second list moves each row once, where erasing one by one
        // would shift the rest each time.
        for (int r = 0; r < rowCount(); ++r) {
            if (r >= fixedRows_ && matches(r)) {
                ++deleted;
            } else {
                kept.push_back(std::move(rows_[static_cast<std::size_t>(r)]));
            }
        }
        // If every data row was empty, one empty row is put back.
        if (static_cast<int>(kept.size()) <= fixedRows_) {
            kept.push_back(emptyRow());
        }
        rows_ = std::move(kept);
    }
    if (deleted > 0) {
        modiDaten_ = true;
        // Each deleted row is reported as a change, as deleting it one by one would.
        for (int i = 0; i < deleted; ++i) {
            changed();
        }
    }
    cellsToComp(-1);
    return deleted;
}

int Grid::rowMarkCount() const {
    if (selection_.top < 0) {
        return 0;
    }
    // A selection that reaches into the title rows counts from the first data row on.
    const int top = std::max(selection_.top, fixedRows_);
    return std::max(0, selection_.bottom - top + 1);
}

int Grid::rowMarkDelete() {
    if (selection_.top < 0) {
        return 0;
    }
    const int top = std::max(selection_.top, fixedRows_);
    int n = 0;
    // Goes from bottom to top so that a deletion does not shift the rows still to come. Both
    // limits are read beforehand, because each rowDelete can clamp selection_.
    for (int r = selection_.bottom; r >= top; --r) {
        rowDelete(r);
        ++n;
    }
    return n;
}

// Moves through selectCell, so edits in the row being left are noticed and the bound components
// follow. False means that the last row was already current.
bool Grid::rowNext() {
    if (curRow_ < rowCount() - 1) {
        selectCell(curCol_, curRow_ + 1);
        return true;
    }
    return false;
}

bool Grid::rowPred() {
    if (curRow_ > fixedRows_) {
        selectCell(curCol_, curRow_ - 1);
        return true;
    }
    return false;
}

int Grid::rowFirst() {
    selectCell(curCol_, fixedRows_);
    return curRow_;
}

int Grid::rowLast() {
    selectCell(curCol_, rowCount() - 1);
    return curRow_;
}

void Grid::rowSwap(int row1, int row2) {
    if (row1 < 0 || row2 < 0 || row1 >= rowCount() || row2 >= rowCount() || row1 == row2) {
        return;
    }
    // Swaps the row lists, not the single cells. The current row number stays, so it may
    // afterwards stand on the other content.
    std::swap(rows_[static_cast<std::size_t>(row1)], rows_[static_cast<std::size_t>(row2)]);
    cellsChanged(std::min(row1, row2), 0, std::max(row1, row2), colCount_ - 1);
}

bool Grid::colEmpty(int col) const {
    for (int r = fixedRows_; r < rowCount(); ++r) {
        if (!cell(col, r).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// Checks the columns from right to left, so that a deletion leaves the numbers of the unchecked
// ones intact, and stops while one non-fixed column remains.
int Grid::colDeleteEmpty() {
    int n = 0;
    for (int c = colCount_ - 1; c >= fixedCols_ && colCount_ > fixedCols_ + 1; --c) {
        if (colEmpty(c)) {
            colDelete(c);
            ++n;
        }
    }
    if (n > 0) {
        modiDaten_ = true;
    }
    return n;
}

int Grid::colAdd(int col, const QString& txt) {
    sortFields_.clear();
    // The same rule as for rows: too large appends, -1 goes to the very front, and other values
    // stay behind the fixed columns.
    int pos = col >= colCount_ ? colCount_ : (col == -1 ? 0 : std::max(col, fixedCols_));
    {
        Reshape r(*this);
        const bool atEnd = pos >= colCount_;
        ++colCount_;
        for (Row& row : rows_) {
            row.insert(row.begin() + pos, QString());
        }
        colWidths_.insert(colWidths_.begin() + pos, defaultColWidth_);
        // The new column inherits the column info of a neighbour: the column it pushes to the
        // right, or its left neighbour when it is appended.
        std::optional<ColInfo> copy;
        if (!atEnd) {
            colInfoInsert(pos, std::nullopt);
            // After the insertion the info of the displaced column is found one place further on.
            if (const ColInfo* right = colInfo(pos + 1)) {
                copy = defaultColInfo(pos);
                copy->assign(*right);
            }
        } else if (const ColInfo* left = colInfo(pos - 1)) {
            copy = defaultColInfo(pos);
            copy->assign(*left);
        }
        writeLines(pos, 0, txt, false);
        if (copy) {
            // Has to follow writeLines, which puts the first line of txt into row 0 as the title
            // of the new column; earlier, this would read an empty cell.
            copy->titel = cell(pos, 0);
            colInfos_.set(pos, std::move(copy));
        }
    }
    colInfoSet(-1);
    if (!txt.isEmpty()) {
        sortiereIndex();
    }
    modiDaten_ = true;
    return pos;
}

void Grid::colDelete(int col) {
    removeSortField(col);
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    {
        Reshape r(*this);
        colInfoDelete(col);
        // The last non-fixed column is emptied, title included, but not removed.
        if (colCount_ > fixedCols_ + 1) {
            for (Row& row : rows_) {
                row.erase(row.begin() + col);
            }
            colWidths_.erase(colWidths_.begin() + col);
            --colCount_;
        } else {
            for (Row& row : rows_) {
                row[static_cast<std::size_t>(col)].clear();
            }
        }
    }
    modiDaten_ = true;
}

void Grid::colClear(int col) {
    removeSortField(col);
    if (col < 0 || col >= colCount_) {
        return;
    }
    // Row 0 keeps its title; counting starts at 1 whatever fixedRows_ says.
    for (int r = 1; r < rowCount(); ++r) {
        rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)].clear();
    }
    cellsChanged(1, col, rowCount() - 1, col);
}

void Grid::colSwap(int vonPos, int nachPos) {
    if (vonPos < 0 || nachPos < 0 || vonPos >= colCount_ || nachPos >= colCount_) {
        return;
    }
    // Sort fields name columns by number, so those of both columns would point to the wrong
    // content after the swap.
    removeSortField(vonPos);
    removeSortField(nachPos);
    for (Row& row : rows_) {
        std::swap(row[static_cast<std::size_t>(vonPos)], row[static_cast<std::size_t>(nachPos)]);
    }
    // The column infos move along, so type and binding stay with their cells.
    colInfoSwap(vonPos, nachPos);
    cellsChanged(0, std::min(vonPos, nachPos), rowCount() - 1, std::max(vonPos, nachPos));
}

// Replaces line breaks in multi-line columns by the line mark, so that each cell becomes a single
// line. A negative col means all columns; otherwise the loop runs just once.
void Grid::colClearEt(int col) {
    for (int c = col < 0 ? 0 : col; c < colCount_ && (col < 0 || c == col); ++c) {
        const ColInfo* info = colInfo(c);
        if (!info || !info->multiLine()) {
            continue;
        }
        for (int r = fixedRows_; r < rowCount(); ++r) {
            // Read first: writing through the row gives a shared row a list of its own.
            Row& row = rows_[static_cast<std::size_t>(r)];
            const QString& t = std::as_const(row).at(c);
            if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) {
                row[c] = lineBreaksToMark(t);
            }
        }
    }
    cellsChanged(fixedRows_, 0, rowCount() - 1, colCount_ - 1);
}

// Goes the opposite way to colClearEt. Every mark becomes "\n", so a cell that once held "\r\n"
// does not get its carriage return back.
void Grid::colInsertEt(int col) {
    for (int c = col < 0 ? 0 : col; c < colCount_ && (col < 0 || c == col); ++c) {
        const ColInfo* info = colInfo(c);
        if (!info || !info->multiLine()) {
            continue;
        }
        for (int r = fixedRows_; r < rowCount(); ++r) {
            Row& row = rows_[static_cast<std::size_t>(r)];
            if (std::as_const(row).at(c).contains(kLineMark)) {
                row[c].replace(kLineMark, QLatin1Char('\n'));
            }
        }
    }
    cellsChanged(fixedRows_, 0, rowCount() - 1, colCount_ - 1);
}

void Grid::removeSortField(int col) {
    sortFields_.erase(std::remove_if(sortFields_.begin(), sortFields_.end(),
                                     [col](const SortField& f) { return f.col == col; }),
                      sortFields_.end());
}

// ---------------------------------------------------------------- sorting

const SortField* Grid::sortFieldOf(int col) const {
    for (const SortField& f : sortFields_) {
        if (f.col == col) {
            return &f;
        }
    }
    return nullptr;
}

// Sorts the data rows by the columns listed in colNrStr, such as "2;0" for column 2 and then
// column 0. Each row gets a text line of sort keys, the lines are ordered by the collator, and the
// rows are then moved in that order. With toRow the current cell follows its row; otherwise it
// keeps its row number.
void Grid::sortiere(const QString& colNrStr, bool toRow, int wmWait, bool sortAufw) {
    std::vector<SortField> fields;
    for (const QString& part : colNrStr.split(kParamTz, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = part.trimmed().toInt(&ok);
        // Parts that are no number or name no column are passed over, and the sort uses the rest.
        if (!ok || c < 0 || c >= colCount_) {
            continue;
        }
        const ColInfo* info = colInfo(c);
        fields.push_back(SortField{c, info ? info->typ : QLatin1Char(' '), sortAufw});
    }
    sortFields_ = fields;
    const int first = fixedRows_;
    const int n = rowCount() - first;
    progress(wmWait, 0, rowCount());
    if (n <= 0) {
        progress(wmWait, 2, 0);
        return;
    }
    // The work lines: keys, row number, "«". Rows move as wholes afterwards, so nothing a cell holds
    // can carry text into another row or cell.
    const SortKeyMaker keyMaker(locale_);
    // All lines in one text, so that building them allocates next to nothing.
    QString all;
    // Only an estimate to save allocations: 1000 rows and two sort columns reserve 40000
    // characters. Longer keys merely make the text grow.
    all.reserve(static_cast<qsizetype>(n) * (16 * static_cast<qsizetype>(fields.size()) + 8));
    // Remembers end offsets and not views, because all may move in memory while it grows. The
    // views are made only once the text is complete.
    std::vector<qsizetype> ends(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int r = first + i;
        for (const SortField& f : fields) {
            const ColInfo* info = colInfo(f.col);
            const QString& t = cell(f.col, r);
            // Multi-line cells are keyed with marks in place of their line breaks, as colClearEt
            // would write them.
            keyMaker.append(all, f.typ, info && info->multiLine() ? lineBreaksToMark(t) : t);
        }
        appendRowNumber(all, r);
        ends[static_cast<std::size_t>(i)] = all.size();
    }
    std::vector<QStringView> lines(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A line starts where the previous one ends: with ends of 7 and 15 the second line starts
        // at 7 and is 8 characters long.
        const qsizetype from = i == 0 ? 0 : ends[static_cast<std::size_t>(i) - 1];
        lines[static_cast<std::size_t>(i)] =
            QStringView(all).mid(from, ends[static_cast<std::size_t>(i)] - from);
    }
    std::vector<int> order = collatedOrder(lines, collator_);
    if (!sortAufw) {
        // Turns the whole order round, so rows with equal keys also come out in the opposite order
        // to an ascending sort.
        std::reverse(order.begin(), order.end());
    }
    const int oldCurrent = curRow_;
    int newCurrent = -1;
    {
        Reshape rs(*this);
        std::vector<Row> sorted;
        sorted.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // order[i] is the line that belongs in place i, counted without the title rows; adding
            // first gives its row number in the grid.
            const int from = first + order[static_cast<std::size_t>(i)];
            sorted.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
            if (toRow && from == oldCurrent) {
                newCurrent = first + i;
            }
            if ((first + i) % waitStep_ == 0) {
                progress(wmWait, 1, first + i);
            }
        }
        // The moved-out rows are overwritten in place, and the title rows before first are not
        // touched.
        std::move(sorted.begin(), sorted.end(), rows_.begin() + first);
        // Done while the Reshape is still open, so the reset that follows already shows the new
        // position.
        if (newCurrent >= 0) {
            const bool saved = changeMode_;
            changeMode_ = false;
            curRow_ = newCurrent;
            selection_ = rowSelect_ ? Selection{fixedCols_, newCurrent, colCount_ - 1, newCurrent}
                                    : Selection{curCol_, newCurrent, curCol_, newCurrent};
            oldRowText_ = rowText(newCurrent);
            changeMode_ = saved;
        }
    }
    progress(wmWait, 2, 0);
}

// Applies the standing sort order: translates the titles in sortCols_ into column numbers, asks
// onSort and sorts. With titles "Name;Ort" in columns 2 and 0, colNrStr becomes "2;0;". Changed()
// runs at the end even when nothing was sorted, so callers need no report of their own.
void Grid::sortiereIndex() {
    if (sortEd_ && !sortCols_.isEmpty()) {
        QString colNrStr;
        for (const QString& title : sortCols_.split(kParamTz, Qt::SkipEmptyParts)) {
            for (int c = 0; c < colCount_; ++c) {
                // Titles are compared with row 0 without regard to case; the first match wins, and
                // an unknown title is skipped.
                if (cell(c, 0).compare(title, Qt::CaseInsensitive) == 0) {
                    colNrStr += QString::number(c) + kParamTz;
                    break;
                }
            }
        }
        if (!colNrStr.isEmpty()) {
            if (onSort) {
                onSort(colNrStr);
            }
            // Checked again because an empty string after onSort means that no sort takes place.
            if (!colNrStr.isEmpty()) {
                sortiere(colNrStr, sortNewFocus_, wmUserWait_, sortDirection_ == SortDirection::Aufsteigend);
                if (onSortEnd) {
                    onSortEnd(colNrStr);
                }
            }
        }
    }
    changed();
}

// Sorts by the clicked column and alternates the direction. The first click sorts ascending and
// remembers the column, the second sorts descending and resets mousSortCol_ to -1, so the third is
// ascending again.
void Grid::headerClickSort(int col) {
    QString colNrStr = QString::number(col);
    if (onSort) {
        onSort(colNrStr);
    }
    if (colNrStr.isEmpty()) {
        // Leaving here keeps mousSortCol_, so a cancelled click does not change the direction of
        // the next one.
        return;
    }
    const bool ascending = mousSortCol_ != col;
    sortiere(colNrStr, sortNewFocus_, wmUserWait_, ascending);
    mousSortCol_ = mousSortCol_ == col ? -1 : col;
    if (onSortEnd) {
        onSortEnd(colNrStr);
    }
}

void Grid::setSortierCols(const QString& cols) {
    if (cols != sortCols_) {
        sortCols_ = cols;
        sortiereIndex();
    }
}

void Grid::setSortierenEd(bool on) {
    if (on != sortEd_) {
        sortEd_ = on;
        sortiereIndex();
    }
}

// ---------------------------------------------------------------- filtering

std::vector<FiltRec> Grid::parseFilter(const QString& text, const Grid& titlesFrom, QString& error) const {
    // Resolves a filter text into conditions with column numbers and converted values, using the
    // titles and column types of titlesFrom. Parts without an operator are skipped, but one
    // unknown title or unreadable value discards the whole list and sets error to a message with
    // the full text.
    std::vector<FiltRec> out;
    for (const QString& condition : text.split(kParamTz, Qt::SkipEmptyParts)) {
        const auto split = splitCondition(condition);
        if (!split) {
            continue;
        }
        int col = -1;
        for (int c = 0; c < titlesFrom.colCount(); ++c) {
            // With duplicate titles the leftmost column is used.
            if (sameTitle(titlesFrom.cell(c, 0), split->title)) {
                col = c;
                break;
            }
        }
        if (col < 0) {
            error = filterErrorText(text);
            return {};
        }
        const CellValue w = titlesFrom.strToColFormat(col, split->value);
        if (w.kind == CellValue::Kind::Invalid) {
            error = filterErrorText(text);
            return {};
        }
        out.push_back(FiltRec{col, split->op, split->negated, w});
    }
    return out;
}

bool Grid::rowSatisfies(const std::vector<FiltRec>& conds, int row) const {
    // No conditions means no match. rowFind relies on this to find nothing for an empty filter,
    // while copyFromGrid checks for the empty list itself because it then wants every row.
    if (conds.empty()) {
        return false;
    }
    for (const FiltRec& f : conds) {
        bool ok = testCondition(strToColFormat(f.c, cell(f.c, row)), f.op, f.w, locale_);
        // Negation flips the finished answer, so an unreadable cell, for which testCondition says
        // false, satisfies a negated condition.
        if (f.notOp) {
            ok = !ok;
        }
        // All conditions must hold; the first that fails decides.
        if (!ok) {
            return false;
        }
    }
    return true;
}

void Grid::reportFilterError(const QString& message) {
    lastFilterError_ = message;
    if (onFilterError) {
        onFilterError(message);
    }
}

// Brings the filtered-out rows back, appended after the visible ones and not at their former
// places; applyFilter sorts afterwards where a sort order is set.
void Grid::restoreHidden() {
    if (hidden_.empty()) {
        return;
    }
    const bool savedSort = sortEd_;
    // Sorting is held off so that an onChange handler that leads to sortiereIndex does not reorder
    // the rows halfway through.
    sortEd_ = false;
    const int restored = static_cast<int>(hidden_.size());
    {
        Reshape rs(*this);
        // If columns were removed while the filter was active, the grid is widened again first;
        // otherwise the resize below would cut cells off the hidden rows.
        if (colCount_ < hiddenCols_) {
            setColCount(hiddenCols_);
        }
        rows_.reserve(rows_.size() + hidden_.size());
        for (Row& row : hidden_) {
            if (row.size() != colCount_) { // resizing a shared row would copy it
                row.resize(colCount_);
            }
            rows_.push_back(std::move(row));
        }
        // Emptied before the changed() calls below, so a handler that leads back here finds
        // nothing left to restore.
        hidden_.clear();
        hidden_.shrink_to_fit();
    }
    // Each row comes back as a row add would bring it: modified, sort fields forgotten, a change.
    sortFields_.clear();
    modiDaten_ = true;
    for (int i = 0; i < restored; ++i) {
        changed();
    }
    // Also removes the empty data row that applyFilter leaves when no row matched.
    rowDeleteEmpty(0);
    sortEd_ = savedSort;
}

// Applies the stored filter from scratch: all rows come back first, so the new conditions are
// tested against the full data and not against the last result. Then the filter is parsed, the
// rows that fail are hidden and the rest is sorted. Returns the error text, or an empty string.
QString Grid::applyFilter() {
    restoreHidden();
    lastFilterError_.clear();
    if (filt_.isEmpty() || !filtEd_) {
        filtLst_.clear();
        sortiereIndex();
        return QString();
    }
    QString error;
    filtLst_ = parseFilter(filt_, *this, error);
    // After an error the condition list is empty, so the block below is skipped and all rows stay
    // visible.
    if (!error.isEmpty()) {
        reportFilterError(error);
    }
    if (!filtLst_.empty()) {
        int hiddenCount = 0;
        {
            Reshape rs(*this);
            // Records the width of the rows being hidden, which restoreHidden compares with the
            // width at its time.
            hiddenCols_ = colCount_;
            std::vector<Row> keptReversed;
            // Runs from the bottom up, as single deletions would, so hidden_ receives the lowest
            // row first. The kept rows are collected in reverse too and turned round when they are
            // inserted below.
            for (int r = rowCount() - 1; r >= fixedRows_; --r) {
                Row& row = rows_[static_cast<std::size_t>(r)];
                if (rowSatisfies(filtLst_, r)) {
                    keptReversed.push_back(std::move(row));
                } else {
                    hidden_.push_back(std::move(row));
                    ++hiddenCount;
                }
            }
            rows_.resize(static_cast<std::size_t>(fixedRows_));
            rows_.insert(rows_.end(), std::make_move_iterator(keptReversed.rbegin()),
                         std::make_move_iterator(keptReversed.rend()));
            if (rowCount() == fixedRows_) {
                // Deleting the last data row leaves it empty in place.
                rows_.push_back(emptyRow());
            }
        }
        if (hiddenCount > 0) {
            modiDaten_ = true;
            // One report for each hidden row, in the same way as rowDeleteEmpty and restoreHidden
            // count theirs.
            for (int i = 0; i < hiddenCount; ++i) {
                changed();
            }
            cellsToComp(-1);
        }
    }
    sortiereIndex();
    changed();
    return error;
}

QString Grid::setFilter(const QString& text) {
    const QString t = text.trimmed();
    // The same text does nothing, not even a new test of rows edited since. setFilterEd has no
    // such check and can be used to apply the filter again.
    if (t == filt_) {
        return QString();
    }
    filt_ = t;
    return applyFilter();
}

QString Grid::setFilterEd(bool on) {
    filtEd_ = on;
    return applyFilter();
}

// Returns the first row from start on that meets the conditions, or -1; a negative start means the
// first data row. The grid's own filter and rows stay untouched, but an error is reported as
// usual.
int Grid::rowFind(const QString& filterStr, int start) {
    QString error;
    const std::vector<FiltRec> conds = parseFilter(filterStr, *this, error);
    if (!error.isEmpty()) {
        reportFilterError(error);
    }
    for (int r = start < 0 ? fixedRows_ : start; r < rowCount(); ++r) {
        if (rowSatisfies(conds, r)) {
            return r;
        }
    }
    return -1;
}

// Replaces the content with the source rows that meet filterStr. The grid first takes the source's
// size, then with copyFm its layout, and then the rows one after another from the first data row.
// Returns 0 without a usable source.
int Grid::copyFromGrid(const Grid* source, const QString& filterStr, bool copyFm, bool clear) {
    if (!source || source->rowCount() == 0) {
        return 0;
    }
    {
        Reshape rs(*this);
        for (int r = fixedRows_; r < rowCount(); ++r) {
            rows_[static_cast<std::size_t>(r)] = emptyRow();
        }
        if (clear) {
            colInfos_.clear();
        }
        setColCount(source->colCount());
        setRowCount(source->rowCount());
        if (copyFm) {
            // Fixed counts and widths are set directly, which is possible because the size already
            // equals the source's and the open Reshape sends the reset.
            fixedCols_ = source->fixedCols();
            fixedRows_ = source->fixedRows();
            colWidths_ = source->colWidths_;
            // Titles and column infos come along only when the source has exactly one title row.
            if (source->fixedRows() == 1) {
                rows_[0] = source->rows_[0];
                colInfos_.reset(source->colInfoCount());
                for (int c = 0; c < source->colInfoCount(); ++c) {
                    if (const ColInfo* from = source->colInfo(c)) {
                        ColInfo info = defaultColInfo(c);
                        info.assign(*from);
                        colInfos_.put(c, std::move(info));
                    }
                }
            }
        }
        QString error;
        // Parsed by the source, since the column numbers and types must fit the rows being tested.
        const std::vector<FiltRec> conds = source->parseFilter(filterStr, *source, error);
        int target = fixedRows_;
        for (int r = source->fixedRows(); r < source->rowCount(); ++r) {
            if (!conds.empty() && !source->rowSatisfies(conds, r)) {
                continue;
            }
            // Copies the list, so the source keeps its row.
            Row row = source->rows_[static_cast<std::size_t>(r)];
            row.resize(static_cast<std::size_t>(colCount_));
            if (target < rowCount()) {
                rows_[static_cast<std::size_t>(target)] = std::move(row);
            } else {
                rows_.push_back(std::move(row));
            }
            ++target;
        }
        // Cuts the rows left over from the source's size. With one fixed row and 3 matches out of
        // 10, target ends at 4 and so does the row count; without a match one empty data row
        // remains.
        rows_.resize(static_cast<std::size_t>(std::max(target, fixedRows_ + 1)), emptyRow());
        QString ownError;
        // The titles may have changed, so the column numbers in the grid's own condition list are
        // worked out again. The copied rows are not filtered by it here.
        filtLst_ = parseFilter(filt_, *this, ownError);
    }
    if (copyFm) {
        colInfoSet(-1);
    }
    // Counts the title rows too, so it is not the number of rows copied.
    return rowCount();
}

// ---------------------------------------------------------------- binding

bool Grid::colInfoAddComp(int col, QObject* comp, CellToCompProc cellToComp, CompToCellProc compToCell) {
    // Binds a component to a column; a column outside the grid or above 255 is refused.
    if (col < 0 || col >= colCount_ || col > 255) {
        return false;
    }
    ColInfo& info = colInfoC(col);
    info.object = comp;
    info.cellToComp = std::move(cellToComp);
    info.compToCell = std::move(compToCell);
    // Fills the bound components at once from the current row, the new one among them.
    cellsToComp(-1);
    return true;
}

// Shows a row in the bound components; a negative row means the current one.
void Grid::cellsToComp(int row) {
    if (!changeMode_) {
        return;
    }
    const int r = row < 0 ? curRow_ : row;
    if (r < 0 || r >= rowCount()) {
        return;
    }
    // Setting a component may make it report a change. While the lock is closed, compToCells turns
    // such an echo away, so it cannot write back into the grid.
    changeMode_ = false;
    for (int c = 0; c < colCount_; ++c) {
        const ColInfo* info = colInfo(c);
        if (info && info->object && info->cellToComp) {
            info->cellToComp(info->object, cell(c, r));
        }
    }
    changeMode_ = true;
}

// Takes the values of the bound components into the current row, from comp alone or, when it is
// null, from all of them. Returns whether a cell changed.
bool Grid::compToCells(QObject* comp) {
    if (!changeMode_ || curRow_ < 0 || curRow_ >= rowCount()) {
        return false;
    }
    bool any = false;
    for (int c = 0; c < colCount_; ++c) {
        const ColInfo* info = colInfo(c);
        if (!info || !info->object || !info->compToCell || (comp && info->object != comp)) {
            continue;
        }
        // The procedure starts with the cell's present text, so one that leaves it alone causes no
        // change.
        QString t = cell(c, curRow_);
        info->compToCell(info->object, t);
        if (t != cell(c, curRow_)) {
            setCell(c, curRow_, t);
            any = true;
        }
    }
    if (!any) {
        return false;
    }
    // Comes after all cells are written, because sorting can move the row that is being filled.
    // sortiereIndex reports the change itself.
    if (sortEd_) {
        sortiereIndex();
    } else {
        changed();
    }
    modiDaten_ = true;
    return true;
}

void Grid::colInfoClearComp(int col) {
    colInfos_.clearBinding(col);
}

// ---------------------------------------------------------------- keys and editing

bool Grid::downKey() {
    // On the last row, and only with rowAddAuto_, appends an empty row. As the text is empty,
    // rowAdd does not sort and the new row stays at the end. True means that a row was added; the
    // current cell is not moved on here.
    if (rowAddAuto_ && curRow_ == rowCount() - 1) {
        rowAdd(rowCount(), QString());
        if (onRowAddAuto) {
            onRowAddAuto();
        }
        return true;
    }
    return false;
}

// Remembers the text at the start of editing, against which endEdit decides whether anything
// changed.
void Grid::beginEdit(int col, int row) {
    editValue_ = cell(col, row);
}

void Grid::endEdit(int col, int row, const QString& text) {
    const bool differs = text != editValue_;
    // The new text becomes the reference, so ending the same edit twice reports only one change.
    editValue_ = text;
    setCell(col, row, text);
    if (differs) {
        // Cell and flag are both up to date before changed() runs, so the handler sees the
        // finished state.
        modiDaten_ = true;
        changed();
    }
}

} // namespace chronik::grid
