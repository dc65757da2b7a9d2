#pragma once
// The program's help window: an HTML help file in a QTextBrowser, opened at a topic's anchor.
// Escape closes it. A help window of another window closes when that window is hidden, so that
// the help of a closed dialog does not stay behind (on top, where the dialog was).
#include <QSize>
#include <QWidget>

class QTextBrowser;

namespace chronik::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads file (when it is not the one shown) and scrolls to the anchor of topic.
    void showTopic(const QString& file, int topic);
    QTextBrowser* browser() const { return browser_; }

    // The anchor name of a topic: "topic-100".
    static QString anchorFor(int topic);

    // Sizes and moves the window beside owner on owner's screen (besideWindow): owner stays
    // readable, and the help is never narrower than kMinimumWidth unless the screen is. An owner
    // centred with too little room on both sides moves to the screen's left edge first (roomBeside),
    // so that the help covers none of it.
    void placeBeside(QWidget& owner);
    static constexpr QSize kPreferredSize{640, 560};
    // Narrow enough to fit beside the usual dialogs at 1280 pixels (about 40 characters a line).
    static constexpr int kMinimumWidth = 280;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Room below the text, a window high, so that a topic near the end scrolls to the top too.
    void keepRoomBelow();

    QTextBrowser* browser_;
    QString file_;
};

} // namespace chronik::ui
