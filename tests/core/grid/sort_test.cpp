/*
 * Checks how the grid sorts its rows, from the key of a single cell up to a click on a heading. A
 * key is text built so that comparing texts gives the right order for the column's typ; a work
 * line is such keys followed by the row number and "«". The sort tests build a small grid, set typ
 * where a column holds amounts or dates, sort, and read the columns back, often with a second
 * column that tells the original rows apart. Row 0 holds the headings, so the data starts at row
 * 1.
 */
#include "core/grid/conversions.h"
#include "core/grid/sortkeys.h"
#include "gridfixture.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::column;
using testing::german;
using testing::makeGrid;

TEST(SortKeys, AmountsUnderGermanLocale) {
    const QLocale de = german();
    // A negative amount is written as 1000000000 plus its value behind a blank: -5 gives 999999995
    // and -1 gives 999999999, so -5 sorts first although its digit is larger. The blank sorts
    // before the digits and keeps negatives below zero.
    EXPECT_EQ(sortKey(QLatin1Char('C'), QStringLiteral("-5"), de), QStringLiteral(" 999999995,0000"));
    EXPECT_EQ(sortKey(QLatin1Char('C'), QStringLiteral("-1"), de), QStringLiteral(" 999999999,0000"));
    EXPECT_EQ(sortKey(QLatin1Char('F'), QStringLiteral("0"), de), QStringLiteral("0000000000,0000"));
    EXPECT_EQ(sortKey(QLatin1Char('I'), QStringLiteral("3,5"), de), QStringLiteral("0000000003,5000"));
    EXPECT_EQ(sortKey(QLatin1Char('C'), QStringLiteral("12"), de), QStringLiteral("0000000012,0000"));
    // Text is trimmed and padded to 15 characters, here 4 letters and 11 blanks; a longer text is
    // kept whole.
    EXPECT_EQ(sortKey(QLatin1Char(' '), QStringLiteral("  Haus "), de), QStringLiteral("Haus           "));
    EXPECT_EQ(sortKey(QLatin1Char(' '), QStringLiteral("Ein langer Ortsname"), de),
              QStringLiteral("Ein langer Ortsname"));
    // Year first and a fixed 14 digits make text order equal to time order; a date without a time
    // ends in six zeros.
    EXPECT_EQ(sortKey(QLatin1Char('D'), QStringLiteral("05.03.2024"), de), QStringLiteral("20240305000000"));
    EXPECT_EQ(sortKey(QLatin1Char('d'), QStringLiteral("05.03.2024 07:08:09"), de),
              QStringLiteral("20240305070809"));
    // An empty date becomes zeros and so sorts before real dates, while text that is no date
    // serves as its own key.
    EXPECT_EQ(sortKey(QLatin1Char('D'), QStringLiteral(""), de), QStringLiteral("00000000000000"));
    EXPECT_EQ(sortKey(QLatin1Char('D'), QStringLiteral("irgendwann"), de), QStringLiteral("irgendwann"));
    EXPECT_EQ(sortKey(QLatin1Char('M'), QStringLiteral("\t"), de), QStringLiteral("J"));
    EXPECT_EQ(sortKey(QLatin1Char('M'), QStringLiteral("x"), de), QStringLiteral("N"));
}

// The letters a to e record the original order. typ has to be set before sorting, as plain text
// would put "12" before "3,5".
std::unique_ptr<Grid> amounts() {
    auto g = makeGrid({QStringLiteral("Betrag"), QStringLiteral("Nr")},
                      {{QStringLiteral("12"), QStringLiteral("a")},
                       {QStringLiteral("-1"), QStringLiteral("b")},
                       {QStringLiteral("3,5"), QStringLiteral("c")},
                       {QStringLiteral("0"), QStringLiteral("d")},
                       {QStringLiteral("-5"), QStringLiteral("e")}});
    g->colInfoC(0).typ = QLatin1Char('C');
    return g;
}

