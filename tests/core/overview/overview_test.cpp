/*
 * Tests the rows of the category, reminder and appointment overviews. Records go into a temporary
 * folder through the storage functions, readEventOverview or readAppointmentOverview turns them
 * into rows of finished cell texts, and the tests compare these including their padding.
 * CategoryCollector and ReminderCollector are also fed directly, without files, to try dates,
 * duplicates and order. Today is fixed at 21.12.2026, so day counts and the choice of reminders do
 * not depend on the clock.
 */
#include "core/overview/overview.h"

#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"

#include <QCollator>
#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::overview;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QDate kToday(2026, 12, 21);

// The tests fill this by position: swapping wann and termin would still compile and exchange event
// date and reminder date.
struct Ev {
    QString rubrik;
    QString ereignis;
    QString wann;
    QString termin;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
// book in it; QTemporaryDir removes the folder afterwards.
class OverviewBook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = storage::DataFolder(dir_.path());
    }
    // No test creates the book before calling write, so the first insert has to work without one.
    // A failed ASSERT_TRUE ends write but not the test that called it.
    void write(const QList<Ev>& events) {
        for (const Ev& e : events) {
            storage::EventRecord rec;
            rec.Rubrik = e.rubrik;
            rec.Ereignis = e.ereignis;
            rec.Wann = e.wann;
            rec.Termin = e.termin;
            ASSERT_TRUE(storage::ereignis_einfuegen(folder_, QStringLiteral("Haus"), rec).ok());
        }
    }
    OverviewFill read(Uebersicht which, ReminderParams params = {kToday, 0, false}) {
        return readEventOverview(folder_, QStringLiteral("Haus"), which, params, kGerman);
    }

    QTemporaryDir dir_;
    storage::DataFolder folder_{QString()};
};

TEST_F(OverviewBook, MissingAndEmptyBooks) {
    // bookMissing tells a missing book from an empty one, which reads successfully and also gives
    // no rows.
    const OverviewFill missing = read(Uebersicht::Rubriken);
    EXPECT_TRUE(missing.bookMissing);
    EXPECT_TRUE(missing.rows.isEmpty());

    ASSERT_TRUE(storage::buchdatei_anlegen(folder_, QStringLiteral("Haus")).ok());
    for (Uebersicht which : {Uebersicht::Rubriken, Uebersicht::EreignisTermine}) {
        const OverviewFill fill = read(which);
        EXPECT_FALSE(fill.bookMissing);
        EXPECT_TRUE(fill.io.ok());
        EXPECT_TRUE(fill.rows.isEmpty());
    }
}

TEST_F(OverviewBook, CategoriesListedOnceInTheFirstSpellingCountingEverySpelling) {
    // The blank category is left out. The years come from a category's first and last record, and
    // the last cell counts reminder texts other than the empty mask: 01.01.2027 and 31.02.2026
    // make 2 for Haus.
    write({
        {"Haus", "Dach", "03.02.2019", "  .  .    "},
        {"haus", "Keller", "04.05.2020", "01.01.2027"},
        {"Haus", "Fenster", "06.07.2022", "31.02.2026"}, // no valid date, still a reminder text
        {"Auto", "TÜV", "08.09.2021", "08.09.2023"},
        {" ", "Leer", "09.09.2021", ""},
        {"Ärzte", "Zahnarzt", "10.10.2024", ""},
    });
    const OverviewFill fill = read(Uebersicht::Rubriken);
    ASSERT_TRUE(fill.io.ok());
    // The German collator ranks Ä with A, so Ärzte precedes Auto because r comes before u; by
    // character code it would come last.
    const QList<QStringList> expected = {
        {"Ärzte", "1", "      2024", "      2024", "         0"},
        {"Auto", "1", "      2021", "      2021", "         1"},
        {"Haus", "3", "      2019", "      2022", "         2"}, // "haus" counts with "Haus"
    };
    EXPECT_EQ(fill.rows, expected);
}

