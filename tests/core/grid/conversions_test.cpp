/*
 * Checks the conversions between cell texts and values: German numbers and money, yes/no texts,
 * dates, times and font descriptions. Numbers and yes/no texts run as tables of cases, one test
 * for each row, while the others are written out. Unreadable numbers must give 0 and unreadable
 * dates kNoDate or an empty optional, so that input never has to be checked beforehand. Where a
 * text can be written back, the tests compare both directions.
 */
#include "core/grid/conversions.h"
#include "core/grid/fonttext.h"
#include "core/grid/separators.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace chronik::grid {
namespace {

using testing::german;

struct FloatCase {
    const char* text;
    double value;
    // GoogleTest finds this friend through the type of its argument and prints the text of the
    // case on failure instead of its raw bytes.
    friend void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }
};

class FloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, ReadsGermanPriceNotation) {
    EXPECT_DOUBLE_EQ(strToFloat(QString::fromUtf8(GetParam().text), german()), GetParam().value);
}

// A dash can stand for missing digits, so "12,-" is 12 and "-,50" is plus 0.5, while in "-3,5" it
// is a minus sign. A word after the number is dropped, but "12,5x3" has digits after the letter
// and counts as no number at all.
INSTANTIATE_TEST_SUITE_P(Table, FloatText,
                         ::testing::Values(FloatCase{"12,-", 12.0}, FloatCase{"-,50", 0.5},
                                           FloatCase{"1.234,56", 1234.56}, FloatCase{"12,50 EUR", 12.5},
                                           FloatCase{"abc", 0.0}, FloatCase{"", 0.0}, FloatCase{",", 0.0},
                                           FloatCase{"  -3,5  ", -3.5}, FloatCase{"7", 7.0},
                                           FloatCase{",5", 0.5}, FloatCase{"12,5x3", 0.0}));

TEST(Conversions, NormalisationKeepsTheNumberPart) {
    const QLocale de = german();
    // The dash behind the comma becomes a 0 and the one before it too, which leaves a text that
    // can be parsed. A comma with nothing behind it is removed, and a text without any number
    // becomes "0".
    EXPECT_EQ(normalizeNumber(QStringLiteral("12,-"), 0, de), QStringLiteral("12,0"));
    EXPECT_EQ(normalizeNumber(QStringLiteral("-,50"), 0, de), QStringLiteral("0,50"));
    EXPECT_EQ(normalizeNumber(QStringLiteral("12,50 EUR"), 2, de), QStringLiteral("12,50"));
    EXPECT_EQ(normalizeNumber(QStringLiteral("12,"), 0, de), QStringLiteral("12"));
    EXPECT_EQ(normalizeNumber(QStringLiteral(""), 0, de), QStringLiteral("0"));
    EXPECT_EQ(normalizeNumber(QStringLiteral("abc"), 3, de), QStringLiteral("0"));
}

TEST(Conversions, IntegerCurrencyAndMoneyText) {
    const QLocale de = german();
    // The dot is the German group separator, not a decimal point, so this is one thousand two
    // hundred and thirty-four.
    EXPECT_EQ(strToInt(QStringLiteral(" 1.234 "), de), 1234);
    // A fraction is not cut down to 12: the text is no integer and gives 0.
    EXPECT_EQ(strToInt(QStringLiteral("12,5"), de), 0);
    EXPECT_EQ(strToInt(QStringLiteral("x"), de), 0);
    EXPECT_DOUBLE_EQ(strToCurr(QStringLiteral("1.234,56 \u20AC"), de), 1234.56);
    EXPECT_DOUBLE_EQ(strToCurr(QStringLiteral("-12,50 \u20AC"), de), -12.5);
    EXPECT_DOUBLE_EQ(strToCurr(QStringLiteral("EUR"), de), 0.0);
    EXPECT_EQ(currToStr(1234.5, de), QStringLiteral("1.234,50 \u20AC"));
}

