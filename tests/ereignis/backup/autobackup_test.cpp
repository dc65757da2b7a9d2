// The automatic backup at program end: into the dated folder of the target, only the five kinds of
// files, overwriting a backup of the same day, its two failure messages, and the program's "Beenden"
// that runs it only when it is switched on.
#include "backup_fixture.h"

#include "core/storage/version.h"
#include "ereignis/backup/autobackupwindow.h"
#include "support/app_harness.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace chronik::backuptest {
namespace {

using AutoBackupTest = BackupFixture;

TEST_F(AutoBackupTest, CopiesTheFiveKindsIntoTheDatedFolderCreatingTheTargetFirst) {
    data.write(QStringLiteral("HAUS.WAS"), "buch");
    QFile::remove(data.filePath(QStringLiteral("Haus.was")));
    QFile::rename(data.filePath(QStringLiteral("Haus.sti")), data.filePath(QStringLiteral("haus.sti")));
    data.write(QStringLiteral("Termin.trm"), "termine");
    data.write(QStringLiteral("Drucker.drk"), "drucker");
    data.write(QStringLiteral("farben.frb"), "farben");
    data.write(QStringLiteral("Datenbild.dtb"), "datenbild");
    data.write(QStringLiteral("Dokumente/a.jpg"), "bild");
    const QString target = beside(QStringLiteral("Neu/Sicherung"));
    state->options.Sicherungsordner = target;

    QStringList shown;
    ereignis::AutoBackupWindow& w = windows->automatic();
    w.setProgressObserver([&] {
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isModal());
        shown << w.sourceEdit()->text() + QStringLiteral(" -> ") + w.destinationEdit()->text();
        if (shown.size() == 1) {
            test::saveScreenshot(w, QStringLiteral("automatic_backup"));
        }
    });
    windows->runAutomaticBackup();
    EXPECT_FALSE(w.isVisible());
    const QString dated = target + QStringLiteral("/05_03_2025");
    EXPECT_EQ(QDir(dated).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase),
              QStringList({"Drucker.drk", "Ereignis.opt", "farben.frb", "haus.sti", "HAUS.WAS"}));
    EXPECT_EQ(readAt(dated + QStringLiteral("/HAUS.WAS")), "buch");
    // The edits end on the last file, the options.
    EXPECT_EQ(shown.back(), data.filePath(QStringLiteral("Ereignis.opt")) + QStringLiteral(" -> ") + dated +
                                QStringLiteral("/Ereignis.opt"));
    EXPECT_TRUE(texts().isEmpty());

    // A second run of the day overwrites without asking.
    data.write(QStringLiteral("HAUS.WAS"), "mehr buch");
    w.setProgressObserver({});
    windows->runAutomaticBackup();
    EXPECT_EQ(readAt(dated + QStringLiteral("/HAUS.WAS")), "mehr buch");
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(AutoBackupTest, EmptyTargetBacksUpIntoTheHomeFolder) {
    state->options.Sicherungsordner.clear();
    windows->runAutomaticBackup();
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Ereignis_Backup/05_03_2025/Haus.was")));
}

TEST_F(AutoBackupTest, FailuresShowTheirMessagesAndEndTheBackup) {
    // The target is a file.
    writeAt(beside(QStringLiteral("Datei")), "x");
    state->options.Sicherungsordner = beside(QStringLiteral("Datei"));
    windows->runAutomaticBackup();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Beim Anlegen von %1/ ist ein Fehler aufgetreten!")
                                        .arg(beside(QStringLiteral("Datei")))}));
    EXPECT_EQ(platform.beeps(), 0);

    // The dated folder is a file: the beep and the message with "Verzeichnis " and the folder cut to
    // 92 characters.
    platform.clearRecords();
    const QString base = beside(QString(70, QLatin1Char('S')));
    writeAt(base + QStringLiteral("/05_03_2025"), "x");
    state->options.Sicherungsordner = base;
    windows->runAutomaticBackup();
    ASSERT_EQ(texts().size(), 1);
    const QString text = texts().front();
    const QString tail = QStringLiteral(
        " kann nicht erstellt werden. \n\nLesen Sie bitte die Hilfedatei über Datensicherung.\n");
    EXPECT_EQ(text.size(), 92 + tail.size());
    EXPECT_EQ(text.left(92),
              (QStringLiteral("Verzeichnis ") + base + QStringLiteral("/05_03_2025/")).left(92));
    EXPECT_EQ(text.mid(92), tail);
    EXPECT_EQ(platform.messages().front().type, ui::MessageType::Information);
    EXPECT_EQ(platform.beeps(), 1);

    // A file that cannot be written ends the backup with its reason.
    platform.clearRecords();
    const QString target = beside(QStringLiteral("Sicherung"));
    QDir().mkpath(target + QStringLiteral("/05_03_2025/Haus.sti"));
    state->options.Sicherungsordner = target;
    windows->runAutomaticBackup();
    EXPECT_EQ(texts(),
              QStringList({QStringLiteral("Die Datensicherung wurde nicht vollständig ausgeführt:\nDie Datei "
                                          "„%1/05_03_2025/Haus.sti“ konnte nicht geschrieben werden.")
                               .arg(target)}));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/05_03_2025/Haus.was")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/05_03_2025/Ereignis.opt")));
}