TEST(SortKeys, KeyMakerGivesTheKeysOfSortKey) {
    const QLocale de = german();
    const SortKeyMaker maker(de);
    // Among these are the edges of the key's range: at -1000000000 the sum with 1000000000 reaches
    // 0, at -2000000000 it is negative, and 99999999999,5 has eleven places before the comma where
    // the key has ten.
    const QStringList numbers{"-1.234,56 \u20AC",
                              "0,00 \u20AC",
                              "12",
                              " 3,5 ",
                              "-,50",
                              "12,-",
                              "abc",
                              "",
                              "1e5",
                              "0,123456",
                              "-2000000000",
                              "99999999999,5",
                              "1.2.3,4",
                              "12,5x",
                              "-0,00",
                              "-1000000000",
                              "-999999999,9999",
                              "9999999999,9999",
                              "0,1",
                              "-0,0001",
                              "12,50 EUR",
                              "007",
                              "+5",
                              "- 5"};
    for (const QString& t : numbers) {
        for (QChar typ : {QLatin1Char('C'), QLatin1Char('F'), QLatin1Char('I')}) {
            // The leading x shows that append leaves the existing text alone, which joining the
            // keys of several columns into one line depends on.
            QString out = QStringLiteral("x");
            maker.append(out, typ, t);
            EXPECT_EQ(out, QStringLiteral("x") + sortKey(typ, t, de)) << t.toStdString();
        }
    }
    const QStringList dates{"05.03.2024",       " 29.02.2023 ", "",           "1.3.2024",
                            "05.03.2024 10:00", "00.00.0000",   "31.12.9999", "xx.03.2024"};
    for (const QString& t : dates) {
        QString out;
        maker.append(out, QLatin1Char('D'), t);
        EXPECT_EQ(out, sortKey(QLatin1Char('D'), t, de)) << t.toStdString();
    }
    // Six digits with leading zeros make the text order of row numbers equal to their numeric
    // order; unpadded, 10 would sort before 9.
    QString line = QStringLiteral("k");
    appendRowNumber(line, 42);
    EXPECT_EQ(line, workLine(QStringLiteral("k"), 42));
    EXPECT_EQ(line, QStringLiteral("k000042\u00AB"));
}

TEST(SortKeys, LongNumbersReadAlikeForValuesAndKeys) {
    // Numbers are read directly up to 255 characters, the longest text the normalisation reads, and
    // by the full conversion beyond: values and keys must not depend on the way.
    const QLocale de = german();
    const SortKeyMaker maker(de);
    // Sign, comma and decimals come on top of digits, so the texts pass 255 characters at
    // different counts: with 254 the first three have 254, 255 and 256 characters.
    for (int digits : {15, 39, 40, 41, 59, 60, 61, 62, 120, 253, 254, 255, 256, 300}) {
        const QString zeros(digits - 1, QLatin1Char('0'));
        const QStringList texts{QStringLiteral("1") + zeros, QStringLiteral("-1") + zeros,
                                QStringLiteral("1") + zeros + QStringLiteral(",5"),
                                QStringLiteral("0,") + zeros + QStringLiteral("1"),
                                QStringLiteral("-0,") + zeros + QStringLiteral("1 \u20AC")};
        for (const QString& t : texts) {
            // strtod supplies the expected value once " €" is cut off and the comma is a point.
            // Even 300 digits give 1e299 and 1e-300, which a double can hold, so the values are
            // compared exactly.
            QString c = t.section(QLatin1Char(' '), 0, 0);
            c.replace(QLatin1Char(','), QLatin1Char('.'));
            const double expected = std::strtod(c.toStdString().c_str(), nullptr);
            EXPECT_EQ(strToFloat(t, de), expected) << digits << " " << t.left(8).toStdString();
            QString key;
            maker.append(key, QLatin1Char('F'), t);
            EXPECT_EQ(key, sortKey(QLatin1Char('F'), t, de)) << digits << " " << t.left(8).toStdString();
        }
    }
}

