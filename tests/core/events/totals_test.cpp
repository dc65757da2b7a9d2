/*
 * Runs small hand-written books through collectTotals and compares the rows, the total and the
 * skipped record numbers with figures worked out by hand, in German number and date texts. Tests
 * on the Totals fixture write a book into its temporary folder first, then let run read it back
 * under one set of criteria. Another test puts finished rows into a grid and sorts them, to see
 * where the total row lands. The chart tests need no book: they fill category sums directly, turn
 * them into chart data or a layout, and check labels, legend and rectangles with a fixed text
 * measure.
 */
#include "core/events/totals.h"
#include "core/events/totalschart.h"
#include "core/grid/grid.h"
#include "events_test_support.h"
#include "support/qt_printers.h"

#include <QCollator>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;
using P = events::TotalsPeriod;

namespace {

// Some records below also carry "Haus" as their category; the book name and that category are
// independent of each other.
const QString kBook = QStringLiteral("Haus");

// Sets just the fields of its own period. Everything else keeps its default, which the tests rely
// on to mean all categories.
events::TotalsCriteria monthYear(const char* month, const char* year) {
    events::TotalsCriteria c;
    c.period = P::MonthYear;
    c.month = QString::fromLatin1(month);
    c.year = QString::fromLatin1(year);
    return c;
}
// Both bounds belong to the range, so years("2024", "2024") asks for that one whole year.
events::TotalsCriteria years(const char* from, const char* to) {
    events::TotalsCriteria c;
    c.period = P::YearRange;
    c.yearFrom = QString::fromLatin1(from);
    c.yearTo = QString::fromLatin1(to);
    return c;
}
// The bounds stay plain text, so a test can also pass a date that is half typed or does not exist.
events::TotalsCriteria dates(const char* from, const char* to) {
    events::TotalsCriteria c;
    c.period = P::DateRange;
    c.dateFrom = QString::fromLatin1(from);
    c.dateTo = QString::fromLatin1(to);
    return c;
}

class Totals : public ::testing::Test {
protected:
    // Reads the book from the folder on each call, so a test can write once and run several
    // criteria over the same records.
    events::TotalsContent run(const events::TotalsCriteria& c) {
        return events::collectTotals(dir.folder(), kBook, c, eventstest::german());
    }
    // Takes the date column of every row, the total row included. That row has no date, which is
    // why the expected lists end with an empty text.
    static QStringList wanns(const events::TotalsContent& t) {
        QStringList out;
        for (const QStringList& r : t.rows) {
            out.append(r.at(events::kTotColWann));
        }
        return out;
    }
    // One income of 10 on each of the days around the edges of February 2024 and of 2023/2024.
    void edgeBook() {
        // The last two values of a record are expense and income, in that order. The record of
        // 01.02.2023 stands last although its date is early, so the expected lists also show that
        // rows keep the order of the book and are not sorted by date.
        eventstest::writeBook(dir, kBook,
                              {E{"A", "x", "", "31.12.2022", 0, 10}, E{"A", "x", "", "01.01.2023", 0, 10},
                               E{"A", "x", "", "31.01.2024", 0, 10}, E{"A", "x", "", "01.02.2024", 0, 10},
                               E{"A", "x", "", "29.02.2024", 0, 10}, E{"A", "x", "", "01.03.2024", 0, 10},
                               E{"A", "x", "", "31.12.2024", 0, 10}, E{"A", "x", "", "01.01.2025", 0, 10},
                               E{"A", "x", "", "01.02.2023", 0, 10}});
    }
    test::TempDataFolder dir;
};

TEST_F(Totals, PeriodsIncludeTheirBoundsAndNothingElse) {
    edgeBook();
    // The month case needs the leap day, 29.02.2024, and must leave out its neighbours 31.01. and
    // 01.03. The year case drops 31.12.2022 and 01.01.2025, each one day outside. The date case
    // starts and ends on days that have a record, so an exclusive bound would lose a row.
    const std::pair<events::TotalsCriteria, QStringList> cases[] = {
        {monthYear("02", "2024"), {"01.02.2024", "29.02.2024", ""}},
        {years("2023", "2024"),
         {"01.01.2023", "31.01.2024", "01.02.2024", "29.02.2024", "01.03.2024", "31.12.2024", "01.02.2023",
          ""}},
        {dates("31.01.2024", "01.03.2024"), {"31.01.2024", "01.02.2024", "29.02.2024", "01.03.2024", ""}},
    };
    for (const auto& [criteria, expected] : cases) {
        EXPECT_EQ(wanns(run(criteria)), expected) << int(criteria.period);
    }
}

TEST_F(Totals, IncomeMinusExpenseWithCellsAndTheTotalRowLast) {
    // The blanks around " Kiel " are there to be trimmed: the row must show "Kiel".
    eventstest::writeBook(
        dir, kBook,
        {E{"Haus", "Miete", " Kiel ", "03.05.2024", 0, 100}, E{"Haus", "Dach", "Kiel", "04.05.2024", 40, 0}});
    const events::TotalsContent t = run(years("2024", "2024"));
    // Two records and the total row. The check must stop the test on failure, because the at calls
    // below need these rows to exist.
    ASSERT_EQ(t.rows.size(), 3);
    // Category and purpose are filled up with blanks to a fixed width, while place and date are
    // not. The amount has blanks before it and one after the euro sign, so the comparison covers
    // the padding as well as the number.
    EXPECT_EQ(t.rows.at(0), (QStringList{"Haus                     ", "Miete               ", "Kiel",
                                         "03.05.2024", "    100,00 € "}));
    EXPECT_EQ(t.rows.at(1).at(4), QStringLiteral("    -40,00 € "));
    // 100 income minus 40 expense gives 60. The total is formatted with other blanks than the
    // amounts in the rows above it.
    EXPECT_EQ(t.rows.at(2), (QStringList{"Gesamtsumme", "", "", "", " 60,00 €"}));
    EXPECT_DOUBLE_EQ(t.total, 60);
    // The decision is made from the formatted cell text, so the text must still be readable as a
    // number: -40,00 is highlighted, 100,00 is not.
    EXPECT_TRUE(events::betragCellHighlighted(t.rows.at(1).at(4), eventstest::german()));
    EXPECT_FALSE(events::betragCellHighlighted(t.rows.at(0).at(4), eventstest::german()));
}

TEST_F(Totals, BothAmountsAddBothWhileTheRowShowsTheExpense) {
    // A record can hold both amounts. The row has one amount cell and shows the expense, -30, but
    // the total counts both: 100 - 30 = 70. The total therefore cannot be recomputed from the
    // visible cells.
    eventstest::writeBook(dir, kBook, {E{"Haus", "Tausch", "", "03.05.2024", 30, 100}});
    const events::TotalsContent t = run(years("2024", "2024"));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows.at(0).at(4), QStringLiteral("    -30,00 € "));
    EXPECT_EQ(t.rows.at(1).at(4), QStringLiteral(" 70,00 €"));
}

