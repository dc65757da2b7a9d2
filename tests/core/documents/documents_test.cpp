/*
 * Pins down the rules for picture files in the data folder: which typed names pass, how documents
 * and receipts are listed and found, how large a print comes out and how a preview zooms. The name
 * checks run from a table of typed texts and expected answers. The folder tests build a temporary
 * data folder and fill it with files that hold a single x, so their results rest on names and
 * extensions and not on picture contents. The print and zoom tests are plain arithmetic on the
 * numbers given in the call.
 */
#include "core/documents/documents.h"
#include "support/datafolder_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>

namespace chronik::documents {
namespace {

struct NameCase {
    const char* name;
    DocumentNameCheck expected;
};

class DocumentNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentNameTest, ChecksTypedNames) {
    EXPECT_EQ(checkDocumentName(QString::fromUtf8(GetParam().name)), GetParam().expected) << GetParam().name;
}

// The two long digit strings mark the limit: 50 characters pass, 51 are too long. An empty name
// has its own answer, apart from Refused. CON is refused because Windows reserves it as a device
// name. Umlauts and the euro sign pass while Ω does not, so neither "ASCII only" nor "any letter"
// describes the rule.
INSTANTIATE_TEST_SUITE_P(
    Names, DocumentNameTest,
    ::testing::Values(
        NameCase{"Quittung 1", DocumentNameCheck::Ok}, NameCase{"Rechnung März 2024", DocumentNameCheck::Ok},
        NameCase{"", DocumentNameCheck::Empty},
        NameCase{"12345678901234567890123456789012345678901234567890", DocumentNameCheck::Ok},
        NameCase{"123456789012345678901234567890123456789012345678901", DocumentNameCheck::TooLong},
        NameCase{"a/b", DocumentNameCheck::Refused}, NameCase{"..", DocumentNameCheck::Refused},
        NameCase{"a..b", DocumentNameCheck::Refused}, NameCase{"a\\b", DocumentNameCheck::Refused},
        NameCase{"a:b", DocumentNameCheck::Refused}, NameCase{"a\tb", DocumentNameCheck::Refused},
        NameCase{" Quittung", DocumentNameCheck::Refused}, NameCase{"Quittung.", DocumentNameCheck::Refused},
        NameCase{"CON", DocumentNameCheck::Refused}, NameCase{"Preis 5 €", DocumentNameCheck::Ok},
        NameCase{"Ω", DocumentNameCheck::Refused}));

TEST(DocumentListEntry, FiftyCharactersWithoutTheExtension) {
    // The limit applies to the name in front of the extension: 50 x plus .jpg is 54 characters and
    // fits, while 51 x plus .jpg does not.
    const QString fifty(50, QLatin1Char('x'));
    EXPECT_FALSE(listEntryTooLong(fifty + QStringLiteral(".jpg")));
    EXPECT_TRUE(listEntryTooLong(fifty + QStringLiteral("y.jpg")));
    EXPECT_EQ(documentNameOf(QStringLiteral("Quittung 1.jpg")), QStringLiteral("Quittung 1"));
    // Without a dot the answer is an empty name, not the whole text. Qt compares a null and an
    // empty QString as equal, so this leaves open which of the two comes back.
    EXPECT_EQ(documentNameOf(QStringLiteral("abc")), QString());
}

TEST(DocumentFolder, MadeWhenMissingAndListedIgnoringCase) {
    test::TempDataFolder data;
    const storage::DataFolder folder = data.folder();
    // Listing has to cope with a folder that is not there yet, so callers need not run
    // ensureDocumentsFolder first.
    EXPECT_TRUE(documentFiles(folder).isEmpty());
    ASSERT_TRUE(ensureDocumentsFolder(folder));
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("Dokumente"))).isDir());

    data.write(QStringLiteral("Dokumente/b.JPG"), "x");
    data.write(QStringLiteral("Dokumente/a.bmp"), "x");
    data.write(QStringLiteral("Dokumente/c.png"), "x");
    data.write(QStringLiteral("Dokumente/Quittung 1.jpg"), "x");
    // c.png is left out. The order ignores letter case: by character code the Q of Quittung would
    // come before a and b.
    EXPECT_EQ(documentFiles(folder), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.JPG"),
                                                  QStringLiteral("Quittung 1.jpg")}));
    EXPECT_TRUE(documentExists(folder, QStringLiteral("quittung 1"), QStringLiteral(".Jpg")));
    EXPECT_TRUE(documentExists(folder, QStringLiteral("B"), QStringLiteral(".jpg")));
    // The name a is taken by a.bmp alone, so the extension takes part in the comparison.
    EXPECT_FALSE(documentExists(folder, QStringLiteral("a"), QStringLiteral(".jpg")));
    // The spelling on disk wins over the typed one, so a caller that writes to this path reaches
    // the existing file and does not make a second one that differs in case.
    EXPECT_EQ(documentPath(folder, QStringLiteral("QUITTUNG 1"), QStringLiteral(".jpg")),
              data.filePath(QStringLiteral("Dokumente/Quittung 1.jpg")));
    // A new file keeps the spelling given.
    EXPECT_EQ(documentPath(folder, QStringLiteral("Neu"), QStringLiteral(".jpg")),
              data.filePath(QStringLiteral("Dokumente/Neu.jpg")));
}

