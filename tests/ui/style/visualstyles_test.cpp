/*
 * Checks the list of look names and the switching between them on the running QApplication. Style
 * and palette belong to the whole application, so the steps of the second test build on each other
 * and must keep their order. It ends on the platform look, which leaves the application as later
 * tests expect it.
 */
#include "ui/style/visualstyles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>

using namespace chronik::ui;

TEST(VisualStyles, ListsThePlatformLookFirstAndTheNamedPalettes) {
    QStringList names = visualStyleNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.front(), "Windows");
    EXPECT_TRUE(names.contains("Lavender Classico"));
    EXPECT_TRUE(names.contains("Fusion"));
    EXPECT_EQ(names.count("Windows"), 1);
    // removeDuplicates returns how many entries it removed, so 0 means the names were unique. It
    // edits the list, which is why names is not const.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(VisualStyles, AppliesPalettesAndReturnsToThePlatformLook) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // Must be read before the first switch, since it is compared with the style after the return.
    const QString startKey = QApplication::style()->name();

    ASSERT_TRUE(applyVisualStyle(*app, "Lavender Classico"));
    EXPECT_EQ(currentVisualStyle(*app), "Lavender Classico");
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xE6E1F0));

    ASSERT_TRUE(applyVisualStyle(*app, "Carbon"));
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // An unknown name keeps the current look.
    EXPECT_FALSE(applyVisualStyle(*app, "Kein Stil"));
    EXPECT_EQ(currentVisualStyle(*app), "Carbon");
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // "Windows" and the empty name are the platform look with its own palette.
    ASSERT_TRUE(applyVisualStyle(*app, ""));
    EXPECT_EQ(currentVisualStyle(*app), "Windows");
    EXPECT_EQ(QApplication::style()->name(), startKey);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
    ASSERT_TRUE(applyVisualStyle(*app, "Windows"));
    EXPECT_EQ(QApplication::style()->name(), startKey);
}
