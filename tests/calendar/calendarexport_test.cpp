// The calendar file of the appointments and of a book's reminders, read back with libical.
#include "calendar/calendar_support.h"
#include "calendar/calendarexport.h"
#include "core/storage/appointments.h"
#include "core/storage/calendarids.h"
#include "core/storage/eventbook.h"
#include "support/records.h"

#include "support/datafolder_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace chronik;
using calendar::CalendarSources;
using test::ParsedEvent;

namespace {

// A constant export time makes DTSTAMP predictable: 21 December 2026, 07:15:30 UTC must come back
// as 20261221T071530Z.
const QDateTime kStamp(QDate(2026, 12, 21), QTime(7, 15, 30), Qt::UTC);
// Handed in explicitly so that amounts read "2.500,00" whatever the locale of the machine running
// the tests.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Puts the arguments into the order test::eventRecord takes. wann is the event's own date and
// termin the date of its reminder; the export places the calendar entry on termin.
storage::EventRecord event(const QString& wann, const QString& ereignis, const QString& rubrik,
                           const QString& termin, int vorlauf = 0, double ausgaben = 0, double einnahmen = 0,
                           const QString& wo = QString(), const QString& beschreibung = QString()) {
    return test::eventRecord(
        {rubrik, ereignis, wo, wann, ausgaben, einnahmen, termin, vorlauf, beschreibung});
}

class CalendarExportTest : public ::testing::Test {
protected:
    // The record type chooses between the two overloads: an appointment goes to the general
    // appointments, an event into a book. A failed ASSERT leaves only add() itself, and the
    // calling test goes on.
    void add(const storage::AppointmentRecord& r) {
        ASSERT_TRUE(storage::termin_einfuegen(dir_.folder(), r));
    }
    void add(const storage::EventRecord& r, const QString& book = QStringLiteral("Haus")) {
        ASSERT_TRUE(storage::ereignis_einfuegen(dir_.folder(), book, r));
    }
    // Builds in memory and does not write the calendar file, so a test can look at the result
    // alone or choose its own target.
    calendar::CalendarExport build(const CalendarSources& s) {
        return calendar::buildCalendar(dir_.folder(), s, kGerman, kStamp);
    }
    // Builds, writes to a real file and reads that file back.
    std::vector<ParsedEvent> exportAndParse(const CalendarSources& s,
                                            calendar::CalendarExport* out = nullptr) {
        const calendar::CalendarExport r = build(s);
        if (out) {
            *out = r;
        }
        const QString path = dir_.filePath(QStringLiteral("Kalender.ics"));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // the events.
        EXPECT_TRUE(calendar::writeCalendar(dir_.folder(), path, r));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The raw bytes are kept for tests that look at line ends, folding and escaping, which
        // parsing takes away.
        text_ = f.readAll();
        bool ok = false;
        std::vector<ParsedEvent> events = test::parseEvents(text_, &ok);
        EXPECT_TRUE(ok) << text_.toStdString();
        return events;
    }
    // Gives the first match, so summaries must be distinct where it is used. The pointer leads
    // into the caller's vector and is valid only as long as that vector lives unchanged.
    static const ParsedEvent* find(const std::vector<ParsedEvent>& events, const QString& summary) {
        for (const ParsedEvent& e : events) {
            if (e.summary == summary) {
                return &e;
            }
        }
        return nullptr;
    }

