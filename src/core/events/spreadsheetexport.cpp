/*
 * Turns the rows of a list into a semicolon-separated text file and supplies the messages and file
 * name around such an export. Cells come in through the ExportCell callback, row by row;
 * spreadsheetField converts each according to its column's kind, and spreadsheetBytes assembles
 * the whole file in memory before writeSpreadsheet passes it on for writing. rowsWithHash and
 * hashWarning serve the other export, whose separator is "#". No state is kept between calls.
 */
#include "core/events/spreadsheetexport.h"

#include "core/events/eventlist.h"
#include "core/grid/conversions.h"
#include "core/storage/safewriter.h"
#include "core/text/csv.h"

#include <QDir>
#include <cmath>

namespace chronik::events {

std::vector<SpreadsheetColumn> eventSpreadsheetColumns() {
    const ExportLayout& layout = eventExportLayout();
    // One kind per layout column, in layout order: column c takes entry c - firstColumn. The array
    // is indexed unchecked, so a layout spanning more than these seven columns needs further
    // entries here, whereas titles.value() merely gives an empty title.
    const CellKind kinds[] = {CellKind::Text,   CellKind::Text, CellKind::Date,  CellKind::Text,
                              CellKind::Amount, CellKind::Date, CellKind::Number};
    std::vector<SpreadsheetColumn> out;
    for (int c = layout.firstColumn; c <= layout.lastColumn; ++c) {
        out.push_back({layout.titles.value(c - layout.firstColumn), c, kinds[c - layout.firstColumn]});
    }
    return out;
}

QString spreadsheetField(CellKind kind, const QString& cell, const QLocale& locale) {
    const QString t = cell.trimmed();
    switch (kind) {
    case CellKind::Date: {
        const bool hasDigit = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        return hasDigit ? t : QString();
    }
    case CellKind::Amount: {
        if (t.isEmpty()) {
            return QString();
        }
        const double value = grid::strToCurr(t, locale);
        if (value == 0 || !std::isfinite(value)) {
            return QString();
        }
        // QString::number ignores the locale and never groups, so the decimal point is the one
        // character to swap: -1234.5 becomes "-1234.50" and then "-1234,50".
        return QString::number(value, 'f', 2).replace(u'.', u',');
    }
    case CellKind::Number: {
        // The number the cell begins with ("   7 Tage" gives "7").
        qsizetype end = t.startsWith(u'-') ? 1 : 0;
        while (end < t.size() && t[end].isDigit()) {
            ++end;
        }
        // Testing the last character taken rejects a lone "-", where end is 1; end > 0 guards the
        // index when the text is empty or starts with a letter.
        return end > 0 && t[end - 1].isDigit() ? t.left(end) : QString();
    }
    case CellKind::Text:
        break;
    }
    // A text a spreadsheet would read as a formula (or a command) stays a text.
    if (!t.isEmpty() &&
        (t[0] == u'=' || t[0] == u'+' || t[0] == u'-' || t[0] == u'@' || t[0] == u'\t' || t[0] == u'\r')) {
        return u'\'' + t;
    }
    // A leading tab or CR was removed by trimmed(): look at the cell itself.
    if (!cell.isEmpty() && (cell[0] == u'\t' || cell[0] == u'\r')) {
        return u'\'' + t;
    }
    return t;
}

QByteArray spreadsheetBytes(const std::vector<SpreadsheetColumn>& columns, qsizetype rowCount,
                            const ExportCell& cell, const QLocale& locale) {
    QString text;
    QStringList fields;
    for (const SpreadsheetColumn& c : columns) {
        fields.append(c.title.trimmed());
    }
    text += text::csvRecord(fields, u';');
    for (qsizetype r = 0; r < rowCount; ++r) {
        fields.clear();
        for (const SpreadsheetColumn& c : columns) {
            fields.append(spreadsheetField(c.kind, cell(r, c.column), locale));
        }
        text += text::csvRecord(fields, u';');
    }
    // The byte-order mark stands once, ahead of the title row. With rowCount 0 the file is just
    // the mark and the titles.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

storage::IoResult writeSpreadsheet(const QString& path, const std::vector<SpreadsheetColumn>& columns,
                                   qsizetype rowCount, const ExportCell& cell, const QLocale& locale) {
    return storage::writeWholeFile(path, spreadsheetBytes(columns, rowCount, cell, locale));
}

qsizetype rowsWithHash(const ExportLayout& layout, qsizetype rowCount, const ExportCell& cell) {
    qsizetype rows = 0;
    for (qsizetype r = 0; r < rowCount; ++r) {
        for (int c = layout.firstColumn; c <= layout.lastColumn; ++c) {
            if (cell(r, c).contains(u'#')) {
                ++rows;
                // One hit settles the row, so a row with "#" in two fields counts once.
                break;
            }
        }
    }
    return rows;
}

QString hashWarning(qsizetype rows) {
    if (rows <= 0) {
        return QString();
    }
    // The number goes in here, so the arg() below only places the finished phrase: 3 gives "In 3
    // Zeilen enthält ein Feld ...".
    const QString where = rows == 1 ? QStringLiteral("In 1 Zeile") : QStringLiteral("In %1 Zeilen").arg(rows);
    return QStringLiteral(
               "\n\n%1 enthält ein Feld das Zeichen „#“; dort verschieben sich die Spalten. Für eine "
               "Tabellenkalkulation wählen Sie „CSV für Tabellenkalkulation (*.csv)“.")
        .arg(where);
}

QString spreadsheetFileName(const QString& chosen) {
    // The ending is appended, not exchanged: "Liste.CSV" stays, "Liste.txt" becomes
    // "Liste.txt.csv".
    return chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? chosen
                                                                        : chosen + QStringLiteral(".csv");
}

QString replaceQuestion(const QString& path) {
    return QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace chronik::events
