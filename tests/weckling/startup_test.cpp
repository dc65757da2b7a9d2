/*
 * Starts the program through a WecklingHarness, checks its window, data folder and help path, then
 * opens the help before shutting down, because only an open help can show that shutdown closes it.
 */
#include "support/weckling_harness.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace chronik;

TEST(WecklingStartup, ShowsItsWindowWithItsOwnHelpFile) {
    test::WecklingHarness h;
    h.data().copyInstallationFile(QStringLiteral("Velamin.html"));
    ASSERT_TRUE(h.start());
    QWidget* w = h.app().window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Weckling"));
    EXPECT_EQ(h.app().dataFolder().path(), h.data().path());
    EXPECT_EQ(h.platform().helpFile(), h.data().filePath(QStringLiteral("Velamin.html")));
    EXPECT_TRUE(h.platform().showHelp(1600));
    h.shutdown();
    EXPECT_FALSE(h.platform().helpOpen());
}