    // GoogleTest makes a new fixture object for every test, so each starts with a data folder of
    // its own and no entries left by another.
    test::TempDataFolder dir_;
    QByteArray text_;
};

// What one appointment becomes.
struct AppointmentCase {
    // Shown by SCOPED_TRACE when a case fails, to tell the rows of the table apart.
    const char* name;
    storage::AppointmentRecord rec;
    QString summary;
    QString description;
    QString dtstart; // as libical writes it back
    // Goes together with duration in the table: true stands with "P1D" for a whole day, false with
    // "PT1H" for a start time.
    bool dateValue;
    QString duration;
    QString rrule;
    QString trigger; // the one alarm's trigger
};

// Every case goes into one Termin.trm and one export. Events are found by summary and not by
// place, so a new case needs a summary of its own.
TEST_F(CalendarExportTest, AppointmentsBecomeEventsAsTheCaseSays) {
    const QString multi = QStringLiteral("Zeile 1; a,b\r\nZeile 2 \\ Ende");
    // The times cover what an input mask can leave behind. " 9:30" and "9 :30" both become 09:30,
    // while "  :  ", "12:  " and "25:00" give no usable time and so a whole-day entry. "23:59" is
    // the last minute that still counts as a time.
    const std::vector<AppointmentCase> cases = {
        {"all day", test::appointmentRecord("05.03.2025", "  :  ", "Zahnarzt", "Kontrolle", "Anna"),
         "Zahnarzt", "Kontrolle\nFür wen: Anna", "20250305", true, "P1D", "", "PT0S"},
        {"timed", test::appointmentRecord("06.03.2025", "09:30", "Friseur", "", "Bernd"), "Friseur",
         "Für wen: Bernd", "20250306T093000", false, "PT1H", "", "PT0S"},
        {"blank hour", test::appointmentRecord("07.03.2025", " 9:30", "Blank Stunde"), "Blank Stunde", "",
         "20250307T093000", false, "PT1H", "", "PT0S"},
        {"blank second hour digit", test::appointmentRecord("07.03.2025", "9 :30", "Blank Ziffer"),
         "Blank Ziffer", "", "20250307T093000", false, "PT1H", "", "PT0S"},
        {"blank minutes", test::appointmentRecord("08.03.2025", "12:  ", "Blank Minuten"), "Blank Minuten",
         "", "20250308", true, "P1D", "", "PT0S"},
        {"past the day", test::appointmentRecord("09.03.2025", "25:00", "Spaet"), "Spaet", "", "20250309",
         true, "P1D", "", "PT0S"},
        {"summary from Hinweis", test::appointmentRecord("10.03.2025", "23:59", "", "Nur Hinweis", "", 0),
         "Nur Hinweis", "Nur Hinweis", "20250310T235900", false, "PT1H", "", "PT0S"},
        {"yearly with lead days",
         test::appointmentRecord("11.03.2025", "  :  ", "Geburtstag Oma", "", "", 7, true), "Geburtstag Oma",
         "", "20250311", true, "P1D", "FREQ=YEARLY", "-P7D"},
        {"umlauts and euro",
         test::appointmentRecord("12.03.2025", "  :  ", "Prüfung Größe 5 €", "Bußgeld ä ö ü"),
         "Prüfung Größe 5 €", "Bußgeld ä ö ü", "20250312", true, "P1D", "", "PT0S"},
        {"lead days beyond a signed seconds count",
         test::appointmentRecord("13.03.2025", "  :  ", "Lang voraus", "", "", 30000), "Lang voraus", "",
         "20250313", true, "P1D", "", "-P30000D"},
        {"line breaks and specials", test::appointmentRecord("14.03.2025", "  :  ", "Text", multi), "Text",
         "Zeile 1; a,b\nZeile 2 \\ Ende", "20250314", true, "P1D", "", "PT0S"},
        {"no title", test::appointmentRecord("16.03.2025", "  :  ", "", "  ", "Eva", 1), "(ohne Titel)",
         "Für wen: Eva", "20250316", true, "P1D", "", "-P1D"},
        // Control characters of a damaged record: a 0 must not end the text, a bell is no TEXT.
        {"control characters",
         test::appointmentRecord("15.03.2025", "  :  ", QStringLiteral("Zahn\aklinik"),
                                 QStringLiteral("vor") + QChar(0) + QStringLiteral("her\x1a"),
                                 QStringLiteral("Tab\tEva")),
         "Zahnklinik", "vorher\nFür wen: Tab\tEva", "20250315", true, "P1D", "", "PT0S"},
    };
    for (const AppointmentCase& c : cases) {
        add(c.rec);
    }
    calendar::CalendarExport r;
    const std::vector<ParsedEvent> events = exportAndParse({true, QString()}, &r);
    EXPECT_EQ(r.appointments, static_cast<int>(cases.size()));
    EXPECT_EQ(r.leftOut, 0);
    // The 13 is written out and must grow with the table. One entry counts as untitled: "no title"
    // has only blanks as its note, while "summary from Hinweis" takes its note as the title.
    EXPECT_EQ(calendar::reportText(r, {true, QString()}),
              QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                             "Allgemeine Termine: 13\n"
                             "1 Termin ohne Titel heißt im Kalender „(ohne Titel)“."));
    // Stops here on a wrong count, before the lookups below report the same fault case by case.
    ASSERT_EQ(events.size(), cases.size());
    for (const AppointmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedEvent* e = find(events, c.summary);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->description, c.description);
        EXPECT_EQ(e->dtstart, c.dtstart);
        EXPECT_EQ(e->dateValue, c.dateValue);
        // The time is written without a zone, so 09:30 stays 09:30 wherever the calendar is
        // opened. For whole days the question does not arise.
        if (!c.dateValue) {
            EXPECT_TRUE(e->floating);
        }
        EXPECT_EQ(e->duration, c.duration);
        EXPECT_EQ(e->rrule, c.rrule);
        EXPECT_EQ(e->dtstamp, QStringLiteral("20261221T071530Z"));
        EXPECT_TRUE(e->stampUtc);
        EXPECT_TRUE(e->uid.endsWith(QStringLiteral("@norvik-chronik"))) << e->uid.toStdString();
        EXPECT_EQ(e->alarms, 1);
        // The row with 30000 lead days is why this is compared as text: that is 2,592,000,000
        // seconds, more than the 2,147,483,647 a signed 32-bit count holds, so the trigger has to
        // be written in days.
        EXPECT_EQ(e->alarmTrigger, c.trigger);
        // V > 0: V + 1 alarms a day apart, the last at the start.
        EXPECT_EQ(e->alarmRepeat, c.rec.Vorlauf);
        // With 7 lead days the trigger is -P7D, the repeat 7 and the gap P1D: alarms 7, 6, 5 and
        // so on to 0 days before the start, 8 in all. With 0 there is the one alarm at the start
        // and no gap to give.
        EXPECT_EQ(e->alarmDuration, c.rec.Vorlauf > 0 ? QStringLiteral("P1D") : QString());
        EXPECT_EQ(e->alarmAction, QStringLiteral("DISPLAY"));
        EXPECT_EQ(e->alarmDescription, c.summary);
    }
    // A few lines exactly as written.
    for (const char* line :
         {"BEGIN:VCALENDAR\r\n", "VERSION:2.0\r\n", "CALSCALE:GREGORIAN\r\n",
          "PRODID:-//Norvik-Chronik//Ereignis 4.02//DE\r\n", "DTSTART;VALUE=DATE:20250305\r\n",
          "DTSTART:20250306T093000\r\n", "DURATION:PT1H\r\n", "RRULE:FREQ=YEARLY\r\n", "TRIGGER:-P7D\r\n",
          "REPEAT:7\r\n", "TRIGGER:PT0S\r\n", "DTSTAMP:20261221T071530Z\r\n"}) {
        // Searched in the raw bytes, since a parser would accept other spellings of the same
        // values. The CR LF in each pattern makes sure that the line really ends there.
        EXPECT_TRUE(text_.contains(line)) << line;
    }
    // Semicolon, comma and backslash get a backslash before them, and the record's CR LF becomes
    // the two characters \n, so the text stays one logical line.
    EXPECT_TRUE(text_.contains("DESCRIPTION:Zeile 1\\; a\\,b\\nZeile 2 \\\\ Ende\r\n"))
        << text_.toStdString();
    EXPECT_EQ(text_.count("BEGIN:VEVENT"), static_cast<qsizetype>(cases.size()));
    // Together with the count of events and the stamp compared per event, this shows that no event
    // carries a second DTSTAMP.
    EXPECT_EQ(text_.count("DTSTAMP:"), static_cast<qsizetype>(cases.size()));
    // Every line is folded to at most 75 octets and holds no control character but the tab.
    for (const QByteArray& line : text_.split('\n')) {
        // Splitting at the line feed leaves the carriage return on the line, so 75 octets of
        // content make 76 here.
        EXPECT_LE(line.size(), 76) << line.toStdString();
        // Stops one byte early to leave out that carriage return. The empty piece after the last
        // line end gives no step at all.
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            // Unsigned, because the bytes of umlauts lie above 0x7F and would be negative in a
            // signed char, failing the comparison with 0x20.
            const unsigned char c = static_cast<unsigned char>(line[i]);
            EXPECT_TRUE(c >= 0x20 ? c != 0x7F : c == '\t') << line.toStdString();
        }
    }
}

