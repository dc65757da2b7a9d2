/*
 * Saves grids into temporary folders and loads them into other grids, to pin the format, the error
 * texts and what a failure leaves untouched. The file name is set on the GridFile first; save and
 * load then take the grid, and their result carries ok() and a reason. Texts are stored line by
 * line in Windows-1252 with CR LF line ends.
 */
#include "core/grid/gridfile.h"
#include "gridfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using storage::IoResult;
using testing::makeGrid;

TEST(GridFile, SavesWindows1252AndLoadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.grd"));
    auto g = makeGrid({"Name", "Notiz"}, {{"M\u00FCller", "a\nb"}, {"\u20AC", "x"}});
    g->colInfoC(1).datAlign = 16;
    g->colInfoC(1).titel = QStringLiteral("Notiz");
    GridFile out;
    out.setFileName(path);
    out.setParam({QStringLiteral("p1"), QStringLiteral("p2")});
    g->setSortierCols(QStringLiteral("Name"));
    g->setCurrentCell(1, 2);
    // The flag is set by hand, so the check after save shows that a successful save clears it.
    g->modiDatenTrue();
    ASSERT_TRUE(out.save(*g, true));
    EXPECT_FALSE(g->modifiedDaten());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // In order: version, columns, rows including the titles, parameters, sort columns, titles,
    // then the cells row by row. A line break inside a cell becomes 0xAF. The literal is split
    // after \xAF because a hex escape takes every hex digit that follows, and the b would join it.
    EXPECT_TRUE(bytes.startsWith("1\r\n2\r\n3\r\np1\xAFp2\r\nName\r\nName\r\nNotiz\r\nM\xFCller\r\na\xAF"
                                 "b\r\n\x80\r\nx\r\n2\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n2\r\n1\r\n2\r\n1\r\n"));

    // The target starts with one data row, so the third row has to come from the load.
    auto h = makeGrid({"", ""}, {{"", ""}});
    GridFile in;
    in.setFileName(path);
    ASSERT_TRUE(in.load(*h, true, true));
    EXPECT_EQ(in.istVersion(), 1);
    EXPECT_EQ(h->rowCount(), 3);
    EXPECT_EQ(h->cell(0, 1), QStringLiteral("M\u00FCller"));
    EXPECT_EQ(h->cell(1, 1), QStringLiteral("a\nb"));
    EXPECT_EQ(h->cell(0, 2), QStringLiteral("\u20AC"));
    EXPECT_EQ(in.param(), (QStringList{"p1", "p2"}));
    EXPECT_EQ(h->sortierCols(), QStringLiteral("Name"));
    ASSERT_NE(h->colInfo(1), nullptr);
    EXPECT_EQ(h->colInfo(1)->datAlign, 16);
    EXPECT_EQ(h->row(), 2);
    EXPECT_EQ(h->col(), 1);
}

TEST(GridFile, FailuresGiveTheirReasonAndLeaveTheGrid) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.grd"));
    auto g = makeGrid({"Name"}, {{"Bonn"}});
    GridFile file;
    file.setFileName(path);
    ASSERT_TRUE(file.save(*g, false));

    // Another expected version reads only the version line.
    auto k = makeGrid({"", ""}, {{"", ""}});
    // The last argument is the expected version. istVersion() still gives the 1 that was read, and
    // the grid keeps its size and its empty title.
    IoResult r = file.load(*k, true, true, 2);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), QStringLiteral("Die Datei \u201E") + QDir::toNativeSeparators(path) +
                              QStringLiteral("\u201C hat die Version 1; erwartet wird die Version 2."));
    EXPECT_EQ(file.istVersion(), 1);
    EXPECT_EQ(k->rowCount(), 2);
    EXPECT_EQ(k->cell(0, 0), QString());

    const QString missing = dir.filePath(QStringLiteral("fehlt.grd"));
    file.setFileName(missing);
    r = file.load(*k, true, true);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), QStringLiteral("Die Datei \u201E") + QDir::toNativeSeparators(missing) +
                              QStringLiteral("\u201C konnte nicht gelesen werden."));

    const QString noFolder = dir.filePath(QStringLiteral("kein/ordner/x.grd"));
    file.setFileName(noFolder);
    // A failed save must leave this flag on, or unsaved changes would pass for saved; the missing
    // folder is not created either.
    k->modiDatenTrue();
    r = file.save(*k, false);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), QStringLiteral("Die Datei \u201E") + QDir::toNativeSeparators(noFolder) +
                              QStringLiteral("\u201C konnte nicht geschrieben werden."));
    EXPECT_TRUE(k->modifiedDaten());
    EXPECT_FALSE(QFile::exists(noFolder));

    file.setFileName(QString());
    EXPECT_EQ(file.save(*k, false).reason(),
              QStringLiteral("F\u00FCr die Tabelle ist keine Datei angegeben."));
    EXPECT_EQ(file.load(*k, false, false).reason(),
              QStringLiteral("F\u00FCr die Tabelle ist keine Datei angegeben."));
}

TEST(GridFile, WidthsInsteadOfDescriptionsAndSelectionSkipped) {
    QTemporaryDir dir;
    auto g = makeGrid({"A", "B"}, {{"1", "2"}});
    // These columns have no descriptions, so the file carries their plain widths.
    g->setColWidth(0, 33);
    g->setColWidth(1, 44);
    GridFile file;
    file.setFileName(dir.filePath(QStringLiteral("w.grd")));
    ASSERT_TRUE(file.save(*g, true));
    auto h = makeGrid({"", ""}, {{"", ""}});
    ASSERT_TRUE(file.load(*h, true, false));
    EXPECT_EQ(h->colWidth(0), 33);
    EXPECT_EQ(h->colWidth(1), 44);
    auto k = makeGrid({"", ""}, {{"", ""}});
    // Starting on row 0 makes the later row 1 the work of load.
    k->setCurrentCell(0, 0);
    ASSERT_TRUE(file.load(*k, false, true));
    EXPECT_EQ(k->row(), 1);
    EXPECT_EQ(k->cell(1, 1), QStringLiteral("2"));
}

} // namespace
} // namespace chronik::grid
