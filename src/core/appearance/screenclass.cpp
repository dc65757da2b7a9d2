/*
 * Sorts a screen size into a class and turns class and density into an index, once for the font
 * blocks and once for the data screen slots. Both start from matchingClass but treat a screen
 * without a class differently.
 */
#include "core/appearance/screenclass.h"

namespace chronik::appearance {

namespace {

// 0 = none of the classes, else 800, 1024, 1280 or 1600; the last matching rule wins.
int matchingClass(QSize s) {
    int cls = 0;
    if (s.width() == 800 && s.height() == 600) {
        cls = 800;
    }
    // Both sides must reach the limit: 1920 x 1080 is too low for 1600 and stays 1280.
    if (s.width() >= 1024 && s.height() >= 768) {
        cls = 1024;
    }
    if (s.width() >= 1280 && s.height() >= 1024) {
        cls = 1280;
    }
    if (s.width() >= 1600 && s.height() >= 1200) {
        cls = 1600;
    }
    return cls;
}

} // namespace

int fontClass(QSize screen) {
    const int cls = matchingClass(screen);
    return cls == 0 ? 1280 : cls;
}

int fontBlockIndex(QSize screen, int dpi) {
    // Must come first, because this size matches no class and would otherwise get block 4 or 5.
    if (screen == QSize(819, 614)) {
        return 2; // 1024 normal
    }
    int base = 0;
    switch (fontClass(screen)) {
    case 800:
        base = 0;
        break;
    case 1024:
        base = 2;
        break;
    case 1280:
        base = 4;
        break;
    default:
        base = 6;
        break;
    }
    return base + (largeFonts(dpi) ? 1 : 0);
}

int dataScreenSlot(QSize screen, int dpi) {
    int normal = 1;
    switch (matchingClass(screen)) {
    case 800:
        normal = 3;
        break;
    case 1024:
        normal = 5;
        break;
    case 1280:
        normal = 7;
        break;
    case 1600:
        normal = 9;
        break;
    default:
        normal = 1;
        break;
    }
    // Here the large variant precedes the normal one, the reverse of the font blocks.
    return largeFonts(dpi) ? normal - 1 : normal;
}

} // namespace chronik::appearance