TEST_F(CalendarExportTest, RemindersOfABook) {
    // 1990 + 16 = 2006 characters, six more than the 2000 a description may have. The digits at
    // the end show exactly where the text is cut.
    const QString longText = QString(1990, u'x') + QStringLiteral("0123456789ABCDEF");
    add(event("01.02.2025", "Versicherung", "Auto", "01.02.2026", 7, 412.5, 0, "Kiel", longText));
    add(event("02.02.2025", "Gehalt", "Arbeit", "15.02.2025", 0, 0, 2500, "", "Erste Zeile\r\nZweite; , \\"));
    add(event("02.02.2025", "Genau", "Arbeit", "16.02.2025", 0, 0, 0, "", QString(2000, u'y')));
    // A blank mask and an empty field both mean an event without a reminder. They are neither
    // exported nor counted as left out, unlike the impossible 31.02.2025 below.
    add(event("03.02.2025", "Ohne Termin", "Auto", "  .  .    ", 3, 10));
    add(event("04.02.2025", "Leer", "Auto", "", 3, 10));
    add(event("05.02.2025", "Kaputt", "Auto", "31.02.2025", 3, 10));
    calendar::CalendarExport r;
    const std::vector<ParsedEvent> events = exportAndParse({false, QStringLiteral("Haus")}, &r);
    // Of the six events three have a valid reminder date, two have none, and one has a date that
    // does not exist.
    EXPECT_EQ(r.reminders, 3);
    EXPECT_EQ(r.leftOut, 1);
    ASSERT_EQ(events.size(), 3u);
    const ParsedEvent* exact = find(events, QStringLiteral("Genau (Arbeit)"));
    ASSERT_NE(exact, nullptr);
    // Exactly at the limit nothing is cut and no ellipsis is added. There is also no "Betrag"
    // line, since expense and income are both 0, and no "Wo" line without a place.
    EXPECT_EQ(exact->description, QString(2000, u'y')); // 2,000 characters are kept whole

    const ParsedEvent* v = find(events, QStringLiteral("Versicherung (Auto)"));
    ASSERT_NE(v, nullptr);
    // The amount is income minus expense: 0 - 412.50 gives -412,50 €. The event's text is cut to
    // 1990 + 9 characters plus the ellipsis, 2000 in all; the lines for place and amount do not
    // count towards that.
    EXPECT_EQ(v->description, QStringLiteral("Wo: Kiel\nBetrag: -412,50 €\n\n") + QString(1990, u'x') +
                                  QStringLiteral("012345678…"));
    // The day of the reminder in 2026, not the event's own date a year earlier.
    EXPECT_EQ(v->dtstart, QStringLiteral("20260201"));
    EXPECT_TRUE(v->dateValue);
    EXPECT_EQ(v->alarms, 1);
    EXPECT_EQ(v->alarmTrigger, QStringLiteral("-P7D"));
    EXPECT_EQ(v->alarmRepeat, 7);
    EXPECT_EQ(v->alarmDescription, QStringLiteral("Versicherung (Auto)"));

    const ParsedEvent* g = find(events, QStringLiteral("Gehalt (Arbeit)"));
    ASSERT_NE(g, nullptr);
    // An income stands without a sign. The CR LF of the record arrives as a plain line feed, and
    // the special characters come back unescaped after parsing.
    EXPECT_EQ(g->description, QStringLiteral("Betrag: 2.500,00 €\n\nErste Zeile\nZweite; , \\"));
    EXPECT_EQ(g->alarms, 1);
    EXPECT_EQ(g->alarmTrigger, QStringLiteral("PT0S"));
    EXPECT_EQ(g->dtstamp, QStringLiteral("20261221T071530Z"));
    // Two reminders of the same book must not share an identity, or a calendar program would take
    // one for a new version of the other.
    EXPECT_NE(v->uid, g->uid);
}

