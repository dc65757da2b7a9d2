// A tool that writes data files, started while Ereignis runs on its folder, is refused with exit
// code 3 and the holder named, and writes nothing.
#include "core/storage/eventbook.h"
#include "ereignis/state/folderguard.h"
#include "support/app_harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

using namespace chronik;

namespace {

TEST(ToolLock, KontoimportIsRefusedWhileEreignisRuns) {
    test::AppHarness h;
    const QString tool = h.data().filePath(QStringLiteral("kontoimport"));
    // The command line below names just the XML file and the book, no folder. The copy lies inside
    // the data folder so that the tool works on this one.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/kontoimport"), tool));
    storage::EventRecord e;
    e.Rubrik = QStringLiteral("Energie");
    e.Ereignis = QStringLiteral("Strom");
    e.Wann = QStringLiteral("06.01.2026");
    // An empty date mask: blanks for the digits, with the dots where dd.mm.yyyy has them.
    e.Termin = QStringLiteral("  .  .    ");
    ASSERT_TRUE(storage::ereignis_einfuegen(h.data().folder(), QStringLiteral("Haus"), e));
    // Taken before the start, so the comparison covers the start of Ereignis as well as the
    // refused import.
    const QByteArray before = h.data().read(QStringLiteral("Haus.was"));
    ASSERT_TRUE(h.start());
    // A start can succeed without the lock, and then the tool would have nothing to be refused by.
    ASSERT_TRUE(h.app().folderGuard()->holdsLock());

    QProcess p;
    p.start(tool, {QStringLiteral(CHRONIK_FIXTURES "/import/camt053_v02.xml"), QStringLiteral("Haus")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 3);
    // The harness runs Ereignis inside the test process, so the holder's process number is the
    // test's own.
    EXPECT_EQ(
        QString::fromUtf8(p.readAllStandardError()),
        QStringLiteral("Ereignis läuft mit diesem Datenordner (Prozess %1 auf %2); bitte dort importieren "
                       "oder Ereignis beenden.\n")
            .arg(QCoreApplication::applicationPid())
            .arg(QSysInfo::machineHostName()));
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.was")), before);

    // Once Ereignis has ended, the same import runs.
    h.shutdown();
    // Same tool, arguments and folder as before: success now shows that the lock alone caused the
    // refusal.
    p.start(tool, {QStringLiteral(CHRONIK_FIXTURES "/import/camt053_v02.xml"), QStringLiteral("Haus")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_NE(h.data().read(QStringLiteral("Haus.was")), before);
}

} // namespace
