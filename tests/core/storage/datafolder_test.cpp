// Names become paths only inside the data folder: a name read from a file that would leave the folder
// gives no path, and writing to it creates nothing, neither in the folder nor beside it.
#include "core/storage/datafolder.h"
#include "core/storage/safewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chronik::storage {
namespace {

// A data folder "Daten" inside a temporary folder, so that what lands beside it can be seen.
struct NestedFolder {
    // The members are built in the order they are declared, and the path is taken from outer, so
    // outer has to stay first. Its destructor removes the whole tree when the test ends.
    QTemporaryDir outer;
    QString path = outer.path() + QStringLiteral("/Daten");
    NestedFolder() { EXPECT_TRUE(QDir().mkpath(path)); }
    DataFolder folder() const { return DataFolder(path); }
    // Hidden and system entries are asked for as well, so a leftover temporary file or a broken
    // link would also show up in the list.
    QStringList outerEntries() const {
        return QDir(outer.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QStringList entries() const {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

struct NameCase {
    // The label becomes the last part of the test's name, so it has to be unique within its suite
    // and made of letters and digits.
    const char* label;
    QString name;
};

// googletest finds this function through the namespace of NameCase, so the two have to stay
// together. A failure then shows the label instead of the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class PlainNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainNames, BecomeFilesOfTheFolder) {
    NestedFolder d;
    const QString name = GetParam().name;
    EXPECT_TRUE(DataFolder::isPlainName(name));
    const QString path = d.folder().file(name);
    EXPECT_EQ(path, d.path + QLatin1Char('/') + name);
    // A plain name must also work on disk: the path is written to, and the listing then has to
    // give back exactly the same name, umlauts and euro sign included.
    ASSERT_TRUE(writeWholeFile(path, QByteArray("x")).ok());
    EXPECT_EQ(d.entries(), QStringList{name});
    EXPECT_TRUE(d.folder().exists(name));
    EXPECT_EQ(d.outerEntries(), QStringList{QStringLiteral("Daten")});
}

// The typed-name limits (15 characters, [ ] : * ?) are no reason to refuse a stored name.
INSTANTIATE_TEST_SUITE_P(
    Names, PlainNames,
    ::testing::Values(NameCase{"Word", QStringLiteral("Haus.was")},
                      NameCase{"Blank", QStringLiteral("Haus 2026.was")},
                      NameCase{"Umlauts", QStringLiteral("ÄÖÜß.sti")},
                      NameCase{"Brackets", QStringLiteral("[Alt] Haus.was")},
                      NameCase{"ColonStarQuestion", QStringLiteral("a:b*c?.was")},
                      NameCase{"LongerThanFifteen", QStringLiteral("Ein sehr langer Buchname 2026.was")},
                      NameCase{"DotsInside", QStringLiteral("Haus..alt.was")},
                      NameCase{"LeadingDots", QStringLiteral("...was")},
                      NameCase{"Euro", QStringLiteral("Kasse €.was")}),
    [](const ::testing::TestParamInfo<NameCase>& i) { return std::string(i.param.label); });

class RefusedNames : public ::testing::TestWithParam<NameCase> {};

// A refused name yields an empty path, whether it stands as the file or as the subfolder. The
// write functions are then handed that empty path and have to fail, and the two listings at the
// end show that nothing was created on the way.
TEST_P(RefusedNames, GiveNoPathAndCreateNothing) {
    NestedFolder d;
    const DataFolder folder = d.folder();
    const QString name = GetParam().name;
    EXPECT_FALSE(DataFolder::isPlainName(name));
    EXPECT_EQ(folder.file(name), QString());
    EXPECT_EQ(folder.file(QStringLiteral("Hintergrund"), name), QString());
    EXPECT_EQ(folder.file(name, QStringLiteral("a.bmp")), QString());
    EXPECT_FALSE(folder.exists(name));
    EXPECT_FALSE(writeWholeFile(folder.file(name), QByteArray("x")).ok());
    EXPECT_FALSE(appendRecord(folder.file(name), QByteArray("x"), 1).ok());
    EXPECT_FALSE(writeWholeFile(folder.file(QStringLiteral("Hintergrund"), name), QByteArray("x")).ok());
    EXPECT_EQ(d.entries(), QStringList());
    EXPECT_EQ(d.outerEntries(), QStringList{QStringLiteral("Daten")});
}

// Three kinds of names are refused: those that name no file of their own (empty, one dot, two
// dots), those with a slash or backslash anywhere, and those with a control character, which
// covers U+007F and U+0085 as well as the ones below the blank.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNames,
                         ::testing::Values(NameCase{"Empty", QString()}, NameCase{"Dot", QStringLiteral(".")},
                                           NameCase{"DotDot", QStringLiteral("..")},
                                           NameCase{"ParentBook", QStringLiteral("../g14out.sti")},
                                           NameCase{"Slash", QStringLiteral("a/b.was")},
                                           NameCase{"Backslash", QStringLiteral("a\\b.was")},
                                           NameCase{"AbsolutePath", QStringLiteral("/tmp/x.was")},
                                           NameCase{"Subfolder", QStringLiteral("Dokumente/a.jpg")},
                                           NameCase{"ControlCharacter", QStringLiteral("x\u0001.was")},
                                           NameCase{"Tab", QStringLiteral("x\t.was")},
                                           NameCase{"Newline", QStringLiteral("x\n")},
                                           NameCase{"Nul", QString(QChar(0)) + QStringLiteral("x.was")},
                                           NameCase{"Delete", QStringLiteral("x\u007F.was")},
                                           NameCase{"C1Control", QStringLiteral("x\u0085.was")}),
                         [](const ::testing::TestParamInfo<NameCase>& i) {
                             return std::string(i.param.label);
                         });

TEST(DataFolder, LooksUpEachPartIgnoringCase) {
    NestedFolder d;
    // The folder and file names on disk differ in case from the ones asked for below, so a path
    // that is merely joined together would not match.
    QDir(d.path).mkpath(QStringLiteral("hintergrund"));
    ASSERT_TRUE(writeWholeFile(d.path + QStringLiteral("/hintergrund/MARBL.BMP"), QByteArray("b")).ok());
    ASSERT_TRUE(writeWholeFile(d.path + QStringLiteral("/haus.WAS"), QByteArray("h")).ok());
    const DataFolder folder = d.folder();
    EXPECT_EQ(folder.file(QStringLiteral("Haus.was")), d.path + QStringLiteral("/haus.WAS"));
    // With no entry to match, the name comes back in the spelling asked for, which is how a new
    // file gets its name.
    EXPECT_EQ(folder.file(QStringLiteral("Neu.was")), d.path + QStringLiteral("/Neu.was"));
    EXPECT_EQ(folder.file(QStringLiteral("Hintergrund"), QStringLiteral("marbl.bmp")),
              d.path + QStringLiteral("/hintergrund/MARBL.BMP"));
    EXPECT_EQ(folder.filesWithSuffix(QStringLiteral(".bmp"), QStringLiteral("Hintergrund")),
              QStringList{QStringLiteral("MARBL.BMP")});
}

TEST(DataFolder, ARefusedSubfolderListsNothingOfTheParentOrTheWorkingFolder) {
    NestedFolder d;
    // This file is the bait: a listing that followed ".." would find it.
    ASSERT_TRUE(writeWholeFile(d.outer.path() + QStringLiteral("/Fremd.was"), QByteArray("f")).ok());
    const QString cwd = QDir::currentPath();
    // QDir takes an empty path as the working folder. With the working folder set to the parent, a
    // refused subfolder that ended up as an empty path would list Fremd.was too.
    ASSERT_TRUE(QDir::setCurrent(d.outer.path()));
    const DataFolder folder = d.folder();
    EXPECT_EQ(folder.filesWithSuffix(QStringLiteral(".was"), QStringLiteral("..")), QStringList());
    // This path leads back to the data folder itself and is refused all the same.
    EXPECT_EQ(folder.filesWithSuffix(QStringLiteral(".was"), QStringLiteral("../Daten")), QStringList());
    // The working folder belongs to the whole process, so it is put back for later tests and
    // before the temporary folder is removed.
    QDir::setCurrent(cwd);
}

} // namespace
} // namespace chronik::storage
