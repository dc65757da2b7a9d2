/*
 * Runs the due scan over real files in a temporary folder and checks which reminders come back, in
 * what order, and how the reading of each file ended. Each test that needs data first writes
 * books, owner files or a Termin.trm through the shared helpers, then builds a DueScan from the
 * folder and a fixed day. The scan is either stepped with next() until atEnd(), one file per step
 * with the books first and the appointments last, or drained in one go with rest(). A damaged or
 * missing file must cost only its own entries, and scanning must leave the folder as it was.
 */
#include "core/reminder/duescan.h"
#include "support/datafolder_fixture.h"

#include "core/reminder/reminder_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using chronik::reminder::DueEntry;
using chronik::reminder::DueScan;
using chronik::reminder::FileScanEnd;
using namespace chronik::testing;

namespace {

// A fixed day keeps the results independent of the clock. The dates below are placed around it: an
// entry is due from its date minus the lead days up to and including the date itself.
const QDate kToday(2026, 3, 5);

// GoogleTest builds a new fixture object for each test, so files written through dir in one test
// are not seen by the next.
class DueScanTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    chronik::storage::DataFolder folder() const { return dir.folder(); }

    // "Datei#Nummer Text" per due entry, in the order shown.
    static QStringList describe(const QList<DueEntry>& entries) {
        QStringList out;
        for (const DueEntry& e : entries) {
            // Going through entryTexts checks the four texts as they are shown, not the raw
            // fields. For a book they are Rubrik, event, owner and date; for an appointment the
            // person, the occasion, the third text such as "Karte", and date with time.
            const auto t = chronik::reminder::entryTexts(e);
            out << QStringLiteral("%1#%2 %3|%4|%5|%6")
                       .arg(e.file)
                       .arg(e.recordNumber)
                       .arg(t.values[0], t.values[1], t.values[2], t.values[3]);
        }
        return out;
    }

    chronik::test::TempDataFolder dir;
};

TEST_F(DueScanTest, BooksInNameOrderIgnoringCaseThenTheAppointmentsOnce) {
    // With a lead of 0 Heizung is due on 05.03. itself. Dach is not: 20.03. less 3 days starts on
    // 17.03.
    writeBook(
        path(QStringLiteral("Zuhause.was")),
        {reminderEvent(QStringLiteral("Heizung"), QStringLiteral("Haus"), QStringLiteral("05.03.2026"), 0),
         reminderEvent(QStringLiteral("Dach"), QStringLiteral("Haus"), QStringLiteral("20.03.2026"), 3)});
    // TÜV on 10.03. with 7 lead days has been due since 03.03. Reifen has a blank date, which is
    // never due however long the lead, and which does not end the scan either.
    writeBook(
        path(QStringLiteral("auto.WAS")),
        {reminderEvent(QStringLiteral("TÜV"), QStringLiteral("Auto"), QStringLiteral("10.03.2026"), 7),
         reminderEvent(QStringLiteral("Reifen"), QStringLiteral("Auto"), QStringLiteral("  .  .    "), 99)});
    // Zinsen passed yesterday. Lead days reach back from the date, never beyond it, so 10 of them
    // do not keep the entry alive.
    writeBook(
        path(QStringLiteral("Bank.was")),
        {reminderEvent(QStringLiteral("Zinsen"), QStringLiteral("Geld"), QStringLiteral("04.03.2026"), 10)});
    // The owner files differ from their books in upper and lower case, so the names in the
    // expected texts appear only if the lookup ignores case. Bank.was gets no owner file at all.
    writeOwner(path(QStringLiteral("AUTO.sti")), QStringLiteral("Jürgen"), QStringLiteral("Maßmann"));
    writeOwner(path(QStringLiteral("Zuhause.STI")), QStringLiteral("Eva"), QStringLiteral("Kühn"));
    writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral(" 9:30"), QStringLiteral("Zahnarzt"),
                           QStringLiteral("Karte"), QStringLiteral("Oma"), 0),
         appointmentRecord(QStringLiteral("06.03.2026"), QStringLiteral("08:00"), QStringLiteral("Schule"),
                           QString(), QStringLiteral("Max"), 0)});
    // Not books: another extension, and a folder that ends in ".was".
    writeFile(path(QStringLiteral("alt.was.bak")), QByteArray(chronik::storage::EventRecord::kSize, '\0'));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Archiv.was")));

    DueScan scan(folder(), kToday);
    // A plain comparison of character codes would put "auto.WAS" last, because capitals sort
    // before small letters.
    EXPECT_EQ(scan.bookFiles(), (QStringList{QStringLiteral("auto.WAS"), QStringLiteral("Bank.was"),
                                             QStringLiteral("Zuhause.was")}));
    QStringList shown;
    QStringList files;
    while (!scan.atEnd()) {
        const auto part = scan.next();
        // lastFile() names the file that the preceding next() has read, so it has to be asked
        // after the call.
        files << scan.lastFile();
        EXPECT_EQ(part.end, FileScanEnd::Complete) << scan.lastFile().toStdString();
        shown << describe(part.due);
    }
    EXPECT_EQ(files, (QStringList{QStringLiteral("auto.WAS"), QStringLiteral("Bank.was"),
                                  QStringLiteral("Zuhause.was"), QStringLiteral("Termin.trm")}));
    // Bank.was was read completely but adds no line. The blank in front of " 9:30" belongs to the
    // stored time and widens the gap after the date.
    EXPECT_EQ(shown, (QStringList{
                         QStringLiteral("auto.WAS#1 Auto|TÜV|Jürgen Maßmann|10.03.2026"),
                         QStringLiteral("Zuhause.was#1 Haus|Heizung|Eva Kühn|05.03.2026"),
                         QStringLiteral("Termin.trm#1 Oma|Zahnarzt|Karte|05.03.2026          9:30"),
                     }));
    // Calling next() past the end is allowed and yields an empty part.
    EXPECT_TRUE(scan.next().due.isEmpty());
}

