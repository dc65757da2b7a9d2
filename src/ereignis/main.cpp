// Ereignis: the data folder is the program's own folder.
#include "ereignis/ereignisapp.h"
#include "ui/platform/qtplatform.h"
#include "ui/platform/sane/sanescanner.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ereignis"));
    // Docks group the window with its menu entry norvik-chronik.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("norvik-chronik"));
    chronik::ui::QtPlatform platform;
    platform.setScanner(std::make_unique<chronik::ui::sane::SaneScanner>(
        chronik::ui::sane::SaneScanner::serviceBesideProgram()));
    chronik::ereignis::EreignisApp ereignis(
        chronik::storage::DataFolder(QCoreApplication::applicationDirPath()), platform);
    return ereignis.run();
}
