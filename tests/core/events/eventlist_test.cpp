/*
 * Checks how event records become the rows of the list, from a single cell up to a book file read
 * from disk and shown in a grid. Single records go through listRow in one of the list modes; whole
 * books are written to a temporary folder and read back by collectListRows, which filters, numbers
 * and counts. The large book is compared row by row with what listRow gives for the same record
 * alone, so any shortcut taken for many rows must not change the result. Further tests change
 * cells in place to show that rows do not affect one another.
 */
#include "core/events/eventlist.h"
#include "core/grid/grid.h"
#include "core/text/datetext.h"
#include "events_test_support.h"
#include "support/qt_printers.h"

#include <QCollator>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

// Builds a full record from the short test form and returns its leading part, which is what
// listRow takes.
storage::EventLeading leading(const E& e) {
    return eventstest::eventRecord(e).leading();
}

TEST(ListRow, WholeBookCellTexts) {
    // Wann and Wo have outer blanks that the row drops, while the blank mask in Termin is shown as
    // it is. The amount is right-aligned in 10 characters and the lead time in 4.
    const E e{"Haus", "Dach", "  Kiel ", " 03.05.2024", 1234.5, 0, "  .  .    ", 3};
    EXPECT_EQ(events::listRow(7, leading(e), events::ListMode::WholeBook, eventstest::german()),
              (QStringList{"7 ", "Dach                     ", "Haus                ", "03.05.2024", "Kiel",
                           " -1.234,50 € ", "  .  .    ", "   3 Tage"}));
}

// Here event and category are both filled up to 30 characters, wider than in the whole-book list.
// The negative lead time takes its sign from the same 4 characters as the number.
TEST(ListRow, CategoryAndSearchModesPadNameAndCategoryTo30) {
    const E e{"Haus", "Dach", "Kiel", "03.05.2024", 0, 20, "01.06.2024", -2};
    for (events::ListMode mode : {events::ListMode::Category, events::ListMode::Search}) {
        EXPECT_EQ(events::listRow(12, leading(e), mode, eventstest::german()),
                  (QStringList{"12 ", "Dach                          ", "Haus                          ",
                               "03.05.2024", "Kiel", "     20,00 € ", "01.06.2024", "  -2 Tage"}));
    }
}