TEST(CategoryCollector, YearsSkipEmptyDatesAtTheStartAndTakeTheLastRecord) {
    CategoryCollector c;
    // The start year skips the empty first date and becomes 2018. The end year stays blank because
    // the last record has no date, even though an earlier one does.
    c.add("Garten", "", "");
    c.add("Garten", "12.03.2018", "");
    c.add("Garten", "", "");
    c.add("Keller", "  .  .    ", "");
    const QList<CategoryRow> rows = c.rows(kGerman);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cells(), (QStringList{"Garten", "3", "      2018", "          ", "         0"}));
    // A blank date mask sorts after " ": its "year" is four blanks, as the literal reading gives.
    EXPECT_EQ(rows[1].cells(), (QStringList{"Keller", "1", "          ", "          ", "         0"}));
}

TEST_F(OverviewBook, RemindersWithTageDatenbildZeroAndThree) {
    // Counted from today the first five reminders lie at -1, 0, -3, -4 and +1 days. The last two
    // have no valid date and appear in none of the lists below.
    write({
        {"Auto", "Gestern", "01.01.2026", "20.12.2026"},
        {"Auto", "Heute", "01.01.2026", "21.12.2026"},
        {"Auto", "Vor drei Tagen", "01.01.2026", "18.12.2026"},
        {"Auto", "Vor vier Tagen", "01.01.2026", "17.12.2026"},
        {"Auto", "Morgen", "01.01.2026", "22.12.2026"},
        {"Auto", "Kein Datum", "01.01.2026", "  .  .    "},
        {"Auto", "Ungültig", "01.01.2026", "32.12.2026"},
    });
    const OverviewFill zero = read(Uebersicht::EreignisTermine, {kToday, 0, false});
    EXPECT_EQ(zero.rows, (QList<QStringList>{
                             {"Auto", "Heute", "01.01.2026", "21.12.2026", "         0"},
                             {"Auto", "Morgen", "01.01.2026", "22.12.2026", "         1"},
                         }));
    // Three days back include 18.12.2026 but not 17.12.2026. The rows come out by reminder date,
    // not in the order written.
    const OverviewFill three = read(Uebersicht::EreignisTermine, {kToday, 3, false});
    EXPECT_EQ(three.rows, (QList<QStringList>{
                              {"Auto", "Vor drei Tagen", "01.01.2026", "18.12.2026", "        -3"},
                              {"Auto", "Gestern", "01.01.2026", "20.12.2026", "        -1"},
                              {"Auto", "Heute", "01.01.2026", "21.12.2026", "         0"},
                              {"Auto", "Morgen", "01.01.2026", "22.12.2026", "         1"},
                          }));
    // Cell 3 is the reminder date, highlighted when it is today or earlier.
    EXPECT_TRUE(highlightDateCell(three.rows[0][3], kToday));
    EXPECT_TRUE(highlightDateCell(three.rows[2][3], kToday));
    EXPECT_FALSE(highlightDateCell(three.rows[3][3], kToday));

    // A true third parameter lifts the limit on past days but not the need for a valid date: seven
    // records less two give five rows.
    const OverviewFill all = read(Uebersicht::EreignisTermine, {kToday, 0, true});
    ASSERT_EQ(all.rows.size(), 5);
    EXPECT_EQ(all.rows.front()[1], "Vor vier Tagen");
    EXPECT_EQ(all.rows.back()[1], "Morgen");
}

TEST(ReminderCollector, IdenticalRemindersIgnoringCaseGiveOneRowAndTheOrderIsDateEventCategory) {
    ReminderCollector c({kToday, 0, true});
    // Five calls give four rows, as the second differs from the first in case alone. Zinsen leads
    // by its date, Abgabe precedes TÜV by name, and the event date orders the two TÜV rows.
    c.add("Auto", "TÜV", "01.02.2025", "05.01.2027");
    c.add("AUTO", "tüv", "01.02.2025", "05.01.2027"); // the same line, other case
    c.add("Auto", "TÜV", "02.02.2025", "05.01.2027"); // another event date
    c.add("Haus", "Abgabe", "01.02.2025", "05.01.2027");
    c.add("Bank", "Zinsen", "01.02.2025", "01.01.2027");
    EXPECT_EQ(c.size(), 4);
    QStringList order;
    for (const ReminderRow& r : c.rows(kGerman)) {
        order << r.ereignis + "/" + r.rubrik + "/" + r.wann;
    }
    EXPECT_EQ(order, (QStringList{"Zinsen/Bank/01.02.2025", "Abgabe/Haus/01.02.2025", "TÜV/Auto/01.02.2025",
                                  "TÜV/Auto/02.02.2025"}));
}

