// The folders of the backup: names with the date, the refused targets, the backup folder inside the
// data folder, and where restored files go back to.
#include "core/backup/backupfolders.h"

#include "support/datafolder_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace chronik::backup {
namespace {

const QDate k5March2025(2025, 3, 5);

TEST(BackupFolders, NamesCarryTheDateWithUnderscores) {
    struct Case {
        const char* target;
        const char* manual;
        const char* dated;
    };
    const Case cases[] = {
        {"C:\\Ereignis_Backup", "C:\\Ereignis_Backup_05_03_2025", "C:\\Ereignis_Backup/05_03_2025/"},
        {"C:\\Ereignis_Backup\\", "C:\\Ereignis_Backup_05_03_2025", "C:\\Ereignis_Backup\\05_03_2025/"},
        {"/home/anna/Sicherung/", "/home/anna/Sicherung_05_03_2025", "/home/anna/Sicherung/05_03_2025/"},
        {"D:\\Sicherung", "D:\\Sicherung_05_03_2025", "D:\\Sicherung/05_03_2025/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(backupFolderName(QString::fromUtf8(c.target), k5March2025), QString::fromUtf8(c.manual));
        EXPECT_EQ(datedFolder(QString::fromUtf8(c.target), k5March2025), QString::fromUtf8(c.dated));
    }
    // Day and month keep their leading zeros whatever the locale's short date would give.
    EXPECT_EQ(dateStamp(QDate(2024, 12, 31)), QStringLiteral("31_12_2024"));
}

TEST(BackupFolders, DefaultTargetLiesInTheHomeFolder) {
#ifdef Q_OS_WIN
    EXPECT_EQ(defaultTarget(QStringLiteral("C:/Users/anna")), QStringLiteral("C:\\Ereignis_Backup"));
#else
    EXPECT_EQ(defaultTarget(QStringLiteral("/home/anna")), QStringLiteral("/home/anna/Ereignis_Backup"));
    EXPECT_EQ(targetOrDefault(QString(), QStringLiteral("/home/anna")),
              QStringLiteral("/home/anna/Ereignis_Backup"));
#endif
    EXPECT_EQ(targetOrDefault(QStringLiteral("/srv/x"), QStringLiteral("/home/anna")),
              QStringLiteral("/srv/x"));
}

TEST(BackupFolders, TargetsTheFieldCannotHoldAreRefusedNotCut) {
    const QString eighty = QStringLiteral("/") + QString(79, QLatin1Char('a'));
    EXPECT_EQ(targetRefusal(eighty), QString());
    EXPECT_EQ(targetRefusal(QStringLiteral("/Sicherung/Bücher €")), QString());
    EXPECT_EQ(
        targetRefusal(eighty + QLatin1Char('b')),
        QStringLiteral("Der Name des Zielverzeichnisses ist zu lang: Es sind höchstens 80 Zeichen möglich, "
                       "er hat 81."));
    EXPECT_EQ(targetRefusal(QStringLiteral("/Sicherung/Łódź")),
              QStringLiteral(
                  "Der Name des Zielverzeichnisses enthält das Zeichen „Ł“, das nicht gespeichert werden "
                  "kann. Bitte wählen Sie ein anderes Zielverzeichnis."));
}

TEST(BackupFolders, InsideTheDataFolderByCanonicalPaths) {
    test::TempDataFolder d(QStringLiteral("Chronik"));
    const QString data = d.path();
    const QString outer = d.outerPath();
    ASSERT_TRUE(QFile::link(data, outer + QStringLiteral("/Verweis")));
    EXPECT_TRUE(liesInside(data, data));
    EXPECT_TRUE(liesInside(data + QStringLiteral("/Sicherung_05_03_2025"), data));
    EXPECT_TRUE(liesInside(data + QStringLiteral("/a/b/../c"), data));
    // Through a link to the data folder, as the canonical path shows.
    EXPECT_TRUE(liesInside(outer + QStringLiteral("/Verweis/Sicherung_05_03_2025"), data));
    // A sibling whose name starts like the data folder is outside.
    EXPECT_FALSE(liesInside(data + QStringLiteral("_05_03_2025"), data));
    EXPECT_FALSE(liesInside(outer + QStringLiteral("/Sicherung"), data));
}

TEST(BackupFolders, RestoreTargetFollowsTheBackupFolder) {
    const QString data = QStringLiteral("/opt/Chronik");
    struct Case {
        const char* chosen;
        const char* target;
    };
    const Case cases[] = {
        // A manual backup's own files go back into the data folder, its subfolders into theirs.
        {"/b/Ereignis_Backup_05_03_2025", "/opt/Chronik/"},
        {"/b/Ereignis_Backup_05_03_2025/Dokumente", "/opt/Chronik/Dokumente/"},
        {"/b/Ereignis_Backup_05_03_2025/Dokumente/2024/", "/opt/Chronik/Dokumente/2024/"},
        // The automatic backup's dated folders.
        {"/b/Sicherung/05_03_2025", "/opt/Chronik/"},
        {"/b/Sicherung/05_03_2025/Hintergrund", "/opt/Chronik/Hintergrund/"},
        // Outside any backup: a subfolder of that name.
        {"/b/Sonstiges", "/opt/Chronik/Sonstiges/"},
        {"/b/Sicherung_5_3_2025", "/opt/Chronik/Sicherung_5_3_2025/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(restoreTarget(data, QString::fromUtf8(c.chosen)), QString::fromUtf8(c.target));
    }
    EXPECT_TRUE(isBackupFolderName(QStringLiteral("05_03_2025")));
    EXPECT_TRUE(isBackupFolderName(QStringLiteral("x_05_03_2025")));
    EXPECT_FALSE(isBackupFolderName(QStringLiteral("x05_03_2025")));
    EXPECT_FALSE(isBackupFolderName(QStringLiteral("x_05-03_2025")));
    EXPECT_FALSE(isBackupFolderName(QStringLiteral("5_03_2025")));
}

TEST(BackupFolders, ProgramFilesAndTheFloppyDrive) {
    EXPECT_EQ(withoutProgramFiles({"Ereignis", "Haus.was", "EREIGNIS.EXE", "Weckling", "weckling.exe",
                                   "Update.Exe", "Ereignis.opt", "Ereignis-Hilfe.html"}),
              QStringList({"Haus.was", "Ereignis.opt", "Ereignis-Hilfe.html"}));
    EXPECT_EQ(floppyDrive(QStringLiteral("A:\\Sicherung"), true), QStringLiteral("A"));
    EXPECT_EQ(floppyDrive(QStringLiteral("a:/"), true), QStringLiteral("A"));
    // The first character alone would take a folder named "Archiv" for the floppy drive.
    EXPECT_EQ(floppyDrive(QStringLiteral("Archiv"), true), QString());
    EXPECT_EQ(floppyDrive(QStringLiteral("A:\\Sicherung"), false), QString());
}

} // namespace
} // namespace chronik::backup
