/*
 * Checks the export of an event list to a CSV file: the file name, the bytes and the writing to
 * disk. Rows come either from listRow, as the list shows them, or are put together by hand with
 * padding, and the expected bytes are spelled out in Windows-1252. The same rows go through
 * exportBytes in memory and through writeExport to a file, and both have to give the same bytes.
 * Failures are provoked with a folder that does not exist and with a target that is itself a
 * folder.
 */
#include "core/events/eventexport.h"
#include "core/events/eventlist.h"
#include "events_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

struct NameCase {
    const char* chosen;
    const char* written;
    // GoogleTest finds this function by its name and uses it to print the parameter, so a failing
    // case shows the chosen path and not raw bytes.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.chosen; }
};
class CsvName : public ::testing::TestWithParam<NameCase> {};
TEST_P(CsvName, AppendsTheLowerCaseSuffixUnlessPresent) {
    EXPECT_EQ(events::csvFileName(QString::fromUtf8(GetParam().chosen)),
              QString::fromUtf8(GetParam().written));
}
// The suffix counts as present when .csv occurs in lower case anywhere in the path: a.csv.bak and
// even a folder named ordner.csv stop it from being added. LISTE.CSV does not match and gets a
// second suffix.
INSTANTIATE_TEST_SUITE_P(Cases, CsvName,
                         ::testing::Values(NameCase{"/tmp/liste", "/tmp/liste.csv"},
                                           NameCase{"/tmp/liste.csv", "/tmp/liste.csv"},
                                           NameCase{"/tmp/LISTE.CSV", "/tmp/LISTE.CSV.csv"},
                                           NameCase{"/tmp/a.csv.bak", "/tmp/a.csv.bak"},
                                           NameCase{"/tmp/x.Csv", "/tmp/x.Csv.csv"},
                                           NameCase{"/tmp/ordner.csv/liste", "/tmp/ordner.csv/liste"}));

// Column 0, the row number, is not exported. Each cell is followed by #, the last one included, so
// a line ends in # and then CR LF.
TEST(Export, WritesColumnsOneToSevenTrimmedInWindows1252) {
    const QLocale de = eventstest::german();
    const QList<QStringList> rows{
        events::listRow(1,
                        eventstest::eventRecord(E{"Büro", "Drucker", "Köln", "02.01.2024", 249.9}).leading(),
                        events::ListMode::WholeBook, de),
        events::listRow(
            2,
            eventstest::eventRecord(E{"Haus", "Dach", "Kiel", "03.01.2024", 0, 0, "05.01.2024", 2}).leading(),
            events::ListMode::WholeBook, de),
        events::listRow(3, eventstest::eventRecord(E{"", "Lohn", "", "04.01.2024", 0, 1500}).leading(),
                        events::ListMode::WholeBook, de),
    };
    // Trimming turns the blank date mask into ".  .", as only its outer blanks go. The second row
    // has neither expense nor income, so its amount is empty and two # meet. In the third row the
    // category and the place are empty.
    const QByteArray expected = "Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n"
                                "Drucker#B\xFCro#02.01.2024#K\xF6ln#-249,90 \x80#.  .#0 Tage#\r\n"
                                "Dach#Haus#03.01.2024#Kiel##05.01.2024#2 Tage#\r\n"
                                "Lohn##04.01.2024##1.500,00 \x80#.  .#0 Tage#\r\n";
    EXPECT_EQ(events::exportBytes(rows), expected);
    // Without rows the heading line is still written.
    EXPECT_EQ(events::exportBytes({}), QByteArray("Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n"));
}

