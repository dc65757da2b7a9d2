/*
 * Converts column descriptions to and from delimited text and applies them to the grid's titles,
 * colours and widths. Text is split into pieces and read over a default description, which
 * Grid::setColInfo stores in the ColInfoList that the grid's methods share. Stored titles and
 * widths reach the cells and columns only when colInfoSet runs, so the loaders store their
 * descriptions first and call it once at the end. It finishes with colSetMaxWidths, which measures
 * cell texts and lets planColumnWidths settle the final widths. The remaining functions read or
 * write titles and fixed-column texts directly in the cells, without going through the
 * descriptions.
 */
#include "core/grid/colinfo.h"

#include "core/grid/grid.h"
#include "core/grid/separators.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace chronik::grid {
namespace {

// The result goes through a local, so an unreadable piece leaves field as it was and the caller's
// default survives.
bool readInt(const QString& piece, qint32& field) {
    bool ok = false;
    const int v = piece.toInt(&ok);
    if (ok) {
        field = v;
    }
    return ok;
}

bool readColor(const QString& piece, Color& field) {
    const auto c = colorFromText(piece);
    if (c) {
        field = *c;
    }
    return c.has_value();
}

bool readFont(const QString& piece, std::optional<FontText>& field) {
    if (!field) {
        // fontFromText writes into an existing object, so an absent font first needs a default one
        // to be read into.
        field = FontText{};
    }
    return fontFromText(piece, *field);
}

// A count: blanks and the locale's group separators ignored, anything else makes it unreadable.
std::optional<int> strictCount(const QString& text, const QLocale& locale) {
    // With "." as group separator "1.024" reads as 1024; "12a" and a text left empty both give
    // nullopt.
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.remove(locale.groupSeparator());
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return v;
}

} // namespace

// These are the ten fields of the text form, in its order. A new field has to be added here, in
// colInfoToParamStr and in paramStrToColInfo alike.
void ColInfo::assign(const ColInfo& source) {
    titel = source.titel;
    titAlign = source.titAlign;
    titFont = source.titFont;
    titColor = source.titColor;
    width = source.width;
    typ = source.typ;
    dez = source.dez;
    datAlign = source.datAlign;
    datFont = source.datFont;
    datColor = source.datColor;
}

// An empty entry and a column outside the list look the same to the caller. The pointer leads into
// the vector, so it must not be kept across calls that grow, insert or erase.
const ColInfo* ColInfoList::at(int col) const {
    if (col < 0 || col >= size() || !infos_[static_cast<std::size_t>(col)]) {
        return nullptr;
    }
    return &*infos_[static_cast<std::size_t>(col)];
}

ColInfo* ColInfoList::at(int col) {
    // Casting const away is allowed here because this overload runs on a non-const list.
    return const_cast<ColInfo*>(std::as_const(*this).at(col));
}

void ColInfoList::ensureSize(int n) {
    if (size() < n) {
        infos_.resize(static_cast<std::size_t>(n));
    }
}

// col must not be negative; Grid::colInfoC clamps it before calling. The returned reference holds
// only until the list next changes its size.
ColInfo& ColInfoList::put(int col, ColInfo info) {
    ensureSize(col + 1);
    auto& slot = infos_[static_cast<std::size_t>(col)];
    slot = std::move(info);
    return *slot;
}

void ColInfoList::set(int col, std::optional<ColInfo> info) {
    ensureSize(col + 1);
    infos_[static_cast<std::size_t>(col)] = std::move(info);
}

void ColInfoList::swap(int a, int b) {
    // Growing first lets a description trade places with a column that has no entry yet: in a list
    // of 3, swap(1, 5) grows it to 6 and leaves entry 1 empty.
    ensureSize(std::max(a, b) + 1);
    std::swap(infos_[static_cast<std::size_t>(a)], infos_[static_cast<std::size_t>(b)]);
}

void ColInfoList::insert(int col, std::optional<ColInfo> info) {
    // Inside the list the later entries move up by one. At or past the end nothing has to move, so
    // set fills the gap with empty entries: inserting at 5 into a list of 3 gives 6 entries.
    if (col < size()) {
        infos_.insert(infos_.begin() + col, std::move(info));
    } else {
        set(col, std::move(info));
    }
}

