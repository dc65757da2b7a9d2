#include "core/text/cp1252.h"
#include "gridfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::column;
using testing::makeGrid;

TEST(ImportFromList, QuotedSeparatorDoesNotSplit) {
    const QString line = QStringLiteral("a\u00AC\"b\u00ACc\"\u00ACd");
    auto quoted = makeGrid({"1", "2", "3"}, {{"", "", ""}});
    quoted->importFromList({line}, 1, 0, true);
    EXPECT_EQ(quoted->cell(0, 1), QStringLiteral("a"));
    EXPECT_EQ(quoted->cell(1, 1), QStringLiteral("b\u00ACc"));
    EXPECT_EQ(quoted->cell(2, 1), QStringLiteral("d"));

    auto plain = makeGrid({"1", "2", "3"}, {{"", "", ""}});
    plain->importFromList({line}, 1, 0, false);
    EXPECT_EQ(plain->cell(1, 1), QStringLiteral("\"b\u00ACc\""));
    EXPECT_EQ(plain->cell(2, 1), QStringLiteral("d"));
}

TEST(ImportFromList, GrowsRowsAndColumnsAndAppendsAfterTheLastRow) {
    auto g = makeGrid({"A"}, {{"x"}});
    g->importFromList({QStringLiteral("1#2#3#"), QStringLiteral("4##6#   ")}, -1, 0, false, QLatin1Char('#'));
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->colCount(), 3);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("x"));
    EXPECT_EQ(g->exportToList(2, 0, false, QLatin1Char('#')), (QStringList{"1#2#3#", "4##6#"}));
    EXPECT_EQ(g->exportToList(3, 1, true, QLatin1Char('#')), (QStringList{"\"\"#\"6\"#"}));
}

TEST(ParamStr, RoundTrip) {
    auto g = makeGrid({"A", "B"}, {{"a1  ", "b1"}, {"a2", ""}});
    const QString ps = g->exportToParamStr(1, 0);
    EXPECT_EQ(ps, QStringLiteral("a1\u00ACb1\u00AC\u00ABa2\u00AC\u00AC"));
    auto h = makeGrid({"A", "B"}, {{"", ""}});
    h->importFromParamStr(ps, 1, 0);
    EXPECT_EQ(column(*h, 0), (QStringList{"a1", "a2"}));
    EXPECT_EQ(column(*h, 1), (QStringList{"b1", ""}));
}

TEST(ColumnLists, ToAndFromListsAndParamStrings) {
    auto g = makeGrid({"Ort"}, {{"Bonn"}, {"Kiel"}, {"Bonn"}});
    QStringList l;
    g->colToLst(0, false, false, l);
    EXPECT_EQ(l, (QStringList{"Bonn", "Kiel"}));
    l.clear();
    g->colToLst(0, true, true, l);
    EXPECT_EQ(l, (QStringList{"Ort", "Bonn", "Kiel", "Bonn"}));
    EXPECT_EQ(g->colToParamStr(0, false), QStringLiteral("Bonn\u00AFKiel\u00AFBonn\u00AF"));
    g->colFromParamStr(QStringLiteral("Ulm\u00AFUlm\u00AFHof\u00AFJena\u00AF"), 0, false);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Ort"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Ulm", "Ulm", "Hof", "Jena"}));
    EXPECT_TRUE(g->modifiedDaten());
    g->colFromLst(0, {QStringLiteral("Titel"), QStringLiteral("x")}, true);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Titel"));
    EXPECT_EQ(column(*g, 0), (QStringList{"x", "", "", ""}));
}

TEST(GridFile, SavesWindows1252AndLoadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.grd"));
    auto g = makeGrid({"Name", "Notiz"}, {{"M\u00FCller", "a\nb"}, {"\u20AC", "x"}});
    g->colInfoC(1).datAlign = 16;
    g->colInfoC(1).titel = QStringLiteral("Notiz");
    g->setFileName(path);
    g->setFileParam({QStringLiteral("p1"), QStringLiteral("p2")});
    g->setSortierCols(QStringLiteral("Name"));
    g->setCurrentCell(1, 2);
    g->modiDatenTrue();
    ASSERT_TRUE(g->saveToFile(true));
    EXPECT_FALSE(g->modifiedDaten());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("1\r\n2\r\n3\r\np1\xAFp2\r\nName\r\nName\r\nNotiz\r\nM\xFCller\r\na\xAF" "b\r\n\x80\r\nx\r\n2\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n2\r\n1\r\n2\r\n1\r\n"));

    auto h = makeGrid({"", ""}, {{"", ""}});
    h->setFileName(path);
    ASSERT_TRUE(h->loadFromFile(true, true));
    EXPECT_EQ(h->fileIstVersion(), 1);
    EXPECT_EQ(h->rowCount(), 3);
    EXPECT_EQ(h->cell(0, 1), QStringLiteral("M\u00FCller"));
    EXPECT_EQ(h->cell(1, 1), QStringLiteral("a\nb"));
    EXPECT_EQ(h->cell(0, 2), QStringLiteral("\u20AC"));
    EXPECT_EQ(h->fileParam(), (QStringList{"p1", "p2"}));
    EXPECT_EQ(h->sortierCols(), QStringLiteral("Name"));
    ASSERT_NE(h->colInfo(1), nullptr);
    EXPECT_EQ(h->colInfo(1)->datAlign, 16);
    EXPECT_EQ(h->row(), 2);
    EXPECT_EQ(h->col(), 1);

    // Another expected version reads only the version line.
    auto k = makeGrid({"", ""}, {{"", ""}});
    k->setFileName(path);
    EXPECT_FALSE(k->loadFromFile(true, true, 2));
    EXPECT_EQ(k->fileIstVersion(), 1);
    EXPECT_EQ(k->rowCount(), 2);
    k->setFileName(dir.filePath(QStringLiteral("fehlt.grd")));
    EXPECT_FALSE(k->loadFromFile(true, true));
    k->setFileName(dir.filePath(QStringLiteral("kein/ordner/x.grd")));
    EXPECT_FALSE(k->saveToFile(false));
}

TEST(GridFile, WidthsInsteadOfDescriptionsAndSelectionSkipped) {
    QTemporaryDir dir;
    auto g = makeGrid({"A", "B"}, {{"1", "2"}});
    g->setColWidth(0, 33);
    g->setColWidth(1, 44);
    g->setFileName(dir.filePath(QStringLiteral("w.grd")));
    ASSERT_TRUE(g->saveToFile(true));
    auto h = makeGrid({"", ""}, {{"", ""}});
    h->setFileName(g->fileName());
    ASSERT_TRUE(h->loadFromFile(true, false));
    EXPECT_EQ(h->colWidth(0), 33);
    EXPECT_EQ(h->colWidth(1), 44);
    auto k = makeGrid({"", ""}, {{"", ""}});
    k->setFileName(g->fileName());
    k->setCurrentCell(0, 0);
    ASSERT_TRUE(k->loadFromFile(false, true));
    EXPECT_EQ(k->row(), 1);
    EXPECT_EQ(k->cell(1, 1), QStringLiteral("2"));
}

} // namespace
} // namespace chronik::grid
