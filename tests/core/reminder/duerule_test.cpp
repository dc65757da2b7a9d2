/*
 * Checks when a reminder is due, how its entry and the window title are worded, and which message
 * belongs to a failed program start. The due rule runs as a table of cases against one fixed day,
 * so the results do not depend on the clock. The text tests fill a DueEntry by hand and compare
 * captions and values by index, where the kind of entry decides what the four slots mean. German
 * wording and runs of blanks are compared exactly, so any change to them shows up here.
 */
#include "core/reminder/dueentry.h"
#include "core/reminder/duerule.h"
#include "core/reminder/startmessages.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using chronik::reminder::DueState;

namespace {

// The dates and lead days in the table are worked out from this day; moving it means recalculating
// them.
const QDate kToday(2026, 3, 5); // a Thursday

struct DueCase {
    const char* name;
    const char* termin;
    int vorlauf;
    DueState expected;
    // GoogleTest finds this through the argument type and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }
};

class DueRule : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueRule, DecidesFromLeadDaysBeforeTheDateUpToTheDate) {
    const DueCase& c = GetParam();
    EXPECT_EQ(chronik::reminder::dueState(QString::fromLatin1(c.termin), c.vorlauf, kToday), c.expected);
}

// An entry is due from its date minus the lead days up to and including the date. For 10.03. a
// lead of 5 starts on 05.03., which is today, while 4 starts on 06.03., too late. 02.01.2027 lies
// 303 days ahead, so that lead just reaches it. A past date stays NotDue however large the lead,
// and the largest int must not overflow. Empty text or a bare mask is Blank, whereas half-typed or
// impossible dates are Unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, DueRule,
    ::testing::Values(
        DueCase{"today_lead0", "05.03.2026", 0, DueState::Due},
        DueCase{"yesterday_lead0_is_over", "04.03.2026", 0, DueState::NotDue},
        DueCase{"tomorrow_lead0_not_yet", "06.03.2026", 0, DueState::NotDue},
        DueCase{"in5_lead7", "10.03.2026", 7, DueState::Due},
        DueCase{"in5_lead5_first_day", "10.03.2026", 5, DueState::Due},
        DueCase{"in5_lead4", "10.03.2026", 4, DueState::NotDue},
        DueCase{"in5_lead3", "10.03.2026", 3, DueState::NotDue},
        DueCase{"past_any_lead", "01.03.2026", 1000, DueState::NotDue},
        DueCase{"past_huge_lead", "01.01.2020", std::numeric_limits<int>::max(), DueState::NotDue},
        DueCase{"far_future_huge_lead", "31.12.9999", std::numeric_limits<int>::max(), DueState::Due},
        DueCase{"negative_lead_never", "05.03.2026", -1, DueState::NotDue},
        DueCase{"across_year_end", "02.01.2027", 303, DueState::Due},
        DueCase{"short_digits", "5.3.2026", 0, DueState::Due},
        DueCase{"blank_mask", "  .  .    ", 30, DueState::Blank}, DueCase{"empty", "", 30, DueState::Blank},
        DueCase{"blanks_only", "   ", 0, DueState::Blank},
        DueCase{"not_a_day", "31.02.2026", 0, DueState::Unreadable},
        DueCase{"half_typed", "05.03.    ", 0, DueState::Unreadable},
        DueCase{"words", "morgen", 0, DueState::Unreadable},
        DueCase{"two_digit_year", "05.03.26", 0, DueState::Unreadable}));

// Caption and value with the same index belong together. The owner is joined as first name, blank,
// surname.
TEST(ReminderTexts, EventReminderShowsCategoryNameOwnerAndDate) {
    chronik::reminder::DueEntry e;
    e.kind = chronik::reminder::DueEntry::Kind::EventReminder;
    e.rubrik = QStringLiteral("Auto");
    e.ereignis = QStringLiteral("TÜV");
    e.ownerVorname = QStringLiteral("Jürgen");
    e.ownerName = QStringLiteral("Maßmann");
    e.datum = QStringLiteral("10.03.2026");
    const auto t = chronik::reminder::entryTexts(e);
    EXPECT_EQ(t.captions[0], QStringLiteral("Rubrik"));
    EXPECT_EQ(t.captions[1], QStringLiteral("Ereignis"));
    EXPECT_EQ(t.captions[2], QStringLiteral("für"));
    EXPECT_EQ(t.captions[3], QStringLiteral("Datum"));
    EXPECT_EQ(t.values[0], QStringLiteral("Auto"));
    EXPECT_EQ(t.values[1], QStringLiteral("TÜV"));
    EXPECT_EQ(t.values[2], QStringLiteral("Jürgen Maßmann"));
    EXPECT_EQ(t.values[3], QStringLiteral("10.03.2026"));

    // Without an owner file both names are empty: the blank between them stays.
    e.ownerVorname.clear();
    e.ownerName.clear();
    EXPECT_EQ(chronik::reminder::entryTexts(e).values[2], QStringLiteral(" "));
}