void ColInfoList::erase(int col) {
    if (col >= 0 && col < size()) {
        infos_.erase(infos_.begin() + col);
    }
}

void ColInfoList::clearBinding(int col) {
    for (std::size_t c = 0; c < infos_.size(); ++c) {
        // The index is compared as int because a negative col stands for all columns. Empty
        // entries have no binding to clear.
        if ((col < 0 || static_cast<int>(c) == col) && infos_[c]) {
            infos_[c]->object = nullptr;
            infos_[c]->cellToComp = nullptr;
            infos_[c]->compToCell = nullptr;
        }
    }
}

QString colInfoToParamStr(const ColInfo* info) {
    if (!info) {
        return QString();
    }
    const QChar t = kRowTz;
    return info->titel + t + QString::number(info->titAlign) + t + fontToText(info->titFont) + t +
           QString::number(info->titColor) + t + QString::number(info->width) + t + QString(info->typ) + t +
           QString::number(info->dez) + t + QString::number(info->datAlign) + t + fontToText(info->datFont) +
           t + QString::number(info->datColor);
}

bool paramStrToColInfo(const QString& text, ColInfo& info) {
    const QStringList pieces = text.split(kRowTz);
    bool ok = true;
    // Pieces are matched by position alone. A shorter text leaves the remaining fields untouched,
    // and pieces after the tenth are ignored.
    for (qsizetype k = 0; k < pieces.size() && k < 10; ++k) {
        const QString& p = pieces.at(k);
        if (p.isEmpty()) {
            continue;
        }
        switch (k) {
        case 0:
            info.titel = p;
            break;
        case 1:
            // The read stands before "&& ok" so that it still runs after an earlier piece has
            // failed; the other way round, one bad piece would stop later ones from being read.
            ok = readInt(p, info.titAlign) && ok;
            break;
        case 2:
            ok = readFont(p, info.titFont) && ok;
            break;
        case 3:
            ok = readColor(p, info.titColor) && ok;
            break;
        case 4:
            ok = readInt(p, info.width) && ok;
            break;
        case 5:
            // Only the first character counts; the check for an empty piece above guarantees that
            // there is one.
            info.typ = p.at(0);
            break;
        case 6:
            ok = readInt(p, info.dez) && ok;
            break;
        case 7:
            ok = readInt(p, info.datAlign) && ok;
            break;
        case 8:
            ok = readFont(p, info.datFont) && ok;
            break;
        case 9:
            ok = readColor(p, info.datColor) && ok;
            break;
        default:
            break;
        }
    }
    return ok;
}

// ---------------------------------------------------------------- the grid's descriptions and widths

ColInfo Grid::defaultColInfo(int col) const {
    ColInfo info;
    info.titColor = fixedColor_;
    info.width = defaultColWidth_;
    // Data cells of a fixed column take the fixed colour, those of the others the grid's normal
    // colour.
    info.datColor = col < fixedCols_ ? fixedColor_ : color_;
    return info;
}

// Gives a description that can be edited in place, storing a default one when the column has none.
// A negative col is taken as 0. Unlike setColInfo it neither raises the column count nor calls
// lookChanged.
ColInfo& Grid::colInfoC(int col) {
    col = std::max(col, 0);
    if (ColInfo* info = colInfos_.at(col)) {
        return *info;
    }
    return colInfos_.put(col, defaultColInfo(col));
}

void Grid::setColInfo(int col, std::optional<ColInfo> info) {
    if (col < 0) {
        return;
    }
    if (col >= colCount_) {
        setColCount(col + 1);
    }
    colInfos_.set(col, std::move(info));
    lookChanged();
}

// Discards an existing description of col, whereas colInfoC would keep it.
ColInfo& Grid::colInfoCreate(int col) {
    setColInfo(col, defaultColInfo(col));
    return colInfoC(col);
}

