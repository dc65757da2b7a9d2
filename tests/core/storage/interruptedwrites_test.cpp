// The temporary files that killed whole-file writes leave ("<name>.XXXXXX") are removed when they
// belong to Ereignis's own data files and have not been touched for a minute; nothing else is.
#include "core/storage/interruptedwrites.h"

#include "support/datafolder_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace chronik::storage {
namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

void setAge(const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime)) << path.toStdString();
}

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

TEST(InterruptedWrites, RemovesOldTemporaryFilesOfEreignisDataFilesOnly) {
    test::TempDataFolder d;
    // Temporary files of books, owner files, Termin.trm and Ereignis's settings, in any letter case.
    const QStringList cleared = {
        "Haus.was.AbCdEf",
        "haus.WAS.xQyRzS",
        "Haus 2026.was.ZzaZzb",
        "[Alt].sti.QwErTy",
        "Termin.trm.abcdeF",
        "Ereignis.opt.PRuZPd",
        "EREIGNIS.OPT.ABCDeF",
        "Datenbild.dtb.kxTamg",
        "Version.ver.aaaaAa",
        "farben.frb.bBbbbb",
        "farb.txt.cCcccc",
        "Styledat.txt.ddDddd",
        "Drucker.drk.eeeeEe",
        "Ein sehr langer Name.was.KkLlMm",
        // and of the copies kept beside them
        "Haus.was.rest-2026-03-01-120000.AbCdEf",
        "Termin.trm.rest-2026-03-01-120000-2.AbCdEf",
        "Ereignis.opt.beschädigt.AbCdEf",
        "farben.frb.beschädigt-2026-03-01-120000.xQyRzS",
    };
    const QStringList kept = {
        "Haus.was",
        "Haus.sti",
        "Ereignis.opt",
        "quorin.cfg.AbCdEf",
        "Styledat1.txt.AbCdEf", // Weckling's
        "Haus.was.AbCdE",
        "Haus.was.AbCdEfG",
        "Haus.was.Ab-dEf",
        "Haus.was.ÄbCdEf",
        "Haus.wasXAbCdEf",
        ".was.AbCdEf",
        "Haus.txt.AbCdEf",
        "Notiz.AbCdEf",
        "Haus.was.tmp-install",
        "Haus.was.rest-2026-03-01-120000",
        "Ereignis.opt.beschädigt",
        "quorin.cfg.beschädigt.AbCdEf",
        "Haus.was.rest-gestern.AbCdEf",
        // endings that read like a word or hold a digit: copies the user made
        "Haus.was.backup",
        "Haus.sti.Sicher",
        "Termin.trm.BACKUP",
        "Haus.was.kopie1",
        "Ereignis.opt.x1Y2z3",
        "Datenbild.dtb.123456",
        // the folder locks of a running program and Qt's helper file beside them
        "Ereignis.lock",
        "Ereignis.lock.rmlock",
        "weckling.LOCK",
        "Weckling.lock.rmlock",
    };
    for (const QString& name : cleared + kept) {
        d.write(name, QByteArray("old"));
        setAge(d.filePath(name), kNow.addSecs(-61));
    }
    // Being written: changed less than a minute ago.
    d.write("Termin.trm.yOuNgX", "new");
    setAge(d.filePath("Termin.trm.yOuNgX"), kNow.addSecs(-30));
    // Only plain files of the folder itself: no folder, no link (nor its target), no subfolder.
    ASSERT_TRUE(QDir(d.path()).mkdir("Haus.was.FoLdEr"));
    d.write("Ziel.bin", "target");
    setAge(d.filePath("Ziel.bin"), kNow.addSecs(-3600));
    ASSERT_TRUE(QFile::link(d.filePath("Ziel.bin"), d.filePath("Haus.was.LiNkAb")));
    d.write("Dokumente/Haus.was.AbCdEf", "sub");
    setAge(d.filePath("Dokumente/Haus.was.AbCdEf"), kNow.addSecs(-3600));

    QStringList removed = removeInterruptedWrites(d.folder(), kNow);
    removed.sort();
    QStringList expectedRemoved = cleared;
    expectedRemoved.sort();
    EXPECT_EQ(removed, expectedRemoved);

    QStringList expectedLeft = kept + QStringList{"Termin.trm.yOuNgX", "Haus.was.FoLdEr", "Ziel.bin",
                                                  "Haus.was.LiNkAb", "Dokumente"};
    expectedLeft.sort();
    QStringList left = entriesOf(d.path());
    left.sort();
    EXPECT_EQ(left, expectedLeft);
    EXPECT_EQ(d.read("Ziel.bin"), QByteArray("target"));
    EXPECT_EQ(d.read("Dokumente/Haus.was.AbCdEf"), QByteArray("sub"));

    // A minute later the young one goes too.
    EXPECT_EQ(removeInterruptedWrites(d.folder(), kNow.addSecs(60)), QStringList{"Termin.trm.yOuNgX"});
}

TEST(InterruptedWrites, AFolderWithoutPathIsNotTheWorkingFolder) {
    test::TempDataFolder d;
    d.write("Haus.was.AbCdEf", "old");
    setAge(d.filePath("Haus.was.AbCdEf"), kNow.addSecs(-3600));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(d.path()));
    EXPECT_EQ(removeInterruptedWrites(DataFolder(), kNow), QStringList());
    QDir::setCurrent(cwd);
    EXPECT_TRUE(d.exists("Haus.was.AbCdEf"));
}

} // namespace
} // namespace chronik::storage
