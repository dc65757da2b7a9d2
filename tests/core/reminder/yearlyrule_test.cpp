// The yearly due rule of appointments with "Jedes Jahr erinnern ?" ticked, and the "Datum" highlight
// of the appointment lists that follows it.
#include "core/reminder/duerule.h"
#include "core/reminder/duescan.h"

#include "core/reminder/reminder_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using chronik::reminder::AppointmentRule;
using chronik::reminder::DueState;
using chronik::reminder::dueState;
using chronik::reminder::Recurrence;

namespace {

// Text in another form gives an invalid QDate, so this helper is for real dates only. The blank
// and impossible dates of the table go to dueState as raw text instead.
QDate day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// datum stays text because dueState judges the text itself, including blank and unreadable ones.
// shownDate is empty unless the case expects Due. PrintTo makes a failure report print the case
// name instead of the raw bytes of the struct.
struct YearlyCase {
    const char* name;
    const char* datum;
    int vorlauf;
    const char* today;
    DueState expected;
    const char* shownDate; // the date Weckling shows when due
    friend void PrintTo(const YearlyCase& c, std::ostream* os) { *os << c.name; }
};

class YearlyDueRule : public ::testing::TestWithParam<YearlyCase> {};

TEST_P(YearlyDueRule, IsDueEveryYearOnItsDayAndMonth) {
    const YearlyCase& c = GetParam();
    EXPECT_EQ(dueState(QString::fromLatin1(c.datum), c.vorlauf, day(c.today), Recurrence::Yearly),
              c.expected);
    // nextYearlyDate is compared only for due cases, since the others have no shownDate to compare
    // with.
    if (c.expected == DueState::Due) {
        EXPECT_EQ(chronik::reminder::nextYearlyDate(day(c.datum), day(c.today)), day(c.shownDate));
    }
}

// The cases sit on the edges of the rule: the next yearly date, today included, may lie at most
// vorlauf days ahead. For 02.01. with lead 7, 28.12.2026 is 5 days before and due, while
// 25.12.2026 is 8 days before and not. For 11.03. with lead 400, the day after the date is due
// again at once, as 11.03.2028 is 365 days away. A date that starts in 2028 has no yearly date in
// 2027, so 05.03.2027 stays quiet.
INSTANTIATE_TEST_SUITE_P(
    Cases, YearlyDueRule,
    ::testing::Values(
        YearlyCase{"birthday_in_a_later_year", "11.03.2020", 0, "11.03.2027", DueState::Due, "11.03.2027"},
        YearlyCase{"day_after_is_over_until_next_year", "11.03.2020", 0, "12.03.2027", DueState::NotDue, ""},
        YearlyCase{"lead_days_before_a_later_year", "11.03.2020", 7, "04.03.2027", DueState::Due,
                   "11.03.2027"},
        YearlyCase{"one_day_before_the_lead", "11.03.2020", 7, "03.03.2027", DueState::NotDue, ""},
        YearlyCase{"leap_day_on_28_february_2027", "29.02.2024", 0, "28.02.2027", DueState::Due,
                   "28.02.2027"},
        YearlyCase{"leap_day_not_on_1_march_2027", "29.02.2024", 0, "01.03.2027", DueState::NotDue, ""},
        YearlyCase{"leap_day_waits_for_29_in_2028", "29.02.2024", 0, "28.02.2028", DueState::NotDue, ""},
        YearlyCase{"leap_day_on_29_february_2028", "29.02.2024", 0, "29.02.2028", DueState::Due,
                   "29.02.2028"},
        YearlyCase{"leap_day_lead_into_march", "29.02.2024", 3, "26.02.2027", DueState::Due, "28.02.2027"},
        YearlyCase{"across_new_year_lead7_in_december", "02.01.2020", 7, "28.12.2026", DueState::Due,
                   "02.01.2027"},
        YearlyCase{"across_new_year_lead7_on_the_day", "02.01.2020", 7, "02.01.2027", DueState::Due,
                   "02.01.2027"},
        YearlyCase{"across_new_year_lead7_too_early", "02.01.2020", 7, "25.12.2026", DueState::NotDue, ""},
        YearlyCase{"new_years_eve_lead0_on_the_day", "31.12.2019", 0, "31.12.2026", DueState::Due,
                   "31.12.2026"},
        YearlyCase{"first_year_still_ahead", "10.03.2028", 7, "05.03.2027", DueState::NotDue, ""},
        YearlyCase{"first_year_due_in_its_lead", "10.03.2028", 7, "05.03.2028", DueState::Due, "10.03.2028"},
        YearlyCase{"first_year_not_before_its_year", "03.01.2028", 7, "30.12.2027", DueState::Due,
                   "03.01.2028"},
        YearlyCase{"lead_over_a_year_is_always_due", "11.03.2020", 400, "12.03.2027", DueState::Due,
                   "11.03.2028"},
        YearlyCase{"negative_lead_never", "11.03.2020", -1, "11.03.2027", DueState::NotDue, ""},
        YearlyCase{"blank_stays_blank", "  .  .    ", 7, "11.03.2027", DueState::Blank, ""},
        YearlyCase{"no_day_ends_the_scan", "30.02.2024", 0, "28.02.2027", DueState::Unreadable, ""}));

// The oracle, written from the rule's words: an entry with lead V is due today when one of the days
// today, today + 1, ..., today + V is one of its yearly dates: a day of its day and month (for 29
// February, 28 February in the years without a 29th) in its own year or later.
bool isYearlyDate(const QDate& candidate, const QDate& datum) {
    // Comparing years is enough: within the first year only the stored day itself can match,
    // because a 29 February lies in a leap year, where the 28th is refused below.
    if (candidate.year() < datum.year()) {
        return false;
    }
    if (candidate.month() != datum.month()) {
        return false;
    }
    if (candidate.day() == datum.day()) {
        return true;
    }
    // For 29.02.2024 this accepts 28.02.2027 but not 28.02.2028, as 2028 has its own 29th.
    return datum.month() == 2 && datum.day() == 29 && candidate.day() == 28 &&
           !QDate::isLeapYear(candidate.year());
}

bool oracleDue(const QDate& datum, int vorlauf, const QDate& today) {
    // Both ends count, so lead 0 still tests today. With a negative lead the loop does not run and
    // the entry is never due.
    for (int k = 0; k <= vorlauf; ++k) {
        if (isYearlyDate(today.addDays(k), datum)) {
            return true;
        }
    }
    return false;
}

TEST(YearlyDueRule, AgreesWithTheOracleOnEveryDayOfThreeYears) {
    // Leap day, its neighbours, both sides of the new year, and two dates whose first year falls
    // inside the sweep, so that days before the first yearly date are tested too.
    const QList<QDate> datums = {QDate(2024, 2, 29), QDate(2025, 2, 28),  QDate(2020, 3, 1),
                                 QDate(2020, 1, 2),  QDate(2019, 12, 31), QDate(2028, 3, 10),
                                 QDate(2027, 6, 15)};
    // 364 to 366 lie around the length of a year. For 1 March on 02.03.2027, lead 364 reaches only
    // 29.02.2028 and is not due, while 365 reaches 01.03.2028 and is.
    const QList<int> leads = {0, 1, 7, 30, 364, 365, 366};
    int due = 0;
    // The range holds three turns of the year and the leap day of 2028: 852 days with 7 dates and
    // 7 leads each.
    for (QDate today(2026, 12, 1); today <= QDate(2029, 3, 31); today = today.addDays(1)) {
        for (const QDate& datum : datums) {
            const QString text = datum.toString(QStringLiteral("dd.MM.yyyy"));
            for (const int v : leads) {
                const bool expected = oracleDue(datum, v, today);
                due += expected ? 1 : 0;
                // Only Due against everything else is compared. ASSERT stops at the first
                // mismatch, which keeps one mistake from filling the log with thousands of lines.
                ASSERT_EQ(dueState(text, v, today, Recurrence::Yearly) == DueState::Due, expected)
                    << text.toStdString() << " lead " << v << " on "
                    << today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
            }
        }
    }
    EXPECT_GT(due, 0); // the sweep met due days, not only quiet ones
}

TEST(YearlyDueRule, AppointmentsThatAreNotYearlyKeepTheirOneDate) {
    // Without the last argument the entry counts as a single date, so the same day and month seven
    // years later is not due.
    EXPECT_EQ(dueState(QStringLiteral("11.03.2020"), 0, QDate(2027, 3, 11)), DueState::NotDue);
    EXPECT_EQ(chronik::reminder::recurrenceOf(1), Recurrence::Yearly);
    EXPECT_EQ(chronik::reminder::recurrenceOf(0), Recurrence::Once);
    EXPECT_EQ(chronik::reminder::recurrenceOf(2), Recurrence::Once); // only 1 is a ticked box
}

// The "Datum" cell of the lists: record numbers carry the rule of their row through any sort.
TEST(AppointmentHighlight, FollowsTheRuleOfTheRowsRecordNumber) {
    const QDate today(2027, 2, 28);
    // Record number n belongs to rules[n - 1], which is why the entries are numbered from 1 here.
    const QList<AppointmentRule> rules = {
        {0, Recurrence::Once},   // 1: a past date of its own
        {0, Recurrence::Yearly}, // 2: 29 February, due today
        {0, Recurrence::Yearly}, // 3: a yearly date of last week: no longer due
        {7, Recurrence::Yearly}, // 4: in five days with a week's lead
        {0, Recurrence::Once},   // 5: tomorrow
    };
    struct Row {
        const char* datum;
        const char* nr;
        bool expected;
    };
    // The numbers carry a trailing blank, as cell text may, and must still be understood. The date
    // 21.02.2020 appears three times: with the yearly rule of record 3 it is not highlighted, but
    // with an empty number or 9, beyond the five rules, it counts as an ordinary past date and is.
    const Row rows[] = {
        {"01.02.2027", "1 ", true},
        {"29.02.2024", "2 ", true},
        {"21.02.2020", "3 ", false},
        {"05.03.2021", "4 ", true},
        {"01.03.2027", "5 ", false},
        // A row without a known number falls back to the plain rule.
        {"21.02.2020", "", true},
        {"21.02.2020", "9", true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(chronik::reminder::highlightAppointmentRow(QString::fromLatin1(r.datum),
                                                             QString::fromLatin1(r.nr), rules, today),
                  r.expected)
            << r.datum << " nr " << r.nr;
    }
}

TEST(YearlyDueScan, ShowsTheDateOfThisYearAndLeavesPastOnesOut) {
    using namespace chronik::testing;
    QTemporaryDir dir;
    // appointmentRecord has no parameter for the yearly mark, so it is set afterwards; 1 is the
    // value that recurrenceOf takes as yearly.
    auto yearly = [](const char* termin, const char* datum, int vorlauf) {
        chronik::storage::AppointmentRecord a =
            appointmentRecord(QString::fromLatin1(datum), QStringLiteral("  :  "), QString::fromUtf8(termin),
                              QString(), QStringLiteral("Oma"), vorlauf);
        a.JedesJahr = 1;
        return a;
    };
    chronik::storage::AppointmentRecord once =
        appointmentRecord(QStringLiteral("29.02.2024"), QStringLiteral("08:00"),
                          QStringLiteral("Einschulung"), QString(), QStringLiteral("Max"), 0);
    // On 28.02.2027 Geburtstag falls on the 28th for want of a 29th, and Hochzeitstag is 2 days
    // away with 3 lead days. The single appointment of 2024 is past, and Namenstag was eight days
    // ago and has no lead.
    writeAppointments(dir.filePath(QStringLiteral("Termin.trm")),
                      {yearly("Geburtstag", "29.02.2024", 0), once, yearly("Hochzeitstag", "02.03.2019", 3),
                       yearly("Namenstag", "20.02.2020", 0)});
    const chronik::reminder::FileScan scan =
        chronik::reminder::scanAppointments(chronik::storage::DataFolder(dir.path()), QDate(2027, 2, 28));
    ASSERT_EQ(scan.end, chronik::reminder::FileScanEnd::Complete);
    ASSERT_EQ(scan.due.size(), 2);
    EXPECT_EQ(scan.due[0].terminBei, QStringLiteral("Geburtstag"));
    // The text shows the date of this year, not the stored 29.02.2024. The blank time is kept as "
    // :  ".
    EXPECT_EQ(chronik::reminder::entryTexts(scan.due[0]).values[3],
              QStringLiteral("28.02.2027           :  "));
    EXPECT_EQ(scan.due[1].terminBei, QStringLiteral("Hochzeitstag"));
    EXPECT_EQ(chronik::reminder::entryTexts(scan.due[1]).values[3],
              QStringLiteral("02.03.2027           :  "));
}

} // namespace
