#include "weckling/wecklingapp.h"

#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"

#include <QApplication>
#include <QWidget>

namespace chronik::weckling {

WecklingApp::WecklingApp(storage::DataFolder folder, ui::Platform& platform)
    : folder_(std::move(folder)), platform_(platform) {}

WecklingApp::~WecklingApp() {
    shutdown();
}

bool WecklingApp::start() {
    ui::installFontSubstitutions();
    platform_.setHelpFile(folder_.file(QStringLiteral("Velamin.html")));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("ReminderWindow"));
    window_->setWindowTitle(QStringLiteral("Weckling"));
    window_->resize(480, 320);
    window_->show();
    return true;
}

int WecklingApp::run() {
    if (!start()) {
        return 0;
    }
    return QApplication::exec();
}

void WecklingApp::shutdown() {
    if (window_) {
        window_->close();
        window_.reset();
    }
    platform_.closeHelp();
    QApplication::sendPostedEvents();
}

} // namespace chronik::weckling
