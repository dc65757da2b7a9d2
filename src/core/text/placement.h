#pragma once
// Where windows and button rows go. Positions are rounded to the nearest integer, halves to even.
#include <QPoint>
#include <QSize>

namespace chronik::text {

// A window centred on the whole screen (not the work area), moved by dx to the right and dy down:
// left = round((screen width - window width) / 2) + dx, top = round((screen height - window height) / 2) +
// dy.
int centredLeft(int screenWidth, int windowWidth, int dx = 0);
int centredTop(int screenHeight, int windowHeight, int dy = 0);
QPoint centredPosition(QSize screen, QSize window, int dx = 0, int dy = 0);

// The left edges of a row of three equally wide buttons centred in a width:
// c = round(width / 2); left = c - round(1.5 * w) - 15, middle = c - round(w / 2) - 10,
// right = c + round(w / 2) - 5.
struct ThreeButtonRow {
    int left;
    int middle;
    int right;
    friend bool operator==(const ThreeButtonRow&, const ThreeButtonRow&) = default;
};
ThreeButtonRow threeButtonRow(int width, int buttonWidth);

} // namespace chronik::text