// Numbers are checked at both sides of several steps in size, and with 0 and a negative value,
// since the Nr cell must be right for whatever number it is given.
TEST(ListRow, NumberCellsOfSmallLargeAndNegativeNumbers) {
    const E e{"Haus", "Dach", "Kiel", "03.05.2024", 0, 0, "  .  .    ", 120};
    const std::pair<qint64, const char*> cases[] = {
        {1, "1 "},       {9, "9 "},         {10, "10 "},       {4095, "4095 "},   {4096, "4096 "},
        {9999, "9999 "}, {10000, "10000 "}, {65535, "65535 "}, {65536, "65536 "}, {1234567, "1234567 "},
        {0, "0 "},       {-3, "-3 "},
    };
    for (const auto& [number, cell] : cases) {
        QStringList row =
            events::listRow(number, leading(e), events::ListMode::WholeBook, eventstest::german());
        EXPECT_EQ(row.at(events::kColNr), QString::fromLatin1(cell)) << number;
        EXPECT_EQ(row.at(events::kColVorlauf), QStringLiteral(" 120 Tage"));
        // Changing a row's cell leaves the next row of the same number as it was.
        row[events::kColNr].append(QStringLiteral("x"));
        // Non-const access to a QString has to detach it from shared data. Should cells of
        // different rows share their text, this write must not show up in the row built next.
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
// The fixture carries no state. It gives the parameterized test its name and its parameter type.
class Betrag : public ::testing::TestWithParam<BetragCase> {};
TEST_P(Betrag, ShowsIncomePositiveAndExpenseNegative) {
    const BetragCase& c = GetParam();
    // Only the two amounts are set, because the Betrag cell depends on nothing else in the record.
    storage::EventLeading rec;
    rec.Ausgaben = c.ausgaben;
    rec.Einnahmen = c.einnahmen;
    EXPECT_EQ(events::betragCell(rec, eventstest::german()), QString::fromUtf8(c.cell));
}
// The cell is empty when both amounts are exactly 0. 0.004 is not 0, so it shows as 0,00 after
// rounding. One million needs 12 characters, more than the usual 10, and is written in full
// instead of being cut.
INSTANTIATE_TEST_SUITE_P(Cases, Betrag,
                         ::testing::Values(BetragCase{0, 0, ""}, BetragCase{12.5, 0, "    -12,50 € "},
                                           BetragCase{0, 1000000, "1.000.000,00 € "},
                                           BetragCase{5, 7, "     -5,00 € "}, // the expense wins
                                           BetragCase{0, 0.004, "      0,00 € "}));

// Outer blanks are dropped on both sides of the comparison, but the rest must match as a whole:
// Hausboot does not match Haus. A category of blanks equals an empty one.
TEST(ListRow, CategoryMatchIgnoresOuterBlanksAndLetterCase) {
    EXPECT_TRUE(events::categoryMatches(QStringLiteral(" Haus  "), QStringLiteral("Haus")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral("Haus"), QStringLiteral("  Haus ")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral("haus"), QStringLiteral("Haus")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral(" LEBENSMITTEL"), QStringLiteral("Lebensmittel")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral("Ärzte"), QStringLiteral("ärzte")));
    EXPECT_FALSE(events::categoryMatches(QStringLiteral("Haus Boot"), QStringLiteral("Haus")));
    EXPECT_FALSE(events::categoryMatches(QStringLiteral("Hausboot"), QStringLiteral("Haus")));
    EXPECT_TRUE(events::categoryMatches(QStringLiteral("  "), QString()));
}

TEST(ListRow, Highlights) {
    // Today itself counts as due, and tomorrow does not.
    const QDate today(2024, 5, 3);
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("03.05.2024"), today));
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("01.01.2020"), today));
    EXPECT_FALSE(events::terminCellHighlighted(QStringLiteral("04.05.2024"), today));
    // A text that is not a real day, such as the blank mask or 31 February, is highlighted like a
    // reminder that is due.
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("  .  .    "), today));
    EXPECT_TRUE(events::terminCellHighlighted(QStringLiteral("31.02.2025"), today));
    const QLocale de = eventstest::german();
    // The highlight is decided from the text of the cell alone, by reading its sign, so an empty
    // cell stays plain.
    EXPECT_TRUE(events::betragCellHighlighted(QStringLiteral("    -12,50 € "), de));
    EXPECT_FALSE(events::betragCellHighlighted(QStringLiteral("     12,50 € "), de));
    EXPECT_FALSE(events::betragCellHighlighted(QString(), de));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    storage::EventLeading expense;
    expense.Ausgaben = 3;
    // Cell and highlight must use the same locale: the text is formatted in one call and read back
    // in the other.
    EXPECT_TRUE(events::betragCellHighlighted(events::betragCell(expense, us), us));
}

TEST(ListRow, RowNumberOfTheNrCell) {
    EXPECT_EQ(events::rowNumber(QStringLiteral("17 ")), 17);
    EXPECT_EQ(events::rowNumber(QStringLiteral(" 3")), 3);
    // 0 stands for "no row", which is free for that use because the rows of a list count from 1.
    EXPECT_EQ(events::rowNumber(QString()), 0);
    EXPECT_EQ(events::rowNumber(QStringLiteral("x")), 0);
}

// Works on a small book in which Auto and Haus alternate. The two Haus records have a blank before
// or after the name, so category tests also cover untrimmed data in the file.
class ListFill : public ::testing::Test {
protected:
    void SetUp() override {
        eventstest::writeBook(
            dir, QStringLiteral("Haus"),
            {
                E{"Auto", "TÜV", "Werkstatt", "01.02.2023", 80, 0, "  .  .    ", 0, "erste"},
                E{" Haus", "Dach", "Kiel", "03.02.2023", 0, 0, "  .  .    ", 0, "zweite"},
                E{"Auto", "Reifen", "Werkstatt", "04.02.2023", 0, 0, "  .  .    ", 0, "dritte"},
                E{"Haus ", "Fenster", "Kiel", "05.02.2023", 0, 0, "  .  .    ", 0, "vierte"},
            });
    }
    // Reads the book from disk anew on every call, so a test can change the filter and fill again
    // without anything left from before.
    events::ListContent fill(const events::ListFilter& f) {
        return events::collectListRows(dir.folder(), QStringLiteral("Haus"), f, eventstest::german());
    }
    test::TempDataFolder dir;
};

