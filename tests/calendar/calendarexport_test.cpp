// The calendar file of the appointments and of a book's reminders, read back with libical.
#include "calendar/calendar_support.h"
#include "calendar/calendarexport.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"

#include "support/datafolder_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace chronik;
using calendar::CalendarSources;
using test::ParsedEvent;

namespace {

const QDateTime kStamp(QDate(2026, 12, 21), QTime(7, 15, 30), Qt::UTC);
const QLocale kGerman(QLocale::German, QLocale::Germany);

storage::AppointmentRecord appointment(const QString& datum, const QString& zeit, const QString& termin,
                                       const QString& hinweis = QString(), const QString& fuerWen = QString(),
                                       int vorlauf = 0, bool jedesJahr = false) {
    storage::AppointmentRecord r;
    r.Datum = datum;
    r.Zeit = zeit;
    r.Termin = termin;
    r.Hinweis = hinweis;
    r.FuerWen = fuerWen;
    r.Vorlauf = vorlauf;
    r.JedesJahr = jedesJahr ? 1 : 0;
    return r;
}

storage::EventRecord event(const QString& wann, const QString& ereignis, const QString& rubrik,
                           const QString& termin, int vorlauf = 0, double ausgaben = 0, double einnahmen = 0,
                           const QString& wo = QString(), const QString& beschreibung = QString()) {
    storage::EventRecord r;
    r.Wann = wann;
    r.Ereignis = ereignis;
    r.Rubrik = rubrik;
    r.Termin = termin;
    r.Vorlauf = vorlauf;
    r.Ausgaben = ausgaben;
    r.Einnahmen = einnahmen;
    r.Wo = wo;
    r.Beschreibung = beschreibung;
    return r;
}

class CalendarExportTest : public ::testing::Test {
protected:
    void add(const storage::AppointmentRecord& r) {
        ASSERT_TRUE(storage::termin_einfuegen(dir_.folder(), r));
    }
    void add(const storage::EventRecord& r, const QString& book = QStringLiteral("Haus")) {
        ASSERT_TRUE(storage::ereignis_einfuegen(dir_.folder(), book, r));
    }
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
        EXPECT_TRUE(calendar::writeCalendar(path, r));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        text_ = f.readAll();
        bool ok = false;
        std::vector<ParsedEvent> events = test::parseEvents(text_, &ok);
        EXPECT_TRUE(ok) << text_.toStdString();
        return events;
    }
    static const ParsedEvent* find(const std::vector<ParsedEvent>& events, const QString& summary) {
        for (const ParsedEvent& e : events) {
            if (e.summary == summary) {
                return &e;
            }
        }
        return nullptr;
    }

    test::TempDataFolder dir_;
    QByteArray text_;
};

// What one appointment becomes.
struct AppointmentCase {
    const char* name;
    storage::AppointmentRecord rec;
    QString summary;
    QString description;
    QString dtstart; // as libical writes it back
    bool dateValue;
    QString duration;
    QString rrule;
    QString trigger; // empty: no alarm
};