TEST(Sortiere, AmountsAscendingAndDescending) {
    auto g = amounts();
    // The arguments after the column list are: whether the current row follows its content, a
    // number that suppresses progress reports when 0, and ascending or not.
    g->sortiere(QStringLiteral("0;"), false, 0, true);
    EXPECT_EQ(column(*g, 0), (QStringList{"-5", "-1", "0", "3,5", "12"}));
    EXPECT_EQ(column(*g, 1), (QStringList{"e", "b", "d", "c", "a"}));
    // The semicolon behind the last column must not produce a second, empty field.
    ASSERT_EQ(g->sortFields().size(), 1u);
    EXPECT_EQ(g->sortFields()[0], (SortField{0, QLatin1Char('C'), true}));
    g->sortiere(QStringLiteral("0;"), false, 0, false);
    EXPECT_EQ(column(*g, 0), (QStringList{"12", "3,5", "0", "-1", "-5"}));
}

TEST(Sortiere, EqualKeysKeepOrderAscendingAndReverseDescending) {
    // Case is ignored, so Auto, auto and AUTO tie and the row number behind the key decides: 1, 3,
    // 5, then 2, 4 for Haus.
    auto g = makeGrid({QStringLiteral("Rubrik"), QStringLiteral("Nr")},
                      {{"Auto", "1"}, {"Haus", "2"}, {"auto", "3"}, {"Haus", "4"}, {"AUTO", "5"}});
    g->sortiere(QStringLiteral("0"), false, 0, true);
    EXPECT_EQ(column(*g, 1), (QStringList{"1", "3", "5", "2", "4"}));
    g->sortiere(QStringLiteral("0"), false, 0, false);
    // Descending reverses the ascending order of the now current rows.
    EXPECT_EQ(column(*g, 1), (QStringList{"4", "2", "5", "3", "1"}));
}

TEST(Sortiere, AccentsRankBelowTheRowNumber) {
    // "Muller" and "Müller" differ only below the primary level, so the row number decides.
    auto g = makeGrid({QStringLiteral("Name")}, {{"M\u00FCller"}, {"Muller"}, {"M\u00FCller"}, {"Mueller"}});
    // Mueller leads because e comes before l. The other three tie and keep their row order; if
    // accents outranked the row number, Muller would stand ahead of the first Müller.
    g->sortiere(QStringLiteral("0"), false, 0, true);
    EXPECT_EQ(column(*g, 0), (QStringList{"Mueller", "M\u00FCller", "Muller", "M\u00FCller"}));
}

TEST(Sortiere, EmptyDateSortsFirstAndTheCurrentRowFollows) {
    auto g = makeGrid({QStringLiteral("Wann"), QStringLiteral("Was")},
                      {{"03.01.2024", "c"}, {"", "leer"}, {"01.12.2023", "a"}, {"01.01.0001", "alt"}});
    g->colInfoC(0).typ = QLatin1Char('D');
    g->setCurrentCell(1, 1); // "c"
    // With true as the second argument the selection moves with its row: "c" has the latest date
    // and goes from row 1 to row 4. The empty date comes even before the year 1, whose key starts
    // with 0001.
    g->sortiere(QStringLiteral("0"), true, 0, true);
    EXPECT_EQ(column(*g, 1), (QStringList{"leer", "alt", "a", "c"}));
    EXPECT_EQ(g->row(), 4);
}

