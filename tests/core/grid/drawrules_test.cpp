/*
 * Pins the grid's drawing arithmetic with hand-worked numbers: text flags, shown texts, cell
 * colours, the sort triangle, header clicks and column widths. No grid is built; the functions get
 * rectangles, colours and numbers directly, and the tests share no state. Pixel limits are tested
 * on both sides, so an off-by-one shows up.
 */
#include "core/grid/conversions.h"
#include "core/grid/drawrules.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

TEST(DrawRules, DrawTextFlagsInQtTerms) {
    EXPECT_EQ(qtTextFlags(36), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    EXPECT_EQ(qtTextFlags(37), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
    EXPECT_EQ(qtTextFlags(38), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    EXPECT_EQ(qtTextFlags(16), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    // The 4 asks for vertical centring, which takes effect only together with single line (32);
    // with word break (16) the text goes to the top.
    EXPECT_EQ(qtTextFlags(16 | 4 | 2), Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap);
    EXPECT_EQ(qtTextFlags(32 | 8), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine);
    EXPECT_EQ(qtTextFlags(0), Qt::AlignLeft | Qt::AlignTop);
}

TEST(DrawRules, ShownTexts) {
    EXPECT_EQ(cellShownText(QStringLiteral("\tversteckt"), 1), QStringLiteral(" "));
    EXPECT_EQ(cellShownText(QStringLiteral("Haus"), 2), QStringLiteral("  Haus  "));
    EXPECT_EQ(cellShownText(QString(), 1), QStringLiteral("  "));
    EXPECT_EQ(multiLineShown(QStringLiteral(" a\u00AFb ")), QStringLiteral("a\nb"));
}

TEST(DrawRules, GradientShiftClampsEachChannel) {
    const Rgb start{240, 240, 240};
    const Rgb end{200, 220, 250};
    // The step is end - start = (-40, -20, +10): 100 - 40 = 60, 10 - 20 stops at 0 and 250 + 10
    // stops at 255.
    EXPECT_EQ(gradientShift(Rgb{100, 10, 250}, start, end), (Rgb{60, 0, 255}));
    EXPECT_EQ(gradientShift(Rgb{30, 30, 30}, start, end), (Rgb{0, 10, 40}));
    EXPECT_EQ(fixedCellGradient(start, end, true, false), (std::array<Rgb, 2>{end, start}));
    // The second colour is the end raised by 19: 200 and 220 become 219 and 239, 250 stops at 255.
    EXPECT_EQ(fixedCellGradient(start, end, false, true),
              (std::array<Rgb, 2>{Rgb{255, 255, 255}, Rgb{219, 239, 255}}));
    EXPECT_EQ(rgbOf(0x00FF8040), (Rgb{0x40, 0x80, 0xFF}));
    EXPECT_EQ(colorOf(Rgb{0x40, 0x80, 0xFF}), 0x00FF8040);
    EXPECT_TRUE(isSystemColor(clBtnFace));
    // As 32 bits this is 0x8000000F: the top bit marks a system colour, the rest is its index 15.
    EXPECT_EQ(systemColorIndex(-2147483633), 15);
    EXPECT_EQ(*colorFromText(QStringLiteral("clBtnFace")), -2147483633);
    EXPECT_EQ(*colorFromText(QStringLiteral("$00FF0000")), clBlue);
    EXPECT_FALSE(colorFromText(QStringLiteral("blau")).has_value());
}

TEST(DrawRules, SortIconTriangle) {
    // Row 0 is 20 high: S = 20 div 5 = 4, M = 5, L = 6. Cell from x 100, 80 wide, at y 0.
    const QRect cell(100, 0, 80, 20);
    using P = std::array<QPoint, 3>;
    // The right corner sits at x 178, the tip 5 div 2 = 2 to its left and the third corner 5 to
    // its left; the height runs from 2 to 2 + 5 = 7.
    EXPECT_EQ(sortIconTriangle(cell, 20, SortIconSize::M, true),
              (P{QPoint(178, 7), QPoint(176, 2), QPoint(173, 7)}));
    EXPECT_EQ(sortIconTriangle(cell, 20, SortIconSize::M, false),
              (P{QPoint(178, 2), QPoint(176, 7), QPoint(173, 2)}));
    EXPECT_EQ(sortIconTriangle(cell, 20, SortIconSize::S, true)[2], QPoint(174, 6));
    EXPECT_EQ(sortIconTriangle(cell, 20, SortIconSize::L, false)[1], QPoint(175, 8));
    EXPECT_EQ(sortIconBlanks(SortIconSize::L), 3);
}

TEST(DrawRules, HeaderClickIgnoresThreePixelsAtEachSide) {
    const QRect cell(100, 0, 80, 20);
    EXPECT_FALSE(headerClickSorts(cell, QPoint(100, 5)));
    EXPECT_FALSE(headerClickSorts(cell, QPoint(103, 5)));
    // x must lie above 100 + 3 and below 180 - 3, so 104 and 176 are the outermost positions that
    // sort.
    EXPECT_TRUE(headerClickSorts(cell, QPoint(104, 5)));
    EXPECT_TRUE(headerClickSorts(cell, QPoint(176, 5)));
    EXPECT_FALSE(headerClickSorts(cell, QPoint(177, 5)));
    EXPECT_FALSE(headerClickSorts(cell, QPoint(179, 5)));
    EXPECT_TRUE(pointInRect(QPoint(179, 19), cell));
    EXPECT_FALSE(pointInRect(QPoint(180, 19), cell));
}

TEST(DrawRules, WidthPlan) {
    std::vector<WidthColumn> cols{{30, false, 0}, {64, true, 50}, {64, true, 70}, {-1, false, 0}};
    // Fixed column 30 joins the reserve: 8 + 30; total 120; free = 400 - 38 - 120 = 242; 121 each.
    const WidthPlan p = planColumnWidths(cols, 1, 400, false, true);
    EXPECT_EQ(p.widths, (std::vector<int>{30, 171, 191, -1}));
    EXPECT_EQ(p.total, 362);
    // Free space not above the number of measured columns: no stretch.
    EXPECT_EQ(planColumnWidths(cols, 1, 38 + 120 + 2, false, true).widths,
              (std::vector<int>{30, 50, 70, -1}));
    // Three free pixels for two columns give 3 div 2 = 1 each; the odd pixel is left over.
    EXPECT_EQ(planColumnWidths(cols, 1, 38 + 120 + 3, false, true).widths,
              (std::vector<int>{30, 51, 71, -1}));
    EXPECT_TRUE(measuresColumn(false, nullptr, 0));
    EXPECT_FALSE(measuresColumn(false, nullptr, -1));
    ColInfo fixedWidth;
    fixedWidth.width = 80;
    EXPECT_FALSE(measuresColumn(true, &fixedWidth, 80));
    fixedWidth.width = 0;
    EXPECT_TRUE(measuresColumn(true, &fixedWidth, 80));
}

} // namespace
} // namespace chronik::grid