TEST_F(CalendarExportTest, InvalidDatesAreLeftOutAndCounted) {
    add(test::appointmentRecord("01.03.2025", "  :  ", "Gut"));
    // For an appointment a blank date counts as left out, because an appointment is nothing
    // without its day. In a book a blank reminder date is ordinary and is not counted.
    add(test::appointmentRecord("  .  .    ", "  :  ", "Ohne Datum"));
    add(test::appointmentRecord("30.02.2025", "10:00", "Kein Tag"));
    add(event("01.01.2025", "Erinnerung", "R", "32.01.2025"));
    calendar::CalendarExport r;
    const std::vector<ParsedEvent> events = exportAndParse({true, QStringLiteral("Haus")}, &r);
    EXPECT_EQ(r.appointments, 1);
    EXPECT_EQ(r.reminders, 0);
    // One counter serves both sources: the blank date and 30.02. from the appointments and 32.01.
    // from the book.
    EXPECT_EQ(r.leftOut, 3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].summary, QStringLiteral("Gut"));
    // A source that was asked for gets its line even with 0 entries, so the user sees that the
    // book was looked at.
    EXPECT_EQ(calendar::reportText(r, {true, QStringLiteral("Haus")}),
              QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                             "Allgemeine Termine: 1\n"
                             "Termine des Ereignisbuchs „Haus“: 0\n"
                             "Ausgelassen, weil das Datum kein gültiger Tag ist: 3"));
}

// Shows how an identity is made when none is kept: from the source, the dates and the names, but
// not from amounts or descriptions. Removing the file between two exports forces the second one to
// make them afresh.
TEST_F(CalendarExportTest, WithoutTheIdentityFileUidsFollowDatesAndNames) {
    add(test::appointmentRecord("01.03.2025", "  :  ", "Doppelt"));
    add(test::appointmentRecord("01.03.2025", "  :  ", "Doppelt"));
    add(event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 100));
    add(event("02.01.2025", "Miete", "Haus", "01.07.2025", 0, 800));
    const CalendarSources both{true, QStringLiteral("Haus")};
    const std::vector<ParsedEvent> first = exportAndParse(both);
    ASSERT_EQ(first.size(), 4u);
    // The exported order is used here: appointments come first, so places 0 and 1 are the two
    // equal records.
    EXPECT_EQ(first[0].summary, first[1].summary);
    EXPECT_NE(first[0].uid, first[1].uid); // two identical records, two entries
    // The export keeps what it gave: one line per record, equal records counted.
    const QList<QByteArray> lines = dir_.read(QStringLiteral("Kalender-Kennungen")).split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines and the end
    const QList<QByteArray> doppelt0 = lines[0].split(' ');
    const QList<QByteArray> doppelt1 = lines[1].split(' ');
    // A line has five fields separated by blanks: a key of 64 characters, the number among equal
    // records, the UID, the day as YYYYMMDD and the source file. The book's name must therefore be
    // free of blanks for this split.
    ASSERT_EQ(doppelt0.size(), 5);
    EXPECT_EQ(doppelt0[0].size(), 64);
    // Equal records have the same key, and the running number 0 or 1 alone tells them apart.
    EXPECT_EQ(doppelt0[0], doppelt1[0]);
    EXPECT_EQ(doppelt0[1], QByteArray("0"));
    EXPECT_EQ(doppelt1[1], QByteArray("1"));
    EXPECT_EQ(QString::fromUtf8(doppelt0[2]), first[0].uid);
    EXPECT_EQ(doppelt0[3], QByteArray("20250301"));
    EXPECT_EQ(doppelt0[4], QByteArray("Termin.trm"));
    EXPECT_EQ(lines[3].split(' ').value(4), QByteArray("Haus.was"));
    EXPECT_EQ(lines[4], QByteArray());

    // Without the file: a changed amount and description keep the identity, a changed date or name
    // gives a new one, as before there was a file.
    ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("Kalender-Kennungen"))));
    // Amount and description change, while both dates, the name and the rubric stay as they were,
    // so the identity has to stay too.
    storage::EventRecord steuer = event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 150, 0, "", "neu");
    // Record numbers count from 1, so 1 is "Steuer" and 2 is "Miete".
    ASSERT_TRUE(storage::ereignis_aendern(dir_.folder(), QStringLiteral("Haus"), 1, steuer));
    // Only the event's own date moves, from 02.01. to 03.01.; the reminder stays on 01.07. That
    // alone must give a new identity.
    storage::EventRecord miete = event("03.01.2025", "Miete", "Haus", "01.07.2025", 0, 800);
    ASSERT_TRUE(storage::ereignis_aendern(dir_.folder(), QStringLiteral("Haus"), 2, miete));
    const std::vector<ParsedEvent> changed = exportAndParse(both);
    ASSERT_EQ(changed.size(), 4u);
    const ParsedEvent* s0 = find(first, QStringLiteral("Steuer (Amt)"));
    const ParsedEvent* s1 = find(changed, QStringLiteral("Steuer (Amt)"));
    const ParsedEvent* m0 = find(first, QStringLiteral("Miete (Haus)"));
    const ParsedEvent* m1 = find(changed, QStringLiteral("Miete (Haus)"));
    ASSERT_TRUE(s0 && s1 && m0 && m1);
    // The equal appointments did not change, so the running number gives each its old identity
    // again even without the file.
    EXPECT_EQ(first[0].uid, changed[0].uid);
    EXPECT_EQ(first[1].uid, changed[1].uid);
    EXPECT_EQ(s0->uid, s1->uid);
    EXPECT_EQ(s1->description, QStringLiteral("Betrag: -150,00 €\n\nneu"));
    EXPECT_NE(m0->uid, m1->uid);
    // The same names in another book are other entries.
    add(event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 150), QStringLiteral("Firma"));
    const std::vector<ParsedEvent> other = exportAndParse({false, QStringLiteral("Firma")});
    ASSERT_EQ(other.size(), 1u);
    // Dates and names equal those of the entry in "Haus", so the difference can only come from the
    // book.
    EXPECT_NE(other[0].uid, s1->uid);
}

