// Centred placement on the Platform's screen: the rule's position where the window fits, moved up
// into the work area where the offset below the centre would push its foot off a small screen.
#include "support/scriptedplatform.h"
#include "ui/widgets/placement.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace chronik::ui {

TEST(PlaceCentred, KeepsTheRuleWhereItFitsAndTheFootOnASmallScreen) {
    struct Case {
        QSize screen;
        QRect work;
        QSize window;
        int dy;
        QPoint expected;
    };
    const Case cases[] = {
        {{1280, 1024}, {0, 0, 1280, 984}, {640, 420}, 60, {320, 362}},
        {{800, 600}, {0, 0, 800, 570}, {640, 420}, 60, {80, 118}}, // 150 would end at 602 with its frame
        {{800, 600}, {0, 0, 800, 570}, {400, 200}, 50, {200, 250}},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        platform.setScreen(c.screen, c.work, 96);
        QWidget w;
        w.resize(c.window);
        placeCentred(w, platform, 0, c.dy);
        EXPECT_EQ(w.pos(), c.expected) << c.screen.width() << "x" << c.screen.height();
    }
}

} // namespace chronik::ui

namespace chronik::ui {

// A help window goes right of its owner, else left of it, else narrowed into the room on the right or
// on the left, else at the right edge; it stays within the work area.
TEST(BesideWindow, KeepsTheOwnerReadableWhereTheScreenHasRoom) {
    struct Case {
        const char* what;
        QRect owner;
        QRect expected;
    };
    const QRect area(0, 0, 1280, 984);
    const QSize help(640, 560);
    const Case cases[] = {
        {"right", {100, 200, 400, 300}, {500, 200, 640, 560}},
        {"left", {700, 100, 500, 300}, {60, 100, 640, 560}},
        {"narrowed right", {350, 100, 500, 300}, {850, 100, 430, 560}},
        {"narrowed left", {450, 100, 500, 300}, {0, 100, 450, 560}},
        {"at the edge", {180, 100, 900, 300}, {920, 100, 360, 560}},
        {"at the right edge with more room on the left", {200, 100, 900, 300}, {920, 100, 360, 560}},
        {"foot kept on the screen", {100, 700, 400, 200}, {500, 424, 640, 560}},
        {"above the screen", {100, -40, 400, 200}, {500, 0, 640, 560}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(besideWindow(c.owner, help, 360, area), c.expected) << c.what;
    }
    // A screen smaller than the help: the help as large as the screen.
    EXPECT_EQ(besideWindow({0, 0, 300, 200}, help, 360, {0, 0, 320, 240}), QRect(0, 0, 320, 240));
}

// A dialog centred with too little room on either side slides to the left edge when the help then
// fits on its right; otherwise it stays where it is.
TEST(RoomBeside, MovesTheOwnerOnlyWhenThatMakesRoom) {
    const QRect area(0, 0, 1280, 984);
    struct Case {
        const char* what;
        QRect owner;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {20, 40, 900, 300}, {20, 40}},
        {"room on the left", {380, 40, 900, 300}, {380, 40}},
        {"centred, neither side", {160, 40, 960, 300}, {0, 40}},
        {"too wide for both", {40, 40, 1100, 300}, {40, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roomBeside(c.owner, 280, area), c.expected) << c.what;
    }
}

} // namespace chronik::ui
