// Currency cells under the money formats of several locales: the grid reads each text as the
// value the program wrote into it, so sorting and filtering by amount follow the values.
#include "core/grid/conversions.h"
#include "core/grid/grid.h"
#include "core/grid/sortkeys.h"
#include "core/text/numbers.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

struct MoneyCase {
    const char* locale;
    // The texts the program writes for -1234.5, -456.78, 0, 456.78 and 1234567.89, in that (the
    // ascending) order.
    std::array<const char*, 5> texts;
    friend void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.locale; }
};

constexpr std::array<double, 5> kValues = {-1234.5, -456.78, 0.0, 456.78, 1234567.89};

class MoneyLocales : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyLocales, TextValueAndSortOrder) {
    const MoneyCase c = GetParam();
    const QLocale locale(QString::fromLatin1(c.locale));
    const text::MoneyReader reader(locale);
    QStringList texts;
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        const QString text = QString::fromUtf8(c.texts[i]);
        texts.append(text);
        // The writer gives this text ...
        EXPECT_EQ(text::formatMoney(kValues[i], locale), text);
        // ... and the reading is its exact inverse, padded as the lists pad it too.
        EXPECT_EQ(reader.read(text), kValues[i]) << c.texts[i];
        EXPECT_EQ(strToCurr(QStringLiteral("  ") + text + QStringLiteral(" "), locale), kValues[i])
            << c.texts[i];
    }

    // Sorting the column by amount gives the value order, from the texts in any order.
    auto g = std::make_unique<Grid>(locale, QCollator(locale));
    g->setFixedCols(0);
    g->setColCount(1);
    g->setRowCount(6);
    g->setCell(0, 0, QStringLiteral("Betrag"));
    const int shuffled[5] = {3, 0, 4, 2, 1};
    for (int r = 0; r < 5; ++r) {
        g->setCell(0, r + 1, texts[shuffled[r]]);
    }
    g->colInfoC(0).typ = QLatin1Char('C');
    g->sortiere(QStringLiteral("0;"), false, 0, true);
    EXPECT_EQ(testing::column(*g, 0), texts);
    g->sortiere(QStringLiteral("0;"), false, 0, false);
    QStringList descending = texts;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(testing::column(*g, 0), descending);

    // The filter compares the same values.
    g->setFilterEd(true);
    EXPECT_TRUE(g->setFilter(QStringLiteral("Betrag>100")).isEmpty());
    EXPECT_EQ(testing::column(*g, 0), (QStringList{texts[4], texts[3]})); // still descending
    g->setFilter(QStringLiteral("Betrag<-400"));
    EXPECT_EQ(testing::column(*g, 0).size(), 2);
    EXPECT_TRUE(testing::column(*g, 0).contains(texts[0]));
    EXPECT_TRUE(testing::column(*g, 0).contains(texts[1]));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoneyLocales,
    ::testing::Values(
        MoneyCase{"de_DE", {"-1.234,50 €", "-456,78 €", "0,00 €", "456,78 €", "1.234.567,89 €"}},
        MoneyCase{"de_AT", {"-1 234,50 €", "-456,78 €", "0,00 €", "456,78 €", "1 234 567,89 €"}},
        MoneyCase{"de_CH", {"-1’234.50 CHF", "-456.78 CHF", "0.00 CHF", "456.78 CHF", "1’234’567.89 CHF"}},
        MoneyCase{"en_US", {"($1,234.50)", "($456.78)", "$0.00", "$456.78", "$1,234,567.89"}},
        MoneyCase{"fr_FR", {"(1 234,50 €)", "(456,78 €)", "0,00 €", "456,78 €", "1 234 567,89 €"}}));

// Texts that are not in the money format are left to the tolerant reading of before, so German
// lists read as they always did.
TEST(MoneyReader, OtherShapesAreNoMoneyAndKeepTheTolerantReading) {
    const QLocale de = testing::german();
    const text::MoneyReader reader(de);
    for (const char* t : {"12", "-5", "3,5", "12,50 EUR", "1.2.3 €", "12,- €", "- 5 €", "1,2,3 €", "€", ""}) {
        EXPECT_EQ(reader.read(QString::fromUtf8(t)), std::nullopt) << t;
    }
    EXPECT_EQ(strToCurr(QStringLiteral("12,50 EUR"), de), 12.5);
    EXPECT_EQ(strToCurr(QStringLiteral("-5"), de), -5.0);
    EXPECT_EQ(strToCurr(QStringLiteral("1.234,5"), de), 1234.5);
    // A no-break space where the writer puts a blank reads the same.
    const QLocale at(QStringLiteral("de_AT"));
    EXPECT_EQ(text::MoneyReader(at).read(QStringLiteral("-1\u00A0234,50\u00A0€")), -1234.5);
    // Misplaced group separators are no money text.
    EXPECT_EQ(text::MoneyReader(at).read(QStringLiteral("-12 34,50 €")), std::nullopt);
}

} // namespace
} // namespace chronik::grid
