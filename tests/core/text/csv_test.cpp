/*
 * Checks the CSV reader and the CSV writer against tables of literal text and then against each
 * other. Reading cases hand a text and a separator to readCsv and compare the rows, flattened into
 * one string by joined, along with the error text and error line. Writing cases compare the output
 * of csvField and csvRecord character for character. The last test chains both halves: records
 * written by csvRecord are read again and must give the same rows.
 */
#include "core/text/csv.h"

#include <gtest/gtest.h>

using namespace chronik::text;

namespace {

// A bar closes each row, so a row without fields shows as | while a row with one empty field shows
// as []|. Nothing is escaped here, so the cases must not use brackets or bars in their fields, or
// two different results could look alike.
QString joined(const QList<QStringList>& rows) {
    // Fields shown as [..] so that empty fields and line breaks inside them stay visible.
    QString out;
    for (const QStringList& row : rows) {
        for (const QString& f : row)
            out += u'[' + f + u']';
        out += u'|';
    }
    return out;
}

} // namespace

TEST(CsvReader, ReadsRecordsAndQuotedFields) {
    struct Case {
        const char* name;
        QString text;
        QChar separator;
        QString expected;
    };
    // A line break at the end closes the last record and opens no further one: the first case ends
    // in CR LF and gives two rows, not a third with an empty field. An empty line between two
    // records does count as a record.
    const Case cases[] = {
        {"plain, CR LF", QStringLiteral("a,b,c\r\n1,2,3\r\n"), u',', QStringLiteral("[a][b][c]|[1][2][3]|")},
        {"no line break at the end", QStringLiteral("a,b\r\n1,2"), u',', QStringLiteral("[a][b]|[1][2]|")},
        {"LF and lone CR", QStringLiteral("a\nb\rc"), u',', QStringLiteral("[a]|[b]|[c]|")},
        {"empty fields", QStringLiteral(",,\r\n"), u',', QStringLiteral("[][][]|")},
        {"empty line is one empty field", QStringLiteral("a\r\n\r\nb\r\n"), u',',
         QStringLiteral("[a]|[]|[b]|")},
        {"quoted separator, quote and line break",
         QStringLiteral("\"x,y\",\"say \"\"hi\"\"\",\"l1\r\nl2\"\r\n"), u',',
         QStringLiteral("[x,y][say \"hi\"][l1\r\nl2]|")},
        {"empty quoted field", QStringLiteral("\"\",a"), u',', QStringLiteral("[][a]|")},
        {"semicolon separator keeps commas", QStringLiteral("01.02.2026;-12,50;\"A;B\""), u';',
         QStringLiteral("[01.02.2026][-12,50][A;B]|")},
        {"tab separator", QStringLiteral("a\t\"b\"\tc"), u'\t', QStringLiteral("[a][b][c]|")},
        {"blanks after a closing quote", QStringLiteral("\"a\"  ,b"), u',', QStringLiteral("[a][b]|")},
        {"blanks of an unquoted field kept", QStringLiteral(" a , b "), u',', QStringLiteral("[ a ][ b ]|")},
        {"quote inside an unquoted field is a character", QStringLiteral("5\" disk,x"), u',',
         QStringLiteral("[5\" disk][x]|")},
        {"umlauts", QStringLiteral("Bäcker,Überweisung"), u',', QStringLiteral("[Bäcker][Überweisung]|")},
        {"empty text", QString(), u',', QString()},
    };
    for (const Case& c : cases) {
        const CsvReadResult r = readCsv(c.text, c.separator);
        EXPECT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(joined(r.rows), c.expected) << c.name;
    }
}

TEST(CsvReader, NamesTheFaultAndItsLineAndKeepsTheRecordsBefore) {
    struct Case {
        const char* name;
        QString text;
        QString error;
        int line;
        QString rowsBefore;
    };
    const Case cases[] = {
        {"quote left open", QStringLiteral("a,b\r\nc,\"d\r\ne\r\n"),
         QStringLiteral("Anführungszeichen nicht geschlossen"), 2, QStringLiteral("[a][b]|")},
        {"text after the closing quote", QStringLiteral("a\r\n\"x\r\ny\"z,1\r\n"),
         QStringLiteral("Zeichen hinter dem schließenden Anführungszeichen"), 3, QStringLiteral("[a]|")},
    };
    for (const Case& c : cases) {
        const CsvReadResult r = readCsv(c.text, u',');
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.errorLine, c.line) << c.name;
        // The record holding the fault is dropped as a whole: the c read before the open quote
        // does not show up, while the finished rows stay.
        EXPECT_EQ(joined(r.rows), c.rowsBefore) << c.name;
    }
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    struct Case {
        QString field;
        QChar separator;
        QString expected;
    };
    // Whether a comma forces quotes depends on the separator in use, hence a,b appears twice with
    // different results. Blanks matter at either end of a field but not inside it, as 12,50 €
    // shows.
    const Case cases[] = {
        {QStringLiteral("plain"), u',', QStringLiteral("plain")},
        {QString(), u',', QString()},
        {QStringLiteral("a,b"), u',', QStringLiteral("\"a,b\"")},
        {QStringLiteral("a,b"), u';', QStringLiteral("a,b")},
        {QStringLiteral("a;b"), u';', QStringLiteral("\"a;b\"")},
        {QStringLiteral("say \"hi\""), u',', QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("l1\r\nl2"), u',', QStringLiteral("\"l1\r\nl2\"")},
        {QStringLiteral("l1\nl2"), u',', QStringLiteral("\"l1\nl2\"")},
        {QStringLiteral(" lead"), u',', QStringLiteral("\" lead\"")},
        {QStringLiteral("trail "), u',', QStringLiteral("\"trail \"")},
        {QStringLiteral("12,50 €"), u';', QStringLiteral("12,50 €")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(c.field, c.separator), c.expected) << c.field.toStdString();
    // The empty middle field is written as nothing between two separators, not as a pair of
    // quotes.
    EXPECT_EQ(csvRecord({QStringLiteral("a"), QString(), QStringLiteral("b;c")}, u';'),
              QStringLiteral("a;;\"b;c\"\r\n"));
    EXPECT_EQ(csvRecord({}, u';'), QStringLiteral("\r\n"));
}

// What the writer gives, the reader reads back field for field, whatever the fields hold.
TEST(CsvWriter, ReaderReadsBackWhatItWrites) {
    // Each row has at least one field. A record without fields is written as a bare CR LF, which
    // the reader takes for one empty field, so such a row would not come back equal.
    const QList<QStringList> rows = {
        {QStringLiteral("Datum"), QStringLiteral("Betrag"), QStringLiteral("Text")},
        {QStringLiteral("01.02.2026"), QStringLiteral("-1.234,56"), QStringLiteral("Zeile 1\r\nZeile 2")},
        {QString(), QStringLiteral("\""), QStringLiteral(" ;,\t\r")},
        {QStringLiteral("only")},
    };
    // The same rows go through three separators, so a character that is plain data in one pass
    // must be quoted in another.
    for (const QChar sep : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        QString text;
        for (const QStringList& row : rows)
            text += csvRecord(row, sep);
        const CsvReadResult r = readCsv(text, sep);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.rows, rows) << QString(sep).toStdString();
    }
}
