/*
 * Runs filter texts against one small event list and checks which rows stay, in which order, and
 * how they come back. A text holds conditions joined by semicolons, each split into title,
 * operator and value. Rows that fail are moved out of the grid into a hidden store and return when
 * the filter changes or is switched off. The tests turn filtering on with setFilterEd before they
 * set a text; rowFind and copyFromGrid take a condition of their own instead.
 */
#include "core/grid/filter.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::column;
using testing::makeGrid;

// The types C and D make Betrag and Wann compare as amount and date instead of as text; the empty
// date of Miete is an edge case for the date filter.
std::unique_ptr<Grid> events() {
    auto g = makeGrid(
        {QStringLiteral("Ereignis"), QStringLiteral("Wo"), QStringLiteral("Betrag"), QStringLiteral("Wann")},
        {{"Knoten", "Berlin", "150", "02.01.2024"},
         {"Kino", "Hamburg", "12,50", "15.06.2023"},
         {"Kenia", "Berlin-Mitte", "99,99", "01.01.2024"},
         {"Ken", "Bonn", "-3", "31.12.2023"},
         {"Miete", "Berlin", "800", ""}});
    g->colInfoC(2).typ = QLatin1Char('C');
    g->colInfoC(3).typ = QLatin1Char('D');
    return g;
}

TEST(FilterText, SplitsNegationAndOperators) {
    // The lowercase not is found inside Knoten as well: it is cut out, K and en remain as the
    // value, and the condition is negated.
    const auto c = splitCondition(QStringLiteral("Ereignis~Knoten"));
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(c->negated);
    EXPECT_EQ(c->op, FiltOp::Pos);
    EXPECT_EQ(c->title, QStringLiteral("Ereignis"));
    EXPECT_EQ(c->value, QStringLiteral("Ken"));

    const auto n = splitCondition(QStringLiteral(" not Wann<01.01.2024"));
    ASSERT_TRUE(n.has_value());
    EXPECT_TRUE(n->negated);
    EXPECT_EQ(n->op, FiltOp::Kleiner);
    EXPECT_EQ(n->title, QStringLiteral("Wann"));
    EXPECT_EQ(n->value, QStringLiteral("01.01.2024"));

    // Only a lowercase "not" negates; the operators are tried in their fixed order.
    const auto upper = splitCondition(QStringLiteral("NOTIZ<>x"));
    ASSERT_TRUE(upper.has_value());
    EXPECT_FALSE(upper->negated);
    EXPECT_EQ(upper->title, QStringLiteral("NOTIZ"));
    EXPECT_EQ(upper->op, FiltOp::Ungleich);
    // = is tried before <, so the split falls at the later sign and the title keeps the <.
    EXPECT_EQ(splitCondition(QStringLiteral("a<b=c"))->title, QStringLiteral("a<b"));
    EXPECT_EQ(splitCondition(QStringLiteral("Betrag>=100"))->op, FiltOp::GrGleich);
    EXPECT_FALSE(splitCondition(QStringLiteral("Betrag 100")).has_value());
}

