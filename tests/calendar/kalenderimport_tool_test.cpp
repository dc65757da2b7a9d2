// The kalenderimport tool, run from a copy in a temporary installation folder.
#include "core/storage/appointments.h"
#include "core/storage/folderlock.h"
#include "support/files.h"
#include "support/tools.h"

#include "support/datafolder_fixture.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

// A calendar file is turned into stored appointments by a separate process, and the tests follow
// it from the .ics bytes to the records in Termin.trm. They cover the listing without writing, the
// real import, a repeated import that must change nothing, and the refusals with their exit codes.
// The folder lock is tested from both sides: the tool must let go of it at the end, and must not
// write while another holder has it.
class KalenderimportTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool_ = dir_.filePath(QStringLiteral("kalenderimport"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/kalenderimport"), tool_));
        // The sample calendar is written for each test, so ics() names an existing file from the
        // start.
        dir_.write(QStringLiteral("Stadtfest.ics"), file("khal-stadtfest.ics"));
    }
    static QByteArray file(const QString& name) {
        return test::fixtureBytes(QStringLiteral("calendar/") + name);
    }
    // Runs the tool; its exit code, its messages in *err and its output in *out.
    int run(const QStringList& args, QString* err = nullptr, QString* out = nullptr) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child process gets a fixed time zone, so that a clock time such as the 18:00
        // expected below does not depend on the zone of the machine. The other variables are
        // inherited.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        return test::runTool(tool_, args, err, out, QByteArray(), env);
    }
    QString ics() const { return dir_.filePath(QStringLiteral("Stadtfest.ics")); }

    test::TempDataFolder dir_;
    QString tool_;
};

TEST_F(KalenderimportTool, ProbesImportsOnceAndThenFindsEverythingThere) {
    // A yearly event keeps its day whatever today is, so the result does not depend on the clock.
    dir_.write(QStringLiteral("Jahrestag.ics"), file("khal-hochzeitstag.ics"));
    const QString jahrestag = dir_.filePath(QStringLiteral("Jahrestag.ics"));
    QString err, out;
    // The probe comes before the import so that the missing Termin.trm afterwards proves it wrote
    // nothing. The name given with --fuer already shows in the listed line.
    EXPECT_EQ(run({QStringLiteral("--probe"), QStringLiteral("--fuer"), QStringLiteral("Anna"), jahrestag},
                  &err, &out),
              0);
    EXPECT_EQ(out, QStringLiteral("[x] 03.02.2027 18:00 Hochzeitstag |  | Anna | 0 | jedes Jahr\n"));
    EXPECT_EQ(err, QString());
    EXPECT_FALSE(dir_.exists(QStringLiteral("Termin.trm")));

    EXPECT_EQ(run({QStringLiteral("--fuer"), QStringLiteral("Anna"), jahrestag}, &err), 0);
    EXPECT_EQ(err, QStringLiteral("1 Termin wurde importiert.\n"));
    QList<storage::AppointmentRecord> recs;
    ASSERT_TRUE(storage::termine_lesen(dir_.folder(), recs));
    ASSERT_EQ(recs.size(), 1);
    EXPECT_EQ(recs[0].Datum, QStringLiteral("03.02.2027"));
    EXPECT_EQ(recs[0].Zeit, QStringLiteral("18:00"));
    EXPECT_EQ(recs[0].FuerWen, QStringLiteral("Anna"));
    EXPECT_EQ(recs[0].JedesJahr, 1);
    // The bytes are kept as the reference for the second import, which must not rewrite the file
    // even in part.
    const QByteArray written = dir_.read(QStringLiteral("Termin.trm"));

    // This run passes no --fuer and must still recognise the stored appointment. With nothing left
    // to import the code is 1, and the message also counts the skipped one.
    EXPECT_EQ(run({jahrestag}, &err), 1);
    EXPECT_EQ(err,
              QStringLiteral("Es gibt keinen Termin, der importiert werden kann; Termin.trm bleibt, wie sie "
                             "ist.\n1 Termin gibt es schon; er wird übersprungen.\n"));
    EXPECT_EQ(dir_.read(QStringLiteral("Termin.trm")), written);
    EXPECT_FALSE(dir_.exists(QStringLiteral("Ereignis.lock"))); // released at the end
}