TEST_F(Totals, TheCategoryIsComparedExactly) {
    // The second record uses the words "Alle Rubriken" as an ordinary category, to show that the
    // text alone does not switch the filter off; the allCategories flag does.
    eventstest::writeBook(
        dir, kBook,
        {E{"Haus", "a", "", "03.05.2024", 0, 5}, E{"Alle Rubriken", "b", "", "03.05.2024", 0, 7}});
    struct Case {
        const char* typed;
        int rows;
        double total;
    };
    // The row counts include the total row: 2 means one match, 1 means none. Case and a trailing
    // blank both count for typed text, so "haus" and "Haus " find nothing and still give a total
    // row with 0.
    const Case cases[] = {{"Haus", 2, 5}, {"haus", 1, 0}, {"Haus ", 1, 0}, {"Alle Rubriken", 2, 7}};
    for (const Case& c : cases) {
        events::TotalsCriteria crit = years("2024", "2024");
        crit.allCategories = false;
        crit.category = QString::fromLatin1(c.typed);
        const events::TotalsContent t = run(crit);
        EXPECT_EQ(t.rows.size(), c.rows) << c.typed;
        EXPECT_EQ(t.rows.last().at(0), QStringLiteral("Gesamtsumme")) << c.typed;
        EXPECT_DOUBLE_EQ(t.total, c.total) << c.typed;
    }
    // Without a category filter both records appear, plus the total row.
    EXPECT_EQ(run(years("2024", "2024")).rows.size(), 3) << "all categories";
}

