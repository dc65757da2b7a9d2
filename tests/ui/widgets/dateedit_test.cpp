/*
 * Checks the masked date and time edits and the text functions behind them. Keys go to the inner
 * line edit, the mask puts them in place, and date() or time() gives a value only when the text is
 * a real day or time. Text that is none is kept as it stands rather than cleared or corrected. The
 * table of typed dates adds the step on leaving: a short date is completed with the help of
 * today's year and rewritten in full. Today is handed in wherever a result depends on it, so no
 * expected text changes with the clock.
 */
#include "core/text/datetext.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/timeedit.h"

#include "support/qt_printers.h"
#include <QCalendarWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using chronik::ui::DateEdit;
using chronik::ui::TimeEdit;

namespace {

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.setLocale(QLocale(QLocale::German, QLocale::Germany));
        edit.show();
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }
    DateEdit edit;
};

TEST_F(DateEditTest, EmptyShowsAndReturnsTheBlankMask) {
    EXPECT_EQ(edit.text(), QStringLiteral("  .  .    "));
    EXPECT_TRUE(edit.isBlank());
    edit.setText(QStringLiteral("03.05.2024"));
    EXPECT_EQ(edit.text(), QStringLiteral("03.05.2024"));
    EXPECT_EQ(edit.date(), QDate(2024, 5, 3));
    // The blank mask and a null string both have to empty an edit that held a date; each is
    // therefore set after a full date.
    edit.setText(QStringLiteral("  .  .    "));
    EXPECT_EQ(edit.text(), QStringLiteral("  .  .    "));
    edit.setText(QStringLiteral("03.05.2024"));
    edit.setText(QString());
    EXPECT_EQ(edit.text(), QStringLiteral("  .  .    "));
}

TEST_F(DateEditTest, TypedDigitsFillTheMaskAndOtherCharactersAreRefused) {
    // Only the eight digits are typed: the dots belong to the mask and are skipped, so "0305"
    // already shows as "03.05." with the year still blank.
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("0305"));
    EXPECT_EQ(edit.text(), QStringLiteral("03.05.    "));
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("x2024"));
    EXPECT_EQ(edit.text(), QStringLiteral("03.05.2024"));
    edit.clear();
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("1 .  .    ")); // a partly typed date is kept as typed
    EXPECT_FALSE(edit.date().has_value());
}

TEST_F(DateEditTest, ClearButtonEmptiesTheEdit) {
    edit.setText(QStringLiteral("03.05.2024"));
    QTest::mouseClick(edit.clearButton(), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("  .  .    "));
}

TEST_F(DateEditTest, StepsFromTodayWhenBlank) {
    // 2024 is a leap year, so the day before 1 March is the 29th of February. The blank edit
    // starts from this day, the later steps from the date shown.
    const QDate today(2024, 3, 1);
    edit.stepDays(-1, today);
    EXPECT_EQ(edit.text(), QStringLiteral("29.02.2024"));
    edit.stepDays(+1, today);
    EXPECT_EQ(edit.text(), QStringLiteral("01.03.2024"));
    edit.setText(QStringLiteral("31.12.2023"));
    edit.stepDays(+1, today);
    EXPECT_EQ(edit.text(), QStringLiteral("01.01.2024"));
    edit.setText(QStringLiteral("4 .  .    ")); // no date: today is the start
    edit.stepDays(+1, today);
    EXPECT_EQ(edit.text(), QStringLiteral("02.03.2024"));
}

TEST_F(DateEditTest, CalendarStartsAtTodayWhenBlankAndSetsTheChosenDay) {
    edit.setTodayProvider([] { return QDate(2024, 5, 3); });
    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    ASSERT_NE(edit.calendar(), nullptr);
    EXPECT_TRUE(edit.calendar()->isVisible());
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 5, 3));
    edit.calendar()->setSelectedDate(QDate(2024, 5, 17));
    // setSelectedDate() alone does not emit clicked(), so the signal is sent by hand, as a click
    // on the day would. After it the edit holds the day and the calendar is hidden.
    emit edit.calendar()->clicked(QDate(2024, 5, 17));
    EXPECT_EQ(edit.text(), QStringLiteral("17.05.2024"));
    EXPECT_FALSE(edit.calendar()->isVisible());
    edit.showCalendar(); // now preset to the edit's own date
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 5, 17));
}

