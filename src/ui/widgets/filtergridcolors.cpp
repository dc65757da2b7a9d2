/*
 * Converts the grid's stored colours and fonts to Qt's types and colours back again. gridColor
 * takes the palette from its caller, so the same stored system colour can look different from one
 * palette to the next. The functions keep no state and do not depend on each other.
 */
#include "ui/widgets/filtergridcolors.h"

namespace chronik::ui {

// The two special values are settled before the system colour test, so neither can end up in the
// index switch below. A plain colour is taken as it is and ignores the palette.
QColor gridColor(grid::Color c, const QPalette& pal) {
    if (c == grid::clNone) {
        return QColor(Qt::transparent);
    }
    if (c == grid::clDefault) {
        return pal.color(QPalette::Base);
    }
    if (!grid::isSystemColor(c)) {
        const grid::Rgb v = grid::rgbOf(c);
        return QColor(v.r, v.g, v.b);
    }
    switch (grid::systemColorIndex(c)) {
    case 0:
        return pal.color(QPalette::Button); // scroll bar
    case 1:
        return pal.color(QPalette::Window); // desktop
    case 2:
        return pal.color(QPalette::Highlight); // active caption
    case 3:
        return pal.color(QPalette::Mid); // inactive caption
    case 4:
        return pal.color(QPalette::Window); // menu
    case 5:
        return pal.color(QPalette::Base); // window
    case 6:
        return pal.color(QPalette::Shadow); // window frame
    case 7:
        return pal.color(QPalette::WindowText); // menu text
    case 8:
        return pal.color(QPalette::Text); // window text
    case 9:
        return pal.color(QPalette::HighlightedText); // caption text
    case 10:
    case 11:
        return pal.color(QPalette::Window); // borders
    case 12:
        return pal.color(QPalette::Dark); // application work space
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button); // button face
    case 16:
        return pal.color(QPalette::Dark); // button shadow
    case 17:
        return pal.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18:
        return pal.color(QPalette::ButtonText);
    case 19:
        return pal.color(QPalette::Text); // inactive caption text
    case 20:
        return pal.color(QPalette::Light); // button highlight
    case 21:
        return pal.color(QPalette::Shadow); // 3D dark shadow
    case 22:
        return pal.color(QPalette::Midlight); // 3D light
    case 23:
        return pal.color(QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::ToolTipBase);
    // An index without a case of its own gets the same colour as clDefault.
    default:
        return pal.color(QPalette::Base);
    }
}

// Alpha is dropped: the transparent colour that gridColor returns for clNone comes back as 0, 0, 0
// and not as clNone.
grid::Rgb rgbOf(const QColor& c) {
    return grid::Rgb{c.red(), c.green(), c.blue()};
}

QColor qColorOf(grid::Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

QFont gridFont(const grid::FontText& f) {
    QFont font(f.name);
    // Qt accepts only point sizes above 0, so for a size of 0 or less the font keeps its default
    // size.
    if (f.size > 0) {
        font.setPointSize(f.size);
    }
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

} // namespace chronik::ui
