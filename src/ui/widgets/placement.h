#pragma once
// Placing windows and button rows by the rules of core/text/placement.h, on the Platform's screen.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <initializer_list>

namespace chronik::ui {

class Platform;

// Moves window to the centre of the whole screen, dx to the right and dy down ("50 pixels below the
// vertical centre": dy = 50), then keeps it within the work area (keepInWorkArea).
void placeCentred(QWidget& window, const Platform& platform, int dx = 0, int dy = 0);
// Moves equally wide buttons (as wide as the first) into one row at top, gap pixels apart, the row
// centred on x = centre of their parent.
void placeButtonRow(std::initializer_list<QWidget*> buttons, int centre, int top, int gap = 20);
// Moves three equally wide buttons to their row positions in a parent width wide; keeps their tops.
void placeThreeButtons(QWidget& left, QWidget& middle, QWidget& right, int width);
// Sizes window to preferred, shrunk where the Platform's work area is smaller (less room for the
// window frame), never below the layout's minimum; then, after placing, keepInWorkArea moves it
// the least so that it lies within the work area, its top left corner first. On a large screen
// both change nothing.
void fitToWorkArea(QWidget& window, const Platform& platform, QSize preferred);
void keepInWorkArea(QWidget& window, const Platform& platform);
// Gives window the whole work area by its frame: the outer edge of the window manager's frame lies
// on the work area's edge, so nothing of the window is cut off. Until the window manager has framed
// the window, kFrame stands for the frame; the size is corrected as soon as the real frame is known.
void coverWorkArea(QWidget& window, const Platform& platform);
// The rules behind them: kFrame is the room the window manager's frame and title bar take.
inline constexpr QSize kFrame{8, 32};
// The frame margins kFrame stands for: the title bar above, an equal border on the other sides.
QMargins assumedFrameMargins();
// The client geometry whose frame of margins covers workArea exactly.
QRect clientForFrame(QRect workArea, QMargins frame);
QSize fittedSize(QSize preferred, QSize minimum, QRect workArea);
QPoint keptInside(QPoint pos, QSize size, QRect workArea);

// Where a window of size (by its frame) goes beside owner (by its frame) so that owner stays
// readable: right of it where the work area has room, else left of it; else narrowed into the room
// on the right, or on the left, but not below minimumWidth; else at the work area's right edge,
// minimumWidth wide, where it covers the right part of owner and leaves the labels on its left.
// Its top is owner's, kept within the work area; it is never higher or wider than the work area.
QRect besideWindow(QRect owner, QSize size, int minimumWidth, QRect workArea);
// Where owner (by its frame) goes so that a window minimumWidth wide fits beside it: where it is
// when either side has that room or when the work area is too narrow for both; else at the work
// area's left edge, which gives the room on its right.
QPoint roomBeside(QRect owner, int minimumWidth, QRect workArea);

} // namespace chronik::ui