// One early "lebensmittel" and later "Lebensmittel": the list shows the first spelling; picked from
// the list it totals both, typed it keeps the exact rule.
TEST_F(Totals, APickedCategoryMatchesAsTheListMergedIt) {
    // The amounts 2, 3, 4 and 8 add up differently for each choice of records, so the total alone
    // tells which spellings were matched.
    eventstest::writeBook(
        dir, kBook,
        {E{"lebensmittel", "a", "", "01.05.2024", 2, 0}, E{"Lebensmittel", "b", "", "02.05.2024", 3, 0},
         E{"LEBENSMITTEL", "c", "", "03.05.2024", 4, 0}, E{"Lebensmittel ", "d", "", "04.05.2024", 8, 0}});
    struct Case {
        const char* category;
        bool picked;
        double total;
    };
    // Picked, "lebensmittel" takes all three spellings that differ in case: 2 + 3 + 4 = 9, as
    // expenses -9. The spelling with a trailing blank stays a category of its own even when
    // picked, hence -8 and not -17.
    const Case cases[] = {{"lebensmittel", true, -9},
                          {"lebensmittel", false, -2},
                          {"Lebensmittel", false, -3},
                          {"Lebensmittel ", true, -8}};
    for (const Case& c : cases) {
        events::TotalsCriteria crit = years("2024", "2024");
        crit.allCategories = false;
        crit.category = QString::fromLatin1(c.category);
        crit.categoryPicked = c.picked;
        EXPECT_DOUBLE_EQ(run(crit).total, c.total) << c.category << (c.picked ? " picked" : " typed");
    }
}

TEST_F(Totals, RecordsWithoutValidDateAreSkippedAndNamed) {
    // Record 2 is half typed, record 3 matches the month's texts but is no day, record 5 is of
    // another category.
    eventstest::writeBook(dir, kBook,
                          {E{"Haus", "a", "", "01.02.2024", 0, 10}, E{"Haus", "b", "", "  .02.2024", 0, 99},
                           E{"Haus", "c", "", "30.02.2024", 0, 99}, E{"Haus", "d", "", "05.02.2024", 5, 0},
                           E{"Auto", "e", "", "3.2.", 0, 99}});
    // Needs the category filter as well as the month, because a broken date is reported only if
    // the record would otherwise be of the chosen category.
    events::TotalsCriteria crit = monthYear("02", "2024");
    crit.allCategories = false;
    crit.category = QStringLiteral("Haus");
    events::TotalsContent t = run(crit);
    EXPECT_EQ(wanns(t), (QStringList{"01.02.2024", "05.02.2024", ""}));
    // 10 income minus 5 expense. One of the 99 amounts slipping in would show at once.
    EXPECT_DOUBLE_EQ(t.total, 5);
    // Record numbers count from 1 in the order of the book, not from the index in a list.
    EXPECT_EQ(t.skipped, (QList<qint64>{2, 3}));
    EXPECT_EQ(
        events::skippedRecordsMessage(t.skipped),
        QStringLiteral("Die Datensätze Nr. 2, 3 haben kein gültiges Datum und wurden nicht berechnet."));
    // Now all categories count, so record 5 with its unfinished date "3.2." is named too.
    t = run(dates("01.01.2024", "31.12.2024"));
    EXPECT_EQ(t.skipped, (QList<qint64>{2, 3, 5}));

    // A single number needs the singular sentence, with its own article and verb forms.
    EXPECT_EQ(events::skippedRecordsMessage({7}),
              QStringLiteral("Der Datensatz Nr. 7 hat kein gültiges Datum und wurde nicht berechnet."));
    // One more than the message lists: 20 numbers are written out, and the 21st becomes "…".
    QList<qint64> many;
    for (int i = 1; i <= 21; ++i) {
        many.append(i);
    }
    EXPECT_TRUE(
        events::skippedRecordsMessage(many).startsWith(QStringLiteral("Die Datensätze Nr. 1, 2, 3,")));
    EXPECT_TRUE(events::skippedRecordsMessage(many).contains(QStringLiteral("19, 20, … haben")));
    EXPECT_TRUE(events::skippedRecordsMessage({}).isEmpty());
}

