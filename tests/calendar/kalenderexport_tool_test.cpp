// The kalenderexport tool, run from a copy in a temporary installation folder.
#include "calendar/calendar_support.h"
#include "core/books/password.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "support/records.h"
#include "support/tools.h"

#include "support/datafolder_fixture.h"

#include <gtest/gtest.h>

using namespace chronik;

namespace {

// The tests here check a command-line program from outside: they store records in a temporary data
// folder, start the tool as a process of its own, and compare its exit code, its German messages
// and the bytes left on disk with fixed values. GoogleTest builds a new fixture for each test, so
// records, options and calendar files from one test do not reach the next. Data goes in through
// the storage functions or as raw bytes, and the written calendar comes back through the test
// parser. Refusals are checked as closely as successes, because a refused run must leave existing
// files unchanged.
class KalenderexportTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The runs pass no data folder as an argument, so the copy has to lie in dir_ itself,
        // beside the records the tests store there.
        tool_ = dir_.filePath(QStringLiteral("kalenderexport"));
        // QFile::copy returns false instead of overwriting an existing file. A failed ASSERT in
        // SetUp keeps the test body from running without a tool.
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/kalenderexport"), tool_))
            << "the tool is built into " CHRONIK_BIN_DIR;
    }

    // Runs the tool; its exit code, and its messages in *err (and its output in *out).
    int run(const QStringList& args, QString* err = nullptr, QString* out = nullptr) {
        return test::runTool(tool_, args, err, out);
    }

    // The time is the blank mask, so these are appointments without a time of day. A failed ASSERT
    // marks the test as failed but leaves only this helper; the caller goes on.
    void addAppointment(const QString& datum, const QString& termin) {
        ASSERT_TRUE(storage::termin_einfuegen(
            dir_.folder(), test::appointmentRecord(datum, QStringLiteral("  :  "), termin)));
    }
    // The heading "Amt" and the date 01.06.2025 are fixed, so a reminder added here has a valid
    // day and comes out with the summary "ereignis (Amt)".
    void addReminder(const QString& book, const QString& ereignis, double ausgaben) {
        ASSERT_TRUE(storage::ereignis_einfuegen(dir_.folder(), book,
                                                test::eventRecord({.rubrik = QStringLiteral("Amt"),
                                                                   .ereignis = ereignis,
                                                                   .wann = QStringLiteral("01.01.2025"),
                                                                   .ausgaben = ausgaben,
                                                                   .termin = QStringLiteral("01.06.2025")})));
    }
    QString target() const { return dir_.filePath(QStringLiteral("Kalender.ics")); }

    test::TempDataFolder dir_;
    QString tool_;
};

TEST_F(KalenderexportTool, WritesAppointmentsAndRemindersAndSaysHowMany) {
    addAppointment(QStringLiteral("05.03.2025"), QStringLiteral("Zahnarzt"));
    // The blank date mask is no valid day. This record must raise the skipped count to 1 and stay
    // out of the file, so three stored entries give two events.
    addAppointment(QStringLiteral("  .  .    "), QStringLiteral("Ohne Datum"));
    // The expense 1234.5 has to come back as "-1.234,50 €": with a minus sign, a point for the
    // thousands and two decimals.
    addReminder(QStringLiteral("Haus"), QStringLiteral("Steuer"), 1234.5);
    QString err;
    ASSERT_EQ(
        run({QStringLiteral("--termine"), QStringLiteral("--buch"), QStringLiteral("Haus"), target()}, &err),
        0);
    // The report is expected in err although the run succeeds with exit code 0. The skipped line
    // appears only when something was skipped; compare the two-line report for "hAUS" in the next
    // test.
    EXPECT_EQ(err, QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                                  "Allgemeine Termine: 1\n"
                                  "Termine des Ereignisbuchs „Haus“: 1\n"
                                  "Ausgelassen, weil das Datum kein gültiger Tag ist: 1\n"));
    const std::vector<test::ParsedEvent> events =
        test::parseEvents(dir_.read(QStringLiteral("Kalender.ics")));
    // The size is asserted first because the indexing below would read past the end of a shorter
    // vector. The general appointments are expected before those of the book.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].summary, QStringLiteral("Zahnarzt"));
    EXPECT_EQ(events[1].summary, QStringLiteral("Steuer (Amt)"));
    EXPECT_EQ(events[1].description, QStringLiteral("Betrag: -1.234,50 €")); // de_DE for the C locale

    // Only the appointments; the file is replaced.
    ASSERT_EQ(run({QStringLiteral("--termine"), target()}, &err), 0);
    EXPECT_EQ(test::parseEvents(dir_.read(QStringLiteral("Kalender.ics"))).size(), 1u);

    // Without a choice: the appointments and the active book of Ereignis.opt.
    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Haus");
    ASSERT_TRUE(storage::optionen_speichern(dir_.folder(), options));
    ASSERT_EQ(run({target()}, &err), 0);
    // One dated appointment plus one reminder of "Haus" gives 2; if the book from the options were
    // ignored, it would be 1.
    EXPECT_EQ(test::parseEvents(dir_.read(QStringLiteral("Kalender.ics"))).size(), 2u);
    EXPECT_FALSE(dir_.exists(QStringLiteral("Haus.sti"))); // the tool writes nothing of the installation
}

