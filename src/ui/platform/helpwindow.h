#pragma once
// The program's help window: an HTML help file in a QTextBrowser, opened at a topic's anchor.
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

private:
    QTextBrowser* browser_;
    QString file_;
};

} // namespace chronik::ui
