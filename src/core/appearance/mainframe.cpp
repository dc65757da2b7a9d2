/*
 * Computes texts and pixel positions for the main window from plain sizes and stored values. The
 * functions share no state and can be called in any order. Divisions go through the text helpers,
 * so that halves round to even everywhere.
 */
#include "core/appearance/mainframe.h"

#include "core/text/datetext.h"
#include "core/text/placement.h"
#include "core/text/rounding.h"

#include <algorithm>

namespace chronik::appearance {

using text::roundHalfEven;

QString mainWindowCaption(const QDate& today, const QLocale& locale, const QString& versionText) {
    QString s(104, QChar(' '));
    s += QStringLiteral("Norvik-Chronik V");
    s += QStringLiteral("  ");
    s += versionText;
    s += QStringLiteral("      -      ");
    s += QStringLiteral("Heute ist ");
    s += QStringLiteral(" ");
    // Only the weekday follows the locale; the words around it are fixed German text.
    s += locale.dayName(today.dayOfWeek(), QLocale::LongFormat);
    s += QStringLiteral(" ");
    s += QStringLiteral("der");
    s += QStringLiteral("  ");
    s += text::formatDate(today);
    return s;
}

int knopfbreite(int stored) {
    // Both limits are themselves replaced: 40 and 120 become 70, while 41 and 119 are kept.
    return (stored <= 40 || stored >= 120) ? kStandardKnopfbreite : stored;
}

QString statusAktivesBuch(const QString& book) {
    return QStringLiteral("      Aktives Ereignisbuch:  ") + book;
}

int statusPanelWidth(int screenWidth) {
    // Dividing by 2.0 keeps the half for the rounding: 1366 gives 683, and 1367 gives 683.5 and so
    // 684.
    return roundHalfEven(screenWidth / 2.0);
}

QPoint titleLabel1Position(QSize screen, int labelWidth) {
    return {roundHalfEven(screen.width() / 2.0 - labelWidth), roundHalfEven(screen.height() / 2.0 - 140)};
}

QPoint titleLabel2Position(QSize screen, int labelWidth) {
    return {roundHalfEven(screen.width() / 2.0 - labelWidth / 8.0),
            roundHalfEven(screen.height() / 2.0 + 40)};
}

QRect dataScreenRect(QSize screen, int breite, int hoehe, int links, int oben) {
    // Datenbild.dtb's values have no limits: the place is computed in 64 bits, and only the rectangle
    // handed to the window is clamped (a size to 0 .. kScreenPixelLimit, a place to +- that).
    const auto clamped = [](qint64 v, qint64 low) {
        return static_cast<int>(std::clamp(v, low, kScreenPixelLimit));
    };
    // The offset is added after the rounding, so it shifts the centred place by whole pixels:
    // width 1024 with breite 697 gives 163.5, rounded to 164, plus links.
    const qint64 left = text::halfRoundedToEven(qint64(screen.width()) - breite) + links;
    const qint64 top = text::halfRoundedToEven(qint64(screen.height()) - hoehe) + oben;
    return {clamped(left, -kScreenPixelLimit), clamped(top, -kScreenPixelLimit), clamped(breite, 0),
            clamped(hoehe, 0)};
}

OverviewButtons overviewButtons(int dataScreenWidth) {
    const text::ThreeButtonRow row = text::threeButtonRow(dataScreenWidth, kOverviewButtonWidth);
    return {row.left, row.middle, row.right};
}

QList<QPoint> tilePositions(QSize picture, QSize area) {
    QList<QPoint> out;
    // Besides having nothing to draw, a zero width or height would leave the loops below without
    // progress.
    if (picture.width() <= 0 || picture.height() <= 0) {
        return out;
    }
    // Copies at the right and bottom edges may stick out: a 128 x 128 picture in a 300 x 200 area
    // gives x = 0, 128, 256 and y = 0, 128, six places.
    for (int y = 0; y < area.height(); y += picture.height()) {
        for (int x = 0; x < area.width(); x += picture.width()) {
            out.append(QPoint(x, y));
        }
    }
    return out;
}

} // namespace chronik::appearance
