/*
 * Loads Qt's German catalogue into one translator owned by the application and installs it; the
 * translator's object name doubles as the mark that this has already happened.
 */
#include "ui/style/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace chronik::ui {

namespace {
const char* const kTranslatorName = "chronikGermanQtTexts";
}

bool installGermanQtTexts(QCoreApplication& app) {
    if (app.findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly)) {
        return true;
    }
    // With the application as parent the translator lives as long as it does, and findChild meets
    // it on the next call.
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    const QLocale german(QLocale::German, QLocale::Germany);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QCoreApplication::applicationDirPath()};
    for (const QString& folder : folders) {
        if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    // A translator left behind under this name would make the next call report success without any
    // German texts.
    delete translator;
    return false;
}

} // namespace chronik::ui
