// Yearly appointments in the calendar file: a calendar that expands the file's rules reminds on the
// same days as the reminder program reading the same Termin.trm.
#include "calendar/calendarexport.h"
#include "core/reminder/duescan.h"
#include "core/storage/appointments.h"
#include "support/records.h"

#include "support/datafolder_fixture.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <libical/ical.h>

using namespace chronik;

namespace {

// Two independent ways of finding due days are compared: libical expands the exported calendar,
// and the reminder scan reads the stored appointments directly. The test stores five appointments,
// builds and writes the calendar, parses it back into occurrences and days of lead, and then walks
// through more than two years day by day. On each day both sides must name the same set of
// appointments.
storage::AppointmentRecord yearly(const char* termin, const char* datum, int vorlauf, int jedesJahr = 1) {
    return test::appointmentRecord(QString::fromLatin1(datum), QStringLiteral("  :  "),
                                   QString::fromUtf8(termin), QString(), QString(), vorlauf, jedesJahr != 0);
}

QDate dateOf(const icaltimetype& t) {
    return QDate(t.year, t.month, t.day);
}

// What a calendar program makes of one VEVENT: its occurrences up to the end of 2032 and the days
// of lead its alarm gives.
struct Expanded {
    QString summary;
    QList<QDate> occurrences;
    // It stays 0 for an event without an alarm, which is then due only on the day itself.
    int lead = 0;
};

std::vector<Expanded> expand(const QByteArray& ics) {
    std::vector<Expanded> out;
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    // ASSERT cannot be used in a function that returns a value, so a failed parse is recorded here
    // and an empty list returned; the caller's size check then ends the test.
    EXPECT_NE(cal, nullptr);
    if (!cal) {
        return out;
    }
    for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        Expanded e;
        e.summary = QString::fromUtf8(icalcomponent_get_summary(ev));
        const icaltimetype start = icalcomponent_get_dtstart(ev);
        if (icalproperty* r = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY)) {
            icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(r), start);
            // The exported yearly rules have no end, so the year limit is what stops the loop. It
            // lies well past the last day compared, 31.03.2029, plus the longest lead of 7 days.
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && t.year <= 2032;
                 t = icalrecur_iterator_next(it)) {
                e.occurrences.append(dateOf(t));
            }
            icalrecur_iterator_free(it);
        } else {
            e.occurrences.append(dateOf(start));
        }
        if (icalcomponent* alarm = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT)) {
            const icaltriggertype trigger =
                icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
            // libical keeps the sign of a duration in a separate field, so days is a plain count
            // even for an alarm before the start.
            e.lead = static_cast<int>(trigger.duration.days);
        }
        out.push_back(std::move(e));
    }
    icalcomponent_free(cal);
    return out;
}

TEST(YearlyCalendar, TheCalendarRemindsOnTheDaysTheReminderProgramDoes) {
    test::TempDataFolder dir;
    // The dates are edge cases: a leap day in common years, a lead that reaches back over New
    // Year, a first occurrence still to come, and a single leap day that must not repeat.
    for (const storage::AppointmentRecord& r :
         {yearly("Schalttag", "29.02.2024", 0), yearly("Neujahrsgruss", "02.01.2020", 7),
          yearly("Erstes Jahr voraus", "10.03.2028", 3), yearly("Sommerfest", "15.06.2021", 2),
          yearly("Einmalig", "29.02.2028", 1, 0)}) {
        ASSERT_TRUE(storage::termin_einfuegen(dir.folder(), r));
    }
    const calendar::CalendarExport built =
        calendar::buildCalendar(dir.folder(), {true, QString()}, QLocale(QLocale::German, QLocale::Germany),
                                QDateTime(QDate(2026, 12, 21), QTime(7, 0), Qt::UTC));
    const QString path = dir.filePath(QStringLiteral("Kalender.ics"));
    ASSERT_TRUE(calendar::writeCalendar(dir.folder(), path, built));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ics = f.readAll();
    // The leap day keeps its day as the last one of February; the other yearly ones the plain rule.
    EXPECT_EQ(ics.count("RRULE:FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2\r\n"), 1) << ics.toStdString();
    // The line end in the pattern keeps the longer leap day rule out of this count; the single
    // appointment has no rule at all.
    EXPECT_EQ(ics.count("RRULE:FREQ=YEARLY\r\n"), 3);

    const std::vector<Expanded> events = expand(ics);
    ASSERT_EQ(events.size(), 5u);
    int dueDays = 0;
    for (QDate today(2026, 12, 1); today <= QDate(2029, 3, 31); today = today.addDays(1)) {
        QSet<QString> calendarDue;
        for (const Expanded& e : events) {
            for (const QDate& o : e.occurrences) {
                // Both ends count. For 02.01.2027 with a lead of 7, the entry is due from
                // 26.12.2026 to 02.01.2027, which is eight days.
                if (today.daysTo(o) >= 0 && today.daysTo(o) <= e.lead) {
                    calendarDue.insert(e.summary);
                }
            }
        }
        QSet<QString> wecklingDue;
        for (const reminder::DueEntry& e : reminder::scanAppointments(dir.folder(), today).due) {
            wecklingDue.insert(e.terminBei);
        }
        ASSERT_EQ(wecklingDue, calendarDue) << today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        dueDays += calendarDue.isEmpty() ? 0 : 1;
    }
    // Two empty sets would also be equal, so this makes sure the comparison met real reminders.
    // The New Year entry alone gives 3 times 8, or 24 days.
    EXPECT_GT(dueDays, 20);
}

} // namespace
