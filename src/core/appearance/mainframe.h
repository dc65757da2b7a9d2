#pragma once
// The rules of the main window that need no widget: its caption, the tool-bar button width, where the
// title labels, the data screen and its three buttons go, and how a background picture is tiled.
// Positions are rounded to the nearest integer, halves to even.
#include <QDate>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace chronik::appearance {

// The caption of the main window for today: 104 blanks, "Norvik-Chronik V", "  ", the version
// text, "      -      ", "Heute ist ", " ", the full weekday name in locale, " ", "der", "  ",
// the date "dd.mm.yyyy".
QString mainWindowCaption(const QDate& today, const QLocale& locale, const QString& versionText);

// The tool-bar button width: a stored width of 40 or less, or 120 or more, becomes 70.
int knopfbreite(int stored);
inline constexpr int kStandardKnopfbreite = 70;

// Panel 1 of the status bar: "      Aktives Ereignisbuch:  " followed by the book's name.
QString statusAktivesBuch(const QString& book);
// The width of each of the two status-bar panels: round(screen width / 2).
int statusPanelWidth(int screenWidth);

// The two title labels on a screen of W x H: the first at (round(W / 2 - its width),
// round(H / 2 - 140)), the second at (round(W / 2 - its width / 8), round(H / 2 + 40)).
QPoint titleLabel1Position(QSize screen, int labelWidth);
QPoint titleLabel2Position(QSize screen, int labelWidth);

// The data screen for one slot's values: width Breite, height Hoehe, left round((W - width) / 2) +
// Links, top round((H - height) / 2) + Oben, within the main window's client area. The values come
// from Datenbild.dtb without limits; the rectangle's sizes are clamped to 0 .. kScreenPixelLimit and
// its place to +- kScreenPixelLimit.
inline constexpr qint64 kScreenPixelLimit = qint64(1) << 20;
QRect dataScreenRect(QSize screen, int breite, int hoehe, int links, int oben);

// The width the three overview buttons are laid out in when the main window is created: the
// data screen's design width.
inline constexpr int kDatenbildDesignBreite = 697;
inline constexpr int kOverviewButtonWidth = 125;

// The left edges of "Rubriken", "Ereignis-Termine" and "Allgemeine Termine" on a data screen of the
// given width (the usual three-button row).
struct OverviewButtons {
    int rubriken;
    int ereignisTermine;
    int allgemeineTermine;
    friend bool operator==(const OverviewButtons&, const OverviewButtons&) = default;
};
OverviewButtons overviewButtons(int dataScreenWidth);

// The places of a tiled background picture: rows from the top-left corner at y = 0, h, 2h, ... while
// y < area height, in each row copies at x = 0, w, 2w, ... while x < area width (unscaled). An empty
// picture gives no place.
QList<QPoint> tilePositions(QSize picture, QSize area);

} // namespace chronik::appearance