TEST(Sortiere, SeveralColumnsAndProgress) {
    auto g = makeGrid({QStringLiteral("Rubrik"), QStringLiteral("Betrag")},
                      {{"Haus", "5"}, {"Auto", "20"}, {"Haus", "-2"}, {"Auto", "3"}});
    g->colInfoC(1).typ = QLatin1Char('F');
    QList<QPair<int, int>> seen;
    g->onProgress = [&](int phase, int value) { seen.append({phase, value}); };
    g->setWaitStep(2);
    g->sortiere(QStringLiteral("0;1;"), false, 7, true);
    EXPECT_EQ(column(*g, 1), (QStringList{"3", "20", "-2", "5"}));
    // Phase 0 reports 5, the four data rows plus the headings. Phase 1 reports at every second row
    // because of the wait step, and phase 2 comes last.
    EXPECT_EQ(seen, (QList<QPair<int, int>>{{0, 5}, {1, 2}, {1, 4}, {2, 0}}));
    seen.clear();
    g->sortiere(QStringLiteral("0;1;"), false, 0, true);
    EXPECT_TRUE(seen.isEmpty());
}

TEST(Sortiere, RowsStayWholeWhateverTheCellsHold) {
    // A line break separates cells where a row is passed as one text, as in rowAdd further down,
    // and "«" closes the row number in a work line. Cells holding such characters must still come
    // out unchanged and in their own row.
    auto g = makeGrid({QStringLiteral("Text"), QStringLiteral("Mehr"), QStringLiteral("Rest")},
                      {{"b\u00ABx", "zeile1\nzeile2", "eins"},
                       {"a", "ein\u00AFzwei", "zwei"},
                       {"c\u00AB", "\u00AB\u00AB", "drei"}});
    g->colInfoC(1).datAlign = kDtWordBreak;
    g->colInfoC(2).datAlign = kDtWordBreak;
    g->setCell(2, 3, QStringLiteral("x\ny\u00AFz"));
    g->sortiere(QStringLiteral("0;1;"), false, 0, true);
    EXPECT_EQ(column(*g, 0), (QStringList{"a", "b\u00ABx", "c\u00AB"}));
    EXPECT_EQ(column(*g, 1), (QStringList{"ein\u00AFzwei", "zeile1\nzeile2", "\u00AB\u00AB"}));
    EXPECT_EQ(column(*g, 2), (QStringList{"zwei", "eins", "x\ny\u00AFz"}));
    EXPECT_EQ(g->colCount(), 3);
    EXPECT_EQ(g->rowCount(), 4);
}

TEST(Sortiere, LineBreaksAndMarksInAColumnWithoutWordBreakStayInTheirCells) {
    // Column 0 has no word break: its line breaks and "¯" are plain text of the cell, and "«" in
    // the key must not end the row number early.
    auto g =
        makeGrid({QStringLiteral("Text"), QStringLiteral("Nr")},
                 {{"b\nz\u00AB7", "1"}, {"a\u00AFy", "2"}, {"b\nz", "3"}, {"\u00AB", "4"}, {"a\r\nx", "5"}});
    for (bool ascending : {true, false}) {
        g->sortiere(QStringLiteral("0;"), false, 0, ascending);
        QStringList rows;
        for (int r = 1; r < g->rowCount(); ++r) {
            rows.append(g->cell(1, r) + QLatin1Char('=') + g->cell(0, r));
        }
        // Sorting the joined entries removes the row order, so this comparison checks just that
        // number and text stay together, in both directions.
        rows.sort();
        EXPECT_EQ(rows, (QStringList{"1=b\nz\u00AB7", "2=a\u00AFy", "3=b\nz", "4=\u00AB", "5=a\r\nx"}))
            << ascending;
        EXPECT_EQ(g->rowCount(), 6);
    }
    // The keys differ, so descending is the exact reverse of ascending; "«" alone sorts first.
    g->sortiere(QStringLiteral("0;"), false, 0, true);
    QStringList up = column(*g, 1);
    g->sortiere(QStringLiteral("0;"), false, 0, false);
    // Once turned round, up holds the descending order, so its last entry is the row that came
    // first ascending.
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(column(*g, 1), up);
    EXPECT_EQ(up.last(), QStringLiteral("4"));
}

