/*
 * Checks the pure layout functions behind the main window: caption and status texts, button width,
 * title label positions, the centred data picture, overview buttons and background tiles. Each
 * test passes sizes and dates in directly, so no window or real screen is needed. Halves are
 * expected to go to the even neighbour throughout, so many inputs are odd on purpose.
 */
#include "core/appearance/mainframe.h"

#include <gtest/gtest.h>

using namespace chronik::appearance;

TEST(MainFrameCaption, HoldsItsBlanksTheWeekdayAndTheDate) {
    const QString caption = mainWindowCaption(QDate(2026, 12, 21), QLocale(QLocale::German, QLocale::Germany),
                                              QStringLiteral("4.02"));
    EXPECT_EQ(caption,
              QString(104, QChar(' ')) +
                  QStringLiteral("Norvik-Chronik V  4.02      -      Heute ist  Montag der  21.12.2026"));
    // 104 leading blanks plus 68 characters of text; a blank lost inside the double gaps changes
    // this sum.
    EXPECT_EQ(caption.size(), 104 + 68);

    const QString sunday = mainWindowCaption(QDate(2027, 1, 3), QLocale(QLocale::German, QLocale::Germany),
                                             QStringLiteral("4.02"));
    EXPECT_TRUE(sunday.endsWith(QStringLiteral("Heute ist  Sonntag der  03.01.2027")));
    // The weekday follows the locale.
    const QString english = mainWindowCaption(
        QDate(2026, 12, 21), QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("4.02"));
    EXPECT_TRUE(english.endsWith(QStringLiteral("Heute ist  Monday der  21.12.2026")));
}

// Widths from 41 to 119 are kept; both limits, 40 and 120, already fall back to 70.
TEST(MainFrameKnopfbreite, OutOfRangeBecomes70) {
    const struct {
        int stored, used;
    } cases[] = {{40, 70}, {41, 41}, {0, 70}, {-5, 70}, {70, 70}, {119, 119}, {120, 70}, {500, 70}};
    for (const auto& c : cases) {
        EXPECT_EQ(knopfbreite(c.stored), c.used) << c.stored;
    }
}

TEST(MainFrameStatus, PanelTextAndWidth) {
    EXPECT_EQ(statusAktivesBuch(QStringLiteral("Haushalt")),
              QStringLiteral("      Aktives Ereignisbuch:  Haushalt"));
    EXPECT_EQ(statusPanelWidth(1280), 640);
    // The two odd widths belong together: cutting would give 513 for 1027, and rounding halves up
    // would give 513 for 1025.
    EXPECT_EQ(statusPanelWidth(1025), 512); // 512.5 -> 512
    EXPECT_EQ(statusPanelWidth(1027), 514); // 513.5 -> 514
}

TEST(MainFrameTitleLabels, PlacedAroundTheScreenCentre) {
    // 640 - 400 = 240 and 512 - 140 = 372; the second label lies at 640 - 400 / 8 = 590 and 512 +
    // 40 = 552.
    EXPECT_EQ(titleLabel1Position(QSize(1280, 1024), 400), QPoint(240, 372));
    EXPECT_EQ(titleLabel2Position(QSize(1280, 1024), 400), QPoint(590, 552));
    // Halves go to the even neighbour: 1281 / 2 - 400 = 240.5 -> 240; 1281 / 2 - 404 / 8 = 590
    EXPECT_EQ(titleLabel1Position(QSize(1281, 601), 400), QPoint(240, 160)); // 300.5 - 140 = 160.5 -> 160
    EXPECT_EQ(titleLabel2Position(QSize(1281, 601), 404), QPoint(590, 340)); // 300.5 + 40 = 340.5 -> 340
    EXPECT_EQ(titleLabel2Position(QSize(800, 600), 300), QPoint(362, 340));  // 400 - 37.5 = 362.5 -> 362
}

TEST(MainFrameDatenbild, CentredAndShiftedBySlotValues) {
    EXPECT_EQ(dataScreenRect(QSize(1920, 1080), 697, 500, 0, 0), QRect(612, 290, 697, 500)); // 611.5 -> 612
    EXPECT_EQ(dataScreenRect(QSize(1920, 1080), 699, 501, 0, 0), QRect(610, 290, 699, 501)); // 610.5, 289.5
    // The shift is added after centring: 100 - 10 = 90 and 100 + 25 = 125.
    EXPECT_EQ(dataScreenRect(QSize(800, 600), 600, 400, -10, 25), QRect(90, 125, 600, 400));
    // No limits: larger than the screen gives negative edges.
    EXPECT_EQ(dataScreenRect(QSize(800, 600), 1000, 700, 0, 0), QRect(-100, -50, 1000, 700));
}

TEST(MainFrameDatenbild, OverviewButtonsByTheThreeButtonRule) {
    // c = round(697 / 2) = 348 (348.5 to even): 348 - 188 - 15, 348 - 62 - 10, 348 + 62 - 5
    EXPECT_EQ(overviewButtons(697), (OverviewButtons{145, 276, 405}));
    EXPECT_EQ(overviewButtons(800), (OverviewButtons{197, 328, 457}));
}

TEST(MainFrameBackground, TilesFromTheTopLeftWhileInside) {
    const QList<QPoint> tiles = tilePositions(QSize(100, 80), QSize(1000, 700));
    EXPECT_EQ(tiles.size(), 10 * 9);
    EXPECT_EQ(tiles.front(), QPoint(0, 0));
    // 700 / 80 = 8.75 needs nine rows, the last starting at 8 * 80 = 640 and reaching past the
    // edge.
    EXPECT_EQ(tiles.back(), QPoint(900, 640));
    // One pixel more in width adds an eleventh column at x = 1000, while a height of exactly 8 *
    // 80 adds no ninth row.
    EXPECT_EQ(tilePositions(QSize(100, 80), QSize(1001, 640)).size(), 11 * 8);
    EXPECT_TRUE(tilePositions(QSize(0, 80), QSize(1000, 700)).isEmpty());
}
