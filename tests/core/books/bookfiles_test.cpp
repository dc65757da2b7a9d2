/*
 * Checks how a book's name leads to files in a data folder: lookup without regard to case,
 * deletion, listing, and the choice of what follows once a book is gone. The file tests each fill
 * a temporary folder, call the functions on it and compare the returned paths or what is left on
 * disk. The last test needs no folder, because that choice depends on two names and a count alone.
 */
#include "core/books/bookfiles.h"

#include "support/datafolder_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace chronik;
using books::AfterDelete;

namespace {

// Hidden and system entries are listed too, so an unexpected dot file would show up in the
// comparison. Sorting by name makes the result comparable with a fixed list.
QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

TEST(BookFiles, FindsExistingFilesIgnoringCaseAndTakesTheirSpelling) {
    test::TempDataFolder dir;
    dir.write(QStringLiteral("Haus.was"), QByteArray());
    dir.write(QStringLiteral("HAUS.STI"), QByteArray("x"));
    const books::BookFiles f = books::findBookFiles(dir.folder(), QStringLiteral("haus"));
    EXPECT_TRUE(f.eventExists);
    EXPECT_TRUE(f.ownerExists);
    // The two files are spelled differently and the event file decides the name: Haus.was gives
    // Haus, while each path keeps the spelling found on disk.
    EXPECT_EQ(f.name, QStringLiteral("Haus"));
    EXPECT_EQ(f.eventPath, dir.filePath(QStringLiteral("Haus.was")));
    EXPECT_EQ(f.ownerPath, dir.filePath(QStringLiteral("HAUS.STI")));

    // The file is removed inside the initializer, so this second lookup finds HAUS.STI alone.
    const books::BookFiles onlyOwner = [&] {
        QFile::remove(dir.filePath(QStringLiteral("Haus.was")));
        return books::findBookFiles(dir.folder(), QStringLiteral("haus"));
    }();
    EXPECT_FALSE(onlyOwner.eventExists);
    EXPECT_EQ(onlyOwner.name, QStringLiteral("HAUS"));
    // A missing file gets a path too, built from the name just taken and the lower-case extension.
    EXPECT_EQ(onlyOwner.eventPath, dir.filePath(QStringLiteral("HAUS.was")));

    const books::BookFiles none = books::findBookFiles(dir.folder(), QStringLiteral("Auto"));
    EXPECT_FALSE(none.eventExists);
    EXPECT_FALSE(none.ownerExists);
    // With neither file present, the requested spelling is kept for the name and the paths.
    EXPECT_EQ(none.name, QStringLiteral("Auto"));
    EXPECT_EQ(none.ownerPath, dir.filePath(QStringLiteral("Auto.sti")));
}

TEST(BookFiles, AFolderNamedLikeABookFileIsNotABookFile) {
    test::TempDataFolder dir;
    QDir(dir.path()).mkdir(QStringLiteral("Haus.sti"));
    const books::BookFiles f = books::findBookFiles(dir.folder(), QStringLiteral("Haus"));
    EXPECT_FALSE(f.ownerExists);
}

TEST(BookFiles, DeleteRemovesOnlyTheFilesOfTheBook) {
    test::TempDataFolder dir;
    // Three of these ten files belong to the book: Haus.WAS, haus.Sti and HAUS.regeln. The others
    // share only a prefix, the base name or an extension with it.
    for (const char* name : {"Haus.WAS", "haus.Sti", "Haus.was.bak", "Hausboot.was", "Hausboot.sti", "H.was",
                             "Haus.dat", "Termin.trm", "HAUS.regeln", "Hausboot.regeln"}) {
        dir.write(QString::fromLatin1(name), QByteArray("data"));
    }
    QDir(dir.path()).mkdir(QStringLiteral("Haus"));
    ASSERT_TRUE(books::deleteBookFiles(dir.folder(), QStringLiteral("haus")).ok());
    EXPECT_EQ(entriesOf(dir.path()),
              QStringList({QStringLiteral("H.was"), QStringLiteral("Haus"), QStringLiteral("Haus.dat"),
                           QStringLiteral("Haus.was.bak"), QStringLiteral("Hausboot.regeln"),
                           QStringLiteral("Hausboot.sti"), QStringLiteral("Hausboot.was"),
                           QStringLiteral("Termin.trm")}));
    // A book with only one of its files, and one with none: nothing else goes.
    ASSERT_TRUE(books::deleteBookFiles(dir.folder(), QStringLiteral("H")).ok());
    ASSERT_TRUE(books::deleteBookFiles(dir.folder(), QStringLiteral("Fehlt")).ok());
    // Eight entries were left, seven files and the folder Haus; deleting H.was makes seven, and
    // the book without files removes nothing yet still reports success.
    EXPECT_EQ(entriesOf(dir.path()).size(), 7);
    EXPECT_FALSE(dir.exists(QStringLiteral("H.was")));
}

TEST(BookFiles, DeleteNeverReachesOutOfTheFolder) {
    test::TempDataFolder parent;
    parent.write(QStringLiteral("Daten/x.was"), QByteArray());
    parent.write(QStringLiteral("Aussen.was"), QByteArray("a"));
    parent.write(QStringLiteral("Aussen.sti"), QByteArray("a"));
    const storage::DataFolder folder(parent.filePath(QStringLiteral("Daten")));
    // Seen from Daten, this name would lead to the two Aussen files beside it, so it must fail
    // instead of being resolved.
    EXPECT_FALSE(books::deleteBookFiles(folder, QStringLiteral("../Aussen")).ok());
    EXPECT_FALSE(books::deleteBookFiles(folder, QString()).ok());
    EXPECT_TRUE(parent.exists(QStringLiteral("Aussen.was")));
    EXPECT_TRUE(parent.exists(QStringLiteral("Aussen.sti")));
}

TEST(BookFiles, DeleteReportsAFileThatStays) {
    test::TempDataFolder dir;
    dir.write(QStringLiteral("Haus.was"), QByteArray());
    // On Unix, removing a file needs write permission on its folder, not on the file. Read and
    // execute stay, so the file can still be found.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const storage::IoResult r = books::deleteBookFiles(dir.folder(), QStringLiteral("Haus"));
    // The rights come back before any check, so the temporary folder can be cleaned up whatever
    // the outcome.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (dir.exists(QStringLiteral("Haus.was"))) { // not so when the tests run with full rights
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden.")
                                  .arg(dir.filePath(QStringLiteral("Haus.was"))));
    }
}