void Grid::colInfoSet(int col) {
    const int from = col < 0 ? 0 : col;
    // A col past the last column makes the range empty, so only the width pass at the end runs.
    const int to = col < 0 ? colCount_ - 1 : std::min(col, colCount_ - 1);
    for (int c = from; c <= to; ++c) {
        const ColInfo* info = colInfo(c);
        if (!info) {
            continue;
        }
        if (!info->titel.isEmpty() && fixedRows_ > 0) {
            setCell(c, 0, info->titel);
        }
        // A width of 0 means that the description sets none, and the column keeps its current one.
        if (info->width != 0) {
            setColWidth(c, info->width);
        }
    }
    // Must follow the loop, since the pass starts from the column widths just set.
    colSetMaxWidths(true, false, true);
}

void Grid::colInfoSwap(int vonPos, int nachPos) {
    if (vonPos >= 0 && nachPos >= 0) {
        colInfos_.swap(vonPos, nachPos);
        lookChanged();
    }
}

void Grid::colInfoInsert(int col, std::optional<ColInfo> info) {
    if (col >= 0) {
        colInfos_.insert(col, std::move(info));
        lookChanged();
    }
}

void Grid::colInfoDelete(int col) {
    if (col >= 0 && col < colInfos_.size()) {
        colInfos_.erase(col);
        lookChanged();
    }
}

void Grid::colInfoClear() {
    colInfos_.clear();
    lookChanged();
}

// Without a measuring callback a text counts 7 per character, whatever its font and flags: "Summe"
// gives 35.
int Grid::measureText(const QString& text, const FontText* font, qint32 flags) const {
    return measure_ ? measure_(text, font, flags) : static_cast<int>(text.size()) * 7;
}

// Works in two passes: it collects the current and, where wanted, the measured width of the
// columns, then sets what planColumnWidths makes of them together. Returns the plan's total.
int Grid::colSetMaxWidths(bool readColInfo, bool changeFixCol, bool stretch) {
    const bool vScroll = vScrollBar_ ? vScrollBar_() : false;
    int gridWidth = 0;
    if (clientWidth_) {
        gridWidth = clientWidth_();
    } else {
        // Without a client width callback the present widths are added up, negative ones counting
        // as 0.
        for (int w : colWidths_) {
            gridWidth += std::max(w, 0);
        }
    }
    const int fixed = changeFixCol ? 0 : fixedCols_;
    // With readColInfo the fixed columns are candidates for measuring too, even when changeFixCol
    // is false.
    const int first = readColInfo ? 0 : fixed;
    const QString blanks(distance_, QLatin1Char(' '));
    std::vector<WidthColumn> cols(static_cast<std::size_t>(colCount_));
    for (int c = 0; c < colCount_; ++c) {
        WidthColumn& wc = cols[static_cast<std::size_t>(c)];
        wc.width = colWidth(c);
        if (c < first || !measuresColumn(readColInfo, colInfo(c), wc.width)) {
            continue;
        }
        wc.measured = true;
        const ColInfo* info = colInfo(c);
        int best = 0;
        for (int r = 0; r < rowCount(); ++r) {
            const bool header = r < fixedRows_;
            const FontText* font = nullptr;
            qint32 flags = 0;
            if (info) {
                const auto& f = header ? info->titFont : info->datFont;
                font = f ? &*f : nullptr;
                flags = header ? info->titAlign : info->datAlign;
            }
            const QString& text = cell(c, r);
            // Texts with word break are excluded because multiLineShown changes them before they
            // are measured.
            if (!(flags & kDtWordBreak) && bound_) {
                // A cell that cannot be wider than the widest so far needs no exact measure.
                const int b = bound_(text, distance_, font);
                // A negative bound says nothing and leads to the exact measure. With best at 80, a
                // bound of 75 skips the cell and one of 90 has it measured.
                if (b >= 0 && b <= best) {
                    continue;
                }
            }
            // The blanks add distance_ characters on both sides for measuring only; the cell keeps
            // its text.
            QString t = blanks + text + blanks;
            if (flags & kDtWordBreak) {
                t = multiLineShown(t);
            }
            best = std::max(best, measureText(t, font, flags));
        }
        wc.measuredWidth = best;
    }
    const WidthPlan plan = planColumnWidths(cols, fixed, gridWidth, vScroll, stretch);
    for (int c = 0; c < colCount_; ++c) {
        setColWidth(c, plan.widths[static_cast<std::size_t>(c)]);
    }
    return plan.total;
}

