#include "ui/widgets/placement.h"

#include "core/text/placement.h"
#include "ui/platform/platform.h"

#include <QEvent>
#include <algorithm>

namespace chronik::ui {

void placeCentred(QWidget& window, const Platform& platform, int dx, int dy) {
    window.move(text::centredPosition(platform.screenSize(), window.size(), dx, dy));
    // On a small screen the offset below the centre must not push the buttons off the screen.
    keepInWorkArea(window, platform);
}

void placeButtonRow(std::initializer_list<QWidget*> buttons, int centre, int top, int gap) {
    if (buttons.size() == 0) {
        return;
    }
    const int w = (*buttons.begin())->width();
    const int count = static_cast<int>(buttons.size());
    int x = centre - (count * w + (count - 1) * gap) / 2;
    for (QWidget* b : buttons) {
        b->move(x, top);
        x += w + gap;
    }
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

QRect besideWindow(QRect owner, QSize size, int minimumWidth, QRect workArea) {
    const int height = std::min(size.height(), workArea.height());
    const int top = std::clamp(owner.top(), workArea.top(), workArea.top() + workArea.height() - height);
    const int width = std::min(size.width(), workArea.width());
    const int rightRoom = workArea.right() - owner.right();
    const int leftRoom = owner.left() - workArea.left();
    if (rightRoom >= width) {
        return {owner.right() + 1, top, width, height};
    }
    if (leftRoom >= width) {
        return {owner.left() - width, top, width, height};
    }
    // Narrowed into the room of one side; with room on neither side at the right edge, over the
    // owner's right part, so that the labels on its left stay readable.
    const int least = std::min(minimumWidth, width);
    if (rightRoom < least && leftRoom >= least) {
        return {workArea.left(), top, std::min(leftRoom, width), height};
    }
    const int narrowed = std::clamp(rightRoom, least, width);
    return {workArea.right() + 1 - narrowed, top, narrowed, height};
}

QPoint roomBeside(QRect owner, int minimumWidth, QRect workArea) {
    const bool room =
        workArea.right() - owner.right() >= minimumWidth || owner.left() - workArea.left() >= minimumWidth;
    if (room || owner.width() + minimumWidth > workArea.width()) {
        return owner.topLeft();
    }
    return {workArea.left(), owner.top()};
}

void fitToWorkArea(QWidget& window, const Platform& platform, QSize preferred) {
    window.resize(fittedSize(preferred, window.minimumSizeHint(), platform.workArea()));
}

void keepInWorkArea(QWidget& window, const Platform& platform) {
    window.move(keptInside(window.pos(), window.size(), platform.workArea()));
}

} // namespace chronik::ui

namespace chronik::ui {

QMargins assumedFrameMargins() {
    const int side = kFrame.width() / 2;
    return {side, kFrame.height() - side, side, side};
}

QRect clientForFrame(QRect workArea, QMargins frame) {
    return workArea.marginsRemoved(frame);
}

namespace {

// The frame margins the window has now: known once the window manager framed it.
QMargins frameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Watches a window that covers the work area and sizes it again when its real frame differs from
// the one it was sized for.
class WorkAreaCover : public QObject {
public:
    WorkAreaCover(QWidget& window, QRect area) : QObject(&window), window_(window), area_(area) {
        setObjectName(QStringLiteral("WorkAreaCover"));
        window.installEventFilter(this);
    }
    void apply(QRect area) {
        area_ = area;
        used_ = window_.isVisible() ? frameMarginsOf(window_) : assumedFrameMargins();
        window_.setGeometry(clientForFrame(area_, used_));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint: {
            // The window manager frames a window after it is shown; the first paint comes after
            // that. No margins yet means not framed yet: the assumed ones stay until then.
            const QMargins now = frameMarginsOf(window_);
            if (window_.isVisible() && !window_.isMaximized() && !now.isNull() && now != used_) {
                apply(area_);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
    QRect area_;
    QMargins used_;
};

} // namespace

void coverWorkArea(QWidget& window, const Platform& platform) {
    auto* cover =
        window.findChild<WorkAreaCover*>(QStringLiteral("WorkAreaCover"), Qt::FindDirectChildrenOnly);
    if (!cover) {
        cover = new WorkAreaCover(window, platform.workArea());
    }
    cover->apply(platform.workArea());
}

} // namespace chronik::ui
