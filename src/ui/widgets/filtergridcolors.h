#pragma once
// The grid's stored colours and fonts in Qt terms: system colours (negative values) map to the
// palette roles that play their part on this platform.
#include "core/grid/colors.h"
#include "core/grid/fonttext.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace chronik::ui {

QColor gridColor(grid::Color c, const QPalette& palette);
grid::Rgb rgbOf(const QColor& c);
QColor qColorOf(grid::Rgb rgb);
// The font of a font text; name and size as stored, styles as set.
QFont gridFont(const grid::FontText& f);

} // namespace chronik::ui