// ---------------------------------------------------------------- texts of the grid's descriptions

void paramStrToColInfo(Grid& grid, int col, const QString& param) {
    if (col < 0 || param.isEmpty()) {
        return;
    }
    // Reading starts from the defaults, so fields missing in param do not carry over from the
    // column's former description.
    ColInfo info = grid.defaultColInfo(col);
    paramStrToColInfo(param, info);
    grid.setColInfo(col, std::move(info));
}

QString colInfoToParamStr(const Grid& grid, int col) {
    return colInfoToParamStr(grid.colInfo(col));
}

void setParamArrayToColInfo(Grid& grid, const QStringList& params) {
    for (qsizetype i = 0; i < params.size(); ++i) {
        QString p = params.at(i);
        p.replace(kParamTz, kRowTz);
        // Needed here because an empty text returns from paramStrToColInfo before setColInfo could
        // add the column.
        if (i >= grid.colCount()) {
            grid.setColCount(static_cast<int>(i) + 1);
        }
        paramStrToColInfo(grid, static_cast<int>(i), p);
    }
    grid.colInfoSet(-1);
}

QString colFeatures(const Grid& grid) {
    QString out = QString::number(grid.colCount());
    for (int c = 0; c < grid.colCount(); ++c) {
        out += kLineMark;
        // A column without a description adds an empty piece, which keeps the later ones in
        // position. Two columns give four parts: count, two descriptions, sort titles.
        out += colInfoToParamStr(grid, c);
    }
    out += kLineMark;
    out += grid.sortierCols();
    return out;
}

void setColFeatures(Grid& grid, const QString& text) {
    const QStringList parts = text.split(kLineMark);
    const auto count = strictCount(parts.value(0), grid.locale());
    if (!count || *count <= 0) {
        return;
    }
    const int n = *count;
    // Sets the count exactly, so a smaller number also removes columns.
    grid.setColCount(n);
    for (int c = 0; c < n; ++c) {
        // value gives an empty string past the end, so a text with too few parts leaves those
        // columns as they are.
        const QString piece = parts.value(c + 1);
        if (piece.isEmpty()) {
            continue;
        }
        ColInfo info = grid.defaultColInfo(c);
        paramStrToColInfo(piece, info);
        grid.setColInfo(c, std::move(info));
    }
    grid.colInfoSet(-1);
    // The sort titles follow the n descriptions: with 3 columns they are part 4, after the count
    // at 0 and the descriptions at 1 to 3.
    grid.setSortierCols(parts.value(n + 1));
}

QString colNamen(const Grid& grid) {
    if (grid.fixedRows() != 1) {
        return QString();
    }
    QStringList names;
    for (int c = 0; c < grid.colCount(); ++c) {
        names.append(grid.cell(c, 0));
    }
    return names.join(kParamTz);
}

void setColNamen(Grid& grid, const QString& text) {
    const QStringList names = text.split(kParamTz);
    const QString blanks(grid.distance(), QLatin1Char(' '));
    for (int c = 0; c < grid.colCount(); ++c) {
        if (c < names.size()) {
            grid.setCell(c, 0, names.at(c));
        }
        // Columns beyond the given names keep their title but are sized to it as well. Surplus
        // names are dropped, as the column count does not grow.
        grid.setColWidth(c, grid.measureText(blanks + grid.cell(c, 0) + blanks, nullptr, 0));
    }
}

QString fixedColsText(const Grid& grid) {
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r) {
        texts.append(grid.cell(0, r));
    }
    return texts.join(kParamTz);
}

void setFixedColsText(Grid& grid, const QString& text) {
    // Splitting an empty text gives one empty piece, so it clears the first cell and leaves the
    // rows below alone.
    const QStringList texts = text.split(kParamTz);
    for (int r = 0; r < grid.rowCount() && r < texts.size(); ++r) {
        grid.setCell(0, r, texts.at(r));
    }
}

} // namespace chronik::grid
