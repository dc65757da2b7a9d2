// Weckling: reads the data files from its own folder, the installation folder of Ereignis.
#include "ui/platform/qtplatform.h"
#include "weckling/wecklingapp.h"

#include <QApplication>
#include <QDBusConnection>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Weckling"));
    chronik::ui::QtPlatform platform;
    platform.setNotificationBus(QDBusConnection::sessionBus(), QStringLiteral("Weckling"));
    chronik::weckling::WecklingApp weckling(
        chronik::storage::DataFolder(QCoreApplication::applicationDirPath()), platform);
    return weckling.run(QCoreApplication::arguments().mid(1));
}
