/*
 * Checks the pixel arithmetic that places three buttons in a row and centres a window on a screen.
 * Halves are rounded to even, so the tables use odd sizes on purpose: there an ordinary rounding
 * up would be off by one pixel.
 */
#include "core/text/placement.h"

#include <gtest/gtest.h>

using namespace chronik::text;

struct RowCase {
    int width;
    int buttonWidth;
    ThreeButtonRow expected;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.width << "/" << c.buttonWidth; }
};

class ThreeButtons : public ::testing::TestWithParam<RowCase> {};

TEST_P(ThreeButtons, LeftEdges) {
    const RowCase c = GetParam();
    const ThreeButtonRow row = threeButtonRow(c.width, c.buttonWidth);
    EXPECT_EQ(row.left, c.expected.left);
    EXPECT_EQ(row.middle, c.expected.middle);
    EXPECT_EQ(row.right, c.expected.right);
}

// All rows fit one calculation in which each half is rounded by itself. For 697 and 125 the left
// edge is 348 - 188 - 15 = 145, the middle one 348 - 62 - 10 = 276 and the right one 348 + 62 - 5
// = 405. The separate rounding makes the gaps uneven, here 6 and 4 pixels.
INSTANTIATE_TEST_SUITE_P(Table, ThreeButtons,
                         ::testing::Values(RowCase{400, 100, {35, 140, 245}},
                                           // 348.5 -> 348, 187.5 -> 188, 62.5 -> 62
                                           RowCase{697, 125, {145, 276, 405}},
                                           // 349.5 -> 350, 112.5 -> 112, 37.5 -> 38
                                           RowCase{699, 75, {223, 302, 383}},
                                           // 151.5 -> 152, 50.5 -> 50
                                           RowCase{500, 101, {83, 190, 295}}));

struct CentreCase {
    QSize screen;
    QSize window;
    // The offsets are added after the rounding, not before. In the row with -5 the half 233.5
    // becomes 234 and then 229; adding first would give 228.5 and so 228.
    int dx;
    int dy;
    QPoint expected;
    friend void PrintTo(const CentreCase& c, std::ostream* os) {
        *os << c.screen.width() << "x" << c.screen.height() << " " << c.window.width() << "x"
            << c.window.height() << " +" << c.dx << "+" << c.dy;
    }
};

class Centred : public ::testing::TestWithParam<CentreCase> {};

// The two single-axis functions have to agree with the combined one, so each row is checked
// through both.
TEST_P(Centred, OnWholeScreen) {
    const CentreCase c = GetParam();
    EXPECT_EQ(centredPosition(c.screen, c.window, c.dx, c.dy), c.expected);
    EXPECT_EQ(centredLeft(c.screen.width(), c.window.width(), c.dx), c.expected.x());
    EXPECT_EQ(centredTop(c.screen.height(), c.window.height(), c.dy), c.expected.y());
}

// In the first row (1280 - 400) / 2 is 440 and (1024 - 300) / 2 is 362. A window larger than the
// screen gets a negative position and is not moved to the edge.
INSTANTIATE_TEST_SUITE_P(
    Table, Centred,
    ::testing::Values(CentreCase{{1280, 1024}, {400, 300}, 0, 0, {440, 362}},
                      // 50 pixels below the vertical centre
                      CentreCase{{1024, 768}, {500, 400}, 0, 50, {262, 234}},
                      // halves to even: 1024 - 499 = 525 -> 262.5 -> 262; 768 - 301 = 467 -> 233.5 -> 234
                      CentreCase{{1024, 768}, {499, 301}, 0, 0, {262, 234}},
                      // 800 - 333 = 467 -> 233.5 -> 234, then 5 to the left; 600 - 201 = 399 -> 199.5 -> 200
                      CentreCase{{800, 600}, {333, 201}, -5, 40, {229, 240}},
                      // a window larger than the screen: -100.5 -> -100
                      CentreCase{{800, 600}, {1001, 700}, 0, 0, {-100, -50}}));
