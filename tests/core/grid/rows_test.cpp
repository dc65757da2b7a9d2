/*
 * Changes rows, columns and cells of small grids and compares the whole outcome: the cells, the
 * flag behind modifiedDaten() and the calls of onChange. Row 0 holds the titles, which the row
 * operations and the clearing leave alone, and a grid that loses its last data row keeps one empty
 * row. Column descriptions travel with their columns. Further tests cover typed reading and
 * writing, the in-place editor and controls bound to the current row.
 */
#include "core/grid/exchange.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::column;
using testing::makeGrid;

TEST(Rows, DeletingTheOnlyDataRowLeavesOneEmptyRow) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"x", "y"}});
    int changes = 0;
    g->onChange = [&] { ++changes; };
    g->rowDelete(1);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->rowEmpty(1));
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("A"));
    EXPECT_TRUE(g->modifiedDaten());
    EXPECT_EQ(changes, 1);
    // Out-of-range indexes are clamped to the data rows.
    g->rowAdd(g->rowCount(), QStringLiteral("1\n2"));
    // The added text filled the empty row, so 99 is clamped to row 1, the only data row, which is
    // emptied and not removed.
    g->rowDelete(99);
    EXPECT_EQ(g->rowCount(), 2);
    g->rowDelete(-4);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("A"));
}

TEST(Rows, RowAddFillsAnEmptyFirstDataRowElseInserts) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"", " "}});
    // The second cell holds a blank and still counts as empty, so the text goes into row 1
    // although the call names position 2; the result is the row really used.
    EXPECT_EQ(g->rowAdd(g->rowCount(), QStringLiteral("a1\na2")), 1);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("a2"));
    EXPECT_EQ(g->rowAdd(1, QStringLiteral("b1\nb2\n")), 1);
    EXPECT_EQ(column(*g, 0), (QStringList{"b1", "a1"}));
    // Position 50 is cut to the end, row 3; position 0 is raised to 1, below the titles.
    EXPECT_EQ(g->rowAdd(50), 3);
    EXPECT_EQ(g->rowAdd(0, QStringLiteral("c")), 1);
    EXPECT_EQ(column(*g, 0), (QStringList{"c", "b1", "a1", ""}));
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("A"));
}

TEST(Rows, DeleteEmptyByMaskAndMarkedRows) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                      {{"1", "", ""}, {"", "", " "}, {"", "x", ""}, {"4", "", "z"}});
    EXPECT_EQ(g->rowDeleteEmpty(1u << 5), 0);               // no such column
    // The mask has one bit per column. Rows 2 and 3 have A and C blank and go, although row 3
    // holds x in B; row 4 is kept by its 4 and z.
    EXPECT_EQ(g->rowDeleteEmpty((1u << 0) | (1u << 2)), 2); // A and C blank
    EXPECT_EQ(column(*g, 0), (QStringList{"1", "4"}));
    EXPECT_EQ(g->rowDeleteEmpty(0), 0);
    g->rowAdd(g->rowCount(), QStringLiteral("5"));
    g->rowAdd(g->rowCount(), QStringLiteral("6"));
    g->selectRows(2, 3);
    EXPECT_EQ(g->rowMarkCount(), 2);
    EXPECT_EQ(g->rowMarkDelete(), 2);
    EXPECT_EQ(column(*g, 0), (QStringList{"1", "6"}));
}

TEST(Rows, RowsSharingTheirCellsChangeAlone) {
    // A row handed over whole shares its list with the caller and with other rows given the same
    // list; new rows of a resize share one empty list. Writing one of them changes only that one.
    const QStringList shared{"x", "y"};
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {shared, shared, shared});
    g->setRowCount(6);
    g->setCell(0, 1, QStringLiteral("neu"));
    g->setCell(1, 4, QStringLiteral("vier"));
    g->setRowCells(3, {QStringLiteral("drei")}, 1);
    g->colClear(0);
    EXPECT_EQ(shared, (QStringList{"x", "y"}));
    // vier stands in row 4 alone: row 5 came from the same resize and shared its empty list, yet
    // stays empty.
    EXPECT_EQ(column(*g, 1), (QStringList{"y", "y", "drei", "vier", ""}));
    g->setCell(0, 2, QStringLiteral("zwei"));
    importFromList(*g, {QStringLiteral("i\u00ACj\u00AC")}, 5);
    EXPECT_EQ(column(*g, 0), (QStringList{"", "zwei", "", "", "i"}));
    EXPECT_EQ(column(*g, 1), (QStringList{"y", "y", "drei", "vier", "j"}));
    EXPECT_EQ(shared, (QStringList{"x", "y"}));
}

