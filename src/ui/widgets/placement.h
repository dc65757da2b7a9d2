#pragma once
// Placing windows and button rows by the rules of core/text/placement.h, on the Platform's screen.
#include <QWidget>

namespace chronik::ui {

class Platform;

// Moves window to the centre of the whole screen, dx to the right and dy down ("50 pixels below the
// vertical centre": dy = 50).
void placeCentred(QWidget& window, const Platform& platform, int dx = 0, int dy = 0);
// Moves three equally wide buttons to their row positions in a parent width wide; keeps their tops.
void placeThreeButtons(QWidget& left, QWidget& middle, QWidget& right, int width);

} // namespace chronik::ui
