// Ereignis: the data folder is the program's own folder.
#include "ereignis/ereignisapp.h"
#include "ui/platform/qtplatform.h"
#ifdef CHRONIK_HAVE_SANE
#include "ui/platform/sane/sanescanner.h"
#endif

#include <QApplication>

int main(int argc, char** argv) {
    // Has to exist before any widget, and before applicationDirPath() is asked for the data folder
    // below.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ereignis"));
    // Declared ahead of ereignis: locals are destroyed in reverse order, so the platform outlives
    // the application object that uses it.
    chronik::ui::QtPlatform platform;
#ifdef CHRONIK_HAVE_SANE
    platform.setScanner(std::make_unique<chronik::ui::sane::SaneScanner>());
#endif
    chronik::ereignis::EreignisApp ereignis(
        chronik::storage::DataFolder(QCoreApplication::applicationDirPath()), platform);
    return ereignis.run();
}