// "Beenden" of the running program runs the backup only with AutoSicherungAn set; the exit steps
// go on after it.
TEST(AutoBackupAtExit, RunsOnlyWhenSwitchedOn) {
    for (const int on : {0, 1}) {
        SCOPED_TRACE(on);
        test::AppHarness h(QStringLiteral("Chronik"));
        const QString target = h.data().outerPath() + QStringLiteral("/Sicherung");
        ASSERT_TRUE(storage::buchdatei_anlegen(h.data().folder(), kBook));
        ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), kBook, storage::OwnerRecord()));
        storage::OptionsRecord o;
        o.Ereignisbuch = kBook;
        o.AutoSicherungAn = on;
        o.AutoSicherungMerker = on;
        o.Sicherungsordner = target;
        ASSERT_TRUE(storage::optionen_speichern(h.data().folder(), o));
        ASSERT_TRUE(h.start());
        h.app().mainWindow()->quit();
        EXPECT_EQ(QFileInfo::exists(target + QStringLiteral("/05_03_2025/Haus.was")), on == 1);
        EXPECT_EQ(QFileInfo::exists(target + QStringLiteral("/05_03_2025/Ereignis.opt")), on == 1);
        storage::VersionRecord v;
        ASSERT_TRUE(storage::version_lesen(h.data().folder(), v));
        EXPECT_EQ(v.Programmversion, 402);
    }
}

// While the backup runs the main window takes no input; a failure ends the backup, not the exit steps.
TEST(AutoBackupAtExit, MainWindowTakesNoInputAndTheExitStepsGoOnAfterAFailure) {
    test::AppHarness h(QStringLiteral("Chronik"));
    const QString target = h.data().outerPath() + QStringLiteral("/Datei");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(storage::buchdatei_anlegen(h.data().folder(), kBook));
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), kBook, storage::OwnerRecord()));
    storage::OptionsRecord o;
    o.Ereignisbuch = kBook;
    o.AutoSicherungAn = 1;
    o.Sicherungsordner = target;
    ASSERT_TRUE(storage::optionen_speichern(h.data().folder(), o));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    h.platform().clearRecords();
    QList<bool> enabled;
    h.platform().onMessage([&](const ui::RecordedMessage&) -> std::optional<ui::Button> {
        enabled << mw->isEnabled();
        return std::nullopt;
    });
    mw->quit();
    EXPECT_EQ(enabled, QList<bool>({false}));
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages().front().text,
              QStringLiteral("Beim Anlegen von %1/ ist ein Fehler aufgetreten!").arg(target));
    storage::VersionRecord v;
    ASSERT_TRUE(storage::version_lesen(h.data().folder(), v));
    EXPECT_EQ(v.Programmversion, 402);
    EXPECT_TRUE(mw->exitStepsRan());
}

} // namespace
} // namespace chronik::backuptest

namespace chronik::backuptest {
namespace {

// The menu entry and the tool button open the backup dialog of the running program, which closes
// back onto the main window.
TEST(BackupCommand, OpensTheDialogFromTheMainWindow) {
    test::AppHarness h(QStringLiteral("Chronik"));
    ASSERT_TRUE(storage::buchdatei_anlegen(h.data().folder(), kBook));
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), kBook, storage::OwnerRecord()));
    storage::OptionsRecord o;
    o.Ereignisbuch = kBook;
    ASSERT_TRUE(storage::optionen_speichern(h.data().folder(), o));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    for (QAction* entry : {mw->menuAction(ereignis::Command::Datensicherung)}) {
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
    }
    auto* dialog = qobject_cast<ereignis::BackupDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Norvik-Chronik Datensicherung"));
    EXPECT_TRUE(h.app().state().dialogOpen());
    dialog->quitButton()->click();
    EXPECT_FALSE(h.app().state().dialogOpen());
    ASSERT_TRUE(mw->toolButton(ereignis::Command::Datensicherung)->isEnabled());
    mw->toolButton(ereignis::Command::Datensicherung)->click();
    EXPECT_TRUE(dialog->isVisible());
    dialog->quitButton()->click();
}

} // namespace
} // namespace chronik::backuptest
