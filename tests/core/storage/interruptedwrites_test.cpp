// The temporary files that killed whole-file writes leave ("<name>.nc-tmp-XXXXXX") are removed when
// they have not been touched for a minute; nothing else is.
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
    // The writer's temporary files, whatever file they were for.
    const QStringList cleared = {
        "Haus.was.nc-tmp-AbCdEf",
        "haus.WAS.nc-tmp-x1Qy9z",
        "Haus 2026.was.nc-tmp-000000",
        "[Alt].sti.nc-tmp-QwErTy",
        "Termin.trm.nc-tmp-abcdeF",
        "Ereignis.opt.nc-tmp-PRuZPd",
        "Norvik-Chronik.ini.nc-tmp-kxTamg",
        "quorin.cfg.nc-tmp-aaaaAa",
        "Haus.was.rest-2026-03-01-120000.nc-tmp-AbCdEf",
        "Ereignis.opt.beschädigt.nc-tmp-xQyRzS",
        "Notiz.nc-tmp-ZZZZZZ",
    };
    const QStringList kept = {
        "Haus.was",
        "Haus.sti",
        "Ereignis.opt",
        // QSaveFile's form: it cannot be told from a copy the user made
        "Haus.was.AbCdEf",
        "Haus.was.BackUp",
        "Haus.was.KopieA",
        "Ereignis.opt.PRuZPd",
        "Haus.was.backup",
        // near misses of the writer's form
        "Haus.was.nc-tmp-AbCdE",
        "Haus.was.nc-tmp-AbCdEfG",
        "Haus.was.nc-tmp-Ab-dEf",
        "Haus.was.nc-tmp-ÄbCdEf",
        "Haus.was.NC-TMP-AbCdEf",
        "Haus.was.nc-tmpXAbCdEf",
        ".nc-tmp-AbCdEf",
        "Haus.was.tmp-install",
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
    d.write("Termin.trm.nc-tmp-yOuNgX", "new");
    setAge(d.filePath("Termin.trm.nc-tmp-yOuNgX"), kNow.addSecs(-30));
    // Only plain files of the folder itself: no folder, no link (nor its target), no subfolder.
    ASSERT_TRUE(QDir(d.path()).mkdir("Haus.was.nc-tmp-FoLdEr"));
    d.write("Ziel.bin", "target");
    setAge(d.filePath("Ziel.bin"), kNow.addSecs(-3600));
    ASSERT_TRUE(QFile::link(d.filePath("Ziel.bin"), d.filePath("Haus.was.nc-tmp-LiNkAb")));
    d.write("Dokumente/Haus.was.AbCdEf", "sub");
    setAge(d.filePath("Dokumente/Haus.was.AbCdEf"), kNow.addSecs(-3600));

    QStringList removed = removeInterruptedWrites(d.folder(), kNow);
    removed.sort();
    QStringList expectedRemoved = cleared;
    expectedRemoved.sort();
    EXPECT_EQ(removed, expectedRemoved);

    QStringList expectedLeft = kept + QStringList{"Termin.trm.nc-tmp-yOuNgX", "Haus.was.nc-tmp-FoLdEr",
                                                  "Ziel.bin", "Haus.was.nc-tmp-LiNkAb", "Dokumente"};
    expectedLeft.sort();
    QStringList left = entriesOf(d.path());
    left.sort();
    EXPECT_EQ(left, expectedLeft);
    EXPECT_EQ(d.read("Ziel.bin"), QByteArray("target"));
    EXPECT_EQ(d.read("Dokumente/Haus.was.AbCdEf"), QByteArray("sub"));

    // A minute later the young one goes too.
    EXPECT_EQ(removeInterruptedWrites(d.folder(), kNow.addSecs(60)), QStringList{"Termin.trm.nc-tmp-yOuNgX"});
}

TEST(InterruptedWrites, AFolderWithoutPathIsNotTheWorkingFolder) {
    test::TempDataFolder d;
    d.write("Haus.was.nc-tmp-AbCdEf", "old");
    setAge(d.filePath("Haus.was.nc-tmp-AbCdEf"), kNow.addSecs(-3600));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(d.path()));
    EXPECT_EQ(removeInterruptedWrites(DataFolder(), kNow), QStringList());
    QDir::setCurrent(cwd);
    EXPECT_TRUE(d.exists("Haus.was.nc-tmp-AbCdEf"));
}

} // namespace
} // namespace chronik::storage
