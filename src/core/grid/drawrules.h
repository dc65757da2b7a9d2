#pragma once
// The grid's painting and measuring rules that need no widget: the DrawText flags, the text a cell
// shows, the gradient colours, the sort-icon triangle, the header click zone and the arithmetic of
// the automatic column widths.
#include "core/grid/colinfo.h"
#include "core/grid/colors.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace chronik::grid {

enum class SortIconSize { S = 0, M = 1, L = 2 };
enum class SortIconStyle { Line, Fill };

struct SortIcon {
    bool show = true;
    SortIconSize size = SortIconSize::M;
    SortIconStyle style = SortIconStyle::Line;
};

// The stored DrawText flags in Qt's terms (Qt::AlignmentFlag | Qt::TextFlag values), with their
// Windows meaning: vertical centring and bottom alignment act only on single-line text, word break
// only on multi-line text.
int qtTextFlags(qint32 drawTextFlags);

// The text painted for a cell: one blank when it begins with a character below 32, otherwise the
// text with distance blanks before and after.
QString cellShownText(const QString& cell, int distance);
// A multi-line cell's text: "¯" as line break, trimmed.
QString multiLineShown(const QString& text);

// The brush of a fixed cell whose colour the row-colour callback changed, and the bottom colour of
// a gradient-for-all cell: the colour moved by (end - start).
Rgb gradientShift(Rgb base, Rgb gradientStart, Rgb gradientEnd);
// Gradient colours of a fixed cell: start at the top, end at the bottom; exchanged when pressed,
// both lightened by 19 per channel when hot.
std::array<Rgb, 2> fixedCellGradient(Rgb start, Rgb end, bool pressed, bool hot);

// The sort icon of a header cell (rect in pixels, right and bottom edges exclusive as
// left + width): size d = row0Height div (5 - size index); apex up for ascending.
std::array<QPoint, 3> sortIconTriangle(QRect cell, int row0Height, SortIconSize size, bool ascending);
// Blanks appended to a header text while the sort icon is shown: size index + 1.
int sortIconBlanks(SortIconSize size);

// A header click sorts only inside the cell narrowed by 3 pixels on the left and on the right.
bool headerClickSorts(QRect cell, QPoint p);

// Whether ColSetMaxWidths measures a column.
bool measuresColumn(bool readColInfo, const ColInfo* info, int currentWidth);

struct WidthColumn {
    int width = 0;         // present width
    bool measured = false; // the column was measured
    int measuredWidth = 0; // the largest measured text width
};

struct WidthPlan {
    std::vector<int> widths;
    int total = 0; // the total width of the non-fixed columns
};

// Steps 4 and 5 of ColSetMaxWidths: measured columns take their measured width; the reserve is 27
// with a vertical scroll bar, else 8, plus the fixed columns' widths; with stretch the free width
// is shared among the measured columns.
WidthPlan planColumnWidths(const std::vector<WidthColumn>& columns, int fixedCols, int gridWidth,
                           bool vScrollBar, bool stretch);

} // namespace chronik::grid