TEST(DocumentFolder, ExistingFolderOfOtherCaseIsUsed) {
    test::TempDataFolder data;
    data.write(QStringLiteral("dokumente/x.jpg"), "x");
    ASSERT_TRUE(ensureDocumentsFolder(data.folder()));
    // No second folder may appear beside the first. The check needs a file system that tells
    // letter case apart, since elsewhere dokumente would answer to this name too.
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("Dokumente"))));
    EXPECT_EQ(documentFiles(data.folder()), QStringList{QStringLiteral("x.jpg")});
}

TEST(DocumentFolder, RefusedNamesNameNoFile) {
    test::TempDataFolder data;
    // The file lies one level above the documents, exactly where ../geheim plus .jpg would lead if
    // name and folder were simply joined. The name must be refused although its target exists.
    data.write(QStringLiteral("geheim.jpg"), "x");
    ensureDocumentsFolder(data.folder());
    for (const QString& name : {QStringLiteral("../geheim"), QStringLiteral("a/b"), QStringLiteral("")}) {
        EXPECT_TRUE(documentPath(data.folder(), name, QStringLiteral(".jpg")).isEmpty())
            << name.toStdString();
        EXPECT_FALSE(documentExists(data.folder(), name, QStringLiteral(".jpg"))) << name.toStdString();
    }
}

TEST(Receipts, MissingFolderGivesEmptyListsAndOnlyExactBmpConverts) {
    test::TempDataFolder data;
    EXPECT_TRUE(receiptBitmaps(data.folder()).isEmpty());
    EXPECT_TRUE(receiptJpegs(data.folder()).isEmpty());
    data.write(QStringLiteral("Belege/a.bmp"), "x");
    data.write(QStringLiteral("Belege/B.BMP"), "x");
    data.write(QStringLiteral("Belege/c.jpg"), "x");
    // Both spellings of the extension are listed, in an order that ignores case; by character code
    // B.BMP would come first.
    EXPECT_EQ(receiptBitmaps(data.folder()), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("B.BMP")}));
    EXPECT_EQ(receiptJpegs(data.folder()), QStringList{QStringLiteral("c.jpg")});
    EXPECT_TRUE(isConvertibleBitmap(QStringLiteral("a.bmp")));
    // Listing and converting differ here: B.BMP appears among the bitmaps above, yet only the
    // lower-case extension counts as convertible.
    EXPECT_FALSE(isConvertibleBitmap(QStringLiteral("B.BMP")));
    EXPECT_FALSE(isConvertibleBitmap(QStringLiteral("a.Bmp")));
    EXPECT_EQ(convertedName(QStringLiteral("a.bmp")), QStringLiteral("a.jpg"));
}