// Follows kept identities through two kinds of change. Where the program saves, carryCalendarId()
// hands the identity on; where another program saves, the next export has to match by day, which
// works only when one entry of that day vanished and one is new.
TEST_F(CalendarExportTest, KeptIdentitiesFollowChangesOfTheProgramAndOfOthers) {
    add(test::appointmentRecord("01.03.2025", "  :  ", "Zahnarzt", "Kontrolle"));
    add(test::appointmentRecord("01.03.2025", "  :  ", "Zahnarzt", "Kontrolle"));
    add(test::appointmentRecord("02.03.2025", "10:00", "Friseur"));
    add(test::appointmentRecord("03.03.2025", "  :  ", "Bank"));
    add(test::appointmentRecord("04.03.2025", "  :  ", "Post"));
    add(test::appointmentRecord("04.03.2025", "  :  ", "Paket"));
    add(event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 100));
    const CalendarSources both{true, QStringLiteral("Haus")};
    const std::vector<ParsedEvent> first = exportAndParse(both);
    ASSERT_EQ(first.size(), 7u);
    // Returns every match in file order, so a doubled entry shows as two identities and a missing
    // one as an empty list, which find() could not tell.
    auto uidOf = [](const std::vector<ParsedEvent>& events, const QString& summary) {
        QStringList uids;
        for (const ParsedEvent& e : events) {
            if (e.summary == summary) {
                uids.append(e.uid);
            }
        }
        return uids;
    };
    QList<storage::AppointmentRecord> recs;
    ASSERT_TRUE(storage::termine_lesen(dir_.folder(), recs));
    ASSERT_EQ(recs.size(), 6);

    // The program changes one of the two equal records and another's name and date: it carries their
    // identities as it saves.
    storage::AppointmentRecord zahnarzt = recs[1];
    zahnarzt.Termin = QStringLiteral("Zahnarzt neu");
    zahnarzt.Zeit = QStringLiteral(" 8:15");
    // Index 1 in the list is record number 2. The bytes as read go along as the old state of the
    // record.
    ASSERT_TRUE(storage::termin_aendern(dir_.folder(), 2, zahnarzt, nullptr, &recs[1].raw));
    // Must follow the change of the record: it moves the kept identity from the old bytes to the
    // new ones. Of the two equal records exactly one identity may move.
    ASSERT_TRUE(storage::carryCalendarId(dir_.folder(), storage::appointmentsSource(), recs[1].raw,
                                         zahnarzt.encode(), QDate(2025, 3, 1)));
    storage::AppointmentRecord friseur = recs[2];
    friseur.Termin = QStringLiteral("Friseur Lena");
    friseur.Datum = QStringLiteral("20.03.2025");
    // The new date puts this record behind the others, which shifts the numbers of those after it.
    ASSERT_TRUE(storage::termin_aendern(dir_.folder(), 3, friseur, nullptr, &recs[2].raw));
    ASSERT_TRUE(storage::carryCalendarId(dir_.folder(), storage::appointmentsSource(), recs[2].raw,
                                         friseur.encode(), QDate(2025, 3, 20)));
    // The program deletes "Bank": its identity goes to no one, not even to a new entry of its day.
    ASSERT_EQ(recs[3].Termin, QStringLiteral("Bank"));
    // "Bank" was the fourth record; with "Friseur" moved away from place 3 it now has number 3,
    // while its bytes are still in recs[3].
    ASSERT_TRUE(storage::termin_loeschen(dir_.folder(), 3, &recs[3].raw)); // Friseur moved behind it
    // Empty new bytes and a null date stand for a deletion: the identity is given up and passed to
    // no record.
    ASSERT_TRUE(storage::carryCalendarId(dir_.folder(), storage::appointmentsSource(), recs[3].raw,
                                         QByteArray(), QDate()));
    // Another program adds a new record on "Bank"'s day, changes "Post" in place (the one vanished
    // entry of its day) and the book's reminder.
    add(test::appointmentRecord("03.03.2025", "  :  ", "Sparkasse"));
    QList<storage::AppointmentRecord> now;
    ASSERT_TRUE(storage::termine_lesen(dir_.folder(), now));
    qint64 post = 0;
    // Searched by name, since the changes above moved the records. post counts from 1, so 0 means
    // that it was not found.
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (now[i].Termin == QStringLiteral("Post")) {
            post = i + 1;
        }
    }
    ASSERT_GT(post, 0);
    storage::AppointmentRecord postNeu = now[post - 1];
    postNeu.Termin = QStringLiteral("Post abholen");
    // No carryCalendarId() follows here or after the next change; that is what makes them look
    // like the work of another program.
    ASSERT_TRUE(storage::termin_aendern(dir_.folder(), post, postNeu));
    ASSERT_TRUE(storage::ereignis_aendern(dir_.folder(), QStringLiteral("Haus"), 1,
                                          event("01.01.2025", "Steuer 2025", "Amt", "01.06.2025", 0, 90)));

    const std::vector<ParsedEvent> after = exportAndParse(both);
    // Six appointments less "Bank" plus "Sparkasse" make six again, and the book's reminder is the
    // seventh.
    ASSERT_EQ(after.size(), 7u);
    const QStringList zahn = uidOf(first, QStringLiteral("Zahnarzt"));
    ASSERT_EQ(zahn.size(), 2);
    // The unchanged record keeps the first of the two identities, and the changed one has the
    // second.
    EXPECT_EQ(uidOf(after, QStringLiteral("Zahnarzt")), QStringList{zahn[0]});
    EXPECT_EQ(uidOf(after, QStringLiteral("Zahnarzt neu")), QStringList{zahn[1]});
    EXPECT_EQ(uidOf(after, QStringLiteral("Friseur Lena")), uidOf(first, QStringLiteral("Friseur")));
    // On 04.03. "Paket" is still there unchanged, so "Post" is the one entry that vanished and
    // "Post abholen" the one that is new. The match is clear and the identity passes over.
    EXPECT_EQ(uidOf(after, QStringLiteral("Post abholen")), uidOf(first, QStringLiteral("Post")));
    EXPECT_EQ(uidOf(after, QStringLiteral("Paket")), uidOf(first, QStringLiteral("Paket")));
    EXPECT_EQ(uidOf(after, QStringLiteral("Steuer 2025 (Amt)")),
              uidOf(first, QStringLiteral("Steuer (Amt)")));
    EXPECT_TRUE(uidOf(after, QStringLiteral("Bank")).isEmpty());
    const QStringList sparkasse = uidOf(after, QStringLiteral("Sparkasse"));
    ASSERT_EQ(sparkasse.size(), 1);
    // Same day as "Bank" and equally new, but "Bank" was deleted through the program, so nothing
    // is left there to inherit.
    EXPECT_NE(sparkasse[0], uidOf(first, QStringLiteral("Bank")).value(0));
    QSet<QString> distinct;
    for (const ParsedEvent& e : after) {
        distinct.insert(e.uid);
    }
    // No identity may be handed out twice, whichever way the entries came by it.
    EXPECT_EQ(distinct.size(), 7);

    // Two records of one day changed outside the program: no single vanished entry, so both get the
    // identities made without the file (from date and names: Paket's stays, Post's does not), and the
    // kept ones of the other source stay.
    const QString paket = uidOf(after, QStringLiteral("Paket")).value(0);
    const QString postUid = uidOf(after, QStringLiteral("Post abholen")).value(0);
    const QString steuer = uidOf(after, QStringLiteral("Steuer 2025 (Amt)")).value(0);
    QList<storage::AppointmentRecord> third;
    ASSERT_TRUE(storage::termine_lesen(dir_.folder(), third));
    // Finds the first of the two records of 04.03. as an index from 0; the calls below need day +
    // 1 as the record number.
    qsizetype day = 0;
    while (day < third.size() && third[day].Datum != QStringLiteral("04.03.2025")) {
        ++day;
    }
    // Makes sure that a second record follows, since the loop below changes two.
    ASSERT_LT(day + 1, third.size());
    // A change moves its record behind the others of its day: the other one comes to this place.
    for (int k = 0; k < 2; ++k) {
        storage::AppointmentRecord r;
        ASSERT_TRUE(storage::termin_lesen(dir_.folder(), day + 1, r));
        // Just the note changes, so the stored bytes no longer match the kept lines, while date
        // and name remain what a new identity is made from.
        r.Hinweis = QStringLiteral("geändert");
        ASSERT_TRUE(storage::termin_aendern(dir_.folder(), day + 1, r));
    }
    const std::vector<ParsedEvent> appointmentsOnly = exportAndParse({true, QString()});
    EXPECT_EQ(uidOf(appointmentsOnly, QStringLiteral("Paket")), QStringList{paket});
    const QStringList postNow = uidOf(appointmentsOnly, QStringLiteral("Post abholen"));
    ASSERT_EQ(postNow.size(), 1);
    // The kept identity dated from the name "Post". Made anew from "Post abholen", it has to be a
    // different one.
    EXPECT_NE(postNow[0], postUid);
    const std::vector<ParsedEvent> bookOnly = exportAndParse({false, QStringLiteral("Haus")});
    // The export before this one asked for the appointments alone. It must not have thrown away
    // what was kept for the book.
    EXPECT_EQ(uidOf(bookOnly, QStringLiteral("Steuer 2025 (Amt)")), QStringList{steuer});
}

