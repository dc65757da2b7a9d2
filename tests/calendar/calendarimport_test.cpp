// Calendar files into the general appointments: files written by calcurse, khal and python3-icalendar
// (tests/fixtures/calendar), our own export read back, duplicates and refused characters.
#include "calendar/calendarexport.h"
#include "calendar/calendarimport.h"
#include "core/storage/appointments.h"
#include "support/files.h"
#include "support/records.h"

#include "support/datafolder_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace chronik;
using calendar::ImportEntry;
using calendar::ImportPlan;

namespace {

// Every expected date and day count below is measured from this day, a Monday. Moving it shifts
// which events count as past, where the weekly and daily repeats begin and end, and so nearly all
// expected rows.
const QDate kToday(2027, 1, 4);

QByteArray fixture(const QString& name) {
    return test::fixtureBytes(QStringLiteral("calendar/") + name);
}

// One appointment as a line to compare: Datum|Zeit|Termin|Hinweis|FuerWen|Vorlauf|JedesJahr, and
// "ticked" or "unticked".
QString row(const storage::AppointmentRecord& r) {
    return QStringList{r.Datum,
                       r.Zeit,
                       r.Termin,
                       r.Hinweis,
                       r.FuerWen,
                       QString::number(r.Vorlauf),
                       QString::number(r.JedesJahr)}
        .join(u'|');
}
// Keeps the order of the plan's entries, so comparing against this list checks their sequence as
// well as their fields. The tick is appended because it decides whether an entry gets written
// later.
QStringList rows(const ImportPlan& plan) {
    QStringList out;
    for (const ImportEntry& e : plan.entries) {
        out.append(row(e.rec) + (e.ticked ? QStringLiteral(" ticked") : QStringLiteral(" unticked")));
    }
    return out;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own data
// folder and no test sees appointments stored by another.
class CalendarImportTest : public ::testing::Test {
protected:
    // The day and the local zone are fixed here instead of being taken from the machine, so
    // converted times such as 08:30 London to 09:30 come out the same wherever the tests run.
    calendar::ImportContext context(const QString& fuerWen = QString()) const {
        calendar::ImportContext c;
        c.today = kToday;
        c.local = QTimeZone("Europe/Berlin");
        c.fuerWen = fuerWen;
        c.current = {true, QString()};
        return c;
    }
    // Plans against dir_, so whatever a test has already stored there counts when duplicates are
    // looked for. Planning alone leaves the folder as it is; writing takes a separate applyImport
    // call.
    ImportPlan plan(const QByteArray& ics, const QString& fuerWen = QString()) {
        return calendar::planImport(ics, dir_.folder(), context(fuerWen));
    }
    // Reads the appointments back from disk, in the order the storage returns them. The check is
    // an EXPECT because a GoogleTest ASSERT can only be used in a function returning void; if
    // reading fails, the test is marked failed but goes on with what was read.
    QStringList stored() const {
        QList<storage::AppointmentRecord> recs;
        EXPECT_TRUE(storage::termine_lesen(dir_.folder(), recs));
        QStringList out;
        for (const storage::AppointmentRecord& r : recs) {
            out.append(row(r));
        }
        return out;
    }

    test::TempDataFolder dir_;
};

TEST_F(CalendarImportTest, CalcurseWithoutUidsAndStampsAYearlyAWeeklyRuleAndItsShortAlarm) {
    const ImportPlan p = plan(fixture(QStringLiteral("calcurse.ics")), QStringLiteral("Eva"));
    ASSERT_TRUE(p.io) << p.io.reason().toStdString();
    const QStringList r = rows(p);
    // The size must be asserted before the fixed indexes below are used, since a shorter list
    // would be read past its end. 56 is two all-day entries, 52 weekly ones and two single
    // appointments.
    ASSERT_EQ(r.size(), 56);
    EXPECT_EQ(r[0], QStringLiteral("20.01.2027|  :  |Geburtstag Oma||Eva|0|1 ticked"));
    EXPECT_EQ(r[1], QStringLiteral("25.01.2027|  :  |Müllabfuhr||Eva|0|0 ticked"));
    // The weekly rule from today to the same day a year later: 52 Mondays.
    EXPECT_EQ(r[2], QStringLiteral("11.01.2027|19:00|Chorprobe||Eva|0|0 ticked"));
    EXPECT_EQ(r[3], QStringLiteral("18.01.2027|19:00|Chorprobe||Eva|0|0 ticked"));
    EXPECT_EQ(r[53], QStringLiteral("03.01.2028|19:00|Chorprobe||Eva|0|0 ticked"));
    // The plan is not sorted by date: this December entry follows one from January 2028. An event
    // that is over stays in the list unticked, so the user can still choose it, and planSummary
    // does not mention it.
    EXPECT_EQ(r[54], QStringLiteral("01.12.2026|09:00|Vorbei||Eva|0|0 unticked")); // ended before today
    EXPECT_EQ(r[55], QStringLiteral("15.01.2027|10:00|Zahnarzt||Eva|0|0 ticked")); // 5 minutes: 0 days
    EXPECT_EQ(p.ticked(), 55);
    EXPECT_EQ(calendar::planSummary(p), QStringList());

    // One rewrite in date order; a second import of the same file adds nothing.
    int added = 0;
    ASSERT_TRUE(calendar::applyImport(dir_.folder(), p, &added));
    EXPECT_EQ(added, 55);
    const QStringList first = stored();
    ASSERT_EQ(first.size(), 55);
    // Storage order differs from plan order. Zahnarzt was the last entry of the plan but lands
    // between the Mondays 11.01. and 18.01., and the yearly birthday follows on 20.01.
    EXPECT_EQ(first[0], QStringLiteral("11.01.2027|19:00|Chorprobe||Eva|0|0"));
    EXPECT_EQ(first[1], QStringLiteral("15.01.2027|10:00|Zahnarzt||Eva|0|0"));
    EXPECT_EQ(first[2], QStringLiteral("18.01.2027|19:00|Chorprobe||Eva|0|0"));
    EXPECT_EQ(first[3], QStringLiteral("20.01.2027|  :  |Geburtstag Oma||Eva|0|1"));
    EXPECT_EQ(calendar::importReport(p, added), QStringLiteral("55 Termine wurden importiert."));

    const ImportPlan again = plan(fixture(QStringLiteral("calcurse.ics")), QStringLiteral("Eva"));
    EXPECT_EQ(again.duplicates, 55);
    // The past appointment was never written because it was unticked, so it is no duplicate and
    // shows up again. The 55 stored ones are taken out of the entries and only counted.
    EXPECT_EQ(rows(again), QStringList{QStringLiteral("01.12.2026|09:00|Vorbei||Eva|0|0 unticked")});
    EXPECT_EQ(again.ticked(), 0);
    EXPECT_EQ(calendar::planSummary(again),
              QStringList{QStringLiteral("55 Termine gibt es schon; sie werden übersprungen.")});
    // added still holds 55 from the first import, so the 0 below shows that applyImport sets the
    // count even when there is nothing to write.
    ASSERT_TRUE(calendar::applyImport(dir_.folder(), again, &added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(stored(), first);
}

TEST_F(CalendarImportTest, KhalFilesWithTimeZonesRulesAlarmsAndSeveralDays) {
    struct Case {
        const char* file;
        QStringList first; // the first entries
        int count;
    };
    const std::vector<Case> cases = {
        // 08:30 in London is 09:30 in Berlin.
        {"khal-telefonat-london.ics", {"18.01.2027|09:30|Telefonat London|Mit Tom||0|0 ticked"}, 1},
        // Weekly with an alarm a day before.
        {"khal-sport.ics",
         {"12.01.2027|17:00|Sport|||1|0 ticked", "19.01.2027|17:00|Sport|||1|0 ticked"},
         52},
        {"khal-hochzeitstag.ics", {"03.02.2027|18:00|Hochzeitstag|||0|1 ticked"}, 1},
        // Three days on the first; LOCATION as the note.
        {"khal-stadtfest.ics", {"21.01.2027|  :  |Stadtfest|Rathaus||0|0 ticked"}, 1},
    };
    for (const Case& c : cases) {
        // Names the fixture in any failure message, since all cases run through the same lines. A
        // failed ASSERT ends the whole test, so later files are then not checked.
        SCOPED_TRACE(c.file);
        const ImportPlan p = plan(fixture(QString::fromLatin1(c.file)));
        ASSERT_TRUE(p.io);
        const QStringList r = rows(p);
        ASSERT_EQ(r.size(), c.count);
        EXPECT_EQ(r.mid(0, c.first.size()), c.first);
    }
}

TEST_F(CalendarImportTest, PythonIcalendarZonesWithoutVtimezoneExceptionsCancelledAndTodos) {
    const ImportPlan p = plan(fixture(QStringLiteral("python-icalendar.ics")), QStringLiteral("Jürgen"));
    ASSERT_TRUE(p.io);
    // The rule's six Thursdays run from 07.01. to 11.02.; 21.01. and 28.01. drop out, and the
    // moved one appears as its own entry on 29.01. For Ende Februar the all-day event ends at the
    // start of 01.03., so three days before that is 26.02., which is two days before the
    // appointment: Vorlauf 2.
    EXPECT_EQ(rows(p), (QStringList{
                           // 14:00 in New York is 20:00 in Berlin; the first line of the description.
                           "19.01.2027|20:00|Videokonferenz|Mit dem Büro in New York|Jürgen|0|0 ticked",
                           // 23:30 UTC is half past midnight of the next day.
                           "28.01.2027|00:30|Nachtflug||Jürgen|0|0 ticked",
                           // A Windows zone name.
                           "13.01.2027|09:00|Besprechung Outlook||Jürgen|0|0 ticked",
                           // COUNT=6 without the EXDATE and the moved one; the day-before alarm at 9:00.
                           "07.01.2027|18:00|Yoga|Turnhalle|Jürgen|1|0 ticked",
                           "14.01.2027|18:00|Yoga|Turnhalle|Jürgen|1|0 ticked",
                           "04.02.2027|18:00|Yoga|Turnhalle|Jürgen|1|0 ticked",
                           "11.02.2027|18:00|Yoga|Turnhalle|Jürgen|1|0 ticked",
                           "29.01.2027|18:00|Yoga (verlegt)||Jürgen|0|0 ticked",
                           // The last day of February every year; an alarm 3 days before the end.
                           "28.02.2027|  :  |Ende Februar||Jürgen|2|1 ticked",
                       }));
    // Cancelled events and tasks get no entry at all, not even an unticked one; these counters and
    // the summary built from them are the only trace.
    EXPECT_EQ(p.cancelled, 1);
    EXPECT_EQ(p.notEvents, 1);
    EXPECT_EQ(calendar::planSummary(p), (QStringList{"1 abgesagter Termin wird ausgelassen.",
                                                     "1 Aufgabe oder Notiz wird ausgelassen."}));
}

TEST_F(CalendarImportTest, OurOwnExportComesBackAsItWasAndCountsAsThere) {
    // The records cover what could get lost on the way through the format: umlauts, a semicolon
    // and a comma that iCalendar must escape, blank times, several lead times, and yearly dates
    // that began before today, one of them on 29 February.
    const QList<storage::AppointmentRecord> recs = {
        test::appointmentRecord("05.02.2027", "09:30", "Zahnarzt", "Kontrolle", "Anna", 0, 0),
        test::appointmentRecord("06.02.2027", "  :  ", "Urlaub", "", "Bernd", 1, 0),
        test::appointmentRecord("11.03.2020", "  :  ", "Geburtstag Oma", "Blumen", "", 7, 1),
        test::appointmentRecord("28.02.2027", "23:59", "Größe ändern", "Prüfung; a,b", "Jürgen", 30, 0),
        test::appointmentRecord("29.02.2024", "  :  ", "Schalttag", "", "", 0, 1),
    };
    for (const storage::AppointmentRecord& r : recs) {
        ASSERT_TRUE(storage::termin_einfuegen(dir_.folder(), r));
    }
    const calendar::CalendarExport exported =
        calendar::buildCalendar(dir_.folder(), {true, QString()}, QLocale(QLocale::German, QLocale::Germany),
                                QDateTime(kToday, QTime(8, 0), QTimeZone::utc()));
    ASSERT_TRUE(exported.io);

    // Into an empty Termin.trm: the same fields.
    test::TempDataFolder other;
    // Uses the second folder directly because plan() would compare with dir_, where all five
    // exist. The default for-whom is left empty; a name here would fill the two records that have
    // none, and they would no longer match.
    const ImportPlan p = calendar::planImport(exported.ics, other.folder(), context());
    ASSERT_TRUE(p.io);
    QStringList expected;
    for (const storage::AppointmentRecord& r : recs) {
        expected.append(row(r) + QStringLiteral(" ticked"));
    }
    // The file order is Termin.trm's date order.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QDate::fromString(a.left(10), QStringLiteral("dd.MM.yyyy")) <
               QDate::fromString(b.left(10), QStringLiteral("dd.MM.yyyy"));
    });
    EXPECT_EQ(rows(p), expected);

    // Into the folder it came from: everything is there already.
    const ImportPlan back = plan(exported.ics);
    EXPECT_TRUE(back.entries.empty());
    EXPECT_EQ(back.duplicates, 5);

    // An entry the export names by its UID counts as there even when its text was changed since.
    QList<storage::AppointmentRecord> now;
    ASSERT_TRUE(storage::termine_lesen(dir_.folder(), now));
    QByteArray changedIcs = exported.ics;
    // With the new title the fields no longer match the stored record. Comparing fields alone
    // would give four duplicates and one new entry, so the count of five can only come from the
    // UID.
    changedIcs.replace("SUMMARY:Urlaub", "SUMMARY:Urlaub am Meer");
    const ImportPlan byUid = plan(changedIcs);
    EXPECT_TRUE(byUid.entries.empty());
    EXPECT_EQ(byUid.duplicates, 5);
}

TEST_F(CalendarImportTest, CharactersTheFilesCannotHoldAreShownAndRefused) {
    const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                           "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART;VALUE=DATE:20270110\r\n"
                           "SUMMARY:Reise nach Łódź\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTART;VALUE=DATE:20270111\r\n"
                           "SUMMARY:Kiel\r\nDESCRIPTION:Für wen: Zoë ✓\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:c@test\r\nDTSTART;VALUE=DATE:20270112\r\n"
                           "SUMMARY:Ein sehr langer Titel über dreißig Zeichen hinaus\r\nEND:VEVENT\r\n"
                           "END:VCALENDAR\r\n";
    ImportPlan p = plan(ics, QStringLiteral("Anna"));
    ASSERT_EQ(p.entries.size(), 3u);
    // Only the characters that cannot be stored are listed: the ó in the same word is fine. With
    // two of them the message uses the plural, with one the singular.
    EXPECT_EQ(p.entries[0].refusal,
              QStringLiteral("Die Zeichen „Ł ź“ im Feld „Termin“ können nicht gespeichert werden."));
    EXPECT_FALSE(p.entries[0].ticked);
    // The name after "Für wen:" in the description takes precedence over the default Anna given to
    // plan(). Its ë can be stored, so the message names only the check mark.
    EXPECT_EQ(p.entries[1].rec.FuerWen, QStringLiteral("Zoë ✓"));
    EXPECT_EQ(p.entries[1].refusal,
              QStringLiteral("Das Zeichen „✓“ im Feld „Für wen“ kann nicht gespeichert werden."));
    // The title is cut after 30 characters, counted as characters and not as UTF-8 bytes. Unlike a
    // character that cannot be stored, too long a text does not refuse the entry.
    EXPECT_EQ(p.entries[2].rec.Termin, QStringLiteral("Ein sehr langer Titel über dre"));
    EXPECT_TRUE(p.entries[2].ticked);
    // A for-whom the user gives that the files cannot hold refuses the entries that take it.
    calendar::setDefaultFuerWen(p, QStringLiteral("Ōma"));
    EXPECT_FALSE(p.entries[2].ticked);
    EXPECT_EQ(p.entries[2].refusal,
              QStringLiteral("Das Zeichen „Ō“ im Feld „Für wen“ kann nicht gespeichert werden."));
    // The refusal is worked out anew with each default, so a storable name ticks the entry again.
    // The refusals of the other two come from their own text and stay, which leaves one
    // appointment to write.
    calendar::setDefaultFuerWen(p, QStringLiteral("Oma"));
    EXPECT_TRUE(p.entries[2].ticked);
    EXPECT_EQ(p.entries[1].rec.FuerWen, QStringLiteral("Zoë ✓")); // named by the file: kept
    int added = 0;
    ASSERT_TRUE(calendar::applyImport(dir_.folder(), p, &added));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(stored(),
              QStringList{QStringLiteral("12.01.2027|  :  |Ein sehr langer Titel über dre||Oma|0|0")});
}

// Empty input, plain text and a component without an enclosing VCALENDAR all fail with the same
// reason.
TEST_F(CalendarImportTest, WhatIsNoCalendarIsSaidAndWritesNothing) {
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("Hallo"), QByteArray("BEGIN:VTODO\r\nEND:VTODO\r\n")}) {
        const ImportPlan p = plan(bad);
        EXPECT_FALSE(p.io) << bad.toStdString();
        EXPECT_EQ(p.io.reason(), QStringLiteral("Die Datei ist keine Kalenderdatei (iCalendar)."));
    }
    EXPECT_FALSE(dir_.exists(QStringLiteral("Termin.trm")));
}