// The list's Wann and Wo cells and the export drop the same blanks at either end (QChar::isSpace:
// ASCII white space, no-break and other Unicode spaces); other invisible characters stay.
TEST(Export, TrimsTheBlanksTheListTrims) {
    struct Case {
        QString text;
        QString listed;
        QByteArray exported;
    };
    // The zero-width space U+200B stays in the list but has no place in Windows-1252, so the
    // export writes a question mark for it. \x1F is a control character that isSpace does not
    // count as a blank, and it goes through unchanged.
    const Case cases[] = {
        {QStringLiteral(" \t\r\n\v\fKiel  "), QStringLiteral("Kiel"), "Kiel"},
        {QStringLiteral("\u00A0K\u00F6ln\u0085"), QStringLiteral("K\u00F6ln"), "K\xF6ln"},
        {QStringLiteral("\u2003Ort 1\u3000"), QStringLiteral("Ort 1"), "Ort 1"},
        {QStringLiteral("\u200BOrt\x1F"), QStringLiteral("\u200BOrt\x1F"), "?Ort\x1F"},
        {QString(), QString(), ""},
    };
    const QLocale de = eventstest::german();
    for (const Case& c : cases) {
        // The same text goes into Wo and Wann, so one row checks the trimming of both columns.
        const QStringList row =
            events::listRow(1, eventstest::eventRecord(E{"Haus", "Dach", c.text, c.text}).leading(),
                            events::ListMode::WholeBook, de);
        EXPECT_EQ(row.at(events::kColWo), c.listed) << c.text.toStdString();
        EXPECT_EQ(row.at(events::kColWann), c.listed) << c.text.toStdString();
        EXPECT_EQ(events::exportBytes({row}), "Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\nDach#Haus#" +
                                                  c.exported + "#" + c.exported + "##.  .#0 Tage#\r\n")
            << c.text.toStdString();
    }
}

TEST(Export, StreamedFileHasTheSameBytesAcrossManyBufferFillsOrReportsWhy) {
    // Far more than one buffer of rows, umlauts and padding everywhere, and one cell longer than the
    // buffer itself, so that cells are cut at every possible place of a fill.
    const QString longCell = QString(70000, QLatin1Char('x')) + QStringLiteral("\u00E4");
    QList<QStringList> rows;
    QByteArray expected = "Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n";
    // The row number grows from one to four digits, which keeps shifting where the following cells
    // start. Row 1700 carries the long cell, whose 70001 bytes end in an umlaut.
    for (int r = 0; r < 3000; ++r) {
        const QString n = QString::number(r);
        rows.append({QStringLiteral("Nr. %1").arg(r),
                     QStringLiteral("  T\u00FCr ") + n + QStringLiteral("   "),
                     QStringLiteral("B\u00FCro                          "), QStringLiteral("02.01.2024"),
                     r == 1700 ? longCell : QStringLiteral("K\u00F6ln"), QStringLiteral("  -1.234,50 \u20AC"),
                     QStringLiteral("  .  .    "), QStringLiteral("%1 Tage").arg(r % 7)});
        expected += "T\xFCr " + n.toLatin1() + "#B\xFCro#02.01.2024#" +
                    (r == 1700 ? QByteArray(70000, 'x') + "\xE4" : QByteArray("K\xF6ln")) +
                    "#-1.234,50 \x80#.  .#" + QByteArray::number(r % 7) + " Tage#\r\n";
    }
    // Returns a reference into rows, so rows has to stay alive and unchanged while an export runs.
    const auto cell = [&](qsizetype r, int c) -> const QString& { return rows.at(r).at(c); };
    ASSERT_EQ(events::exportBytes(rows.size(), cell), expected);

    test::TempDataFolder dir;
    // A longer history is simulated with an existing file: its old content must be replaced
    // completely, not kept or appended to.
    dir.write(QStringLiteral("liste.csv"), QByteArray("alt"));
    ASSERT_TRUE(events::writeExport(dir.filePath(QStringLiteral("liste.csv")), rows.size(), cell));
    EXPECT_EQ(dir.read(QStringLiteral("liste.csv")), expected);
    // The row count decides, not the cell function: with 0 rows the file holds the heading alone.
    ASSERT_TRUE(events::writeExport(dir.filePath(QStringLiteral("leer.csv")), 0, cell));
    EXPECT_EQ(dir.read(QStringLiteral("leer.csv")),
              QByteArray("Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n"));

    // A folder that does not exist, and a name that is a folder: an error that says why, nothing written.
    const storage::IoResult missing =
        events::writeExport(dir.filePath(QStringLiteral("fehlt/liste.csv")), rows.size(), cell);
    EXPECT_FALSE(missing);
    // Only the start of the message is compared, since the path of the temporary folder differs
    // from run to run.
    EXPECT_TRUE(missing.reason().startsWith(QStringLiteral("Die Datei \u201E")))
        << missing.reason().toStdString();
    // The missing folder must not be created on the way to the failure.
    EXPECT_FALSE(dir.exists(QStringLiteral("fehlt")));
    QDir(dir.path()).mkdir(QStringLiteral("ordner.csv"));
    EXPECT_FALSE(events::writeExport(dir.filePath(QStringLiteral("ordner.csv")), rows.size(), cell));
    // The folder that bears the name of the target is still a folder after the failed write.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ordner.csv"))).isDir());
}

} // namespace
