/*
 * Checks how typed dates and times are read, and how dates are turned into day numbers and text.
 * Two tables drive parameterized tests: each row is one input text with the expected outcome, and
 * GetParam hands it to the test body. The date table asks two separate questions of the same text,
 * whether something was entered and whether it is a valid date.
 */
#include "core/text/datetext.h"

#include <gtest/gtest.h>

using namespace chronik::text;

struct DateCase {
    const char* text;
    bool filledIn;
    bool isDate;
    // GoogleTest finds this overload by argument type and prints the quoted text for a failing
    // row, so blanks in it stay visible.
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class DateTexts : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTexts, FilledInAndReadsAsDate) {
    const DateCase c = GetParam();
    const QString t = QString::fromUtf8(c.text);
    EXPECT_EQ(dateFilledIn(t), c.filledIn) << c.text;
    EXPECT_EQ(readsAsDate(t), c.isDate) << c.text;
}

// A mask holding just blanks and dots counts as not filled in, while 05.  .     is filled in
// without being a date. Blanks around a date are accepted, blanks inside it are not. One-digit
// days and months pass, but the year needs exactly four digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTexts,
    ::testing::Values(DateCase{"05.03.2025", true, true}, DateCase{"29.02.2023", true, false},
                      DateCase{"29.02.2024", true, true}, DateCase{"  .  .    ", false, false},
                      DateCase{"05.  .    ", true, false}, DateCase{"", false, false},
                      DateCase{" ", false, false}, DateCase{" . .   ", false, false},
                      DateCase{"5.3.2025", true, true}, DateCase{" 05.03.2025 ", true, true},
                      DateCase{"05. 03.2025", true, false}, DateCase{"05.03.25", true, false},
                      DateCase{"05.03.20255", true, false}, DateCase{"31.04.2025", true, false},
                      DateCase{"00.01.2025", true, false}, DateCase{"05-03-2025", true, false},
                      DateCase{"105.03.2025", true, false}));

TEST(DateTexts, DayNumbersAndFormatting) {
    EXPECT_EQ(dayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(dayNumber(QDate(2025, 1, 1)), 45658);
    EXPECT_EQ(dayNumber(QDate(1899, 12, 29)), -1);
    EXPECT_EQ(dateOfDayNumber(45658), QDate(2025, 1, 1));
    EXPECT_EQ(formatDate(QDate(2025, 3, 5)), QStringLiteral("05.03.2025"));
    // Going back one day from 1 March 2024 must land on the leap day. The optional is dereferenced
    // unchecked, so this line relies on readDate accepting the text.
    EXPECT_EQ(formatDate(readDate(QStringLiteral("01.03.2024"))->addDays(-1)), QStringLiteral("29.02.2024"));
    EXPECT_EQ(formatTime(7, 5), QStringLiteral("07:05"));
    EXPECT_EQ(formatTime(7, 5, 9, true), QStringLiteral("07:05:09"));
}

// The time mask as the time edit stores it: a blank stands for a missing hour digit.
struct TimeCase {
    const char* text;
    int hour; // -1: no time
    int minute;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class TimeTexts : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTexts, ReadAsTheMaskMeansThem) {
    const TimeCase c = GetParam();
    const std::optional<QTime> t = readTime(QString::fromUtf8(c.text));
    if (c.hour < 0) {
        // The message after << is evaluated when the expectation fails, that is when t holds a
        // value, so the dereference has something to read.
        EXPECT_FALSE(t.has_value()) << t->toString().toStdString();
    } else {
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, QTime(c.hour, c.minute));
    }
}

// A blank may stand on either side of a single hour digit, but the minutes need two digits: 9 :30
// reads as 9:30, whereas 12: 5 and 9:7 give no time. Trailing blanks are ignored, other trailing
// characters are not.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeTexts,
    ::testing::Values(TimeCase{"09:30", 9, 30}, TimeCase{" 9:30", 9, 30}, TimeCase{"9 :30", 9, 30},
                      TimeCase{"9:30", 9, 30}, TimeCase{"00:00", 0, 0}, TimeCase{"23:59", 23, 59},
                      TimeCase{" 0:05", 0, 5}, TimeCase{"09:30     ", 9, 30}, TimeCase{"  :  ", -1, 0},
                      TimeCase{"", -1, 0}, TimeCase{"12:  ", -1, 0}, TimeCase{"12: 5", -1, 0},
                      TimeCase{"9:7 ", -1, 0}, TimeCase{"25:00", -1, 0}, TimeCase{"24:00", -1, 0},
                      TimeCase{"10:60", -1, 0}, TimeCase{"  :30", -1, 0}, TimeCase{"0930", -1, 0},
                      TimeCase{"09.30", -1, 0}, TimeCase{"109:30", -1, 0}, TimeCase{"09:300", -1, 0},
                      TimeCase{"x9:30", -1, 0}, TimeCase{"09:30x", -1, 0}));