TEST_F(KalenderimportTool, RefusesWhatItCannotDo) {
    // This file can be read but is no calendar. It shares exit code 2 with the missing file, so
    // only the message tells the two apart.
    dir_.write(QStringLiteral("kaputt.ics"), "kein Kalender");
    struct Case {
        const char* name;
        QStringList args;
        int code;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no file", {}, 64, QStringLiteral("Aufruf: kalenderimport [--fuer NAME] [--probe] DATEI.ics\n")},
        {"unknown option",
         {QStringLiteral("--alles"), ics()},
         64,
         QStringLiteral("Aufruf: kalenderimport [--fuer NAME] [--probe] DATEI.ics\n")},
        {"missing file",
         {dir_.filePath(QStringLiteral("fehlt.ics"))},
         2,
         QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.\n")
             .arg(dir_.filePath(QStringLiteral("fehlt.ics")))},
        {"no calendar",
         {dir_.filePath(QStringLiteral("kaputt.ics"))},
         2,
         QStringLiteral("Die Datei ist keine Kalenderdatei (iCalendar).\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString err;
        EXPECT_EQ(run(c.args, &err), c.code);
        EXPECT_EQ(err, c.message);
    }
    EXPECT_FALSE(dir_.exists(QStringLiteral("Termin.trm")));

    // The running program holds the folder: nothing is written, exit 3; a probe still reads.
    storage::FolderLock lock(dir_.folder());
    // The test process takes the lock itself and keeps the object in scope to the end, so both
    // runs below meet a held folder. Without the ASSERT, a lock not taken would make the expected
    // 3 meaningless.
    ASSERT_EQ(lock.tryLock(0), storage::FolderLock::Result::Taken);
    QString err;
    EXPECT_EQ(run({ics()}, &err), 3);
    // Only the start of the message is fixed here, unlike the full comparisons above.
    EXPECT_TRUE(err.startsWith(QStringLiteral("Ereignis läuft mit diesem Datenordner"))) << err.toStdString();
    EXPECT_FALSE(dir_.exists(QStringLiteral("Termin.trm")));
    QString out;
    run({QStringLiteral("--probe"), ics()}, &err, &out);
    // The blank time keeps its mask, so a space, "  :  " and another space stand between date and
    // title. The exit code of this probe is not checked, only the line.
    EXPECT_TRUE(out.contains(QStringLiteral("21.01.2027   :   Stadtfest | Rathaus |  | 0")))
        << out.toStdString();
}

TEST_F(KalenderimportTool, HelpPrintsTheUsageAndSucceeds) {
    QString err, out;
    // Help succeeds without a calendar file, whereas an empty argument list gives 64 in the cases
    // above.
    EXPECT_EQ(run({QStringLiteral("--help")}, &err, &out), 0);
    EXPECT_EQ(err, QString());
    EXPECT_EQ(out,
              QStringLiteral("Aufruf: kalenderimport [--fuer NAME] [--probe] DATEI.ics\n"
                             "Übernimmt die Termine einer Kalenderdatei (iCalendar) in die allgemeinen "
                             "Termine.\n"
                             "\n"
                             "  --fuer NAME   „Für wen“ der Termine, die niemanden nennen\n"
                             "  --probe       nur zeigen, was übernommen würde; nichts schreiben\n"
                             "  --help        diese Hilfe\n"
                             "\n"
                             "Rückgabewert: 0 übernommen, 1 nichts zu übernehmen, 2 eine Datei konnte nicht "
                             "gelesen oder\n"
                             "geschrieben werden, 3 Ereignis läuft mit diesem Datenordner, 64 falsche "
                             "Angaben.\n"));
}

} // namespace
