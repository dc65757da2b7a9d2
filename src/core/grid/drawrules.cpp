/*
 * Works out how grid cells look and how wide columns become, as pure functions of the values
 * passed in. Flags, texts, colours and icon corners are computed without a painter, and colour
 * changes all rest on the clamped channel shift. Column widths are settled in two passes: the
 * first picks each width and sums up, the second spreads what is left of the grid's width.
 */
#include "core/grid/drawrules.h"

#include "core/grid/separators.h"

#include <Qt>
#include <algorithm>

namespace chronik::grid {

int qtTextFlags(qint32 f) {
    int out = 0;
    // Centre is tested before right, so a value with both flags set is centred.
    if (f & kDtCenter) {
        out |= Qt::AlignHCenter;
    } else if (f & kDtRight) {
        out |= Qt::AlignRight;
    } else {
        out |= Qt::AlignLeft;
    }
    if (f & kDtSingleLine) {
        out |= Qt::TextSingleLine;
        if (f & kDtVCenter) {
            out |= Qt::AlignVCenter;
        } else if (f & kDtBottom) {
            out |= Qt::AlignBottom;
        } else {
            out |= Qt::AlignTop;
        }
    } else {
        out |= Qt::AlignTop;
        if (f & kDtWordBreak) {
            out |= Qt::TextWordWrap;
        }
    }
    return out;
}

QString cellShownText(const QString& cell, int distance) {
    if (!cell.isEmpty() && cell.at(0).unicode() < 32) {
        return QStringLiteral(" ");
    }
    // A negative distance counts as 0. With distance 2, "ab" gets two blanks on each side.
    const QString blanks(std::max(distance, 0), QLatin1Char(' '));
    return blanks + cell + blanks;
}

QString multiLineShown(const QString& text) {
    QString s = text;
    s.replace(kLineMark, QLatin1Char('\n'));
    // Trimming after the replacement also removes line breaks at either end, so a text that ends
    // in a line mark gains no empty last line; inner breaks stay.
    return s.trimmed();
}

Rgb gradientShift(Rgb base, Rgb gradientStart, Rgb gradientEnd) {
    return shiftColor(base, gradientStart, gradientEnd);
}

std::array<Rgb, 2> fixedCellGradient(Rgb start, Rgb end, bool pressed, bool hot) {
    if (pressed) {
        std::swap(start, end);
    }
    if (hot) {
        const Rgb light{19, 19, 19};
        // Shifting from a zero colour to light adds 19 to each channel. The clamp stops at 255, so
        // a channel of 240 becomes 255, not 259.
        start = shiftColor(start, Rgb{}, light);
        end = shiftColor(end, Rgb{}, light);
    }
    return {start, end};
}

std::array<QPoint, 3> sortIconTriangle(QRect cell, int row0Height, SortIconSize size, bool ascending) {
    // The divisor is 5, 4 or 3 for S, M and L. A row height of 20 with M gives d = 5 and half = 2;
    // in a cell at 0,0 of width 100 the ascending corners are (98,7), (96,2) and (93,7).
    const int d = row0Height / (5 - static_cast<int>(size));
    const int r = cell.left() + cell.width() - 2;
    const int t = cell.top() + 2;
    const int half = d / 2;
    if (ascending) {
        return {QPoint(r, t + d), QPoint(r - half, t), QPoint(r - d, t + d)};
    }
    return {QPoint(r, t), QPoint(r - half, t + d), QPoint(r - d, t)};
}

int sortIconBlanks(SortIconSize size) {
    return static_cast<int>(size) + 1;
}

bool headerClickSorts(QRect cell, QPoint p) {
    const int left = cell.left() + 3;
    const int right = cell.left() + cell.width() - 3;
    // Both x limits are exclusive: a cell at 0 with width 100 sorts for x from 4 to 96, and one of
    // 7 pixels or fewer has no sorting zone.
    return p.x() > left && p.x() < right && p.y() >= cell.top() && p.y() < cell.top() + cell.height();
}

bool measuresColumn(bool readColInfo, const ColInfo* info, int currentWidth) {
    if (!readColInfo) {
        return currentWidth >= 0;
    }
    // A stored width other than 0 is kept, so only columns without one are measured.
    return info == nullptr || info->width == 0;
}

// Example with stretch: grid width 400, no scroll bar, a fixed column of 20 and two measured
// columns of 100. The reserve is 28 and free is 400 - 28 - 200 = 172, so each gets 86 more and
// total ends at 372.
WidthPlan planColumnWidths(const std::vector<WidthColumn>& columns, int fixedCols, int gridWidth,
                           bool vScrollBar, bool stretch) {
    WidthPlan plan;
    int reserve = vScrollBar ? 27 : 8;
    int measured = 0;
    plan.widths.reserve(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const WidthColumn& col = columns[c];
        const int w = col.measured ? col.measuredWidth : col.width;
        plan.widths.push_back(w);
        if (col.measured) {
            ++measured;
        }
        if (static_cast<int>(c) < fixedCols) {
            reserve += w;
        } else if (w > 0) {
            plan.total += w;
        }
    }
    if (stretch) {
        const int free = gridWidth - reserve - plan.total;
        // This rules out a division by zero and a negative free width. The integer division may
        // leave a few pixels unused, fewer than there are measured columns.
        if (measured > 0 && measured < free) {
            const int share = free / measured;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (columns[c].measured) {
                    plan.widths[c] += share;
                    // A measured fixed column is widened too, but it stays out of total, which
                    // covers the other columns.
                    if (static_cast<int>(c) >= fixedCols) {
                        plan.total += share;
                    }
                }
            }
        }
    }
    return plan;
}

} // namespace chronik::grid