TEST_F(DueScanTest, ABookNamedWithUmlautsFindsItsOwnerInOtherLetters) {
    writeBook(path(QStringLiteral("Bücher Ärger.was")),
              {reminderEvent(QStringLiteral("Rückgabe"), QStringLiteral("Bibliothek"),
                             QStringLiteral("05.03.2026"), 0)});
    // Folding only the ASCII letters would not match "ü" with "Ü" or "ä" with "Ä", and the owner
    // would stay empty.
    writeOwner(path(QStringLiteral("BÜCHER ÄRGER.sti")), QStringLiteral("Jürgen"), QStringLiteral("Maßmann"));
    DueScan scan(folder(), kToday);
    EXPECT_EQ(scan.bookFiles(), QStringList{QStringLiteral("Bücher Ärger.was")});
    const auto part = scan.next();
    EXPECT_EQ(part.end, FileScanEnd::Complete);
    EXPECT_EQ(describe(part.due), QStringList{QStringLiteral(
                                      "Bücher Ärger.was#1 Bibliothek|Rückgabe|Jürgen Maßmann|05.03.2026")});
}

TEST_F(DueScanTest, TomorrowTheSameAppointmentIsNoLongerDue) {
    writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("09:30"), QStringLiteral("Zahnarzt"),
                           QStringLiteral("Karte"), QStringLiteral("Oma"), 0)});
    // rest() uses up its scan, so each day gets a DueScan of its own.
    EXPECT_EQ(DueScan(folder(), kToday).rest().size(), 1);
    EXPECT_TRUE(DueScan(folder(), kToday.addDays(1)).rest().isEmpty());
}

TEST_F(DueScanTest, ReadsOnlyAndCreatesNothing) {
    // A book without its owner file and no Termin.trm: both stay missing.
    writeBook(
        path(QStringLiteral("Haus.was")),
        {reminderEvent(QStringLiteral("Heizung"), QStringLiteral("Haus"), QStringLiteral("05.03.2026"), 0)});
    // A book without records has to pass through the scan without an entry and without being
    // changed.
    writeBook(path(QStringLiteral("Leer.was")), {});
    // Taken after all writing and before the scan, so that any difference later comes from the
    // scan itself.
    const auto before = folderSnapshot(dir.path());

    const QList<DueEntry> due = DueScan(folder(), kToday).rest();
    ASSERT_EQ(due.size(), 1);
    // A missing owner file leaves the names empty and does not drop the entry.
    EXPECT_EQ(due.first().ownerName, QString());
    EXPECT_EQ(due.first().ownerVorname, QString());
    EXPECT_EQ(folderSnapshot(dir.path()), before);
}