TEST_F(KalenderexportTool, ABookNamedInOtherLettersGivesTheEntriesOfItsOwnName) {
    addReminder(QStringLiteral("Haus"), QStringLiteral("Steuer"), 10);
    ASSERT_EQ(run({QStringLiteral("--buch"), QStringLiteral("Haus"), target()}), 0);
    // The events are parsed before the second run, because that run writes to the same path and
    // replaces the file.
    const std::vector<test::ParsedEvent> asNamed =
        test::parseEvents(dir_.read(QStringLiteral("Kalender.ics")));
    QString err;
    ASSERT_EQ(run({QStringLiteral("--buch"), QStringLiteral("hAUS"), target()}, &err), 0);
    // The message names the book as it is stored, "Haus", not as it was typed, "hAUS".
    EXPECT_EQ(err, QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                                  "Termine des Ereignisbuchs „Haus“: 1\n"));
    const std::vector<test::ParsedEvent> events =
        test::parseEvents(dir_.read(QStringLiteral("Kalender.ics")));
    ASSERT_EQ(asNamed.size(), 1u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].uid, asNamed[0].uid); // a subscribing calendar sees the same entry
}

TEST_F(KalenderexportTool, RefusesWhatItCannotDoWithAReasonAndLeavesTheFile) {
    addAppointment(QStringLiteral("05.03.2025"), QStringLiteral("Zahnarzt"));
    // These bytes are no calendar, so any write by a refused run would show in the comparison
    // after each case.
    dir_.write(QStringLiteral("Kalender.ics"), "alt");
    struct Case {
        const char* name;
        QStringList args;
        int code;
        QString message;
    };
    storage::OwnerRecord owner;
    // The marker in the owner record is what makes the book count as protected. The book also
    // holds a valid reminder, so its refusal cannot be mistaken for that of an empty book.
    owner.setPasswortBytes(books::passwordMarker());
    addReminder(QStringLiteral("Geheim"), QStringLiteral("Geheimes"), 1);
    ASSERT_TRUE(storage::stamm_speichern(dir_.folder(), QStringLiteral("Geheim"), owner));
    // An empty .was file makes "Leer" a book that exists but has no entries. It therefore gets the
    // "nothing to export" answer and not the "gibt es nicht" one.
    dir_.write(QStringLiteral("Leer.was"), QByteArray());
    // Writing a file below it turns Ordner.ics into a directory. The target then has the right
    // ending and fails only when it is written, which gives 2 and not 64.
    dir_.write(QStringLiteral("Ordner.ics/x"), "x");
    // Code 1 means there was nothing the tool could export, 2 a failed write and 64 wrong
    // arguments. In the protected case a valid appointment is also asked for with --termine, yet
    // the whole run is refused rather than written in part.
    const std::vector<Case> cases = {
        {"missing book",
         {QStringLiteral("--buch"), QStringLiteral("Fehlt"), target()},
         1,
         QStringLiteral("Das Ereignisbuch „Fehlt“ gibt es nicht.\n")},
        {"book name with a path",
         {QStringLiteral("--buch"), QStringLiteral("../Haus"), target()},
         1,
         QStringLiteral("Das Ereignisbuch „../Haus“ gibt es nicht.\n")},
        {"protected book",
         {QStringLiteral("--termine"), QStringLiteral("--buch"), QStringLiteral("Geheim"), target()},
         1,
         QStringLiteral(
             "Das Ereignisbuch „Geheim“ ist durch ein Passwort geschützt; seine Termine werden nur im "
             "Programm exportiert.\n")},
        {"nothing to export",
         {QStringLiteral("--buch"), QStringLiteral("Leer"), target()},
         1,
         QStringLiteral(
             "Es gibt keinen Termin, der exportiert werden kann; es wurde keine Datei geschrieben.\n"
             "Termine des Ereignisbuchs „Leer“: 0\n")},
        {"unwritable target",
         {QStringLiteral("--termine"), dir_.filePath(QStringLiteral("Ordner.ics"))},
         2,
         QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.\n")
             .arg(dir_.filePath(QStringLiteral("Ordner.ics")))},
        {"no target",
         {QStringLiteral("--termine")},
         64,
         QStringLiteral("Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics\n")},
        {"unknown option",
         {QStringLiteral("--alles"), target()},
         64,
         QStringLiteral("Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics\n")},
        {"its own book as target",
         {QStringLiteral("--termine"), dir_.filePath(QStringLiteral("Leer.was"))},
         64,
         QStringLiteral("Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics\n"
                        "Das Ziel muss eine Kalenderdatei (.ics) sein.\n")},
        {"a target without an ending",
         {QStringLiteral("--termine"), dir_.filePath(QStringLiteral("Kalender"))},
         64,
         QStringLiteral("Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics\n"
                        "Das Ziel muss eine Kalenderdatei (.ics) sein.\n")},
    };
    for (const Case& c : cases) {
        // The trace adds the case name to a failure message. With EXPECT instead of ASSERT in the
        // loop, one failing case does not hide the ones after it.
        SCOPED_TRACE(c.name);
        QString err;
        EXPECT_EQ(run(c.args, &err), c.code);
        EXPECT_EQ(err, c.message);
        EXPECT_EQ(dir_.read(QStringLiteral("Kalender.ics")), QByteArray("alt"));
    }
    // Targets other than Kalender.ics need their own check: the directory keeps its content, the
    // book stays empty, and no file without an ending appears.
    EXPECT_EQ(dir_.read(QStringLiteral("Ordner.ics/x")), QByteArray("x"));
    EXPECT_EQ(dir_.read(QStringLiteral("Leer.was")), QByteArray());
    EXPECT_FALSE(dir_.exists(QStringLiteral("Kalender")));
}