TEST_F(ListFill, WholeBookListsEveryRecordWithTheFirstDescription) {
    const events::ListContent c = fill({});
    ASSERT_TRUE(c.io);
    // Has to be an ASSERT, as the lines below index into the rows.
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
    // The first number and description belong to the first row listed, not to the first record of
    // the book.
    EXPECT_EQ(c.firstNumber, 2);
    EXPECT_EQ(c.firstDescription, QStringLiteral("zweite"));
    f.category = QStringLiteral("haus"); // letter case ignored, as the chooser merged the spellings
    EXPECT_EQ(fill(f).rows.size(), 2);
    // The start of a category name is not enough to match.
    f.category = QStringLiteral("Hau");
    EXPECT_TRUE(fill(f).rows.isEmpty());
    // bookCount counts the records in the file, whatever the filter lets through.
    EXPECT_EQ(fill(f).bookCount, 4);
}

TEST_F(ListFill, SearchStopsAtACriterionThatCannotBeEvaluated) {
    events::ListFilter f;
    f.mode = events::ListMode::Search;
    f.criterion.kind = events::SearchKind::Ereignis;
    f.criterion.value = QStringLiteral("e");
    const events::ListContent c = fill(f);
    ASSERT_EQ(c.rows.size(), 2); // Reifen and Fenster; TÜV and Dach have no e
    EXPECT_EQ(c.rows.at(0).at(0), QStringLiteral("3 "));
    f.criterion.kind = events::SearchKind::Summe;
    f.criterion.value = QStringLiteral("1.000"); // grouping is no number for the search
    EXPECT_TRUE(fill(f).rows.isEmpty());
}

// A book of many records whose texts and amounts repeat as in real books.
E manyEvent(int i) {
    // The repeats have different lengths (7, 4, 5, 3, 10 and 14), so neighbouring rows share some
    // cells and differ in others. The category is unique to each record and reads "Ereignis n",
    // while the event name reads "Rubrik n".
    E e;
    e.rubrik = QStringLiteral("Ereignis %1").arg(i);
    e.ereignis = QStringLiteral("Rubrik %1").arg(i % 7);
    // Every fourth record has no place, and the others have outer blanks that the list must drop.
    e.wo = i % 4 ? QStringLiteral(" Ort %1 ").arg(i % 5) : QString();
    e.wann = text::formatDate(QDate(2001, 1, 1).addDays(i));
    // Remainder 0 of i by 3 gives an expense, 1 an income of 1000 or 1001, and 2 neither. When i
    // divides by 12 the expense is 12.5 x 0 = 0, which leaves the cell empty.
    e.ausgaben = i % 3 == 0 ? 12.5 * (i % 4) : 0;
    e.einnahmen = i % 3 == 1 ? 1000.0 + i % 2 : 0;
    e.termin = i % 10 ? QStringLiteral("  .  .    ") : QStringLiteral("0%1.02.2030").arg(i % 3 + 1);
    e.vorlauf = i % 14;
    return e;
}

// Writes its book once per test as encoded records joined without a header, so record i starts at
// i times the record size.
class ListFillMany : public ::testing::Test {
protected:
    static constexpr int kCount = 1500; // amounts, reminder dates and lead times shared by many rows
    void SetUp() override {
        QByteArray bytes;
        for (int i = 0; i < kCount; ++i) {
            bytes.append(eventstest::eventRecord(manyEvent(i)).encode());
        }
        dir.write(QStringLiteral("Viel.was"), bytes);
    }
    events::ListContent fill() {
        return events::collectListRows(dir.folder(), QStringLiteral("Viel"), {}, eventstest::german());
    }
    // The yardstick for row i: the record is built afresh and formatted by itself, without reading
    // the file. i counts from 0 and the number shown from 1.
    static QStringList alone(int i) {
        return events::listRow(i + 1, leading(manyEvent(i)), events::ListMode::WholeBook,
                               eventstest::german());
    }
    test::TempDataFolder dir;
};