TEST_F(DueScanTest, AnUnreadableDateEndsOnlyTheScanOfItsFile) {
    writeBook(
        path(QStringLiteral("a.was")),
        {reminderEvent(QStringLiteral("vorher"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0),
         reminderEvent(QStringLiteral("kaputt"), QStringLiteral("R"), QStringLiteral("32.13.2026"), 0),
         reminderEvent(QStringLiteral("nachher"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0)});
    writeBook(path(QStringLiteral("b.was")),
              {reminderEvent(QStringLiteral("anderes Buch"), QStringLiteral("R"),
                             QStringLiteral("05.03.2026"), 0)});
    writeAppointments(path(QStringLiteral("termin.TRM")),
                      {appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("  :  "),
                                         QStringLiteral("x"), QString(), QStringLiteral("eins"), 0),
                       appointmentRecord(QStringLiteral("5.3.26"), QStringLiteral("  :  "),
                                         QStringLiteral("x"), QString(), QStringLiteral("zwei"), 0),
                       appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("  :  "),
                                         QStringLiteral("x"), QString(), QStringLiteral("drei"), 0)});

    DueScan scan(folder(), kToday);
    const auto a = scan.next();
    EXPECT_EQ(a.end, FileScanEnd::BadDate);
    // The record with the bad date counts as read: "vorher" and "kaputt" make 2. "nachher" is
    // never reached, although it would be due today, while the entry found before the bad date is
    // kept.
    EXPECT_EQ(a.recordsRead, 2);
    ASSERT_EQ(a.due.size(), 1);
    EXPECT_EQ(a.due.first().ereignis, QStringLiteral("vorher"));

    const auto b = scan.next();
    EXPECT_EQ(b.end, FileScanEnd::Complete);
    ASSERT_EQ(b.due.size(), 1);
    EXPECT_EQ(b.due.first().ereignis, QStringLiteral("anderes Buch"));

    const auto t = scan.next();
    // "5.3.26" is as unreadable as an impossible date, because day and month need two digits and
    // the year four. The blank time "  :  " does no harm, since "eins" is found with it.
    EXPECT_EQ(t.end, FileScanEnd::BadDate);
    ASSERT_EQ(t.due.size(), 1);
    EXPECT_EQ(t.due.first().fuerWen, QStringLiteral("eins"));
    EXPECT_TRUE(scan.atEnd());
}

TEST_F(DueScanTest, AnUnreadableFileIsSkippedAndTheScanGoesOn) {
    // A book that is a link to nowhere, an owner "file" that is a folder, a torn last record, and a
    // Termin.trm that cannot be read as a file.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fehlt-wirklich")), path(QStringLiteral("a.was"))));
    // One whole record followed by the first 600 bytes of another, as after an interrupted write.
    QByteArray torn;
    torn +=
        reminderEvent(QStringLiteral("ganz"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0).encode();
    torn += reminderEvent(QStringLiteral("halb"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0)
                .encode()
                .left(600);
    writeFile(path(QStringLiteral("b.was")), torn);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b.sti")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Termin.trm")));

    DueScan scan(folder(), kToday);
    // The dangling link is still listed as a book. That it cannot be opened shows only when next()
    // gets to it.
    ASSERT_EQ(scan.bookFiles(), (QStringList{QStringLiteral("a.was"), QStringLiteral("b.was")}));
    const auto a = scan.next();
    EXPECT_EQ(a.end, FileScanEnd::Unreadable);
    EXPECT_TRUE(a.due.isEmpty());
    const auto b = scan.next();
    // The torn tail is no error: the file counts as complete and "halb" is left out. The folder
    // named b.sti acts like a missing owner file.
    EXPECT_EQ(b.end, FileScanEnd::Complete);
    ASSERT_EQ(b.due.size(), 1);
    EXPECT_EQ(b.due.first().ereignis, QStringLiteral("ganz"));
    EXPECT_EQ(b.due.first().ownerName, QString());
    const auto t = scan.next();
    EXPECT_EQ(t.end, FileScanEnd::Unreadable);
    EXPECT_TRUE(scan.atEnd());
}

TEST_F(DueScanTest, FindsDueRemindersInEveryRecordOfALongBook) {
    QList<chronik::storage::EventRecord> records;
    const int n = 3000;
    QList<int> dueAt;
    for (int i = 1; i <= n; ++i) {
        // The first and last record catch errors at both ends of the file, the multiples of 997
        // spread the others over it. Due ones are dated 07.03. with 2 lead days, which starts
        // today; the rest were over on 01.03.
        const bool due = i == 1 || i == n || i % 997 == 0;
        if (due) {
            dueAt << i;
        }
        records << reminderEvent(QStringLiteral("E%1").arg(i), QStringLiteral("R"),
                                 due ? QStringLiteral("07.03.2026") : QStringLiteral("01.03.2026"),
                                 due ? 2 : 1);
    }
    writeBook(path(QStringLiteral("gross.was")), records);

    const QList<DueEntry> due = DueScan(folder(), kToday).rest();
    QList<int> found;
    for (const DueEntry& e : due) {
        // Record numbers count from 1, and the event text carries the same number, so a shifted
        // record would show.
        found << int(e.recordNumber);
        EXPECT_EQ(e.ereignis, QStringLiteral("E%1").arg(e.recordNumber));
    }
    EXPECT_EQ(found, dueAt);
    EXPECT_EQ(found.size(), 5); // 1, 997, 1994, 2991, 3000
}

TEST_F(DueScanTest, AnEmptyFolderHasNothingDue) {
    DueScan scan(folder(), kToday);
    EXPECT_TRUE(scan.bookFiles().isEmpty());
    EXPECT_FALSE(scan.atEnd()); // Termin.trm is still to be looked at
    EXPECT_TRUE(scan.rest().isEmpty());
    EXPECT_TRUE(scan.atEnd());
    // Looking for the absent Termin.trm must not create it.
    EXPECT_TRUE(folderSnapshot(dir.path()).isEmpty());
}

} // namespace
