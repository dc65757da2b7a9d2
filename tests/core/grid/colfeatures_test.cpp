/*
 * Checks the text forms in which a grid's column settings, titles and widths are read and written.
 * A settings text is applied to a small grid from makeGrid, then the column infos and cells are
 * inspected, and where the text is complete it is written back and compared. Invalid counts, empty
 * pieces and missing trailing pieces have rules of their own here. The width tests replace the
 * text measure and the view geometry with simple functions, so that the pixels can be calculated
 * by hand.
 */
#include "core/grid/colinfo.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::makeGrid;

// Ten pieces, each parted from the next by U+00AB: title, then alignment, font and colour of the
// title, width, type, decimals, then alignment, font and colour of the data. Title and both fonts
// are empty here.
const QString kFirst =
    QStringLiteral("\u00AB37\u00AB\u00AB-2147483633\u00AB0\u00AB \u00AB0\u00AB36\u00AB\u00AB-2147483633");
// Differs from the first column in the last piece alone, the data colour.
const QString kOther =
    QStringLiteral("\u00AB37\u00AB\u00AB-2147483633\u00AB0\u00AB \u00AB0\u00AB36\u00AB\u00AB-2147483643");

// The count comes first and every column ends with U+00AF, the last one too. That closing mark is
// part of what must be written back.
QString fiveColumns() {
    const QString m(QChar(0xAF));
    return QStringLiteral("5") + m + kFirst + m + kOther + m + kOther + m + kOther + m + kOther + m;
}

TEST(ColFeatures, FiveColumnExampleReadsAndWritesBackUnchanged) {
    // Starts with two columns, so reading has to enlarge the grid to five.
    auto g = makeGrid({"", ""}, {{"", ""}});
    setColFeatures(*g, fiveColumns());
    EXPECT_EQ(g->colCount(), 5);
    ASSERT_NE(g->colInfo(0), nullptr);
    EXPECT_EQ(g->colInfo(0)->titAlign, 37);
    EXPECT_EQ(g->colInfo(0)->datColor, clBtnFace);
    EXPECT_EQ(g->colInfo(3)->datColor, clWindow);
    // A written 0 is kept as width 0, unlike an empty piece, which gives the default width.
    EXPECT_EQ(g->colInfo(3)->width, 0);
    EXPECT_FALSE(g->colInfo(3)->titFont.has_value());
    EXPECT_EQ(colFeatures(*g), fiveColumns());
}

TEST(ColFeatures, BadCountLeavesTheGridUnchanged) {
    // Zero, nothing, a letter, a negative number and a null text. The count is checked before
    // anything is applied, so neither titles nor cells may change.
    for (const QString& bad : {QStringLiteral("0\u00AFTitel"), QStringLiteral("\u00AFTitel"),
                               QStringLiteral("x\u00AFTitel"), QStringLiteral("-2\u00AFTitel"), QString()}) {
        auto g = makeGrid({"A", "B"}, {{"1", "2"}});
        const QString before = colFeatures(*g);
        setColFeatures(*g, bad);
        EXPECT_EQ(colFeatures(*g), before) << bad.toStdString();
        EXPECT_EQ(g->colCount(), 2);
        EXPECT_EQ(colNamen(*g), QStringLiteral("A;B")) << bad.toStdString();
        EXPECT_EQ(g->cell(1, 1), QStringLiteral("2"));
    }
}

TEST(ColFeatures, EmptyPiecesKeepDefaultsAndTitlesWidthsAndSortApply) {
    auto g = makeGrid({"", "", ""}, {{"b", "1"}, {"a", "2"}});
    g->setDefaultColWidth(80);
    g->setSortierenEd(true);
    const QString m(QChar(0xAF));
    // A blank before the count is allowed. The second column stops after its decimals, so its data
    // alignment stays at the default 36. The third is empty and gets no column info at all. The
    // text after the last column names the sort column.
    setColFeatures(
        *g, QStringLiteral(" 3") + m +
                QStringLiteral("Name\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB") + m +
                QStringLiteral("Betrag\u00AB38\u00ABArial*10*0*B*\u00ABclYellow\u00AB120\u00ABC\u00AB2") + m +
                m + QStringLiteral("Name"));
    ASSERT_NE(g->colInfo(0), nullptr);
    EXPECT_EQ(g->colInfo(0)->width, 80); // empty Width piece: the default width, not 0
    EXPECT_EQ(g->colWidth(0), 80);
    EXPECT_EQ(g->colInfo(1)->titFont->name, QStringLiteral("Arial"));
    // The colour name is translated to a number with red in the lowest byte, so yellow is
    // 0x00FFFF.
    EXPECT_EQ(g->colInfo(1)->titColor, 0x00FFFF);
    EXPECT_EQ(g->colInfo(1)->typ, QLatin1Char('C'));
    EXPECT_EQ(g->colInfo(1)->dez, 2);
    EXPECT_EQ(g->colInfo(1)->datAlign, 36);
    EXPECT_EQ(g->colWidth(1), 120);
    EXPECT_EQ(g->colInfo(2), nullptr);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("Betrag"));
    EXPECT_EQ(g->sortierCols(), QStringLiteral("Name"));
    // Row 1 held "b" before; applying the sort column has reordered the rows.
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("a"));
}

