// The folder lock against a second program: a holder process refuses the lock and is named; a killed
// holder's lock is taken over; a lock of another computer needs the user's word; two writers under
// the lock lose no record.
#include "core/storage/folderlock.h"

#include "core/storage/eventbook.h"
#include "support/datafolder_fixture.h"
#include "support/lock_helper_process.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace chronik::storage {
namespace {

TEST(FolderLock, HolderProcessRefusesTheLockAndIsNamed) {
    test::TempDataFolder d;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(d.path())) << helper.lines().join('|').toStdString();

    FolderLock lock(d.folder());
    EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Held);
    EXPECT_FALSE(lock.isLocked());
    const std::optional<LockHolder> h = lock.holder();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->pid, helper.pid());
    EXPECT_EQ(h->hostName, QSysInfo::machineHostName());
    EXPECT_TRUE(h->onThisHost);
    EXPECT_LE(qAbs(h->since.secsTo(QDateTime::currentDateTime())), 60);
    // The user's word changes nothing while the holder runs.
    EXPECT_FALSE(lock.removeForeign());
    EXPECT_TRUE(d.exists("Ereignis.lock"));

    // A tool waits two seconds, then is refused with the holder's process and computer.
    const ToolLockOutcome tool = lockForTool(lock);
    EXPECT_TRUE(tool.refused);
    EXPECT_EQ(tool.text, QStringLiteral("Ereignis läuft mit diesem Datenordner (Prozess %1 auf %2); bitte "
                                        "dort importieren oder Ereignis beenden.")
                             .arg(helper.pid())
                             .arg(QSysInfo::machineHostName()));

    // Weckling's lock is a lock of its own.
    FolderLock weckling(d.folder(), FolderLock::kWecklingFile);
    EXPECT_EQ(weckling.tryLock(0), FolderLock::Result::Taken);

    // Once the holder ends, the lock is free.
    helper.stop();
    EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Taken);
    EXPECT_EQ(lock.holder()->pid, QCoreApplication::applicationPid());
    EXPECT_FALSE(lockForTool(lock).refused);
    lock.unlock();
    EXPECT_FALSE(d.exists("Ereignis.lock"));
}

TEST(FolderLock, KilledHoldersLockIsTakenOverWithoutAWord) {
    test::TempDataFolder d;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(d.path()));
    helper.kill();
    ASSERT_TRUE(d.exists("Ereignis.lock"));

    FolderLock lock(d.folder());
    EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Taken);
    EXPECT_EQ(lock.holder()->pid, QCoreApplication::applicationPid());
}

TEST(FolderLock, LockOfAnotherComputerStaysUntilTheUserRemovesIt) {
    test::TempDataFolder d;
    // As QLockFile writes it: process, program, computer. Process 1 runs here, but not there.
    d.write("Ereignis.lock", QByteArray("1\nEreignis\nandere-maschine\n"));

    FolderLock lock(d.folder());
    EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Held);
    const std::optional<LockHolder> h = lock.holder();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->pid, 1);
    EXPECT_EQ(h->hostName, QStringLiteral("andere-maschine"));
    EXPECT_FALSE(h->onThisHost);
    EXPECT_TRUE(lockForTool(lock).refused);

    EXPECT_TRUE(lock.removeForeign());
    EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Taken);
}

TEST(FolderLock, EmptyLockFileOfACrashedComputerIsTakenOver) {
    test::TempDataFolder d;
    d.write("Ereignis.lock", QByteArray());
    FolderLock lock(d.folder());
    EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Taken);
    EXPECT_EQ(lock.holder()->pid, QCoreApplication::applicationPid());
}

TEST(FolderLock, FolderThatCannotHoldALockIsNotMistakenForAHolder) {
    test::TempDataFolder d;
    // No folder at all, and a lock file that is a link into nowhere (it can be neither made nor read).
    ASSERT_TRUE(QFile::link(d.filePath("nirgends/x"), d.filePath("Ereignis.lock")));
    for (const QString& path : {d.filePath("fehlt"), d.path()}) {
        SCOPED_TRACE(path.toStdString());
        FolderLock lock{DataFolder(path)};
        EXPECT_EQ(lock.tryLock(0), FolderLock::Result::Unusable);
        const ToolLockOutcome tool = lockForTool(lock);
        EXPECT_FALSE(tool.refused);
        EXPECT_EQ(tool.text,
                  QStringLiteral("Der Datenordner kann nicht gesperrt werden. Ein zweites Programm "
                                 "auf diesem Ordner wird nicht erkannt."));
    }
}

TEST(FolderLock, LockFileNames) {
    for (const char* name : {"Ereignis.lock", "ereignis.LOCK", "Ereignis.lock.rmlock", "Weckling.lock",
                             "WECKLING.LOCK.RMLOCK"}) {
        EXPECT_TRUE(isLockFileName(QString::fromUtf8(name))) << name;
    }
    for (const char* name :
         {"Ereignis.opt", "Haus.lock", "Ereignis.lock.AbCdEf", "Ereignis.lock~", "rmlock"}) {
        EXPECT_FALSE(isLockFileName(QString::fromUtf8(name))) << name;
    }
}

// Two programs each insert 300 events at random dates, taking the lock around each insertion: every
// record arrives, whole and in date order.
TEST(FolderLock, TwoWritersUnderTheLockLoseNoRecord) {
    test::TempDataFolder d;
    QProcess first;
    QProcess second;
    const QString helper = QStringLiteral(CHRONIK_LOCK_HELPER);
    first.start(helper, {"insert", d.path(), "Haus", "300", "1"});
    second.start(helper, {"insert", d.path(), "Haus", "300", "2"});
    ASSERT_TRUE(first.waitForFinished(280000));
    ASSERT_TRUE(second.waitForFinished(280000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString()
                                   << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();

    const QByteArray bytes = d.read("Haus.was");
    ASSERT_EQ(bytes.size() % EventRecord::kSize, 0);
    ASSERT_EQ(bytes.size() / EventRecord::kSize, 600);
    QSet<QString> names;
    QDate previous;
    for (qsizetype at = 0; at < bytes.size(); at += EventRecord::kSize) {
        const EventRecord e = EventRecord::decode(bytes.mid(at, EventRecord::kSize));
        names.insert(e.Ereignis);
        const QDate date = QDate::fromString(e.Wann, QStringLiteral("dd.MM.yyyy"));
        ASSERT_TRUE(date.isValid()) << e.Wann.toStdString();
        EXPECT_LE(previous, date) << "record " << at / EventRecord::kSize + 1;
        previous = date;
    }
    for (int p = 1; p <= 2; ++p) {
        for (int i = 0; i < 300; ++i) {
            EXPECT_TRUE(names.contains(QStringLiteral("p%1-%2").arg(p).arg(i))) << p << "-" << i;
        }
    }
}

} // namespace
} // namespace chronik::storage
