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
        "Haus.was.AbCdEf",      "haus.WAS.x1Y2z3",
        "Haus 2026.was.Zz9Zz9", "[Alt].sti.QwErTy",
        "Termin.trm.abcdef",    "Ereignis.opt.PRuZPd",
        "EREIGNIS.OPT.ABCDEF",  "Datenbild.dtb.123456",
        "Version.ver.aaaaaa",   "farben.frb.bbbbbb",
        "farb.txt.cccccc",      "Styledat.txt.dddddd",
        "Drucker.drk.eeeeee",   "Ein sehr langer Name.was.KkLlMm",
        // and of the copies kept beside them
        "Haus.was.rest-2026-03-01-120000.AbCdEf", "Termin.trm.rest-2026-03-01-120000-2.AbCdEf",
        "Ereignis.opt.beschädigt.AbCdEf",         "farben.frb.beschädigt-2026-03-01-120000.x1Y2z3",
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
    };
    for (const QString& name : cleared + kept) {
        d.write(name, QByteArray("old"));
        setAge(d.filePath(name), kNow.addSecs(-61));
    }
    // Being written: changed less than a minute ago.
    d.write("Termin.trm.yOuNg1", "new");
    setAge(d.filePath("Termin.trm.yOuNg1"), kNow.addSecs(-30));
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

    QStringList expectedLeft = kept + QStringList{"Termin.trm.yOuNg1", "Haus.was.FoLdEr", "Ziel.bin",
                                                  "Haus.was.LiNkAb", "Dokumente"};
    expectedLeft.sort();
    QStringList left = entriesOf(d.path());
    left.sort();
    EXPECT_EQ(left, expectedLeft);
    EXPECT_EQ(d.read("Ziel.bin"), QByteArray("target"));
    EXPECT_EQ(d.read("Dokumente/Haus.was.AbCdEf"), QByteArray("sub"));

    // A minute later the young one goes too.
    EXPECT_EQ(removeInterruptedWrites(d.folder(), kNow.addSecs(60)), QStringList{"Termin.trm.yOuNg1"});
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