// The tool reads Ereignis.opt without writing it: a missing one stays missing, a longer one keeps its
// bytes. The ending ".ics" counts in any letter case.
TEST_F(KalenderexportTool, ReadsTheOptionsWithoutWritingThem) {
    addAppointment(QStringLiteral("05.03.2025"), QStringLiteral("Zahnarzt"));
    const QString upper = dir_.filePath(QStringLiteral("KALENDER.ICS"));
    // With neither options nor a book in the folder, the run without a choice still succeeds on
    // the appointment alone.
    EXPECT_EQ(run({upper}), 0);
    EXPECT_TRUE(dir_.exists(QStringLiteral("KALENDER.ICS")));
    EXPECT_FALSE(dir_.exists(QStringLiteral("Ereignis.opt"))) << "created by a read";

    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Fehlt");
    // The bytes after the encoded record make the file longer than the record itself. Reading the
    // record and writing it back would drop them, so the comparison below would notice.
    const QByteArray extended = options.encode() + QByteArray("angehängt");
    dir_.write(QStringLiteral("Ereignis.opt"), extended);
    // The valid appointment does not save this run: a missing active book makes it fail as a
    // whole, just as a missing book given with --buch does.
    EXPECT_EQ(run({target()}), 1); // the active book it names is missing
    EXPECT_EQ(dir_.read(QStringLiteral("Ereignis.opt")), extended);
}

TEST_F(KalenderexportTool, HelpPrintsTheUsageAndSucceeds) {
    QString err, out;
    // Help needs no target and goes to the output, with err left empty. After wrong arguments, by
    // contrast, the usage line comes in err with code 64.
    EXPECT_EQ(run({QStringLiteral("--help")}, &err, &out), 0);
    EXPECT_EQ(err, QString());
    EXPECT_EQ(
        out, QStringLiteral(
                 "Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics\n"
                 "Schreibt die allgemeinen Termine und die Termine eines Ereignisbuchs als Kalenderdatei "
                 "(iCalendar).\n"
                 "\n"
                 "  --termine     die allgemeinen Termine (Termin.trm)\n"
                 "  --buch NAME   die Termine des Ereignisbuchs NAME\n"
                 "  --help        diese Hilfe\n"
                 "\n"
                 "Ohne --termine und --buch: die allgemeinen Termine und das aktive Ereignisbuch.\n"
                 "Rückgabewert: 0 geschrieben, 1 nichts geschrieben, 2 eine Datei konnte nicht gelesen oder\n"
                 "geschrieben werden, 64 falsche Angaben.\n"));
    EXPECT_FALSE(dir_.exists(QStringLiteral("Kalender.ics")));
}

} // namespace
