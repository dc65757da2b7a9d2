#include "core/events/eventlist.h"
#include "events_test_support.h"

#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

storage::EventLeading leading(const E& e) { return eventstest::record(e).leading(); }

TEST(ListRow, WholeBookCellTexts) {
    const E e{"Haus", "Dach", "  Kiel ", " 03.05.2024", 1234.5, 0, "  .  .    ", 3};
    EXPECT_EQ(events::listRow(7, leading(e), events::ListMode::WholeBook, eventstest::german()),
              (QStringList{"7 ", "Dach                     ", "Haus                ", "03.05.2024", "Kiel",
                           " -1.234,50 € ", "  .  .    ", "   3 Tage"}));
}

TEST(ListRow, CategoryAndSearchModesPadNameAndCategoryTo30) {
    const E e{"Haus", "Dach", "Kiel", "03.05.2024", 0, 20, "01.06.2024", -2};
    for (events::ListMode mode : {events::ListMode::Category, events::ListMode::Search}) {
        EXPECT_EQ(events::listRow(12, leading(e), mode, eventstest::german()),
                  (QStringList{"12 ", "Dach                          ", "Haus                          ",
                               "03.05.2024", "Kiel", "     20,00 € ", "01.06.2024", "  -2 Tage"}));
    }
}

TEST(ListRow, NumberCellsAcrossTheirTablesAndBeyond) {
    const E e{"Haus", "Dach", "Kiel", "03.05.2024", 0, 0, "  .  .    ", 120};
    const std::pair<qint64, const char*> cases[] = {
        {1, "1 "},         {9, "9 "},         {10, "10 "},       {4095, "4095 "},   {4096, "4096 "},
        {9999, "9999 "},   {10000, "10000 "}, {65535, "65535 "}, {65536, "65536 "}, {1234567, "1234567 "},
        {0, "0 "},         {-3, "-3 "},
    };
    for (const auto& [number, cell] : cases) {
        QStringList row = events::listRow(number, leading(e), events::ListMode::WholeBook, eventstest::german());
        EXPECT_EQ(row.at(events::kColNr), QString::fromLatin1(cell)) << number;
        EXPECT_EQ(row.at(events::kColVorlauf), QStringLiteral(" 120 Tage"));
        // Changing a row's cell leaves the next row of the same number as it was.
        row[events::kColNr].append(QStringLiteral("x"));
        row[events::kColTermin][0] = QChar('1');
        const QStringList again =
            events::listRow(number, leading(e), events::ListMode::WholeBook, eventstest::german());
        EXPECT_EQ(again.at(events::kColNr), QString::fromLatin1(cell)) << number;
        EXPECT_EQ(again.at(events::kColTermin), QStringLiteral("  .  .    "));
    }
}

struct BetragCase {
    double ausgaben;
    double einnahmen;
    const char* cell;
    friend void PrintTo(const BetragCase& c, std::ostream* os) { *os << c.ausgaben << '/' << c.einnahmen; }
};
class Betrag : public ::testing::TestWithParam<BetragCase> {};
TEST_P(Betrag, ShowsIncomePositiveAndExpenseNegative) {
    const BetragCase& c = GetParam();
    storage::EventLeading rec;
    rec.Ausgaben = c.ausgaben;
    rec.Einnahmen = c.einnahmen;
    EXPECT_EQ(events::betragCell(rec, eventstest::german()), QString::fromUtf8(c.cell));
}
INSTANTIATE_TEST_SUITE_P(Cases, Betrag,
                         ::testing::Values(BetragCase{0, 0, ""}, BetragCase{12.5, 0, "    -12,50 € "},
                                           BetragCase{0, 1000000, "1.000.000,00 € "},
                                           BetragCase{5, 7, "     -5,00 € "},  // the expense wins
                                           BetragCase{0, 0.004, "      0,00 € "}));

TEST(ListRow, CategoryMatchIgnoresOuterBlanksButNotCase) {
    EXPECT_TRUE(events::categoryMatches(QStringLiteral(" Haus  "), QStringLiteral("Haus")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral("Haus"), QStringLiteral("  Haus ")));
    EXPECT_FALSE(events::categoryMatches(QStringLiteral("haus"), QStringLiteral("Haus")));
    EXPECT_FALSE(events::categoryMatches(QStringLiteral("Haus Boot"), QStringLiteral("Haus")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral("  "), QString()));
}

