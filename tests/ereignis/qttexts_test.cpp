// Qt's own dialogs (the export's save dialog, standard buttons) speak German like the windows.
#include "ui/style/qttexts.h"

#include "ereignis/app/frame_support.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace chronik;

TEST(QtTexts, EreignisStartsWithQtsGermanTexts) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Strom"), QStringLiteral("Abschlag"),
                   QStringLiteral("15.12.2026"));
    test::writeOwner(h.data(), QStringLiteral("Haus"), 0, 1);
    ASSERT_TRUE(h.start());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // A second start in the same process installs no second translator.
    EXPECT_TRUE(ui::installGermanQtTexts(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
}
