#include "core/appearance/screenclass.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace chronik::appearance;

namespace {

struct ScreenCase {
    int width;
    int height;
    int dpi;
    int slot;      // Datenbild.dtb slot
    int fontBlock; // font block index
    // Found by the test framework through the argument type; failure messages then show
    // "1024x768@97" instead of raw bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) {
        *os << c.width << "x" << c.height << "@" << c.dpi;
    }
};

class ScreenClasses : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenClasses, SlotAndFontBlock) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(dataScreenSlot(QSize(c.width, c.height), c.dpi), c.slot);
    EXPECT_EQ(fontBlockIndex(QSize(c.width, c.height), c.dpi), c.fontBlock);
}

// Font blocks: 0 800n, 1 800l, 2 1024n, 3 1024l, 4 1280n, 5 1280l, 6 1600n, 7 1600l.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenClasses,
    ::testing::Values(
        ScreenCase{1920, 1080, 96, 7, 4}, ScreenCase{800, 600, 120, 2, 1}, ScreenCase{800, 600, 96, 3, 0},
        ScreenCase{1024, 768, 96, 5, 2}, ScreenCase{1024, 768, 97, 4, 3},
        ScreenCase{1024, 600, 96, 1, 4}, // no class: slot 1, font class 1280
        ScreenCase{1024, 600, 144, 0, 5}, ScreenCase{1280, 1024, 96, 7, 4}, ScreenCase{1280, 1024, 120, 6, 5},
        ScreenCase{1600, 1200, 96, 9, 6}, ScreenCase{2560, 1440, 192, 8, 7}, ScreenCase{1279, 1024, 96, 5, 2},
        ScreenCase{801, 600, 96, 1, 4}, ScreenCase{640, 480, 96, 1, 4},
        // 1024 x 768 at 125 %: the fonts of 1024 normal at any density, the slot of
        // a screen without a class.
        ScreenCase{819, 614, 96, 1, 2}, ScreenCase{819, 614, 120, 0, 2}, ScreenCase{820, 614, 96, 1, 4},
        ScreenCase{819, 615, 120, 0, 5}, ScreenCase{1920, 1200, 96, 9, 6}));

} // namespace