TEST(ListRow, Highlights) {
    const QDate today(2024, 5, 3);
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("03.05.2024"), today));
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("01.01.2020"), today));
    EXPECT_FALSE(events::terminCellHighlighted(QStringLiteral("04.05.2024"), today));
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("  .  .    "), today));
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("31.02.2025"), today));
    const QLocale de = eventstest::german();
    EXPECT_TRUE(events::betragCellHighlighted(QStringLiteral("    -12,50 € "), de));
    EXPECT_FALSE(events::betragCellHighlighted(QStringLiteral("     12,50 € "), de));
    EXPECT_FALSE(events::betragCellHighlighted(QString(), de));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    storage::EventLeading expense;
    expense.Ausgaben = 3;
    EXPECT_TRUE(events::betragCellHighlighted(events::betragCell(expense, us), us));
}

TEST(ListRow, RowNumberOfTheNrCell) {
    EXPECT_EQ(events::rowNumber(QStringLiteral("17 ")), 17);
    EXPECT_EQ(events::rowNumber(QStringLiteral(" 3")), 3);
    EXPECT_EQ(events::rowNumber(QString()), 0);
    EXPECT_EQ(events::rowNumber(QStringLiteral("x")), 0);
}

class ListFill : public ::testing::Test {
protected:
    void SetUp() override {
        eventstest::writeBook(dir, QStringLiteral("Haus"),
                              {
                                  E{"Auto", "TÜV", "Werkstatt", "01.02.2023", 80, 0, "  .  .    ", 0, "erste"},
                                  E{" Haus", "Dach", "Kiel", "03.02.2023", 0, 0, "  .  .    ", 0, "zweite"},
                                  E{"Auto", "Reifen", "Werkstatt", "04.02.2023", 0, 0, "  .  .    ", 0, "dritte"},
                                  E{"Haus ", "Fenster", "Kiel", "05.02.2023", 0, 0, "  .  .    ", 0, "vierte"},
                              });
    }
    events::ListContent fill(const events::ListFilter& f) {
        return events::collectListRows(dir.folder(), QStringLiteral("Haus"), f, eventstest::german());
    }
    test::TempDataFolder dir;
};

TEST_F(ListFill, WholeBookListsEveryRecordWithTheFirstDescription) {
    const events::ListContent c = fill({});
    ASSERT_TRUE(c.io);
    ASSERT_EQ(c.rows.size(), 4);
    EXPECT_EQ(c.bookCount, 4);
    EXPECT_EQ(c.rows.at(3).at(0), QStringLiteral("4 "));
    EXPECT_EQ(c.firstNumber, 1);
    EXPECT_EQ(c.firstDescription, QStringLiteral("erste"));
}

TEST_F(ListFill, CategoryModeKeepsTheFileNumbersWithGaps) {
    events::ListFilter f;
    f.mode = events::ListMode::Category;
    f.category = QStringLiteral("Haus");
    const events::ListContent c = fill(f);
    ASSERT_EQ(c.rows.size(), 2);
    EXPECT_EQ(c.rows.at(0).at(0), QStringLiteral("2 "));
    EXPECT_EQ(c.rows.at(1).at(0), QStringLiteral("4 "));
    EXPECT_EQ(c.firstNumber, 2);
    EXPECT_EQ(c.firstDescription, QStringLiteral("zweite"));
    f.category = QStringLiteral("haus");
    EXPECT_TRUE(fill(f).rows.isEmpty());
    EXPECT_EQ(fill(f).bookCount, 4);
}

TEST_F(ListFill, SearchStopsAtACriterionThatCannotBeEvaluated) {
    events::ListFilter f;
    f.mode = events::ListMode::Search;
    f.criterion.kind = events::SearchKind::Ereignis;
    f.criterion.value = QStringLiteral("e");
    const events::ListContent c = fill(f);
    ASSERT_EQ(c.rows.size(), 2);  // Reifen and Fenster; TÜV and Dach have no e
    EXPECT_EQ(c.rows.at(0).at(0), QStringLiteral("3 "));
    f.criterion.kind = events::SearchKind::Summe;
    f.criterion.value = QStringLiteral("1.000");  // grouping is no number for the search
    EXPECT_TRUE(fill(f).rows.isEmpty());
}

TEST(ListFillEdges, MissingAndEmptyBooksListNothing) {
    test::TempDataFolder dir;
    events::ListContent c = events::collectListRows(dir.folder(), QStringLiteral("Fehlt"), {}, eventstest::german());
    EXPECT_TRUE(c.io);
    EXPECT_TRUE(c.bookMissing);
    EXPECT_TRUE(c.rows.isEmpty());
    dir.write(QStringLiteral("Leer.was"), QByteArray(100, 'x'));  // not one whole record
    c = events::collectListRows(dir.folder(), QStringLiteral("Leer"), {}, eventstest::german());
    EXPECT_FALSE(c.bookMissing);
    EXPECT_EQ(c.bookCount, 0);
    EXPECT_EQ(c.firstNumber, 0);
    EXPECT_TRUE(c.rows.isEmpty());
}

} // namespace