TEST_F(CalendarExportTest, AppointmentsBecomeEventsAsTheCaseSays) {
    const QString multi = QStringLiteral("Zeile 1; a,b\r\nZeile 2 \\ Ende");
    const std::vector<AppointmentCase> cases = {
        {"all day", appointment("05.03.2025", "  :  ", "Zahnarzt", "Kontrolle", "Anna"), "Zahnarzt",
         "Kontrolle\nFür wen: Anna", "20250305", true, "P1D", "", ""},
        {"timed", appointment("06.03.2025", "09:30", "Friseur", "", "Bernd"), "Friseur", "Für wen: Bernd",
         "20250306T093000", false, "PT1H", "", ""},
        {"blank hour", appointment("07.03.2025", " 9:30", "Blank Stunde"), "Blank Stunde", "",
         "20250307T093000", false, "PT1H", "", ""},
        {"blank second hour digit", appointment("07.03.2025", "9 :30", "Blank Ziffer"), "Blank Ziffer", "",
         "20250307T093000", false, "PT1H", "", ""},
        {"blank minutes", appointment("08.03.2025", "12:  ", "Blank Minuten"), "Blank Minuten", "",
         "20250308", true, "P1D", "", ""},
        {"past the day", appointment("09.03.2025", "25:00", "Spaet"), "Spaet", "", "20250309", true, "P1D",
         "", ""},
        {"summary from Hinweis", appointment("10.03.2025", "23:59", "", "Nur Hinweis", "", 0), "Nur Hinweis",
         "Nur Hinweis", "20250310T235900", false, "PT1H", "", ""},
        {"yearly with lead days", appointment("11.03.2025", "  :  ", "Geburtstag Oma", "", "", 7, true),
         "Geburtstag Oma", "", "20250311", true, "P1D", "FREQ=YEARLY", "-P7D"},
        {"umlauts and euro", appointment("12.03.2025", "  :  ", "Prüfung Größe 5 €", "Bußgeld ä ö ü"),
         "Prüfung Größe 5 €", "Bußgeld ä ö ü", "20250312", true, "P1D", "", ""},
        {"lead days beyond a signed seconds count",
         appointment("13.03.2025", "  :  ", "Lang voraus", "", "", 30000), "Lang voraus", "", "20250313",
         true, "P1D", "", "-P30000D"},
        {"line breaks and specials", appointment("14.03.2025", "  :  ", "Text", multi), "Text",
         "Zeile 1; a,b\nZeile 2 \\ Ende", "20250314", true, "P1D", "", ""},
        // Control characters of a damaged record: a 0 must not end the text, a bell is no TEXT.
        {"control characters",
         appointment("15.03.2025", "  :  ", QStringLiteral("Zahn\aklinik"),
                     QStringLiteral("vor") + QChar(0) + QStringLiteral("her\x1a"),
                     QStringLiteral("Tab\tEva")),
         "Zahnklinik", "vorher\nFür wen: Tab\tEva", "20250315", true, "P1D", "", ""},
    };
    for (const AppointmentCase& c : cases) {
        add(c.rec);
    }
    calendar::CalendarExport r;
    const std::vector<ParsedEvent> events = exportAndParse({true, QString()}, &r);
    EXPECT_EQ(r.appointments, static_cast<int>(cases.size()));
    EXPECT_EQ(r.leftOut, 0);
    ASSERT_EQ(events.size(), cases.size());
    for (const AppointmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedEvent* e = find(events, c.summary);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->description, c.description);
        EXPECT_EQ(e->dtstart, c.dtstart);
        EXPECT_EQ(e->dateValue, c.dateValue);
        if (!c.dateValue) {
            EXPECT_TRUE(e->floating);
        }
        EXPECT_EQ(e->duration, c.duration);
        EXPECT_EQ(e->rrule, c.rrule);
        EXPECT_EQ(e->dtstamp, QStringLiteral("20261221T071530Z"));
        EXPECT_TRUE(e->stampUtc);
        EXPECT_TRUE(e->uid.endsWith(QStringLiteral("@norvik-chronik"))) << e->uid.toStdString();
        if (c.trigger.isEmpty()) {
            EXPECT_EQ(e->alarms, 0);
        } else {
            EXPECT_EQ(e->alarms, 1);
            EXPECT_EQ(e->alarmTrigger, c.trigger);
            EXPECT_EQ(e->alarmAction, QStringLiteral("DISPLAY"));
            EXPECT_EQ(e->alarmDescription, c.summary);
        }
    }
    // A few lines exactly as written.
    for (const char* line :
         {"BEGIN:VCALENDAR\r\n", "VERSION:2.0\r\n", "CALSCALE:GREGORIAN\r\n",
          "PRODID:-//Norvik-Chronik//Ereignis 4.02//DE\r\n", "DTSTART;VALUE=DATE:20250305\r\n",
          "DTSTART:20250306T093000\r\n", "DURATION:PT1H\r\n", "RRULE:FREQ=YEARLY\r\n", "TRIGGER:-P7D\r\n",
          "DTSTAMP:20261221T071530Z\r\n"}) {
        EXPECT_TRUE(text_.contains(line)) << line;
    }
    EXPECT_TRUE(text_.contains("DESCRIPTION:Zeile 1\\; a\\,b\\nZeile 2 \\\\ Ende\r\n"))
        << text_.toStdString();
    EXPECT_EQ(text_.count("BEGIN:VEVENT"), static_cast<qsizetype>(cases.size()));
    EXPECT_EQ(text_.count("DTSTAMP:"), static_cast<qsizetype>(cases.size()));
    // Every line is folded to at most 75 octets and holds no control character but the tab.
    for (const QByteArray& line : text_.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.toStdString();
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            EXPECT_TRUE(c >= 0x20 ? c != 0x7F : c == '\t') << line.toStdString();
        }
    }
}

