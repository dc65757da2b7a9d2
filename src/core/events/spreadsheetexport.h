#pragma once
// The lists' export for spreadsheets beside the "#" export: UTF-8 with a byte-order mark, ";" between
// fields, CR LF, a title row, fields quoted as RFC 4180 says. Dates stay "dd.mm.yyyy" (the blank
// mask gives an empty field), amounts become plain signed numbers with a decimal comma ("-12,50"),
// lead days bare numbers, and a text that a spreadsheet would take for a formula gets a leading
// apostrophe. So a spreadsheet's import defaults read numbers and dates.
#include "core/events/eventexport.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <vector>

namespace chronik::events {

// The file dialog's filters of the list exports: the "#" one first (the default), then this one.
inline const QString kHashFilter = QStringLiteral("CSV-Dateien (*.csv *.CSV)");
inline const QString kSpreadsheetFilter = QStringLiteral("CSV für Tabellenkalkulation (*.csv)");

enum class CellKind {
    Text,   // as shown, outer blanks removed, formula starts defused
    Date,   // "dd.mm.yyyy" or "hh:mm" as shown; the blank mask (any text without a digit) is empty
    Amount, // the money text the cell shows as "-12,50"; empty for 0
    Number, // the number the cell begins with ("   7 Tage" gives "7")
};

struct SpreadsheetColumn {
    QString title;
    int column = 0; // of the rows' cells
    CellKind kind = CellKind::Text;
};

// The event list's columns: those of the "#" export under its titles.
std::vector<SpreadsheetColumn> eventSpreadsheetColumns();

// One field as it goes into the file (before quoting). locale reads the money texts of the cells.
QString spreadsheetField(CellKind kind, const QString& cell, const QLocale& locale);

// The whole file.
QByteArray spreadsheetBytes(const std::vector<SpreadsheetColumn>& columns, qsizetype rowCount,
                            const ExportCell& cell, const QLocale& locale);

// Writes the file to path as one atomic replacement.
storage::IoResult writeSpreadsheet(const QString& path, const std::vector<SpreadsheetColumn>& columns,
                                   qsizetype rowCount, const ExportCell& cell, const QLocale& locale);

// How many rows of a "#" export have a field holding "#" (which shifts the later columns).
qsizetype rowsWithHash(const ExportLayout& layout, qsizetype rowCount, const ExportCell& cell);

// What the "#" export's success message adds when rows > 0; empty otherwise.
QString hashWarning(qsizetype rows);

// The name a spreadsheet export is written to: ".csv" appended unless the name ends with it (any case).
QString spreadsheetFileName(const QString& chosen);

// The question before an existing file is replaced.
QString replaceQuestion(const QString& path);

} // namespace chronik::events