TEST(BookFiles, EntriesAndNames) {
    test::TempDataFolder dir;
    for (const char* name : {"b.was", "A.WAS", "c.sti", ".was"}) {
        dir.write(QString::fromLatin1(name), QByteArray());
    }
    // An entry needs the event file and a non-empty name: c.sti and .was are left out.
    EXPECT_EQ(books::bookEntries(dir.folder()),
              QStringList({QStringLiteral("A.WAS"), QStringLiteral("b.was")}));
    EXPECT_EQ(books::bookNameOfEntry(QStringLiteral("A.WAS")), QStringLiteral("A"));
    EXPECT_EQ(books::bookNameOfEntry(QStringLiteral(".was")), QString());
}

TEST(BookFiles, AfterDelete) {
    struct Case {
        const char* deleted;
        const char* active;
        int left;
        AfterDelete expected;
    };
    // A count of 0 wins over the names and gives CreateNew. Otherwise the names are compared
    // ignoring case: haus against Haus with 3 left gives ChooseAnother, and an empty active name
    // matches nothing deleted here, so it is kept.
    for (const Case& c :
         {Case{"Auto", "Haus", 1, AfterDelete::KeepActive},
          Case{"Haus", "Haus", 1, AfterDelete::ChooseAnother},
          Case{"haus", "Haus", 3, AfterDelete::ChooseAnother},
          Case{"Haus", "Haus", 0, AfterDelete::CreateNew}, Case{"Auto", "Haus", 0, AfterDelete::CreateNew},
          Case{"Auto", "", 2, AfterDelete::KeepActive}}) {
        EXPECT_EQ(books::afterDelete(QString::fromLatin1(c.deleted), QString::fromLatin1(c.active), c.left),
                  c.expected)
            << c.deleted << " " << c.active << " " << c.left;
    }
}

} // namespace