TEST(PrintRectangle, FactorTimesPictureFrom200By100) {
    EXPECT_EQ(printRect(1000, 1400, 3), (PrintRect{200, 100, 3000, 4200}));
    EXPECT_TRUE(printRect(1000, 1400, 3).printable());
    // The size is measured from the corner (200, 100): 3000 - 200 = 2800 and 4200 - 100 = 4100.
    EXPECT_EQ(printRect(1000, 1400, 3).width(), 2800);
    EXPECT_EQ(printRect(1000, 1400, 3).height(), 4100);
    // A new option file holds 0: the rectangle turns over.
    EXPECT_EQ(printRect(472, 590, 0), (PrintRect{200, 100, 0, 0}));
    EXPECT_FALSE(printRect(472, 590, 0).printable());
    EXPECT_FALSE(printRect(472, 590, -2).printable());
    // Small pictures collapse: 100 x 1 reaches only (100, 1); 200 wide is no width at all.
    EXPECT_FALSE(printRect(100, 100, 1).printable());
    EXPECT_FALSE(printRect(200, 400, 1).printable());
    // The smallest printable case: the right and bottom edges lie one unit past the corner, which
    // gives a 1 x 1 rectangle.
    EXPECT_TRUE(printRect(201, 101, 1).printable());
    // The factor has no limits: the corners are exact however large, and a negative factor turns over.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 1000 times the largest int is 2147483647000, far past 32 bits. The factor is widened before
    // multiplying, because a product of two ints would already have overflowed.
    EXPECT_EQ(printRect(1000, 1400, kMax).right, 1000 * qint64(kMax));
    EXPECT_EQ(printRect(1000, 1400, kMax).bottom, 1400 * qint64(kMax));
    EXPECT_TRUE(printRect(1000, 1400, kMax).printable());
    EXPECT_EQ(printRect(1000, 1400, kMin).right, 1000 * qint64(kMin));
    EXPECT_FALSE(printRect(1000, 1400, kMin).printable());
    EXPECT_FALSE(printRect(1000, 1400, -1).printable());
}

TEST(Zoom, UpGrowsAroundTheCentreThenGoesToTheLeftEdge) {
    // The values are left, top, width and height. Left starts at 30 so that the 0 expected
    // afterwards can only come from the move to the edge.
    const ZoomGeometry g{30, 40, 472, 590};
    // 472 x 1.1 = 519.2, 590 x 1.1 = 649: top moves up by half of 59 (29.5, to even: 30).
    EXPECT_EQ(zoomedIn(g, 1), (ZoomGeometry{0, 10, 519, 649}));
    // The second argument is the position in the zoom range. It decides whether a step is allowed,
    // not how large it is: 1 and 9 give the same result.
    EXPECT_EQ(zoomedIn(g, 9), (ZoomGeometry{0, 10, 519, 649}));
    // At the top of the range the arrow does nothing.
    EXPECT_EQ(zoomedIn(g, 10), g);
}

TEST(Zoom, DownShrinksAndTakesTheNaturalWidth) {
    const ZoomGeometry g{0, 10, 519, 649};
    // left + 25.95 -> 26, top + 32.45 -> 32, 649 / 1.1 = 590.
    EXPECT_EQ(zoomedOut(g, 1, 472), (ZoomGeometry{26, 42, 472, 590}));
    // -14 still allows a step down and -15 is the bottom, where the geometry comes back unchanged.
    EXPECT_EQ(zoomedOut(g, -14, 472), (ZoomGeometry{26, 42, 472, 590}));
    EXPECT_EQ(zoomedOut(g, -15, 472), g);
}

} // namespace
} // namespace chronik::documents