TEST_F(CalendarExportTest, NothingToExportWritesNoFileAndMissingSourcesAreNamed) {
    const QString path = dir_.filePath(QStringLiteral("Kalender.ics"));
    const CalendarSources both{true, QStringLiteral("Fehlt")};
    const calendar::CalendarExport r = build(both);
    // A missing file is not a reading error: the result is good, and the two flags say which
    // source was absent.
    EXPECT_TRUE(r.io);
    EXPECT_TRUE(r.appointmentsMissing);
    EXPECT_TRUE(r.bookMissing);
    EXPECT_TRUE(r.ics.isEmpty());
    // An empty calendar is refused before anything is created, so no file without entries appears.
    EXPECT_FALSE(calendar::writeCalendar(dir_.folder(), path, r));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(dir_.exists(QStringLiteral("Termin.trm"))); // reading creates nothing
    EXPECT_EQ(calendar::reportText(r, both),
              QStringLiteral(
                  "Es gibt keinen Termin, der exportiert werden kann; es wurde keine Datei geschrieben.\n"
                  "Allgemeine Termine: keine, die Datei Termin.trm fehlt.\n"
                  "Termine des Ereignisbuchs „Fehlt“: keine, das Buch fehlt."));
}

TEST_F(CalendarExportTest, AnUnwritableTargetLeavesTheOldFile) {
    add(test::appointmentRecord("01.03.2025", "  :  ", "Gut"));
    // Built while everything is in order, so that the failures below can only come from writing.
    const calendar::CalendarExport r = build({true, QString()});
    // The target's folder is a file: nothing can be written there.
    dir_.write(QStringLiteral("kein-ordner"), "x");
    const storage::IoResult io =
        calendar::writeCalendar(dir_.folder(), dir_.filePath(QStringLiteral("kein-ordner/k.ics")), r);
    EXPECT_FALSE(io);
    // The reason is shown to the user, so a failure without a text would not do.
    EXPECT_FALSE(io.reason().isEmpty());
    EXPECT_EQ(io.reason(), QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.")
                               .arg(dir_.filePath(QStringLiteral("kein-ordner/k.ics"))));
    // A target that is taken by a folder: the folder and what it holds stay as they were.
    dir_.write(QStringLiteral("k.ics/alt.txt"), "alt");
    // Here the path itself is valid but its name belongs to a folder. Replacing the target must
    // fail without clearing that folder.
    EXPECT_FALSE(calendar::writeCalendar(dir_.folder(), dir_.filePath(QStringLiteral("k.ics")), r));
    EXPECT_EQ(dir_.read(QStringLiteral("k.ics/alt.txt")), QByteArray("alt"));
}

} // namespace

