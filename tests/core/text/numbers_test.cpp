/*
 * Checks rounding, money formatting, number parsing and the padding helpers used to build text
 * columns. The tests are independent tables of input and expected text or value. The locale is
 * passed to the formatting and parsing calls explicitly, so results do not depend on the settings
 * of the machine.
 */
#include "core/text/numbers.h"
#include "core/text/rounding.h"

#include <gtest/gtest.h>

using namespace chronik::text;

namespace {
const QLocale kGerman(QLocale::German, QLocale::Germany);
}

// The halves in the table are exact in binary, so they are true ties: 62.5 goes down to 62 and
// 187.5 goes up to 188, each to the even neighbour. 2.4 and 2.6 are no ties and go to the nearest
// number.
TEST(Rounding, HalvesGoToEven) {
    const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},     {-2.5, -2},   {0.5, 0},   {1.5, 2},
                                            {-1.5, -2}, {348.5, 348}, {187.5, 188}, {62.5, 62}, {2.4, 2},
                                            {2.6, 3},   {-2.6, -3},   {0.0, 0},     {7.0, 7}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(roundHalfEven(in), out) << in;
    }
}

TEST(Money, GermanLocaleWithPlainBlank) {
    const std::pair<double, const char*> cases[] = {
        {1234.5, "1.234,50 €"}, {-1234.5, "-1.234,50 €"},        {5, "5,00 €"},
        {0, "0,00 €"},          {1234567.891, "1.234.567,89 €"}, {0.005, "0,01 €"}};
    for (auto [v, text] : cases) {
        EXPECT_EQ(formatMoney(v, kGerman), QString::fromUtf8(text)) << v;
    }
    // In 1.234,50 € index 8 is the gap before the currency sign. It must be a plain blank, not the
    // no-break space a locale may put there.
    EXPECT_EQ(formatMoney(1234.5, kGerman).at(8), QChar(0x20));
    EXPECT_EQ(formatMoneyWidth(5, kGerman), QString::fromUtf8("      5,00 €"));
    EXPECT_EQ(formatMoneyWidth(-1234567.5, kGerman), QString::fromUtf8("-1.234.567,50 €")); // never cut
    EXPECT_EQ(formatGrouped(1234.5, kGerman), QStringLiteral("    1.234,50"));
    EXPECT_EQ(formatGrouped(-3, kGerman), QStringLiteral("       -3,00"));
}

TEST(Money, ConversionAfterZahlUmwandeln) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {{"1.234,50", true, 1234.5},   {"12a", false, 0}, {"12,5", true, 12.5},
                          {" 1 234 ,5 ", true, 1234.5}, {"", false, 0},    {"-3", true, -3},
                          {"12.5", false, 0},           {"abc", false, 0}, {"0,00", true, 0}};
    for (const Case& c : cases) {
        // The blanks are taken out first, so 1 234 ,5 reaches the parser as 1234,5. A point is a
        // group separator in this locale, which is why 12.5 is refused and not read as twelve and
        // a half.
        const auto v = localeToDouble(zahlUmwandeln(QString::fromUtf8(c.text)), kGerman);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok && v) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(zahlUmwandeln(QStringLiteral(" 1 2\t3 ")), QStringLiteral("123"));
}

TEST(FormatPieces, WidthsPadAndNeverCut) {
    // A negative width pads on the right, a positive one on the left. The sample has 30
    // characters, so a width of 25 would have to cut it if padding could cut; cutText is the
    // function that shortens.
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_EQ(padText(thirty, -25), thirty);
    EXPECT_EQ(padText(QStringLiteral("ab"), -5), QStringLiteral("ab   "));
    EXPECT_EQ(padText(QStringLiteral("ab"), 5), QStringLiteral("   ab"));
    EXPECT_EQ(padText(QStringLiteral("ab"), -30).size(), 30);
    EXPECT_EQ(padInt(42, 4), QStringLiteral("  42"));
    EXPECT_EQ(padInt(1234567, 6), QStringLiteral("1234567"));
    EXPECT_EQ(padInt(-7, 10), QStringLiteral("        -7"));
    EXPECT_EQ(zeroPadInt(42, 6), QStringLiteral("000042"));
    EXPECT_EQ(zeroPadInt(1234567, 6), QStringLiteral("1234567"));
    EXPECT_EQ(cutText(thirty, 20), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(cutText(QStringLiteral("ab"), 20), QStringLiteral("ab"));
}