TEST(TimeEditTest, EmptyIsTheBlankMaskAndOnlyRealTimesRead) {
    TimeEdit edit;
    edit.show();
    edit.setFocus();
    EXPECT_EQ(edit.timeText(), QStringLiteral("  :  "));
    QTest::keyClicks(&edit, QStringLiteral("0930"));
    EXPECT_EQ(edit.timeText(), QStringLiteral("09:30"));
    EXPECT_EQ(edit.time(), QTime(9, 30));
    // The digits fit the mask, but there is no hour 25, so time() stays empty.
    edit.setTimeText(QStringLiteral("25:00"));
    EXPECT_FALSE(edit.time().has_value());
    edit.setTimeText(QStringLiteral("7 :  "));
    EXPECT_EQ(edit.timeText(), QStringLiteral("7 :  "));
    EXPECT_FALSE(edit.time().has_value());
    edit.setTimeText(QStringLiteral("  :  "));
    EXPECT_EQ(edit.timeText(), QStringLiteral("  :  "));
}

} // namespace

namespace {

struct TypedDateCase {
    const char* keys;   // typed into the empty edit, key by key
    const char* masked; // what the mask shows while the focus is inside
    const char* after;  // the text after Tab (and what text() gives)
    // GoogleTest uses this to name a failing case by its keys instead of dumping the bytes of the
    // struct.
    friend void PrintTo(const TypedDateCase& c, std::ostream* os) { *os << c.keys; }
};

class TypedDates : public ::testing::TestWithParam<TypedDateCase> {};

// Short dates typed into the mask read as their day and show as "dd.mm.yyyy" after Tab; what is no
// day stays as typed.
TEST_P(TypedDates, ReadAsTheirDayAndShowInFullAfterTab) {
    const TypedDateCase c = GetParam();
    QWidget form;
    auto* edit = new DateEdit(&form);
    auto* next = new QLineEdit(&form);
    // There is no layout, so both children start at the top left; moved down, next does not cover
    // the edit. Created after it, next also follows it in the tab order.
    next->move(0, 40);
    // The year 2026 is what "1.2." is completed with in the table below.
    edit->setTodayProvider([] { return QDate(2026, 11, 20); });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit->lineEdit(), QString::fromLatin1(c.keys));
    EXPECT_EQ(edit->lineEdit()->displayText(), QString::fromLatin1(c.masked));
    QTest::keyClick(edit->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(edit->lineEdit()->displayText(), QString::fromLatin1(c.after));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
}

INSTANTIATE_TEST_SUITE_P(Table, TypedDates,
                         ::testing::Values(TypedDateCase{"1.2.2027", "1 .2 .2027", "01.02.2027"},
                                           TypedDateCase{"01.02.27", "01.02.27  ", "01.02.2027"},
                                           TypedDateCase{"1.2.", "1 .2 .    ", "01.02.2026"},
                                           TypedDateCase{"31.12.99", "31.12.99  ", "31.12.2099"},
                                           TypedDateCase{"01022027", "01.02.2027", "01.02.2027"},
                                           TypedDateCase{"29.2.27", "29.2 .27  ", "29.2 .27  "},
                                           TypedDateCase{"29.2.28", "29.2 .28  ", "29.02.2028"},
                                           TypedDateCase{"1.2.202", "1 .2 .202 ", "1 .2 .202 "},
                                           TypedDateCase{"1.", "1 .  .    ", "1 .  .    "}));

TEST(TypedDate, ATextTheProgramSetsKeepsTheStrictRule) {
    DateEdit edit;
    edit.setTodayProvider([] { return QDate(2026, 11, 20); });
    // The text is only padded to the width of the mask. Completing 27 to 2027 belongs to typed
    // input, so stored text with a short year is not silently turned into a date.
    edit.setText(QStringLiteral("1 .2 .27"));
    EXPECT_EQ(edit.text(), QStringLiteral("1 .2 .27  "));
    EXPECT_FALSE(edit.date().has_value());
    EXPECT_EQ(chronik::text::readDate(QStringLiteral("01.02.27")), std::nullopt);
    // The second argument is the current year. It matters for dates typed without a year; here the
    // typed 27 gives 2027.
    EXPECT_EQ(chronik::text::readTypedDate(QStringLiteral("01.02.27"), 2026), QDate(2027, 2, 1));
    EXPECT_EQ(chronik::text::readTypedDate(QStringLiteral("  .  .    "), 2026), std::nullopt);
    EXPECT_EQ(chronik::text::readTypedDate(QStringLiteral("1.2.3.4"), 2026), std::nullopt);
}

} // namespace