TEST_F(Totals, MissingBookAndBadBounds) {
    // No book was written in this test, so the folder has none by that name. The result says so in
    // bookMissing and has no rows at all, not even a total of 0.
    const events::TotalsContent t = run(years("2024", "2024"));
    EXPECT_TRUE(t.bookMissing);
    EXPECT_TRUE(t.rows.isEmpty());
    EXPECT_EQ(events::checkTotalsCriteria(dates("01.01.2024", "31.12.2024")), events::TotalsProblem::None);
    // An empty input mask is not an open bound: for a date range it is reported as no date, and
    // the problem tells which of the two fields is meant.
    EXPECT_EQ(events::checkTotalsCriteria(dates("  .  .    ", "31.12.2024")),
              events::TotalsProblem::DateFromNoDate);
    // Month 13 has the right shape but is no date, so the check goes beyond the pattern.
    EXPECT_EQ(events::checkTotalsCriteria(dates("01.01.2024", "31.13.2024")),
              events::TotalsProblem::DateToNoDate);
    // Year bounds differ from date bounds here: both may be empty.
    EXPECT_EQ(events::checkTotalsCriteria(years("", "")), events::TotalsProblem::None);
}

TEST(TotalsGrid, GesamtsummeStaysLastAfterSortingEachColumnBothWays) {
    const QLocale de = eventstest::german();
    grid::Grid g(de, QCollator(de));
    g.setColCount(events::kTotalsColumns);
    g.setFixedRows(1);
    // An ordinary sort would move the total row: by category "Gesamtsumme" belongs between "Auto"
    // and "Haus", and by amount 893 lies between 5 and 900.
    events::keepGrandTotalLast(g);
    for (int c = 0; c < events::kTotalsColumns; ++c) {
        // The column types are taken from the real column table, so dates and amounts are sorted
        // here under the same types as that table gives them.
        g.colInfoC(c).typ = events::totalsColumns().at(std::size_t(c)).typ;
    }
    QList<QStringList> rows;
    // The three records have a different order in the columns: Zoo is last by category, but its
    // -12 is the smallest amount and its date is the middle one.
    const E es[] = {E{"Zoo", "Eintritt", "Kiel", "03.05.2024", 12, 0},
                    E{"Auto", "Zulassung", "Aachen", "01.01.2023", 0, 900},
                    E{"Haus", "Miete", "Zeven", "15.07.2024", 0, 5}};
    double total = 0;
    for (const E& e : es) {
        // Row and sum come from the same record through two functions, as in a real list: -12 +
        // 900 + 5 = 893.
        rows.append(events::totalsRow(eventstest::eventRecord(e).leading(), de));
        total += events::signedAmount(eventstest::eventRecord(e).leading());
    }
    rows.append(events::grandTotalRow(total, de));
    events::putTotalsRows(g, std::move(rows));
    for (int c = 0; c < events::kTotalsColumns; ++c) {
        // The second click on the same header turns the direction round, so each column is tried
        // both ways.
        for (int twice = 0; twice < 2; ++twice) {
            g.headerClickSort(c);
            // One title row, three records and the total row. Cells are addressed as column, then
            // row, so cell(0, 4) is the first cell of the last row.
            ASSERT_EQ(g.rowCount(), 5);
            EXPECT_EQ(g.cell(0, 4), QStringLiteral("Gesamtsumme")) << "column " << c << " click " << twice;
            EXPECT_EQ(g.cell(4, 4), QStringLiteral("893,00 €"));
        }
    }
    // The clicks before ended on another column, so this one starts again in ascending order and
    // brings "Auto" to the first row below the titles.
    g.headerClickSort(0);
    EXPECT_EQ(g.cell(0, 1), QStringLiteral("Auto                     "));
}

// Every character 7 pixels wide, a line 14 high.
events::ChartMetrics sevenPixelMetrics() {
    // With a fixed width per character the layouts below can be worked out by hand and do not
    // depend on the fonts of the machine.
    events::ChartMetrics m;
    m.textWidth = [](const QString& t) { return 7.0 * double(t.size()); };
    m.textHeight = 14;
    return m;
}

QStringList textsOf(const QList<events::ChartText>& texts) {
    QStringList out;
    for (const events::ChartText& t : texts) {
        out.append(t.text);
    }
    return out;
}