// The collector's order and duplicates against the rule written out plainly: the lines, one per
// case folding (the first met), sorted by the case-insensitive collator and then by the exact text.
// Names mix letter case, umlauts, Greek and blanks; one day holds more than 64 lines.
TEST(ReminderCollector, OrderAndDuplicatesMatchTheLinesSortedByTheCollator) {
    const QStringList names = {"Öl", "öl", "Ol", "Abgabe", "abgabe", "Zahnarzt", "TÜV", "tüv", "Tuv",
                               "Ärger ", " Ärger", "Straße", "STRASSE", "Ende", "e", "E", "", "1 Jahr",
                               "10 Jahre",
                               // letters of Latin-1 whose folding lies outside it, and the reverse
                               "µ", "\u039C", "\u03BC", "ÿ", "\u0178"};
    const QStringList rubriken = {"Auto", "AUTO", "Haus", "Bank", "Müll"};
    ReminderCollector coll({kToday, 0, true});
    QStringList lines;
    QStringList folded;
    // A generator written out with a fixed seed gives the same entries on each run. Unsigned
    // arithmetic wraps by definition, and the shift skips the low bits, which repeat after short
    // periods in this kind of generator.
    unsigned seed = 1;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 400; ++i) {
        // The first 100 entries share one day; the others spread over the five days from today,
        // that day included.
        const QDate termin = kToday.addDays(i < 100 ? 3 : int(next(5)));
        const QString ereignis = names[int(next(unsigned(names.size())))];
        const QString rubrik = rubriken[int(next(unsigned(rubriken.size())))];
        const QString wann = QStringLiteral("0%1.01.2020").arg(next(3) + 1);
        coll.add(termin, rubrik, ereignis, wann);
        const QString line = reminderLine(termin, ereignis, rubrik, wann);
        // The whole line is compared, so day, event, category and event date must all agree apart
        // from case before an entry counts as a duplicate.
        if (!folded.contains(line.toCaseFolded())) {
            folded << line.toCaseFolded();
            lines << line;
        }
    }
    QCollator c(kGerman);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(), [&c](const QString& a, const QString& b) {
        const int k = c.compare(a, b);
        // The collator may call different lines equal. The exact text then decides, and since no
        // two lines are identical just one order is possible.
        return k != 0 ? k < 0 : a < b;
    });
    QList<QStringList> want;
    for (const QString& line : lines) {
        // Reading the cells back from the line gives them the same cutting to fixed widths that
        // the collector's rows must show.
        want << reminderRowFromLine(line, kToday).cells();
    }
    EXPECT_EQ(coll.size(), lines.size());
    EXPECT_EQ(coll.rowCells(kGerman), want);
    QList<QStringList> fromRows;
    for (const ReminderRow& r : coll.rows(kGerman)) {
        fromRows << r.cells();
    }
    EXPECT_EQ(fromRows, want);
}

TEST(ReminderLine, FixedWidthsCutLongNames) {
    const QString line = reminderLine(QDate(2026, 12, 21), QString(30, 'e'), QStringLiteral("Rubrik"),
                                      QStringLiteral("01.01.2026"));
    EXPECT_EQ(line.size(), 70);
    // The day number counts from 30.12.1899, which makes 21.12.2026 day 46377. Right-aligned in
    // ten characters, it lets text order follow the date.
    EXPECT_EQ(line.left(10), "     46377");
    const ReminderRow row = reminderRowFromLine(line, kToday);
    // The event name has 25 places, so five of the 30 letters are lost on the way through the
    // line.
    EXPECT_EQ(row.ereignis, QString(25, 'e'));
    EXPECT_EQ(row.rubrik, "Rubrik");
    EXPECT_EQ(row.termin, QDate(2026, 12, 21));
    EXPECT_EQ(row.tageBisTermin, 0);
}

