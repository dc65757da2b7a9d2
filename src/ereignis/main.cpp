// Ereignis: the data folder is the program's own folder.
#include "ereignis/ereignisapp.h"
#include "ui/platform/qtplatform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ereignis"));
    chronik::ui::QtPlatform platform;
    chronik::ereignis::EreignisApp ereignis(
        chronik::storage::DataFolder(QCoreApplication::applicationDirPath()), platform);
    return ereignis.run();
}
