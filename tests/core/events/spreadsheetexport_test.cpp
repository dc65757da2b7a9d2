// The CSV for spreadsheets: its bytes, its fields, and what Python's csv module reads back.
#include "core/events/spreadsheetexport.h"

#include "support/datafolder_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace chronik;
using events::CellKind;

namespace {

// The locale is fixed so that the decimal comma and the grouping point don't depend on the machine
// running the tests.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Rows as the event list shows them: Nr., Ereignis, Rubrik, Wann, Wo, Betrag, Termin, Vorlauf.
const QList<QStringList> kRows = {
    {"1", "Miete; Juni", "Haus", "01.06.2025", "Kiel \"Nord\"", "-1.234,50 €", "  .  .    ", "   0 Tage"},
    {"2", "=SUMME(1)", "Büro", "02.06.2025", "Zeile 1\r\nZeile 2", "12,00 €", "05.06.2025", "   3 Tage"},
    {"3", "-Rabatt", "@Amt", "03.06.2025", "\tTab", "", "  .  .    ", "  10 Tage"},
};

// The lambda holds a reference to rows, so the list must outlive the returned ExportCell; a
// temporary passed here would dangle once the full expression ends. The written return type hands
// out the stored string itself instead of a copy.
events::ExportCell cellOf(const QList<QStringList>& rows) {
    return [&rows](qsizetype r, int c) -> const QString& { return rows.at(r).at(c); };
}

// The Nr. column of the rows is not exported. Fields with a semicolon, a quote or a line break are
// quoted, with inner quotes doubled. Text starting with =, - or @ gets an apostrophe in front, but
// the amount "-1.234,50 €" doesn't: it loses its point and currency sign and becomes -1234,50.
TEST(SpreadsheetExport, BytesOfASmallExport) {
    const QByteArray bytes =
        events::spreadsheetBytes(events::eventSpreadsheetColumns(), kRows.size(), cellOf(kRows), kGerman);
    // The byte order mark needs a literal of its own. A hex escape takes in all hex digits that
    // follow, and the E of Ereignis is one.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "Ereignis;Rubrik;Wann;Wo;Betrag;Termin;Vorlauf\r\n"
                                "\"Miete; Juni\";Haus;01.06.2025;\"Kiel \"\"Nord\"\"\";-1234,50;;0\r\n"
                                "'=SUMME(1);B\xC3\xBC"
                                "ro;02.06.2025;\"Zeile 1\r\nZeile 2\";12,00;05.06.2025;3\r\n"
                                "'-Rabatt;'@Amt;03.06.2025;'Tab;;;10\r\n"));
}

TEST(SpreadsheetExport, FieldsByKind) {
    struct Case {
        CellKind kind;
        const char* cell;
        const char* field;
    };
    // An amount of zero becomes an empty field, as does a number cell without digits. A date mask
    // counts as empty even when its blanks are partly gone. For text the first character decides,
    // before trimming: "\rWagen" gets the apostrophe although the carriage return itself is
    // dropped, while "a=b" stays as it is.
    const std::vector<Case> cases = {
        {CellKind::Amount, "-12,50 €", "-12,50"},
        {CellKind::Amount, "1.234.567,89 €", "1234567,89"},
        {CellKind::Amount, "0,00 €", ""},
        {CellKind::Amount, "", ""},
        {CellKind::Date, "  .  .    ", ""},
        {CellKind::Date, ". .", ""},
        {CellKind::Date, "29.02.2024", "29.02.2024"},
        {CellKind::Number, "1000 Tage", "1000"},
        {CellKind::Number, "  7", "7"},
        {CellKind::Number, "Tage", ""},
        {CellKind::Text, "+49 431", "'+49 431"},
        {CellKind::Text, "  Kiel  ", "Kiel"},
        {CellKind::Text, "\rWagen", "'Wagen"},
        {CellKind::Text, "a=b", "a=b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(events::spreadsheetField(c.kind, QString::fromUtf8(c.cell), kGerman),
                  QString::fromUtf8(c.field))
            << c.cell;
    }
}