TEST(Rows, SetRowsFromReplacesTheDataRows) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"1", "2"}, {"3", "4"}, {"5", "6"}});
    const QStringList whole{"x", "y"};
    // Whole rows are shared, short ones padded with empty cells, long ones cut to the columns.
    g->setRowsFrom(1, {whole, {"k"}, {"l", "m", "n"}, whole});
    EXPECT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(column(*g, 0), (QStringList{"x", "k", "l", "x"}));
    EXPECT_EQ(column(*g, 1), (QStringList{"y", "", "m", "y"}));
    // Rows 1 and 4 were given the same list, whole; only row 4 may change.
    g->setCell(1, 4, QStringLiteral("neu"));
    EXPECT_EQ(whole, (QStringList{"x", "y"}));
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("y"));
    // No rows leave one empty data row; the rows before the first stay.
    g->setRowsFrom(1, {});
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->rowEmpty(1));
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("B"));
    // A first row past the end adds empty rows up to it.
    g->setRowsFrom(3, {{"z", "w"}});
    EXPECT_EQ(column(*g, 0), (QStringList{"", "", "z"}));
}

TEST(Rows, SetRowsFromTakesOverItsOwnRowsAndSharesAListItDoesNotOwn) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"1", "2"}});
    QList<QStringList> rows{{"a", "b"}, {"c"}, {"d", "e"}};
    const QList<QStringList> kept = rows; // the caller still holds the list: its rows stay as they are
    // kept refers to the same list, so the move does not make the grid its sole owner; the rows of
    // kept have to stay intact, also when {c} is padded to two cells.
    g->setRowsFrom(1, std::move(rows));
    g->setCell(0, 1, QStringLiteral("neu"));
    g->setCell(1, 3, QStringLiteral("f"));
    EXPECT_EQ(kept, (QList<QStringList>{{"a", "b"}, {"c"}, {"d", "e"}}));
    EXPECT_EQ(column(*g, 0), (QStringList{"neu", "c", "d"}));
    EXPECT_EQ(column(*g, 1), (QStringList{"b", "", "f"}));

    QList<QStringList> own{{"x", "y"}, {"z", "w"}};
    // Here no second list refers to the rows, so they can be taken over; two rows instead of three
    // shrink the grid to 3 with the titles.
    g->setRowsFrom(1, std::move(own));
    g->setCell(0, 2, QStringLiteral("v"));
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(column(*g, 0), (QStringList{"x", "v"}));
    EXPECT_EQ(column(*g, 1), (QStringList{"y", "w"}));
}

TEST(Rows, ClearGridEmptiesTheDataRowsAndKeepsTheFixedOnes) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"1", "2"}, {"3", "4"}, {"5", "6"}});
    g->setRowCount(5);
    // The row with 1 and 2 now counts as fixed, so clearing starts at row 2.
    g->setFixedRows(2);
    g->clearGrid(false);
    EXPECT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(column(*g, 0), (QStringList{"", "", ""}));
    // This x must not return when the row count grows again after clearGrid(true) has cut the grid
    // to the fixed rows and one empty row.
    g->setCell(0, 4, QStringLiteral("x"));
    g->clearGrid(true);
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->fixedRows(), 2);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("1"));
    EXPECT_TRUE(g->rowEmpty(2));
    // A resized row count gives empty rows again, the cleared texts do not come back.
    g->setRowCount(5);
    EXPECT_EQ(column(*g, 0), (QStringList{"", "", ""}));
}