namespace {

// The alarms as another program reads them: python3-icalendar (Debian), when it is installed.
TEST_F(CalendarExportTest, PythonIcalendarReadsTheAlarmsOfLeadDays0_1And7) {
    // A set path and not a search, because a Python found elsewhere may lack the distribution's
    // package.
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess check;
    check.start(python, {QStringLiteral("-c"), QStringLiteral("import icalendar")});
    // False also when Python could not be started at all, so a machine without it skips the test
    // like one without the module.
    if (!check.waitForFinished(30000) || check.exitStatus() != QProcess::NormalExit ||
        check.exitCode() != 0) {
        GTEST_SKIP() << "python3-icalendar is not installed";
    }
    add(test::appointmentRecord("05.03.2025", "  :  ", "Null", "", "", 0));
    add(test::appointmentRecord("06.03.2025", "09:30", "Eins", "", "", 1));
    // The script prints start plus trigger. 07.03. less 7 days is 28.02.2025, "Eins" comes to
    // 05.03. at 09:30, and "Null" stays on its day with None for repeat and gap.
    add(test::appointmentRecord("07.03.2025", "  :  ", "Sieben", "", "", 7));
    exportAndParse({true, QString()});
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys, icalendar\n"
                                    "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                                    "for ev in cal.walk('VEVENT'):\n"
                                    "    for a in ev.walk('VALARM'):\n"
                                    "        t = a.decoded('TRIGGER')\n"
                                    "        r = a.get('REPEAT')\n"
                                    "        d = a.decoded('DURATION') if 'DURATION' in a else None\n"
                                    "        start = ev.decoded('DTSTART')\n"
                                    "        print(ev['SUMMARY'], start + t, r, d)\n"),
                     dir_.filePath(QStringLiteral("Kalender.ics"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The exit code has a meaning only after the process has finished, which is why the wait is
    // asserted first.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The first alarm V days before the start, then every day: the last one at the start.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("Null 2025-03-05 None None\n"
                             "Eins 2025-03-05 09:30:00 1 1 day, 0:00:00\n"
                             "Sieben 2025-02-28 7 1 day, 0:00:00\n"));
}

} // namespace

