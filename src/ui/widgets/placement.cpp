#include "ui/widgets/placement.h"

#include "core/text/placement.h"
#include "ui/platform/platform.h"

namespace chronik::ui {

void placeCentred(QWidget& window, const Platform& platform, int dx, int dy) {
    window.move(text::centredPosition(platform.screenSize(), window.size(), dx, dy));
}

void placeThreeButtons(QWidget& left, QWidget& middle, QWidget& right, int width) {
    const text::ThreeButtonRow row = text::threeButtonRow(width, left.width());
    left.move(row.left, left.y());
    middle.move(row.middle, middle.y());
    right.move(row.right, right.y());
}

} // namespace chronik::ui