TEST(Filter, KnotenReadsAsNegatedKen) {
    auto g = events();
    EXPECT_TRUE(g->setFilterEd(true).isEmpty());
    EXPECT_TRUE(g->setFilter(QStringLiteral("Ereignis~Knoten")).isEmpty());
    ASSERT_EQ(g->filterConditions().size(), 1u);
    EXPECT_TRUE(g->filterConditions()[0].notOp);
    EXPECT_EQ(g->filterConditions()[0].w.text, QStringLiteral("Ken"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Knoten", "Kino", "Miete"}));
    EXPECT_EQ(g->hiddenRowCount(), 2);
}

TEST(Filter, TwoConditionsThenRemovedBringsRowsBackAtTheEndReversed) {
    auto g = events();
    int changes = 0;
    g->onChange = [&] { ++changes; };
    g->setFilterEd(true);
    g->setFilter(QStringLiteral("Betrag>=100;Wo~Berlin"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Knoten", "Miete"}));
    EXPECT_TRUE(g->modifiedDaten());
    EXPECT_GE(changes, 3);
    g->modiDatenFalse();
    g->setFilter(QString());
    // Kino, Kenia and Ken were hidden in that order; they return behind the visible rows, the last
    // hidden first.
    EXPECT_EQ(column(*g, 0), (QStringList{"Knoten", "Miete", "Ken", "Kenia", "Kino"}));
    EXPECT_EQ(g->hiddenRowCount(), 0);
    EXPECT_TRUE(g->modifiedDaten());
}

TEST(Filter, NumbersAndDatesCompareAsNumbers) {
    auto g = events();
    g->setFilterEd(true);
    g->setFilter(QStringLiteral("not Wann<01.01.2024"));
    // Kenia has exactly the limit date, which is not less, and stays. The empty date of Miete
    // counts as less, so the negation hides it. Compared as text, 15.06.2023 would rank above the
    // limit and Kino would stay.
    EXPECT_EQ(column(*g, 0), (QStringList{"Knoten", "Kenia"}));
    // A new filter tests the full list again: Ken, hidden by the filter before, is back.
    g->setFilter(QStringLiteral("Betrag<12,50"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Ken"}));
    g->setFilter(QStringLiteral("betrag=12,5"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Kino"}));
}

TEST(Filter, HidingEveryRowLeavesOneEmptyRowAndAllComeBack) {
    auto g = events();
    g->setFilterEd(true);
    g->setFilter(QStringLiteral("Wo=Paris"));
    // What remains is the title row and one empty row, which is gone again once the real rows
    // return.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->rowEmpty(1));
    g->setFilterEd(false);
    EXPECT_EQ(column(*g, 0), (QStringList{"Miete", "Ken", "Kenia", "Kino", "Knoten"}));
}

TEST(Filter, UnknownTitleReportsTheErrorAndShowsAllRows) {
    auto g = events();
    QStringList errors;
    g->onFilterError = [&](const QString& m) { errors.append(m); };
    g->setFilterEd(true);
    g->setFilter(QStringLiteral("Wo=Bonn"));
    EXPECT_EQ(g->rowCount(), 2);
    const QString err = g->setFilter(QStringLiteral("Ort=Bonn;Betrag>1"));
    EXPECT_EQ(err, QStringLiteral("Fehler beim Aufl\u00F6sen von Filter: Ort=Bonn;Betrag>1"));
    // The unknown title voids the whole text, its valid second condition included, and the message
    // goes both to the caller and, once, to the callback.
    EXPECT_EQ(errors, QStringList{err});
    EXPECT_TRUE(g->filterConditions().empty());
    EXPECT_EQ(g->rowCount(), 6);
}

TEST(Filter, SortInForceReordersComingBackRows) {
    auto g = events();
    g->setSortierCols(QStringLiteral("Ereignis"));
    g->setSortierenEd(true);
    g->setFilterEd(true);
    g->setFilter(QStringLiteral("Wo~Berlin"));
    EXPECT_EQ(column(*g, 0), (QStringList{"Kenia", "Knoten", "Miete"}));
    g->setFilter(QString());
    EXPECT_EQ(column(*g, 0), (QStringList{"Ken", "Kenia", "Kino", "Knoten", "Miete"}));
}

TEST(RowFind, FindsFromStartAndKeepsTheOwnFilter) {
    auto g = events();
    g->setFilterEd(true);
    g->setFilter(QStringLiteral("Betrag>0"));
    const auto before = g->filterConditions().size();
    EXPECT_EQ(g->rowFind(QString()), -1);
    // Betrag>0 hides Ken, so the rows are Knoten 1, Kino 2, Kenia 3 and Miete 4; from row 2 on,
    // the next Berlin match is Kenia.
    EXPECT_EQ(g->rowFind(QStringLiteral("Wo~Berlin")), 1);
    EXPECT_EQ(g->rowFind(QStringLiteral("Wo~Berlin"), 2), 3);
    EXPECT_EQ(g->rowFind(QStringLiteral("Wo=Paris")), -1);
    EXPECT_EQ(g->filterConditions().size(), before);
}

TEST(CopyFromGrid, CopiesMatchingRowsAndTheFormat) {
    auto src = events();
    auto dst = makeGrid({QStringLiteral("x")}, {{"alt"}, {"alt2"}, {"alt3"}, {"alt4"}, {"alt5"}, {"alt6"}});
    EXPECT_EQ(dst->copyFromGrid(nullptr, QString(), true, true), 0);
    // The result counts the title row: 1 + 3 matches. The surplus old rows of the target are gone.
    // Without a match the result is 2, the titles and one empty row.
    EXPECT_EQ(dst->copyFromGrid(src.get(), QStringLiteral("Wo~Berlin"), true, true), 4);
    EXPECT_EQ(dst->colCount(), 4);
    EXPECT_EQ(dst->cell(1, 0), QStringLiteral("Wo"));
    EXPECT_EQ(column(*dst, 0), (QStringList{"Knoten", "Kenia", "Miete"}));
    ASSERT_NE(dst->colInfo(2), nullptr);
    EXPECT_EQ(dst->colInfo(2)->typ, QLatin1Char('C'));
    EXPECT_EQ(dst->copyFromGrid(src.get(), QString(), false, false), 6);
    EXPECT_EQ(column(*dst, 0), (QStringList{"Knoten", "Kino", "Kenia", "Ken", "Miete"}));
    EXPECT_EQ(dst->copyFromGrid(src.get(), QStringLiteral("Wo=Paris"), false, false), 2);
    EXPECT_TRUE(dst->rowEmpty(1));
}

} // namespace
} // namespace chronik::grid