TEST(SpreadsheetExport, PythonsCsvModuleReadsTheSameFields) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without python3 the test is skipped, so on such a machine the round trip goes unchecked.
    if (python.isEmpty()) {
        GTEST_SKIP() << "python3 is not installed";
    }
    test::TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("tabelle.csv"));
    ASSERT_TRUE(events::writeSpreadsheet(path, events::eventSpreadsheetColumns(), kRows.size(), cellOf(kRows),
                                         kGerman));
    QProcess p;
    // Opening with newline='' keeps the \r\n inside the quoted field, and utf-8-sig removes the
    // byte order mark that would otherwise stick to the first heading. json.dumps writes pure
    // ASCII by default, so the console encoding can't alter the umlauts.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv, json, sys\n"
                                    "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                    "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                     path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QList<QStringList> read;
    for (const auto& row : rows) {
        QStringList fields;
        for (const auto& f : row.toArray()) {
            fields.append(f.toString());
        }
        read.append(fields);
    }
    // The quoting is gone after reading, but the apostrophes remain, since to a CSV reader they
    // are ordinary characters of the field.
    EXPECT_EQ(read,
              (QList<QStringList>{
                  {"Ereignis", "Rubrik", "Wann", "Wo", "Betrag", "Termin", "Vorlauf"},
                  {"Miete; Juni", "Haus", "01.06.2025", "Kiel \"Nord\"", "-1234,50", "", "0"},
                  {"'=SUMME(1)", "Büro", "02.06.2025", "Zeile 1\r\nZeile 2", "12,00", "05.06.2025", "3"},
                  {"'-Rabatt", "'@Amt", "03.06.2025", "'Tab", "", "", "10"},
              }));
}

TEST(SpreadsheetExport, TheHashExportsWarningAndTheNames) {
    const events::ExportLayout& layout = events::eventExportLayout();
    const QList<QStringList> rows = {
        {"1", "Nr. #4", "A", "", "", "", "", ""},
        {"2", "B", "C", "", "x#y#", "", "", ""},
        {"3", "D", "E", "", "", "", "", ""},
    };
    // Rows are counted, not characters: the first has its # in Ereignis, the second has two in Wo
    // and still counts once, which makes 2.
    EXPECT_EQ(events::rowsWithHash(layout, rows.size(), cellOf(rows)), 2);
    EXPECT_EQ(
        events::hashWarning(2),
        QStringLiteral("\n\nIn 2 Zeilen enthält ein Feld das Zeichen „#“; dort verschieben sich die Spalten. "
                       "Für eine Tabellenkalkulation wählen Sie „CSV für Tabellenkalkulation (*.csv)“."));
    EXPECT_EQ(
        events::hashWarning(1),
        QStringLiteral("\n\nIn 1 Zeile enthält ein Feld das Zeichen „#“; dort verschieben sich die Spalten. "
                       "Für eine Tabellenkalkulation wählen Sie „CSV für Tabellenkalkulation (*.csv)“."));
    // With no affected row the text is empty, so it can be appended to a message without a check.
    EXPECT_EQ(events::hashWarning(0), QString());
    // The ending is added unless the name already ends in .csv in either case; a .csv further
    // inside the name doesn't count.
    EXPECT_EQ(events::spreadsheetFileName(QStringLiteral("/x/Liste")), QStringLiteral("/x/Liste.csv"));
    EXPECT_EQ(events::spreadsheetFileName(QStringLiteral("/x/Liste.CSV")), QStringLiteral("/x/Liste.CSV"));
    EXPECT_EQ(events::spreadsheetFileName(QStringLiteral("/x/a.csv.txt")),
              QStringLiteral("/x/a.csv.txt.csv"));
}

} // namespace