TEST(TotalsChart, AmountLabelsAreInFullBelowAThousandAndShortAbove) {
    // The unit follows the rounded value: 999.996 rounds to 1000,00 and so becomes "1,0 Tsd. €",
    // while 999.99 stays in full; likewise 999950 would be 1000,0 thousand and moves on to "Mio.".
    // A value that rounds to zero loses its minus sign, as -0.004 shows. "Mrd." is the largest
    // unit, so 1.2345e12 keeps it and gets a group separator.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0,00 €"},
        {-0.004, "0,00 €"},
        {850, "850,00 €"},
        {-850, "-850,00 €"},
        {999, "999,00 €"},
        {999.99, "999,99 €"},
        {999.996, "1,0 Tsd. €"},
        {1000, "1,0 Tsd. €"},
        {-1000, "-1,0 Tsd. €"},
        {1234, "1,2 Tsd. €"},
        {1250, "1,3 Tsd. €"},
        {-14712.5, "-14,7 Tsd. €"},
        {999949, "999,9 Tsd. €"},
        {999950, "1,0 Mio. €"},
        {1234567, "1,2 Mio. €"},
        {-1234567, "-1,2 Mio. €"},
        {3.4e6, "3,4 Mio. €"},
        {5.6e9, "5,6 Mrd. €"},
        {1.2345e12, "1.234,5 Mrd. €"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(events::chartAmountText(c.value, eventstest::german()), QString::fromUtf8(c.text))
            << c.value;
    }
}

// The nets lie flat over their bars while each fits its place, turn upright when one does not, and
// are left out, every other one, where even upright ones would touch.
TEST(TotalsChart, NetsLieFlatTurnUprightOrAreLeftOutWhereTheyCollide) {
    // The months stay empty, so the texts of the layout are the nets of the categories and nothing
    // else. The nets run from 1234 to 16 * 1234 = 19744.
    events::TotalsChartData data;
    for (int i = 0; i < 16; ++i) {
        data.categories.append(events::CategorySum{QStringLiteral("R%1").arg(i), 1234.0 * (i + 1), 0});
    }
    const events::ChartMetrics m = sevenPixelMetrics();
    const auto nets = [&](double width) {
        return events::layoutTotalsChart(data, QRectF(0, 0, width, 300), m, eventstest::german()).texts;
    };
    // "19,7 Tsd. €" is 77 pixels wide: flat from 16 places of 81 pixels on.
    const QList<events::ChartText> flat = nets(16 * 81 + 8);
    ASSERT_EQ(flat.size(), 16);
    EXPECT_FALSE(flat.first().upright);
    EXPECT_EQ(flat.first().text, QStringLiteral("1,2 Tsd. €"));
    EXPECT_EQ(flat.last().text, QStringLiteral("19,7 Tsd. €"));

    // Two pixels less per place are not enough for the widest label, and then all of them turn,
    // even the short first one. The texts themselves stay the same.
    const QList<events::ChartText> upright = nets(16 * 79 + 8);
    ASSERT_EQ(upright.size(), 16);
    EXPECT_TRUE(upright.first().upright);
    EXPECT_EQ(textsOf(upright), textsOf(flat));

    // Places of 16 pixels hold no upright line of 14 with room beside it.
    const QList<events::ChartText> sparse = nets(16 * 16 + 8);
    // Leaving out every other label doubles the distance to 32 pixels. The first is kept, so the
    // labels are those of 1, 3, 5 and so on times 1234: 3 * 1234 = 3702 gives "3,7 Tsd. €".
    EXPECT_EQ(textsOf(sparse), (QStringList{"1,2 Tsd. €", "3,7 Tsd. €", "6,2 Tsd. €", "8,6 Tsd. €",
                                            "11,1 Tsd. €", "13,6 Tsd. €", "16,0 Tsd. €", "18,5 Tsd. €"}));
}