TEST_F(CalendarExportTest, RemindersOfABook) {
    const QString longText = QString(1990, u'x') + QStringLiteral("0123456789ABCDEF");
    add(event("01.02.2025", "Versicherung", "Auto", "01.02.2026", 7, 412.5, 0, "Kiel", longText));
    add(event("02.02.2025", "Gehalt", "Arbeit", "15.02.2025", 0, 0, 2500, "", "Erste Zeile\r\nZweite; , \\"));
    add(event("03.02.2025", "Ohne Termin", "Auto", "  .  .    ", 3, 10));
    add(event("04.02.2025", "Leer", "Auto", "", 3, 10));
    add(event("05.02.2025", "Kaputt", "Auto", "31.02.2025", 3, 10));
    calendar::CalendarExport r;
    const std::vector<ParsedEvent> events = exportAndParse({false, QStringLiteral("Haus")}, &r);
    EXPECT_EQ(r.reminders, 2);
    EXPECT_EQ(r.leftOut, 1);
    ASSERT_EQ(events.size(), 2u);

    const ParsedEvent* v = find(events, QStringLiteral("Versicherung (Auto)"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->description, QStringLiteral("Wo: Kiel\nBetrag: -412,50 €\n\n") + QString(1990, u'x') +
                                  QStringLiteral("0123456789"));
    EXPECT_EQ(v->dtstart, QStringLiteral("20260201"));
    EXPECT_TRUE(v->dateValue);
    EXPECT_EQ(v->alarms, 1);
    EXPECT_EQ(v->alarmTrigger, QStringLiteral("-P7D"));
    EXPECT_EQ(v->alarmDescription, QStringLiteral("Versicherung (Auto)"));

    const ParsedEvent* g = find(events, QStringLiteral("Gehalt (Arbeit)"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->description, QStringLiteral("Betrag: 2.500,00 €\n\nErste Zeile\nZweite; , \\"));
    EXPECT_EQ(g->alarms, 0);
    EXPECT_EQ(g->dtstamp, QStringLiteral("20261221T071530Z"));
    EXPECT_NE(v->uid, g->uid);
}

TEST_F(CalendarExportTest, InvalidDatesAreLeftOutAndCounted) {
    add(appointment("01.03.2025", "  :  ", "Gut"));
    add(appointment("  .  .    ", "  :  ", "Ohne Datum"));
    add(appointment("30.02.2025", "10:00", "Kein Tag"));
    add(event("01.01.2025", "Erinnerung", "R", "32.01.2025"));
    calendar::CalendarExport r;
    const std::vector<ParsedEvent> events = exportAndParse({true, QStringLiteral("Haus")}, &r);
    EXPECT_EQ(r.appointments, 1);
    EXPECT_EQ(r.reminders, 0);
    EXPECT_EQ(r.leftOut, 3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].summary, QStringLiteral("Gut"));
    EXPECT_EQ(calendar::reportText(r, {true, QStringLiteral("Haus")}),
              QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                             "Allgemeine Termine: 1\n"
                             "Termine des Ereignisbuchs „Haus“: 0\n"
                             "Ausgelassen, weil das Datum kein gültiger Tag ist: 3"));
}