namespace {

// calcurse (Debian) imports the file: each entry on its day, the yearly one repeating, the alarm
// marked ("!").
TEST_F(CalendarExportTest, CalcurseTakesTheEntriesOnTheirDays) {
    const QString calcurse = QStandardPaths::findExecutable(QStringLiteral("calcurse"));
    if (calcurse.isEmpty()) {
        GTEST_SKIP() << "calcurse is not installed";
    }
    add(test::appointmentRecord("06.03.2025", " 9:30", "Zahnarzt", "", "", 1));
    add(test::appointmentRecord("11.03.2025", "  :  ", "Geburtstag", "", "", 0, true));
    exportAndParse({true, QString()});
    // Empty data files are put in place for calcurse before it starts, in a folder inside the
    // test's own.
    dir_.write(QStringLiteral("cc/apts"), QByteArray());
    dir_.write(QStringLiteral("cc/todo"), QByteArray());
    QProcess p;
    // -D points calcurse to that folder, so the user's own calendar is not touched; -i imports the
    // file.
    p.start(calcurse, {QStringLiteral("-D"), dir_.filePath(QStringLiteral("cc")), QStringLiteral("-i"),
                       dir_.filePath(QStringLiteral("Kalender.ics"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Trimmed first, because the final line end would otherwise give an empty last element.
    QList<QByteArray> lines = dir_.read(QStringLiteral("cc/apts")).trimmed().split('\n');
    // Sorted so that the comparison does not depend on the order in which calcurse writes its
    // entries.
    std::sort(lines.begin(), lines.end());
    // Dates stand month first here. The end at 10:30 comes from the one-hour duration, and {1Y}
    // from the yearly rule.
    EXPECT_EQ(lines, (QList<QByteArray>{"03/06/2025 @ 09:30 -> 03/06/2025 @ 10:30!Zahnarzt",
                                        "03/11/2025 [1] {1Y} Geburtstag"}));
}

} // namespace

namespace {

// khal (Debian) with a configuration of its own in the test's folder: one calendar in a vdir folder,
// its cache beside it, dates and times in ISO form, and no file of the user's touched.
class KhalCalendar {
public:
    // Keeps a reference to the folder, so the folder must outlive this object. Failures are noted
    // with EXPECT, since ASSERT cannot be used in a constructor.
    KhalCalendar(const test::TempDataFolder& dir, const QString& khal) : dir_(dir), khal_(khal) {
        EXPECT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("khal/kalender"))));
        // arg() replaces only a percent sign followed by a number, so %H, %M and the like reach
        // khal unchanged. Both paths go in with one call, so a path that contains "%2" is not
        // filled in again.
        const QString conf = QStringLiteral("[calendars]\n"
                                            "[[norvik]]\n"
                                            "path = %1\n"
                                            "type = calendar\n"
                                            "[sqlite]\n"
                                            "path = %2\n"
                                            "[locale]\n"
                                            "timeformat = %H:%M\n"
                                            "dateformat = %Y-%m-%d\n"
                                            "longdateformat = %Y-%m-%d\n"
                                            "datetimeformat = %Y-%m-%d %H:%M\n"
                                            "longdatetimeformat = %Y-%m-%d %H:%M\n"
                                            "local_timezone = Europe/Berlin\n"
                                            "default_timezone = Europe/Berlin\n"
                                            "[default]\n"
                                            "default_calendar = norvik\n")
                                 .arg(dir_.filePath(QStringLiteral("khal/kalender")),
                                      dir_.filePath(QStringLiteral("khal/cache.db")));
        dir_.write(QStringLiteral("khal/khal.conf"), conf.toUtf8());
    }

    // Runs khal with the configuration; its output, and an empty text with the failure noted.
    QString run(const QStringList& args) const {
        QProcess p;
        // Starts from the system's environment, so that khal still finds what it needs to run, and
        // then overrides the places for settings, data and cache.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = dir_.filePath(QStringLiteral("khal"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        // A UTF-8 locale is needed for the umlauts and the repeat mark in the output. The time
        // zone equals the one in the configuration, so times are not shifted on a machine
        // elsewhere.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        p.setProcessEnvironment(env);
        p.start(khal_,
                QStringList{QStringLiteral("-c"), dir_.filePath(QStringLiteral("khal/khal.conf"))} + args);
        const bool finished = p.waitForFinished(60000);
        EXPECT_TRUE(finished) << args.join(u' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0) << args.join(u' ').toStdString() << ": "
                                   << p.readAllStandardError().toStdString();
        return finished ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
    // --batch keeps khal from asking for confirmation, which nobody could answer here and which
    // would last until the time limit.
    void import(const QString& ics) const { run({QStringLiteral("import"), QStringLiteral("--batch"), ics}); }
    // The entries from 1 March 2025 to 31 March 2026, one a line: start, end, title, the repeat mark.
    QString list() const {
        // The range goes past 11 March 2026, so the yearly entry has to appear twice.
        return run({QStringLiteral("list"), QStringLiteral("--format"),
                    QStringLiteral("{start} | {end} | {title}{repeat-symbol}"),
                    QStringLiteral("--day-format"), QString(), QStringLiteral("2025-03-01"),
                    QStringLiteral("2026-03-31")});
    }

private:
    const test::TempDataFolder& dir_;
    QString khal_;
};

// khal imports the file: each entry on its day and at its time (a time typed "9:30" through the mask
// too), the yearly one in both years, the lead days giving alarms and no entries of their own. After
// the program changes an entry, the next export keeps its identity: khal replaces the entry instead
// of showing the old one beside the new.
TEST_F(CalendarExportTest, KhalShowsTheEntriesOnTheirDaysAndOneEntryAfterAChange) {
    const QString khal = QStandardPaths::findExecutable(QStringLiteral("khal"));
    if (khal.isEmpty()) {
        GTEST_SKIP() << "khal is not installed";
    }
    add(test::appointmentRecord("05.03.2025", "  :  ", "Müllabfuhr", "Gelbe Tonne"));
    add(test::appointmentRecord("06.03.2025", "9 :30", "Friseur", "", "Anna"));
    add(test::appointmentRecord("11.03.2025", "  :  ", "Geburtstag Bernd", "", "", 0, true));
    add(test::appointmentRecord("20.03.2025", "14:00", "Steuerberater", "Unterlagen", "", 3));
    const QString ics = dir_.filePath(QStringLiteral("Kalender.ics"));
    exportAndParse({true, QString()});
    const KhalCalendar cal(dir_, khal);
    cal.import(ics);
    // Four entries give five lines, because the birthday repeats in 2026. The three lead days of
    // "Steuerberater" add no line of their own.
    EXPECT_EQ(cal.list(), QStringLiteral("2025-03-05 | 2025-03-05 | Müllabfuhr\n"
                                         "2025-03-06 09:30 | 2025-03-06 10:30 | Friseur\n"
                                         "2025-03-11 | 2025-03-11 | Geburtstag Bernd ⟳\n"
                                         "2025-03-20 14:00 | 2025-03-20 15:00 | Steuerberater\n"
                                         "2026-03-11 | 2026-03-11 | Geburtstag Bernd ⟳\n"));

    // The program moves "Friseur" to another day and time, as the appointment dialog saves it.
    QList<storage::AppointmentRecord> recs;
    ASSERT_TRUE(storage::termine_lesen(dir_.folder(), recs));
    // Confirms the place before the record is changed by its number: index 1 is record 2.
    ASSERT_EQ(recs[1].Termin, QStringLiteral("Friseur"));
    storage::AppointmentRecord friseur = recs[1];
    friseur.Datum = QStringLiteral("09.03.2025");
    friseur.Zeit = QStringLiteral("11:15");
    friseur.Termin = QStringLiteral("Friseur Lena");
    ASSERT_TRUE(storage::termin_aendern(dir_.folder(), 2, friseur, nullptr, &recs[1].raw));
    // Without this step a changed name and day would get a new identity, and the second import
    // would add an entry instead of replacing one.
    ASSERT_TRUE(storage::carryCalendarId(dir_.folder(), storage::appointmentsSource(), recs[1].raw,
                                         friseur.encode(), QDate(2025, 3, 9)));
    exportAndParse({true, QString()});
    // Imported into the same calendar as before, which still holds the four entries of the first
    // run.
    cal.import(ics);
    // The line of 06.03. must be gone and the new one stand on 09.03.; the other four lines are as
    // before.
    EXPECT_EQ(cal.list(), QStringLiteral("2025-03-05 | 2025-03-05 | Müllabfuhr\n"
                                         "2025-03-09 11:15 | 2025-03-09 12:15 | Friseur Lena\n"
                                         "2025-03-11 | 2025-03-11 | Geburtstag Bernd ⟳\n"
                                         "2025-03-20 14:00 | 2025-03-20 15:00 | Steuerberater\n"
                                         "2026-03-11 | 2026-03-11 | Geburtstag Bernd ⟳\n"));
    // A vdir folder holds one file per entry. A fifth file would mean that the old "Friseur" is
    // still stored beside the new one, even if the list did not show it.
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("khal/kalender"))).entryList(QDir::Files).size(), 4);
}

} // namespace