// The legend: the two bar colours, then every category in the order of the bars; names longer than a
// column (at most 220 pixels) are cut, and the legend wraps into rows below the bars.
TEST(TotalsChart, LegendNamesEveryCategoryBelowTheBars) {
    events::TotalsChartData data;
    // One name is far too long for a column and one ends in a blank, which the legend must trim.
    // In a sum the income comes before the expense.
    data.categories = {
        events::CategorySum{QStringLiteral("Wohnung"), 0, 900},
        events::CategorySum{QStringLiteral("Versicherungen und Beiträge für das Haus"), 0, 300},
        events::CategorySum{QStringLiteral("Auto "), 50, 80}};
    const events::ChartMetrics m = sevenPixelMetrics();
    using Kind = events::ChartLegendEntry::Kind;
    const events::TotalsChart wide =
        events::layoutTotalsChart(data, QRectF(0, 0, 1400, 200), m, eventstest::german());
    ASSERT_EQ(wide.legend.size(), 5);
    QStringList names;
    for (const events::ChartLegendEntry& e : wide.legend) {
        names.append(e.label.text);
        EXPECT_DOUBLE_EQ(e.label.rect.top(), wide.legend.first().label.rect.top()) << "one row";
    }
    // The long name is cut to 31 characters with its "…", 31 * 7 = 217 pixels; one more would be
    // 224 and exceed the 220.
    EXPECT_EQ(names,
              (QStringList{"Einnahmen", "Ausgaben", "Wohnung", "Versicherungen und Beiträge fü…", "Auto"}));
    EXPECT_EQ(wide.legend.at(0).kind, Kind::Income);
    EXPECT_EQ(wide.legend.at(1).kind, Kind::Expense);
    EXPECT_EQ(wide.legend.at(3).kind, Kind::Category);
    // The category is an index into data.categories, not into the legend, where the two bar
    // colours come first: entry 3 belongs to category 1.
    EXPECT_EQ(wide.legend.at(3).category, 1);
    ASSERT_EQ(wide.marks.size(), 3);
    EXPECT_EQ(wide.marks.at(2).category, 2);

    // 300 pixels wide and 60 high: a third of the height is one row, so the names are cut down to
    // the width of "Mmmmmm…" (49 pixels), and three columns take two rows.
    const events::TotalsChart narrow =
        events::layoutTotalsChart(data, QRectF(0, 0, 300, 60), m, eventstest::german());
    ASSERT_EQ(narrow.legend.size(), 5);
    names.clear();
    for (const events::ChartLegendEntry& e : narrow.legend) {
        names.append(e.label.text);
    }
    // 49 pixels are seven characters: "Wohnung" just fits and stays whole, "Einnahmen" keeps six
    // letters and the "…".
    EXPECT_EQ(names, (QStringList{"Einnah…", "Ausgab…", "Wohnung", "Versic…", "Auto"}));
    // The legend fills row by row. With three columns, entry 4 is in the second row, one text
    // height of 14 below the first.
    EXPECT_DOUBLE_EQ(narrow.legend.at(4).label.rect.top(), narrow.legend.at(0).label.rect.top() + 14);
    // The legend ends 4 pixels above the lower edge of the 60 pixel area.
    EXPECT_DOUBLE_EQ(narrow.legendArea.bottom(), 56);
    for (const events::ChartBar& b : narrow.bars) {
        EXPECT_LE(b.rect.bottom(), narrow.legendArea.top());
    }
}

// Imported statements often leave the category empty; the legend still names its colour.
TEST(TotalsChart, AnEmptyCategoryIsNamedInTheLegend) {
    events::TotalsChartData data;
    // The category holds two blanks, not an empty text: it must be trimmed before the test for
    // emptiness, or the legend would show a colour without a name.
    data.categories = {events::CategorySum{QStringLiteral("Wohnung"), 0, 900},
                       events::CategorySum{QStringLiteral("  "), 120, 40}};
    const events::TotalsChart chart =
        events::layoutTotalsChart(data, QRectF(0, 0, 1400, 200), sevenPixelMetrics(), eventstest::german());
    QStringList names;
    for (const events::ChartLegendEntry& e : chart.legend) {
        names.append(e.label.text);
    }
    EXPECT_EQ(names, (QStringList{"Einnahmen", "Ausgaben", "Wohnung", "(ohne Rubrik)"}));
    EXPECT_EQ(chart.legend.at(3).category, 1);
}