TEST_F(CalendarExportTest, UidsStayForUnchangedEntriesAndAmountsAndChangeWithDatesAndNames) {
    add(appointment("01.03.2025", "  :  ", "Doppelt"));
    add(appointment("01.03.2025", "  :  ", "Doppelt"));
    add(event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 100));
    add(event("02.01.2025", "Miete", "Haus", "01.07.2025", 0, 800));
    const CalendarSources both{true, QStringLiteral("Haus")};
    const std::vector<ParsedEvent> first = exportAndParse(both);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].summary, first[1].summary);
    EXPECT_NE(first[0].uid, first[1].uid); // two identical records, two entries

    const std::vector<ParsedEvent> again = exportAndParse(both);
    ASSERT_EQ(again.size(), 4u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].uid, again[i].uid) << i;
    }

    // A changed amount and description keep the identity; a changed date gives a new one.
    storage::EventRecord steuer = event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 150, 0, "", "neu");
    ASSERT_TRUE(storage::ereignis_aendern(dir_.folder(), QStringLiteral("Haus"), 1, steuer));
    storage::EventRecord miete = event("03.01.2025", "Miete", "Haus", "01.07.2025", 0, 800);
    ASSERT_TRUE(storage::ereignis_aendern(dir_.folder(), QStringLiteral("Haus"), 2, miete));
    const std::vector<ParsedEvent> changed = exportAndParse(both);
    ASSERT_EQ(changed.size(), 4u);
    const ParsedEvent* s0 = find(first, QStringLiteral("Steuer (Amt)"));
    const ParsedEvent* s1 = find(changed, QStringLiteral("Steuer (Amt)"));
    const ParsedEvent* m0 = find(first, QStringLiteral("Miete (Haus)"));
    const ParsedEvent* m1 = find(changed, QStringLiteral("Miete (Haus)"));
    ASSERT_TRUE(s0 && s1 && m0 && m1);
    EXPECT_EQ(s0->uid, s1->uid);
    EXPECT_EQ(s1->description, QStringLiteral("Betrag: -150,00 €\n\nneu"));
    EXPECT_NE(m0->uid, m1->uid);
    // The same names in another book are other entries.
    add(event("01.01.2025", "Steuer", "Amt", "01.06.2025", 0, 150), QStringLiteral("Firma"));
    const std::vector<ParsedEvent> other = exportAndParse({false, QStringLiteral("Firma")});
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NE(other[0].uid, s1->uid);
}

TEST_F(CalendarExportTest, NothingToExportWritesNoFileAndMissingSourcesAreNamed) {
    const QString path = dir_.filePath(QStringLiteral("Kalender.ics"));
    const CalendarSources both{true, QStringLiteral("Fehlt")};
    const calendar::CalendarExport r = build(both);
    EXPECT_TRUE(r.io);
    EXPECT_TRUE(r.appointmentsMissing);
    EXPECT_TRUE(r.bookMissing);
    EXPECT_TRUE(r.ics.isEmpty());
    EXPECT_FALSE(calendar::writeCalendar(path, r));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(dir_.exists(QStringLiteral("Termin.trm"))); // reading creates nothing
    EXPECT_EQ(calendar::reportText(r, both),
              QStringLiteral(
                  "Es gibt keinen Termin, der exportiert werden kann; es wurde keine Datei geschrieben.\n"
                  "Allgemeine Termine: keine, die Datei Termin.trm fehlt.\n"
                  "Termine des Ereignisbuchs „Fehlt“: keine, das Buch fehlt."));
}

TEST_F(CalendarExportTest, AnUnwritableTargetLeavesTheOldFile) {
    add(appointment("01.03.2025", "  :  ", "Gut"));
    const calendar::CalendarExport r = build({true, QString()});
    // The target's folder is a file: nothing can be written there.
    dir_.write(QStringLiteral("kein-ordner"), "x");
    const storage::IoResult io =
        calendar::writeCalendar(dir_.filePath(QStringLiteral("kein-ordner/k.ics")), r);
    EXPECT_FALSE(io);
    EXPECT_FALSE(io.reason().isEmpty());
    EXPECT_EQ(io.reason(), QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.")
                               .arg(dir_.filePath(QStringLiteral("kein-ordner/k.ics"))));
    // A target that is taken by a folder: the folder and what it holds stay as they were.
    dir_.write(QStringLiteral("k.ics/alt.txt"), "alt");
    EXPECT_FALSE(calendar::writeCalendar(dir_.filePath(QStringLiteral("k.ics")), r));
    EXPECT_EQ(dir_.read(QStringLiteral("k.ics/alt.txt")), QByteArray("alt"));
}

} // namespace
