/*
 * Shows the HTML help in a top-level window whose title follows the page. showTopic loads a file
 * once, then moves within it by anchor.
 */
#include "ui/platform/helpwindow.h"

#include <QFileInfo>
#include <QTextBrowser>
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
    resize(640, 560);
    // A page without a title leaves the previous window title standing, at first "Hilfe".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        if (!browser_->documentTitle().isEmpty()) {
            setWindowTitle(browser_->documentTitle());
        }
    });
}

QString HelpWindow::anchorFor(int topic) {
    return QStringLiteral("topic-%1").arg(topic);
}

void HelpWindow::showTopic(const QString& file, int topic) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // Asking for another topic of the same file skips the load and only scrolls. The scroll has to
    // follow setSource, since the anchor is looked up in the document now loaded.
    if (file != file_) {
        file_ = file;
        browser_->setSource(url);
    }
    browser_->scrollToAnchor(anchorFor(topic));
}

} // namespace chronik::ui