// Occurrences before today do not use up the limit: the daily rule has run since 2020, yet the
// hundred entries start today. Today is the first, so the hundredth is 99 days later, 13.04.2027.
TEST_F(CalendarImportTest, ManyOccurrencesAreCutAtAHundredAndTheRestCounted) {
    const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                           "BEGIN:VEVENT\r\nUID:d@test\r\nDTSTART:20200101T070000\r\nRRULE:FREQ=DAILY\r\n"
                           "SUMMARY:Tabletten\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:e@test\r\nDTSTART:20200101T070000\r\n"
                           "RRULE:FREQ=DAILY;UNTIL=20201231T000000Z\r\nSUMMARY:Alt\r\nEND:VEVENT\r\n"
                           "END:VCALENDAR\r\n";
    const ImportPlan p = plan(ics);
    ASSERT_EQ(p.entries.size(), 100u);
    EXPECT_EQ(p.entries.front().rec.Datum, QStringLiteral("04.01.2027"));
    EXPECT_EQ(p.entries.back().rec.Datum, QStringLiteral("13.04.2027"));
    // Both ends of the range count, which makes 366 days; less the 100 entries kept, 266 remain.
    EXPECT_EQ(p.beyondLimit, 266); // 04.01.2027 to 04.01.2028: 366 days
    // The second rule ended in 2020. A repeating event with nothing left in the range is only
    // counted, whereas a single past appointment is still listed unticked.
    EXPECT_EQ(p.noOccurrence, 1);
    EXPECT_EQ(calendar::planSummary(p),
              (QStringList{"266 weitere Wiederholungen werden ausgelassen (höchstens 100 je Termin).",
                           "1 wiederholter Termin fällt nicht ins kommende Jahr und wird ausgelassen."}));
}

} // namespace