struct BoolCase {
    const char* text;
    bool yes;
    friend void PrintTo(const BoolCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class BoolText : public ::testing::TestWithParam<BoolCase> {};

TEST_P(BoolText, FollowsTheYesList) {
    EXPECT_EQ(strToBool(QString::fromUtf8(GetParam().text)), GetParam().yes);
}

// Blanks around the text and its case do not matter, but the whole text must be in the list: "JAA"
// begins like a yes and is still no.
INSTANTIATE_TEST_SUITE_P(Table, BoolText,
                         ::testing::Values(BoolCase{"ja", true}, BoolCase{"J", true}, BoolCase{"true", true},
                                           BoolCase{"1", true}, BoolCase{"A", true}, BoolCase{" t ", true},
                                           BoolCase{"nein", false}, BoolCase{"N", false}, BoolCase{"", false},
                                           BoolCase{"0", false}, BoolCase{"JAA", false}));

TEST(Conversions, DatesAndTimesUseTheFixedTexts) {
    const auto v = parseDateTime(QStringLiteral("05.03.2024 14:30"));
    // Must stop the test on failure, because the optional is dereferenced below.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(dateTimeToText(*v), QStringLiteral("05.03.2024 14:30"));
    EXPECT_EQ(dateToText(*v), QStringLiteral("05.03.2024"));
    // Year first and fixed widths, so comparing two keys as text orders them by time. The seconds
    // are written even if the input had none.
    EXPECT_EQ(*dateTimeKey(*v), QStringLiteral("20240305143000"));
    // Days are counted from 30.12.1899. 01.01.2024 is day 45292, and 31 + 29 + 4 days later is
    // 45356. The time of day would be a fraction and is dropped.
    EXPECT_DOUBLE_EQ(strToDate(QStringLiteral("05.03.2024 14:30")), 45356.0);
    // Day and month need two digits and the year four; a short form is not guessed.
    EXPECT_DOUBLE_EQ(strToDate(QStringLiteral("5.3.24")), kNoDate);
    EXPECT_DOUBLE_EQ(strToDate(QStringLiteral("31.02.2024")), kNoDate);
    // The hour may have one digit when read but is written with two. Seconds appear in the text
    // just when they are not zero.
    EXPECT_EQ(timeToText(*parseTime(QStringLiteral("8:05:09"))), QStringLiteral("08:05:09"));
    EXPECT_EQ(timeToText(*parseTime(QStringLiteral("08:05"))), QStringLiteral("08:05"));
    EXPECT_FALSE(parseTime(QStringLiteral("24:00")).has_value());
    EXPECT_FALSE(parseTime(QStringLiteral("12.30")).has_value());
    EXPECT_FALSE(parseDateTime(QStringLiteral("05.03.2024 x")).has_value());
    EXPECT_EQ(dateTimeToText(kNoDate), QString());
}

TEST(Conversions, FontTextRoundTripAndPartialReads) {
    FontText f;
    // The parts are name, size, colour and styles, each closed by "*". The same f is used for all
    // reads below, so each one starts from what the last one left.
    ASSERT_TRUE(fontFromText(QStringLiteral("Arial*10*0*B*"), f));
    EXPECT_EQ(f.name, QStringLiteral("Arial"));
    EXPECT_EQ(f.size, 10);
    EXPECT_EQ(f.color, 0);
    EXPECT_TRUE(f.bold);
    EXPECT_FALSE(f.italic);
    EXPECT_EQ(fontToText(f), QStringLiteral("Arial*10*0*B*"));

    // ";" counts as "*", empty parts keep the attribute, styles are set anew.
    ASSERT_TRUE(fontFromText(QStringLiteral(";12;;SUI;"), f));
    EXPECT_EQ(fontToText(f), QStringLiteral("Arial*12*0*IUS*"));

    // Reading stops at the size, which is no number. The name before it has already been taken
    // over and the size stays 12, so a false result does not mean an unchanged font.
    EXPECT_FALSE(fontFromText(QStringLiteral("Courier New*zehn*255*B*"), f));
    EXPECT_EQ(f.name, QStringLiteral("Courier New"));
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(fontToText(std::nullopt), QString());
}

} // namespace
} // namespace chronik::grid
