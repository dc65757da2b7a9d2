/*
 * Shows an HTML help file in its own window and scrolls it to a topic's anchor. Loading a file and
 * resizing the window both renew the empty margin below the text, on which scrolling to the last
 * topics depends. Placement beside another window is a separate step that the caller asks for.
 */
#include "ui/platform/helpwindow.h"

#include "ui/widgets/placement.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

namespace chronik::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Hilfe"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(kPreferredSize);
    // A newly loaded document brings its own root frame format, so the margin has to be set again
    // along with the title.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        if (!browser_->documentTitle().isEmpty()) {
            setWindowTitle(browser_->documentTitle());
        }
        keepRoomBelow();
    });
    if (parent) {
        // The filter sits on the top-level window, because parent may be a mere control inside the
        // dialog.
        parent->window()->installEventFilter(this);
    }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && parentWidget() && watched == parentWidget()->window()) {
        close();
    }
    // The event is passed on, so the owner still hides as usual.
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepRoomBelow();
}

void HelpWindow::keepRoomBelow() {
    QTextFrame* root = browser_->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // The window's height: known also before the window is first shown and laid out.
    const int room = height();
    // Setting the format causes a new layout, so it is skipped when the height has not changed.
    if (format.bottomMargin() != room) {
        format.setBottomMargin(room);
        root->setFrameFormat(format);
    }
}

QString HelpWindow::anchorFor(int topic) {
    return QStringLiteral("topic-%1").arg(topic);
}

void HelpWindow::placeBeside(QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (!screen) {
        return;
    }
    // The owner's frame stands for the help's own until the window manager has framed it.
    QRect frame = owner.frameGeometry();
    const QRect client = owner.geometry();
    // The right and bottom edges are subtracted from each other, so QRect's off-by-one cancels
    // out. A client area starting 4 pixels inside the frame gives a left margin of 4.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect area = screen->availableGeometry();
    // Widths here include the frame: with 8 pixels of borders the help needs 280 + 8 = 288.
    const QPoint ownerAt = roomBeside(frame, kMinimumWidth + extra.width(), area);
    if (ownerAt != frame.topLeft()) {
        owner.move(ownerAt);
        frame.moveTopLeft(ownerAt);
    }
    const QRect outer = besideWindow(frame, kPreferredSize + extra, kMinimumWidth + extra.width(), area);
    // resize() takes the size without the frame, while move() places the frame's corner; hence
    // extra comes off the size only.
    resize(outer.size() - extra);
    move(outer.topLeft());
}

void HelpWindow::showTopic(const QString& file, int topic) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // Paths are compared as given; an unchanged one keeps the loaded document and just scrolls.
    if (file != file_) {
        file_ = file;
        browser_->setSource(url);
    }
    // Must precede the scrolling: without the margin the scroll range ends before a late topic
    // reaches the top.
    keepRoomBelow();
    browser_->scrollToAnchor(anchorFor(topic));
}

} // namespace chronik::ui
