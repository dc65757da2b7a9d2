/*
 * Moves cell texts between grids and their text forms (line lists, parameter strings, single
 * columns) and checks them against literal results. U+00AC ends a field, U+00AB parts rows and
 * U+00AF ends an entry of a column string; a separator at the end opens no extra cell. Imports
 * enlarge a grid that is too small.
 */
#include "core/grid/exchange.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::column;
using testing::makeGrid;

TEST(ImportFromList, QuotedSeparatorDoesNotSplit) {
    const QString line = QStringLiteral("a\u00AC\"b\u00ACc\"\u00ACd");
    auto quoted = makeGrid({"1", "2", "3"}, {{"", "", ""}});
    importFromList(*quoted, {line}, 1, 0, true);
    EXPECT_EQ(quoted->cell(0, 1), QStringLiteral("a"));
    EXPECT_EQ(quoted->cell(1, 1), QStringLiteral("b\u00ACc"));
    EXPECT_EQ(quoted->cell(2, 1), QStringLiteral("d"));

    auto plain = makeGrid({"1", "2", "3"}, {{"", "", ""}});
    // The flag decides only whether the quotes are stripped; the separator between them does not
    // split in either mode.
    importFromList(*plain, {line}, 1, 0, false);
    EXPECT_EQ(plain->cell(1, 1), QStringLiteral("\"b\u00ACc\""));
    EXPECT_EQ(plain->cell(2, 1), QStringLiteral("d"));
}

TEST(ImportFromList, GrowsRowsAndColumnsAndAppendsAfterTheLastRow) {
    // Start row -1 appends, so 2 rows become 4. The blanks after the last # are no fourth field,
    // so the columns stop at 3.
    auto g = makeGrid({"A"}, {{"x"}});
    importFromList(*g, {QStringLiteral("1#2#3#"), QStringLiteral("4##6#   ")}, -1, 0, false,
                   QLatin1Char('#'));
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->colCount(), 3);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("x"));
    EXPECT_EQ(exportToList(*g, 2, 0, false, QLatin1Char('#')), (QStringList{"1#2#3#", "4##6#"}));
    EXPECT_EQ(exportToList(*g, 3, 1, true, QLatin1Char('#')), (QStringList{"\"\"#\"6\"#"}));
}

TEST(ParamStr, RoundTrip) {
    auto g = makeGrid({"A", "B"}, {{"a1  ", "b1"}, {"a2", ""}});
    // The trailing blanks of a1 are dropped; the empty second cell still writes its separator,
    // which keeps the columns in place on the way back.
    const QString ps = exportToParamStr(*g, 1, 0);
    EXPECT_EQ(ps, QStringLiteral("a1\u00ACb1\u00AC\u00ABa2\u00AC\u00AC"));
    auto h = makeGrid({"A", "B"}, {{"", ""}});
    importFromParamStr(*h, ps, 1, 0);
    EXPECT_EQ(column(*h, 0), (QStringList{"a1", "a2"}));
    EXPECT_EQ(column(*h, 1), (QStringList{"b1", ""}));
}

TEST(ColumnLists, ToAndFromListsAndParamStrings) {
    auto g = makeGrid({"Ort"}, {{"Bonn"}, {"Kiel"}, {"Bonn"}});
    QStringList l;
    colToLst(*g, 0, false, false, l);
    EXPECT_EQ(l, (QStringList{"Bonn", "Kiel"}));
    l.clear();
    colToLst(*g, 0, true, true, l);
    EXPECT_EQ(l, (QStringList{"Ort", "Bonn", "Kiel", "Bonn"}));
    EXPECT_EQ(colToParamStr(*g, 0, false), QStringLiteral("Bonn\u00AFKiel\u00AFBonn\u00AF"));
    // Four entries for three data rows add a row; the shorter list further down empties the
    // remaining cells instead of removing rows.
    colFromParamStr(*g, QStringLiteral("Ulm\u00AFUlm\u00AFHof\u00AFJena\u00AF"), 0, false);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Ort"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Ulm", "Ulm", "Hof", "Jena"}));
    EXPECT_TRUE(g->modifiedDaten());
    colFromLst(*g, 0, {QStringLiteral("Titel"), QStringLiteral("x")}, true);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Titel"));
    EXPECT_EQ(column(*g, 0), (QStringList{"x", "", "", ""}));
}

} // namespace
} // namespace chronik::grid