TEST(Sortiere, FastOrderEqualsTheCollatorsOrder) {
    // Number keys go through the rank comparison; it must agree with comparing whole lines.
    const QLocale de = german();
    QCollator coll(de);
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    QRandomGenerator rng(42);
    std::vector<QString> lines;
    for (int i = 0; i < 2000; ++i) {
        const double x =
            (static_cast<int>(rng.bounded(4000000)) - 2000000) / 100.0 * (i % 7 == 0 ? 1e4 : 1.0);
        // The row number i differs in every line, so no two lines are the same text and both sorts
        // have to arrive at one order. The fixed seed repeats the same amounts on each run.
        lines.push_back(workLine(
            sortKey(QLatin1Char('C'), QString::number(x, 'f', 2).replace('.', ','), de) +
                sortKey(QLatin1Char('D'), QStringLiteral("%1.%2.2024").arg(1 + i % 28).arg(1 + i % 12), de),
            i));
    }
    const std::vector<int> fast = collatedOrder(lines, coll);
    std::vector<int> slow(lines.size());
    std::iota(slow.begin(), slow.end(), 0);
    std::stable_sort(slow.begin(), slow.end(), [&](int a, int b) {
        return coll.compare(lines[static_cast<std::size_t>(a)], lines[static_cast<std::size_t>(b)]) < 0;
    });
    EXPECT_EQ(fast, slow);
}

TEST(SortiereIndex, PropertyDrivenSortWithEvents) {
    auto g = amounts();
    QStringList events;
    g->onSort = [&](QString& cols) { events.append(QStringLiteral("sort ") + cols); };
    g->onSortEnd = [&](QString& cols) { events.append(QStringLiteral("end ") + cols); };
    g->onChange = [&] { events.append(QStringLiteral("change")); };
    // Titles match regardless of case and unknown ones drop out, which leaves "0;". Setting the
    // list reports a change but does not sort until setSortierenEd switches sorting on.
    g->setSortierCols(QStringLiteral("unbekannt;BETRAG"));
    EXPECT_EQ(events, QStringList{"change"});
    events.clear();
    g->setSortierenEd(true);
    EXPECT_EQ(events, (QStringList{"sort 0;", "end 0;", "change"}));
    EXPECT_EQ(column(*g, 0), (QStringList{"-5", "-1", "0", "3,5", "12"}));

    // A handler that empties the list cancels the sort.
    g->onSort = [](QString& cols) { cols.clear(); };
    g->setSortDirection(SortDirection::Absteigend);
    // The line break separates the new row's two cells. Although the direction is now descending,
    // the old rows keep their ascending order and 7 stays at the bottom, because onSort leaves no
    // column to sort by.
    g->rowAdd(g->rowCount(), QStringLiteral("7\nf"));
    EXPECT_EQ(column(*g, 0), (QStringList{"-5", "-1", "0", "3,5", "12", "7"}));
}

TEST(HeaderClick, AlternatesAscendingDescending) {
    auto g = amounts();
    QStringList ends;
    g->onSortEnd = [&](QString& cols) { ends.append(cols); };
    g->headerClickSort(0);
    EXPECT_EQ(column(*g, 0), (QStringList{"-5", "-1", "0", "3,5", "12"}));
    g->headerClickSort(0);
    EXPECT_EQ(column(*g, 0), (QStringList{"12", "3,5", "0", "-1", "-5"}));
    // sortFields holds the direction of the last sort; a further click on the same column turns it
    // round.
    EXPECT_FALSE(g->sortFields()[0].ascending);
    g->headerClickSort(0);
    EXPECT_EQ(column(*g, 0), (QStringList{"-5", "-1", "0", "3,5", "12"}));
    // Another column starts ascending again.
    g->headerClickSort(1);
    EXPECT_EQ(column(*g, 1), (QStringList{"a", "b", "c", "d", "e"}));
    // The handler runs once per click and gets the bare column number, where the sort by
    // properties passes "0;".
    EXPECT_EQ(ends, (QStringList{"0", "0", "0", "1"}));
}

} // namespace
} // namespace chronik::grid
