/*
 * Ties the program's life together: start builds the main window on the shared state, run adds
 * Qt's event loop, and shutdown takes the window down before the state goes.
 */
#include "ereignis/app/ereignisapp.h"

#include "ereignis/app/mainwindow.h"
#include "ereignis/app/programstate.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"

#include <QApplication>

namespace chronik::ereignis {

EreignisApp::EreignisApp(storage::DataFolder folder, ui::Platform& platform)
    : state_(std::make_unique<ProgramState>(std::move(folder), platform)) {}

EreignisApp::~EreignisApp() {
    shutdown();
}

bool EreignisApp::start() {
    ui::installFontSubstitutions();
    ui::Platform& platform = state_->platform();
    platform.setHelpFile(state_->dataFolder().file(QStringLiteral("Ereignis-Hilfe.html")));
    // Until the password gate exists every start is let in.
    state_->setAccessGranted(true);
    mainWindow_ = std::make_unique<MainWindow>(*state_);
    mainWindow_->show();
    return true;
}

int EreignisApp::run() {
    if (!start()) {
        return exitCode_;
    }
    exitCode_ = QApplication::exec();
    return exitCode_;
}

// Can run more than once, as the destructor calls it too: after the reset the window is skipped.
// The window goes first because it was built on a reference to the state.
void EreignisApp::shutdown() {
    if (mainWindow_) {
        mainWindow_->close();
        mainWindow_.reset();
    }
    state_->platform().closeHelp();
    QApplication::sendPostedEvents();
}

} // namespace chronik::ereignis
