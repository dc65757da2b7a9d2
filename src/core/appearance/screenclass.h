#pragma once
// Screen classes: which font block of the appearance settings the tables use, and which of the ten
// size-and-offset slots of Datenbild.dtb places the data screen. The two rules differ (a screen that
// fits no class uses the 1280 font block, 819 x 614 the 1024 one, but both slot 1 or 0), so they are
// two functions.
#include <QSize>

namespace chronik::appearance {

// Above 96 pixels per inch the "large" variants apply.
inline bool largeFonts(int dpi) {
    return dpi > 96;
}

// The class of a screen for the font blocks: 800, 1024, 1280 or 1600. Later rules override earlier
// ones: exactly 800 x 600 -> 800; at least 1024 x 768 -> 1024; at least 1280 x 1024 -> 1280;
// at least 1600 x 1200 -> 1600; none of them -> 1280.
int fontClass(QSize screen);

// Index 0..7 of the font block for screen and density, in the stored order
// 800 normal, 800 large, 1024 normal, 1024 large, 1280 normal, 1280 large, 1600 normal, 1600 large.
// A screen of exactly 819 x 614 (1024 x 768 at 125 % scaling) uses 1024 normal at any density: the
// colour dialog stores its fonts there, and the tables read the block the dialog writes.
int fontBlockIndex(QSize screen, int dpi);

// The slot 0..9 of Datenbild.dtb for screen and density: no class -> 1 (large 0), exactly 800 x 600
// -> 3 (2), at least 1024 x 768 -> 5 (4), at least 1280 x 1024 -> 7 (6), at least 1600 x 1200 -> 9
// (8); the last matching class wins.
int dataScreenSlot(QSize screen, int dpi);

} // namespace chronik::appearance