TEST_F(ListFillMany, EveryRowShowsWhatItsRecordAloneShows) {
    const events::ListContent c = fill();
    ASSERT_EQ(c.rows.size(), kCount);
    EXPECT_EQ(c.rows.at(0), (QStringList{"1 ", "Rubrik 0                 ", "Ereignis 0          ",
                                         "01.01.2001", "", "", "01.02.2030", "   0 Tage"}));
    EXPECT_EQ(c.rows.at(1498),
              (QStringList{"1499 ", "Rubrik 0                 ", "Ereignis 1498       ", "07.02.2005",
                           "Ort 3", "  1.000,00 € ", "  .  .    ", "   0 Tage"}));
    // ASSERT stops at the first row that differs, which avoids up to 1500 messages for one cause.
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(c.rows.at(i), alone(i)) << i;
    }
}

// The whole-book fill makes its cells from the records' bytes; other modes from decoded records.
// Both must show the same texts, also for characters above 127, a no-break space at the ends (a
// blank that trimming removes) and texts at their full length.
TEST(ListFillBytes, CellsFromTheBytesEqualCellsFromTheDecodedRecord) {
    test::TempDataFolder dir;
    // The names cover the edge cases: no-break spaces at either end, the euro sign, 30 characters
    // that fill the field, outer blanks and an empty text. The loop shifts them, so each reaches
    // all three text columns.
    const QStringList names = {QStringLiteral("Müll\u00A0"), QStringLiteral("\u00A0Straße €"),
                               QString(30, QChar(0xE4)), QStringLiteral("  Öl  "), QString()};
    QByteArray bytes;
    std::vector<E> all;
    for (int i = 0; i < 40; ++i) {
        E e;
        e.ereignis = names[i % 5];
        // The category field holds 20 characters, so the name of 30 is cut here to fill it
        // exactly.
        e.rubrik = names[(i + 1) % 5].left(20);
        e.wo = names[(i + 2) % 5];
        e.wann = i % 7 ? text::formatDate(QDate(2020, 1, 1).addDays(i)) : QStringLiteral(" 1.1.2020 ");
        e.ausgaben = i % 2 ? 0 : 0.5 * i;
        e.einnahmen = i % 2 ? 3.25 * i : 0;
        // Every third record has a reminder date that starts with a no-break space, which together
        // with the one-digit day fills the 10 characters of the field.
        e.termin = i % 3 ? QStringLiteral("  .  .    ") : QStringLiteral("\u00A0%1.03.2031").arg(i % 9 + 1);
        e.vorlauf = i - 20;
        all.push_back(e);
        bytes.append(eventstest::eventRecord(e).encode());
    }
    dir.write(QStringLiteral("Bytes.was"), bytes);
    const events::ListContent c =
        events::collectListRows(dir.folder(), QStringLiteral("Bytes"), {}, eventstest::german());
    ASSERT_EQ(c.rows.size(), 40);
    for (int i = 0; i < 40; ++i) {
        // Decodes the very bytes that went into the file, so both ways start from the same data,
        // including whatever encoding may have changed.
        const storage::EventRecord back =
            storage::EventRecord::decode(bytes.mid(i * storage::EventRecord::kSize));
        ASSERT_EQ(c.rows.at(i),
                  events::listRow(i + 1, back.leading(), events::ListMode::WholeBook, eventstest::german()))
            << i;
    }
    // Fixed texts back up the loop, which would not notice if both ways made the same mistake. For
    // i = 1 the place is names[3], for i = 4 it is names[1], and for i = 0 it is names[2].
    EXPECT_EQ(c.rows.at(1).at(events::kColWo), QStringLiteral("Öl"));
    EXPECT_EQ(c.rows.at(4).at(events::kColWo), QStringLiteral("Straße €"));
    EXPECT_EQ(c.rows.at(0).at(events::kColWo), QString(30, QChar(0xE4)));
}

