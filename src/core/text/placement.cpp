/*
 * Computes left and top positions in whole pixels. A window larger than the screen gets a negative
 * one before the shift.
 */
#include "core/text/placement.h"

#include "core/text/rounding.h"

namespace chronik::text {

int centredLeft(int screenWidth, int windowWidth, int dx) {
    return roundHalfEven((screenWidth - windowWidth) / 2.0) + dx;
}

int centredTop(int screenHeight, int windowHeight, int dy) {
    return roundHalfEven((screenHeight - windowHeight) / 2.0) + dy;
}

QPoint centredPosition(QSize screen, QSize window, int dx, int dy) {
    return {centredLeft(screen.width(), window.width(), dx),
            centredTop(screen.height(), window.height(), dy)};
}

// Width 400 and buttons of 75: c is 200, 112.5 rounds to 112 and 37.5 to 38, giving 73, 152 and
// 233.
ThreeButtonRow threeButtonRow(int width, int buttonWidth) {
    const int c = roundHalfEven(width / 2.0);
    return {c - roundHalfEven(1.5 * buttonWidth) - 15, c - roundHalfEven(buttonWidth / 2.0) - 10,
            c + roundHalfEven(buttonWidth / 2.0) - 5};
}

} // namespace chronik::text