TEST(ReminderRule, Listable) {
    const ReminderParams p{kToday, 2, false};
    EXPECT_FALSE(listableReminder("", p));
    EXPECT_FALSE(listableReminder("  .  .    ", p));
    EXPECT_FALSE(listableReminder("29.02.2026", p)); // no such day
    // Two days back from 21.12.2026 is 19.12.2026, the earliest date accepted; one day earlier
    // needs the third parameter to be true.
    EXPECT_TRUE(listableReminder("19.12.2026", p));
    EXPECT_FALSE(listableReminder("18.12.2026", p));
    EXPECT_TRUE(listableReminder("18.12.2026", {kToday, 2, true}));
}

TEST(AppointmentOverview, CellsAndHighlight) {
    // The date is trimmed, the three texts are filled up to ten characters, and the last number is
    // right-aligned in four.
    EXPECT_EQ(appointmentCells(3, {" 21.12.2026 ", "09:30", "Arzt", "Oma", "Kontrolle", 5}),
              (QStringList{"3", "21.12.2026", "09:30", "Arzt      ", "Oma       ", "Kontrolle ", "   5"}));
    EXPECT_TRUE(highlightDateCell("21.12.2026", kToday));
    EXPECT_FALSE(highlightDateCell("22.12.2026", kToday));
    EXPECT_FALSE(highlightDateCell("", kToday));
}

TEST(OverviewColumns, TitlesOfTheThreeOverviews) {
    QStringList t1, t2;
    // Headings take two lines: the two columns titled Datum differ only in the second, Ereignis or
    // Termin. The column order has to match the order of the cells in the rows.
    for (const ColumnSpec& c : overviewColumns(Uebersicht::EreignisTermine)) {
        t1 << c.title1;
        t2 << c.title2;
    }
    EXPECT_EQ(t1, (QStringList{"Rubrik", "Ereignis", "Datum", "Datum", "Anz. Tage"}));
    EXPECT_EQ(t2, (QStringList{"", "", "Ereignis", "Termin", "bis Termin"}));
    QStringList a;
    for (const ColumnSpec& c : overviewColumns(Uebersicht::AllgemeineTermine)) {
        a << c.title1;
    }
    EXPECT_EQ(a, (QStringList{" Nr. ", "Datum", "Zeit", "Hinweis", "Für wen", "Termin", "Vorlauf"}));
    EXPECT_EQ(overviewTitle(Uebersicht::Rubriken), "Übersicht Rubriken");
}

} // namespace

namespace {

TEST(AppointmentOverview, ReadsEveryAppointmentInFileOrder) {
    QTemporaryDir dir;
    const storage::DataFolder folder(dir.path());
    OverviewFill none = readAppointmentOverview(folder);
    EXPECT_TRUE(none.io.ok());
    EXPECT_TRUE(none.rows.isEmpty());
    // Reading must not create the file: without one the result is a successful, empty overview.
    EXPECT_FALSE(QFile::exists(dir.path() + "/Termin.trm"));

    storage::AppointmentRecord a;
    a.Datum = "22.12.2026";
    a.Zeit = "10:00";
    a.Hinweis = "Morgen";
    a.FuerWen = "Ich";
    a.Termin = "Zahnarzt";
    a.Vorlauf = 2;
    ASSERT_TRUE(storage::termin_einfuegen(folder, a).ok());
    a.Datum = "01.01.2020"; // past appointments are listed too
    a.Zeit = " 8:15";
    a.Vorlauf = 0;
    // The record is reused, so Hinweis, FuerWen and Termin are the same in both appointments.
    ASSERT_TRUE(storage::termin_einfuegen(folder, a).ok());
    const OverviewFill fill = readAppointmentOverview(folder);
    ASSERT_TRUE(fill.io.ok());
    // The appointment inserted last comes first because its date is earlier. The first cell
    // numbers the place in the list, not the order of writing, and " 8:15" loses its blank.
    EXPECT_EQ(fill.rows, (QList<QStringList>{
                             {"1", "01.01.2020", "8:15", "Morgen    ", "Ich       ", "Zahnarzt  ", "   0"},
                             {"2", "22.12.2026", "10:00", "Morgen    ", "Ich       ", "Zahnarzt  ", "   2"},
                         }));
}

} // namespace
