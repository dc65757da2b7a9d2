// Weckling reads the main program's files and never changes them, in-process and as a real process.
#include "weckling/weckling_test_support.h"

#include "core/storage/appearance.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace chronik;
using namespace chronik::test;
namespace ct = chronik::testing;

namespace {

// Every file except the four Weckling writes.
QMap<QString, QByteArray> withoutOwnFiles(QMap<QString, QByteArray> snapshot) {
    for (const char* own : {"quorin.cfg", "Styledat1.txt", "farb.txt", "Weckling.cfg"}) {
        snapshot.remove(QString::fromLatin1(own));
    }
    return snapshot;
}

TEST_F(WecklingTest, ARunWithChangedSettingsLeavesEveryOtherFileByteIdentical) {
    book(QStringLiteral("Haus"),
         {due(QStringLiteral("eins")), notDue(QStringLiteral("zwei")), due(QStringLiteral("drei"))},
         QStringLiteral("Eva"), QStringLiteral("Kühn"));
    book(QStringLiteral("Ohne Stamm"), {due(QStringLiteral("vier"))}); // no .sti
    ct::writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {ct::appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("09:30"),
                               QStringLiteral("Zahnarzt"), QString(), QStringLiteral("Oma"), 0)});
    h.data().write(QStringLiteral("Ereignis.opt"), QByteArray(216, '\x07'));
    h.data().write(QStringLiteral("farben.frb"), QByteArray(1976, '\x05'));
    h.data().write(QStringLiteral("Styledat.txt"), QByteArray("Lavender Classico"));
    h.data().write(QStringLiteral("Dokumente/beleg.jpg"), QByteArray("kein echtes Bild"));
    h.data().copyInstallationFile(QStringLiteral("termin.wav"));
    h.data().copyInstallationFile(QStringLiteral("Velamin.html"));
    const auto before = withoutOwnFiles(ct::folderSnapshot(h.data().path()));

    ASSERT_TRUE(h.start());
    // Settings: a colour, font mode with other sizes, the melody, saved; then defaults, a style
    // activation, help, "Ändern" with no main program, and through to the end.
    auto* s = &openSettings();
    h.platform().answerColour(QColor(10, 20, 30));
    click(s->colourButton(weckling::ReminderSettingsWindow::ValueColour));
    click(s->fontModeButton());
    s->titleSizeSpin()->setValue(22);
    s->melodyBox()->click();
    click(s->helpButton());
    click(s->saveButton());
    s = &openSettings();
    click(s->defaultsButton());
    doubleClick(s->list(), s->listModel()->index(0, 0));
    h.platform().setStartResult(ui::StartResult::ProgramNotFound);
    click(window().changeButton());
    while (!app().isFinished()) {
        click(window().nextButton());
    }
    h.shutdown();

    EXPECT_TRUE(h.data().exists(QStringLiteral("quorin.cfg")));
    EXPECT_TRUE(h.data().exists(QStringLiteral("Styledat1.txt")));
    EXPECT_TRUE(h.data().exists(QStringLiteral("farb.txt")));
    EXPECT_TRUE(h.data().exists(QStringLiteral("Weckling.cfg")));
    EXPECT_EQ(withoutOwnFiles(ct::folderSnapshot(h.data().path())), before);
    EXPECT_EQ(h.platform().messages().size(), 1); // "Datei wurde nicht gefunden."
}

// The built program, copied into a folder of its own (it reads the folder of its executable).
TEST(WecklingProcess, WithNothingDueItEndsAtOnceWithStatus0AndLeavesTheFolderAsItWas) {
    const QString built = QStringLiteral(CHRONIK_BIN_DIR "/Weckling");
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("Weckling"));
    ASSERT_TRUE(QFile::copy(built, program));
    // A book with nothing due on any day from now on: a past reminder, no reminder, and no owner
    // file and no Termin.trm beside it.
    ct::writeBook(
        dir.filePath(QStringLiteral("Haus.was")),
        {ct::reminderEvent(QStringLiteral("vorbei"), QStringLiteral("R"), QStringLiteral("01.01.2001"), 5),
         ct::reminderEvent(QStringLiteral("ohne"), QStringLiteral("R"), QStringLiteral("  .  .    "), 0)});
    const auto before = ct::folderSnapshot(dir.path());

    QProcess p;
    p.setWorkingDirectory(QDir::tempPath()); // not the program's folder: it must find its own
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // A generous limit: it only catches a program that waits although nothing is due.
    const bool ended = p.waitForFinished(60000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(ended) << "Weckling did not end";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(ct::folderSnapshot(dir.path()), before);
}

} // namespace