TEST(TotalsChart, NetsAddUpFoldIntoUebrigeAndStayInsideTheArea) {
    events::TotalsContent content;
    double total = 0;
    // Income 10 * i minus expense 3 * i + 1 gives a net of 7 * i - 1, from -1 to 132, so the sums
    // grow with i and the order expected below is the reverse of the order of entry.
    for (int i = 0; i < 20; ++i) {
        events::CategorySum s{QStringLiteral("Rubrik mit langem Namen %1").arg(i), double(10 * i),
                              double(3 * i + 1)};
        total += s.net();
        content.categories.append(s);
    }
    content.total = total;
    // Months are keyed by their first day. Just two are given; the chart data must fill in the
    // rest of the year.
    content.monthNets[QDate(2024, 3, 1)] = 25;
    content.monthNets[QDate(2024, 5, 1)] = -40;
    const events::TotalsChartData data = totalsChartData(content, years("2024", "2024"));
    // Fifteen categories keep their own bar and the other five are folded into the sixteenth.
    // Those are i = 0 to 4 with nets -1, 6, 13, 20 and 27, together 65.
    ASSERT_EQ(data.categories.size(), 16);
    EXPECT_EQ(data.categories.first().rubrik, QStringLiteral("Rubrik mit langem Namen 19"))
        << "largest first";
    EXPECT_EQ(data.categories.last().rubrik, QStringLiteral("Übrige"));
    // Folding may not lose money: the bars must still add up to the total over all twenty
    // categories.
    double nets = 0;
    for (const events::CategorySum& s : data.categories) {
        nets += s.net();
    }
    EXPECT_NEAR(nets, total, 1e-9);
    ASSERT_EQ(data.months.size(), 12) << "every month, empty ones too";
    // Index 0 is January, so 3 is April, which has no entry and gets 0, and 4 is May.
    EXPECT_EQ(data.months.at(3), (std::pair<QDate, double>{QDate(2024, 4, 1), 0.0}));
    EXPECT_EQ(data.months.at(4).second, -40);

    // Tells the layout's callers that the last category is the folded rest, without comparing its
    // name.
    EXPECT_TRUE(data.restLast);

    const events::ChartMetrics m = sevenPixelMetrics();
    // A roomy, a small and a tiny area. Two of them do not start at 0,0, so a layout that forgets
    // the origin falls outside.
    for (const QRectF& area : {QRectF(10, 20, 900, 260), QRectF(0, 0, 300, 120), QRectF(5, 5, 40, 30)}) {
        const events::TotalsChart chart = events::layoutTotalsChart(data, area, m, eventstest::german());
        for (const events::ChartBar& b : chart.bars) {
            EXPECT_TRUE(area.contains(b.rect)) << b.rect.x() << "," << b.rect.y() << " in " << area.width();
        }
        // Legend labels join the other texts, so the overlap checks below cover both kinds
        // together.
        QList<events::ChartText> texts = chart.texts;
        for (const events::ChartLegendEntry& e : chart.legend) {
            texts.append(e.label);
            EXPECT_TRUE(area.contains(e.swatch));
            EXPECT_TRUE(chart.legendArea.contains(e.swatch) && chart.legendArea.contains(e.label.rect));
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const events::ChartText& t = texts.at(i);
            EXPECT_TRUE(area.contains(t.rect)) << t.text.toStdString();
            // An upright text occupies its measured width as height. The rectangle must match the
            // measure exactly, or the overlap checks would test the wrong space.
            EXPECT_EQ(m.textWidth(t.text), t.upright ? t.rect.height() : t.rect.width())
                << t.text.toStdString();
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                // Rectangles that merely share an edge do not intersect for QRectF, so texts may
                // touch but not overlap.
                EXPECT_FALSE(t.rect.intersects(texts.at(j).rect))
                    << t.text.toStdString() << " / " << texts.at(j).text.toStdString();
            }
            for (const events::ChartBar& b : chart.bars) {
                EXPECT_FALSE(t.rect.intersects(b.rect)) << t.text.toStdString();
            }
        }
        for (const events::ChartBar& b : chart.bars) {
            EXPECT_FALSE(b.rect.intersects(chart.legendArea));
        }
        for (const QLineF& l : chart.axes) {
            EXPECT_TRUE(area.contains(l.p1()) && area.contains(l.p2()));
        }
    }
    // The checks in the loop would also pass if nothing were drawn. With this much room both the
    // bars and the month chart must be there.
    const events::TotalsChart big =
        events::layoutTotalsChart(data, QRectF(0, 0, 1200, 300), m, eventstest::german());
    EXPECT_TRUE(big.hasMonthChart());
    EXPECT_FALSE(big.bars.isEmpty());
}

TEST(TotalsChart, MonthChartOnlyForTwoTo36Months) {
    // Even without any records the months follow from the period alone.
    const events::TotalsContent none;
    EXPECT_TRUE(totalsChartData(none, monthYear("02", "2024")).months.isEmpty());
    // Two days, but in two calendar months: the months touched are counted, not the length of the
    // range.
    EXPECT_EQ(totalsChartData(none, dates("31.01.2024", "01.02.2024")).months.size(), 2);
    // Three years are exactly 36 months and still get a chart; four years are 48 and get none.
    EXPECT_EQ(totalsChartData(none, years("2022", "2024")).months.size(), 36);
    EXPECT_TRUE(totalsChartData(none, years("2021", "2024")).months.isEmpty());
}

} // namespace