TEST(Rows, MovingAndSwapping) {
    auto g = makeGrid({QStringLiteral("A")}, {{"1"}, {"2"}, {"3"}});
    g->setCurrentCell(0, 1);
    // rowPred() refuses to step from the first data row onto the titles, and rowNext() to go past
    // the last row.
    EXPECT_FALSE(g->rowPred());
    EXPECT_TRUE(g->rowNext());
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->rowLast(), 3);
    EXPECT_FALSE(g->rowNext());
    EXPECT_EQ(g->rowFirst(), 1);
    g->rowSwap(1, 3);
    EXPECT_EQ(column(*g, 0), (QStringList{"3", "2", "1"}));
}

TEST(Rows, ChangedRowTextOnLeavingSetsTheModifiedFlag) {
    auto g = makeGrid({QStringLiteral("A")}, {{"1"}, {"2"}});
    g->selectCell(0, 1);
    g->selectCell(0, 2);
    EXPECT_FALSE(g->modifiedDaten());
    // Changing rows without an edit left the flag off; here the current row gets another text
    // before it is left.
    g->setCell(0, 2, QStringLiteral("zwei"));
    g->selectCell(0, 1);
    EXPECT_TRUE(g->modifiedDaten());
}

TEST(Rows, InPlaceEditAndAutoRowAdd) {
    auto g = makeGrid({QStringLiteral("A")}, {{"1"}});
    int changes = 0;
    int autoAdds = 0;
    g->onChange = [&] { ++changes; };
    g->onRowAddAuto = [&] { ++autoAdds; };
    g->beginEdit(0, 1);
    // Ending the edit with the same text is no change: the flag stays off and onChange is not
    // called, as the count of 1 further down shows.
    g->endEdit(0, 1, QStringLiteral("1"));
    EXPECT_FALSE(g->modifiedDaten());
    g->beginEdit(0, 1);
    g->endEdit(0, 1, QStringLiteral("eins"));
    EXPECT_TRUE(g->modifiedDaten());
    EXPECT_EQ(changes, 1);
    g->setCurrentCell(0, 1);
    // On the last row the down key is refused until rowAddAuto is on; then it adds a row and calls
    // onRowAddAuto.
    EXPECT_FALSE(g->downKey());
    g->setRowAddAuto(true);
    EXPECT_TRUE(g->downKey());
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(autoAdds, 1);
}

TEST(Columns, AddDeleteSwapKeepDescriptionsParallel) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"a", "b"}});
    g->colInfoC(1).typ = QLatin1Char('C');
    g->colInfoC(1).titel = QStringLiteral("B");
    // The text has one line per row from the title down: Neu for row 0, n for row 1. The old
    // column B moves to 2 together with its description.
    const int pos = g->colAdd(1, QStringLiteral("Neu\nn"));
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(g->colCount(), 3);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("n"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("b"));
    ASSERT_NE(g->colInfo(1), nullptr);
    EXPECT_EQ(g->colInfo(1)->typ, QLatin1Char('C')); // copied from the right neighbour
    EXPECT_EQ(g->colInfo(1)->titel, QStringLiteral("Neu"));
    EXPECT_EQ(g->colInfo(2)->titel, QStringLiteral("B"));
    g->colSwap(0, 2);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("B"));
    EXPECT_EQ(g->colInfo(0)->typ, QLatin1Char('C'));
    // Column A had no description, and the swap carries that along: the entry is a null pointer.
    EXPECT_EQ(g->colInfo(2), nullptr);
    g->colDelete(0);
    EXPECT_EQ(g->colCount(), 2);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Neu"));
    g->colClear(0);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Neu"));
    EXPECT_TRUE(g->colEmpty(0));
    // A title does not make a column count as filled, so Neu goes and A stays.
    EXPECT_EQ(g->colDeleteEmpty(), 1);
    EXPECT_EQ(g->colCount(), 1);
}

TEST(Columns, LineBreaksAndMarksInMultiLineColumns) {
    auto g = makeGrid({QStringLiteral("A"), QStringLiteral("B")}, {{"a\nb", "c\nd"}});
    g->colInfoC(0).datAlign = kDtWordBreak;
    // -1 stands for all columns, but only those with kDtWordBreak are converted, so B keeps its
    // line break.
    g->colClearEt(-1);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("a\u00AFb"));
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("c\nd"));
    g->colInsertEt(-1);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("a\nb"));
}