// The same four slots carry other captions for an appointment, and the last one holds date and
// time together, so its blanks are part of the expected text.
TEST(ReminderTexts, AppointmentShowsPersonWhatNoteAndDateWithTime) {
    chronik::reminder::DueEntry e;
    e.kind = chronik::reminder::DueEntry::Kind::Appointment;
    e.fuerWen = QStringLiteral("Oma");
    e.terminBei = QStringLiteral("Zahnarzt");
    e.hinweis = QStringLiteral("Karte mitnehmen");
    e.datum = QStringLiteral("05.03.2026");
    e.zeit = QStringLiteral(" 9:30");
    const auto t = chronik::reminder::entryTexts(e);
    EXPECT_EQ(t.captions[0], QStringLiteral("Name"));
    EXPECT_EQ(t.captions[1], QStringLiteral("Termin bei"));
    EXPECT_EQ(t.captions[2], QStringLiteral("Hinweis"));
    EXPECT_EQ(t.captions[3], QStringLiteral("Datum              Zeit"));
    EXPECT_EQ(t.values[0], QStringLiteral("Oma"));
    EXPECT_EQ(t.values[1], QStringLiteral("Zahnarzt"));
    EXPECT_EQ(t.values[2], QStringLiteral("Karte mitnehmen"));
    EXPECT_EQ(t.values[3], QStringLiteral("05.03.2026          9:30"));
}

TEST(ReminderTexts, TitleHasTheWeekdayCutToTenCharacters) {
    // A fixed German locale keeps the weekday name independent of the machine's settings.
    const QLocale de(QLocale::German, QLocale::Germany);
    // "Donnerstag" has exactly ten characters and survives whole.
    EXPECT_EQ(chronik::reminder::reminderTitle(de.dayName(kToday.dayOfWeek(), QLocale::LongFormat), kToday),
              QStringLiteral("Heute ist Donnerstag der  05.03.2026"));
    // Thirteen characters are cut to the first ten, "Mittwochab". The name is used as passed in
    // and not checked against the date.
    EXPECT_EQ(chronik::reminder::reminderTitle(QStringLiteral("Mittwochabend"), QDate(2026, 12, 31)),
              QStringLiteral("Heute ist Mittwochab der  31.12.2026"));
    // A shorter name is not padded to ten.
    EXPECT_EQ(chronik::reminder::reminderTitle(QStringLiteral("Monday"), QDate(2027, 1, 4)),
              QStringLiteral("Heute ist Monday der  04.01.2027"));
}

TEST(StartFailureText, FollowsTheShellTable) {
    using chronik::reminder::startFailureText;
    EXPECT_EQ(startFailureText(2), QStringLiteral("Datei wurde nicht gefunden."));
    EXPECT_EQ(startFailureText(3), QStringLiteral("Verzeichnis wurde nicht gefunden."));
    EXPECT_EQ(startFailureText(8), QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten."));
    EXPECT_EQ(startFailureText(11),
              QStringLiteral("Ungültige ausführbare Datei. Entweder keine Windows-Anwendung "
                             "oder Fehler in der EXE-Datei."));
    // Code 0 is a failure with its own text here, not a sign of success.
    EXPECT_EQ(startFailureText(0), QStringLiteral("Zuwenig Speicher, ausführbare Datei war zerstört, "
                                                  "Relokationswerte waren ungültig"));
    EXPECT_EQ(startFailureText(19),
              QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei "
                             "muß dekomprimiert werden, bevor sie geladen werden kann."));
    EXPECT_EQ(startFailureText(21), QStringLiteral("Anwendung benötigt Windows-32-Bit-Erweiterungen."));
    // Codes without a text, negative ones included, give an empty string. QString() equals any
    // empty string, so null and empty are not told apart.
    for (const int other : {1, 4, 7, 9, 17, 18, 22, 31, 32, 33, -1}) {
        EXPECT_EQ(startFailureText(other), QString()) << other;
    }
}

} // namespace