TEST_F(ListFillMany, ChangingACellLeavesEveryOtherRowAsItWas) {
    events::ListContent c = fill();
    ASSERT_EQ(c.rows.size(), kCount);
    // Texts of a row's own, a shared amount and a shared reminder date, changed in place and by growing.
    QStringList& row = c.rows[700];
    // These writes mix characters replaced in place with texts that grow. Row 700 has an empty Wo,
    // an income of 1000 and the reminder 02.02.2030, hence the ">" , "#1.000,00" and "92.02.2030"
    // expected below.
    row[events::kColEreignis][0] = QChar('X');
    row[events::kColRubrik].append(QStringLiteral("!"));
    row[events::kColWann].replace(QStringLiteral("2002"), QStringLiteral("1999"));
    row[events::kColWo].prepend(QStringLiteral(">"));
    row[events::kColBetrag][1] = QChar('#');
    row[events::kColTermin][0] = QChar('9');
    EXPECT_EQ(row, (QStringList{"701 ", "Xubrik 0                 ", "Ereignis 700        !", "02.12.1999",
                                ">", " #1.000,00 € ", "92.02.2030", "   0 Tage"}));
    // Checks the other 1499 rows, since many of them show the same amount or reminder date as the
    // changed one.
    for (int i = 0; i < kCount; ++i) {
        if (i != 700) {
            ASSERT_EQ(c.rows.at(i), alone(i)) << i;
        }
    }
    // A cell copied out keeps its text when every row is gone.
    const QString kept = c.rows.at(701).at(events::kColEreignis);
    const QString keptDate = c.rows.at(701).at(events::kColWann);
    // Destroys the rows while the two copies live on. A cell that merely pointed into memory owned
    // by the list would now be dangling.
    c = {};
    EXPECT_EQ(kept, QStringLiteral("Rubrik 1                 "));
    EXPECT_EQ(keptDate, QStringLiteral("03.12.2002"));
}

TEST_F(ListFillMany, TheGridTakesTheRowsAndARefillReplacesThem) {
    grid::Grid g(eventstest::german(), QCollator(eventstest::german()));
    // The column count is set before the rows are put in; putListRows is given only the grid and
    // the rows.
    g.setColCount(events::kListColumns);
    events::putListRows(g, fill().rows);
    // Grid row 0 holds the headings, so grid row n shows record n and the count is one higher than
    // the number of records.
    ASSERT_EQ(g.rowCount(), kCount + 1);
    EXPECT_EQ(g.cell(events::kColNr, 0), QStringLiteral("Nr. "));
    EXPECT_EQ(g.cell(events::kColVorlauf, 0), QStringLiteral("Vorlauf"));
    EXPECT_EQ(g.cell(events::kColWo, 1500), QStringLiteral("Ort 4"));
    g.setCell(events::kColWo, 1500, QStringLiteral("Kiel"));
    // Changing the cell in row 1500 leaves the row above untouched.
    EXPECT_EQ(g.cell(events::kColWo, 1499), QStringLiteral("Ort 3"));

    events::ListFilter f;
    f.mode = events::ListMode::Category;
    // Matches exactly one record, i = 3, although Ereignis 30 or 300 begin the same way. The
    // expected amount is 12.5 x 3 = 37,50 as an expense.
    f.category = QStringLiteral("Ereignis 3");
    events::putListRows(
        g, events::collectListRows(dir.folder(), QStringLiteral("Viel"), f, eventstest::german()).rows);
    // The 1500 rows from before are gone: heading and one hit remain.
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.rowText(1),
              QStringLiteral("4 \nRubrik 3                      \nEreignis 3                    \n"
                             "04.01.2001\nOrt 3\n    -37,50 € \n  .  .    \n   3 Tage\n"));
    events::putListRows(g, {});
    // An empty list still keeps one blank row under the headings, so a grid of two rows does not
    // by itself mean that there is a hit.
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_TRUE(g.rowEmpty(1));
    EXPECT_EQ(g.cell(events::kColEreignis, 0), QStringLiteral("Ereignis"));
}

TEST(ListFillEdges, MissingAndEmptyBooksListNothing) {
    test::TempDataFolder dir;
    events::ListContent c =
        events::collectListRows(dir.folder(), QStringLiteral("Fehlt"), {}, eventstest::german());
    // A book that does not exist is no read error: io stays good, and bookMissing tells the two
    // apart.
    EXPECT_TRUE(c.io);
    EXPECT_TRUE(c.bookMissing);
    EXPECT_TRUE(c.rows.isEmpty());
    dir.write(QStringLiteral("Leer.was"), QByteArray(100, 'x')); // not one whole record
    c = events::collectListRows(dir.folder(), QStringLiteral("Leer"), {}, eventstest::german());
    EXPECT_FALSE(c.bookMissing);
    EXPECT_EQ(c.bookCount, 0);
    // Without a listed row the first number is 0.
    EXPECT_EQ(c.firstNumber, 0);
    EXPECT_TRUE(c.rows.isEmpty());
}

} // namespace
