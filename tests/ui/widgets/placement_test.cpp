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