TEST(ColFeatures, ParamArrayUsesSemicolonsAndGrowsTheColumns) {
    auto g = makeGrid({"A"}, {{"1"}});
    // Same order of pieces as above, but split at semicolons, so the parts of a font must be
    // separated by "*". The empty entry still counts as a column: the grid grows from one to
    // three.
    setParamArrayToColInfo(
        *g, {QStringLiteral("Wann;37;;;90;D"), QString(), QStringLiteral("Wo;;Arial*8*255*;;;;;;;")});
    EXPECT_EQ(g->colCount(), 3);
    EXPECT_EQ(g->colInfo(0)->typ, QLatin1Char('D'));
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Wann"));
    EXPECT_EQ(g->colInfo(1), nullptr);
    EXPECT_EQ(g->colInfo(2)->titFont->name, QStringLiteral("Arial"));
    EXPECT_EQ(g->colInfo(2)->titFont->size, 8);
    EXPECT_EQ(g->colInfo(2)->titFont->color, 255);
}

TEST(ColNames, RowZeroAndFixedColumnTexts) {
    auto g = makeGrid({"A", "B", "C"}, {{"1", "2", "3"}, {"4", "5", "6"}});
    g->setTextMeasure(
        [](const QString& t, const FontText*, qint32) { return static_cast<int>(t.size()) * 10; });
    EXPECT_EQ(colNamen(*g), QStringLiteral("A;B;C"));
    // Two names for three columns: the third title stays.
    setColNamen(*g, QStringLiteral("Rubrik;Wo"));
    EXPECT_EQ(colNamen(*g), QStringLiteral("Rubrik;Wo;C"));
    // Setting a name also fits the column to it, with a blank on each side: "Rubrik" has 6 + 2
    // characters of 10 pixels, "Wo" has 2 + 2.
    EXPECT_EQ(g->colWidth(0), 80);
    EXPECT_EQ(g->colWidth(1), 40);
    setFixedColsText(*g, QStringLiteral("Nr;eins;zwei"));
    EXPECT_EQ(fixedColsText(*g), QStringLiteral("Nr;eins;zwei"));
    g->setFixedRows(0);
    // Without a fixed row there is no title row, so there are no names to return, although the
    // cells are still filled.
    EXPECT_EQ(colNamen(*g), QString());
}

TEST(ColSetMaxWidths, MeasuresAndStretches) {
    auto g = makeGrid({"Name", "Betrag", "x"}, {{"Anna", "1"}, {"Bartholom\u00E4us", "100,00"}});
    // Gives 10 pixels per character if a font is passed and 6 if not, so the resulting width
    // reveals whether the data font of a column was used.
    g->setTextMeasure([](const QString& t, const FontText* f, qint32) {
        return static_cast<int>(t.size()) * (f ? 10 : 6);
    });
    g->setViewGeometry([] { return 300; }, [] { return true; });
    g->setColWidth(2, -1); // hidden columns keep their width
    // A font that is merely present is enough for the wider measure; its attributes do not matter
    // here.
    g->colInfoC(1).datFont = FontText{};
    // Measured: " Bartholomäus " 14 * 6 = 84, " 100,00 " in the data font 8 * 10 = 80.
    // Free = 300 - 27 (scroll bar reserve) - 164 = 109, shared by two columns: 54 each.
    const int total = g->colSetMaxWidths(false, true, true);
    EXPECT_EQ(g->colWidth(0), 84 + 54);
    EXPECT_EQ(g->colWidth(1), 80 + 54);
    EXPECT_EQ(g->colWidth(2), -1);
    // The odd pixel of the 109 is given to no column, and the hidden column adds nothing to the
    // sum.
    EXPECT_EQ(total, 164 + 108);
    // Without stretch the measured widths stay; without a scroll bar the reserve is 8.
    g->setViewGeometry([] { return 100; }, [] { return false; });
    // The view of 100 pixels is narrower than the columns, yet nothing is shrunk. The widths are
    // measured anew, so the stretch of the call before is gone.
    EXPECT_EQ(g->colSetMaxWidths(false, true, false), 164);
    EXPECT_EQ(g->colWidth(0), 84);
}

} // namespace
} // namespace chronik::grid