TEST(TypedCells, ReadAndWriteByColumnType) {
    auto g = makeGrid({QStringLiteral("F"), QStringLiteral("X")}, {{"", ""}});
    g->colInfoC(0).typ = QLatin1Char('F');
    g->colInfoC(0).dez = 3;
    g->setCellAsFloat(0, 1, 2.5);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("2,500"));
    g->setCellAsFloat(1, 1, 2.5);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("2,5"));
    g->setCellAsCurr(1, 1, -3.5);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("-3,50 \u20AC"));
    EXPECT_DOUBLE_EQ(g->cellAsCurr(1, 1), -3.5);
    // Dates are day numbers with the time as fraction: 45356 is 05.03.2024 and .75 is 18:00; the
    // date form drops the fraction.
    g->setCellAsDate(1, 1, 45356.75);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("05.03.2024"));
    g->setCellAsDateTime(1, 1, 45356.75);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("05.03.2024 18:00"));
    EXPECT_DOUBLE_EQ(g->cellAsDate(1, 1), 45356.0);
    EXPECT_DOUBLE_EQ(g->cellAsTime(1, 1), 0.0);
    g->setCellAsTime(1, 1, 0.5);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("12:00"));
    g->setCellAsBoolean(1, 1, true);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("J"));
    g->setCellAsInteger(1, 1, -42);
    EXPECT_EQ(g->cellAsInteger(1, 1), -42);
    g->setCell(1, 1, QStringLiteral("kein Datum"));
    EXPECT_DOUBLE_EQ(g->cellAsDateTime(1, 1), kNoDate);

    g->colInfoC(1).typ = QLatin1Char('T');
    // In a time column a blank reads as 0, while text that is no time gives Invalid; a column of
    // type blank gives the trimmed text.
    EXPECT_EQ(g->strToColFormat(1, QStringLiteral("xx")).kind, CellValue::Kind::Invalid);
    EXPECT_EQ(g->strToColFormat(1, QStringLiteral(" ")), CellValue::ofNumber(0.0));
    g->colInfoC(1).typ = QLatin1Char(' ');
    EXPECT_EQ(g->strToColFormat(1, QStringLiteral(" a ")), CellValue::ofText(QStringLiteral("a")));
}

TEST(Binding, ControlsFollowTheCurrentRowAndWriteBack) {
    auto g = makeGrid({QStringLiteral("Name"), QStringLiteral("Ort")}, {{"Anna", "Bonn"}, {"Bert", "Kiel"}});
    QObject edit;
    QString shown;
    QString typed;
    g->setCurrentCell(0, 1);
    ASSERT_TRUE(g->colInfoAddComp(
        1, &edit, [&](QObject*, const QString& t) { shown = t; }, [&](QObject*, QString& t) { t = typed; }));
    EXPECT_FALSE(g->colInfoAddComp(5, &edit, nullptr, nullptr));
    // Binding fills the control at once from the current row, without waiting for the next row
    // change.
    EXPECT_EQ(shown, QStringLiteral("Bonn"));
    g->selectCell(0, 2);
    EXPECT_EQ(shown, QStringLiteral("Kiel"));
    typed = QStringLiteral("Kiel");
    // The same text writes nothing and gives false; a different one goes to column 1 of the
    // current row 2.
    EXPECT_FALSE(g->compToCells(&edit));
    typed = QStringLiteral("Rostock");
    int changes = 0;
    g->onChange = [&] { ++changes; };
    EXPECT_TRUE(g->compToCells(&edit));
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("Rostock"));
    EXPECT_TRUE(g->modifiedDaten());
    EXPECT_EQ(changes, 1);
    g->setChangeMode(false);
    typed = QStringLiteral("Ulm");
    EXPECT_FALSE(g->compToCells());
    g->setChangeMode(true);
    g->colInfoClearComp(-1);
    g->selectCell(0, 1);
    // Row 1 holds Bonn; a binding still in place would have shown it.
    EXPECT_EQ(shown, QStringLiteral("Kiel")); // no binding any more
}

} // namespace
} // namespace chronik::grid
