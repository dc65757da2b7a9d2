#include "weckling/wecklingapp.h"

#include "core/reminder/startmessages.h"
#include "core/text/placement.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"
#include "ui/platform/singleinstance.h"
#include "ui/style/qttexts.h"
#include "ui/style/visualstyles.h"
#include "weckling/reminderoptionsview.h"
#include "weckling/remindersettingswindow.h"
#include "weckling/reminderwindow.h"

#include <QApplication>
#include <QFileInfo>

namespace chronik::weckling {

int startResultCode(ui::StartResult result) {
    switch (result) {
    case ui::StartResult::Started:
        return 42;
    case ui::StartResult::ProgramNotFound:
        return 2;
    case ui::StartResult::FolderNotFound:
        return 3;
    case ui::StartResult::NotExecutable:
        return 11;
    case ui::StartResult::OutOfMemory:
        return 8;
    // The file exists and may be run, but the system could not run it: not a program it knows.
    case ui::StartResult::Failed:
        return 11;
    }
    return 0;
}

WecklingApp::WecklingApp(storage::DataFolder folder, ui::Platform& platform)
    : folder_(std::move(folder)), platform_(platform) {}

WecklingApp::~WecklingApp() {
    shutdown();
}

QWidget* WecklingApp::window() const {
    return window_.get();
}

bool WecklingApp::start() {
    // A missing quorin.cfg gives the defaults; one that cannot be read too (the program still shows
    // what is due).
    storage::weckoptionen_lesen(folder_, options_);
    scan_ = std::make_unique<reminder::DueScan>(folder_, platform_.today());
    showNextOrFinish();
    return !finished_;
}

int WecklingApp::run() {
    QApplication::setQuitOnLastWindowClosed(false);
    if (!start()) {
        return 0;
    }
    connect(this, &WecklingApp::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}

void WecklingApp::showNextOrFinish() {
    while (pending_.isEmpty() && scan_ && !scan_->atEnd()) {
        pending_ = scan_->next().due; // the file is closed again before its entries are shown
    }
    if (pending_.isEmpty()) {
        finish();
        return;
    }
    current_ = pending_.takeFirst();
    shown_.append(*current_);
    if (!window_) {
        createWindow();
    }
    window_->setWindowTitle(title_);
    window_->showEntry(*current_);
}

void WecklingApp::createWindow() {
    ui::installFontSubstitutions();
    ui::installGermanQtTexts(*QCoreApplication::instance());
    platform_.setHelpFile(folder_.file(QStringLiteral("Velamin.html")));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        styleName_ = storage::styledat1_lesen(folder_);
        if (styleName_.isEmpty()) {
            styleName_ = ui::kDefaultStyleName;
        }
        // A name that is not one of our styles leaves the current style.
        ui::applyVisualStyle(*app, styleName_);
    }

    window_ = std::make_unique<ReminderWindow>();
    applyOptionsToWindow(*window_, options_);
    const QDate today = scan_->today();
    title_ =
        reminder::reminderTitle(platform_.locale().dayName(today.dayOfWeek(), QLocale::LongFormat), today);
    window_->setWindowTitle(title_);
    window_->showEntry(*current_);
    window_->adjustSize();
    window_->move(text::centredPosition(platform_.screenSize(), window_->size()));

    connect(window_.get(), &ReminderWindow::nextClicked, this, &WecklingApp::next);
    connect(window_.get(), &ReminderWindow::changeClicked, this, &WecklingApp::changeData);
    connect(window_.get(), &ReminderWindow::settingsClicked, this, &WecklingApp::openSettings);
    connect(window_.get(), &ReminderWindow::quitClicked, this, &WecklingApp::quit);

    if (options_.Melodie == 1 && folder_.exists(QStringLiteral("termin.wav"))) {
        platform_.playSound(folder_.file(QStringLiteral("termin.wav"))); // does not wait for the end
    }
    window_->show();
}

void WecklingApp::next() {
    if (finished_) {
        return;
    }
    showNextOrFinish();
}

void WecklingApp::changeData() {
    if (finished_) {
        return;
    }
    // An Ereignis already running on this folder comes forward instead of a second one.
    if (ui::askToShow(ui::instanceServerName(folder_.path()))) {
        return;
    }
    // Always the main program of this installation, by its absolute path: never one found on PATH.
    const QString program =
        QFileInfo(folder_.file(ui::programFileName(QStringLiteral("Ereignis")))).absoluteFilePath();
    const int code =
        startResultCode(platform_.startProgram(program, QFileInfo(folder_.path()).absoluteFilePath()));
    if (code > reminder::kStartSucceededAbove) {
        return;
    }
    platform_.message(ui::MessageType::Plain, QStringLiteral("Weckling"), reminder::startFailureText(code),
                      ui::Buttons::Ok, window_.get());
}

void WecklingApp::openSettings() {
    if (finished_ || !window_) {
        return;
    }
    if (settingsWindow()) {
        settings_->show();
        settings_->raise();
        settings_->activateWindow();
        return;
    }
    settings_ = new ReminderSettingsWindow(platform_, folder_, options_, styleName_, window_.get());
    connect(settings_, &ReminderSettingsWindow::waitEnded, this, &WecklingApp::next);
    settings_->open();
}

void WecklingApp::quit() {
    finish();
}

void WecklingApp::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    current_.reset();
    pending_.clear();
    if (settings_) {
        settings_->closeWithoutEffect();
    }
    if (window_) {
        window_->closeForGood();
    }
    platform_.closeHelp();
    emit finished();
}

void WecklingApp::shutdown() {
    finish();
    if (settings_) {
        delete settings_.data();
    }
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace chronik::weckling
