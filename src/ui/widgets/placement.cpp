#include "ui/widgets/placement.h"

#include "core/text/placement.h"
#include "ui/platform/platform.h"

#include <algorithm>

namespace chronik::ui {

void placeCentred(QWidget& window, const Platform& platform, int dx, int dy) {
    window.move(text::centredPosition(platform.screenSize(), window.size(), dx, dy));
    // On a small screen the offset below the centre must not push the buttons off the screen.
    keepInWorkArea(window, platform);
}

void placeThreeButtons(QWidget& left, QWidget& middle, QWidget& right, int width) {
    const text::ThreeButtonRow row = text::threeButtonRow(width, left.width());
    left.move(row.left, left.y());
    middle.move(row.middle, middle.y());
    right.move(row.right, right.y());
}

} // namespace chronik::ui

namespace chronik::ui {

QSize fittedSize(QSize preferred, QSize minimum, QRect workArea) {
    const QSize room = workArea.size() - kFrame;
    return preferred.boundedTo(room).expandedTo(minimum);
}

QPoint keptInside(QPoint pos, QSize size, QRect workArea) {
    const QSize outer = size + kFrame;
    int x = std::min(pos.x(), workArea.x() + workArea.width() - outer.width());
    int y = std::min(pos.y(), workArea.y() + workArea.height() - outer.height());
    x = std::max(x, workArea.x());
    y = std::max(y, workArea.y());
    return {x, y};
}

void fitToWorkArea(QWidget& window, const Platform& platform, QSize preferred) {
    window.resize(fittedSize(preferred, window.minimumSizeHint(), platform.workArea()));
}

void keepInWorkArea(QWidget& window, const Platform& platform) {
    window.move(keptInside(window.pos(), window.size(), platform.workArea()));
}

} // namespace chronik::ui
