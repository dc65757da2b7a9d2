#pragma once
// The lists' "#" export: a title line and, per row in the order shown, the cell texts of a range of
// columns, each without outer blanks and followed by "#"; Windows-1252, CR LF line ends. The event
// list exports its columns 1 to 7 under a fixed header.
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace chronik::events {

// The name the export is written to: ".csv" is appended unless the name contains ".csv" (exact lower
// case, anywhere).
QString csvFileName(const QString& chosen);

// The header line of the event list (without line end).
QString exportHeader();

// What an export writes: the title texts of the first line, and the columns first to last of each row.
struct ExportLayout {
    QStringList titles;
    int firstColumn = 0;
    int lastColumn = -1;
};
// The event list's: the header's seven titles, columns 1 to 7.
const ExportLayout& eventExportLayout();

// The rows to export, as a count and an accessor of cell (row, column); the texts it refers to must
// live until the call that takes it returns.
using ExportCell = std::function<const QString&(qsizetype row, int column)>;

// The export bytes of the rows (the event list's layout unless one is given).
QByteArray exportBytes(const ExportLayout& layout, qsizetype rowCount, const ExportCell& cell);
QByteArray exportBytes(qsizetype rowCount, const ExportCell& cell);
QByteArray exportBytes(const QList<QStringList>& rows);

// Writes the export of the rows to path as one atomic replacement, streamed through one reused
// buffer of a fixed size (the whole text is never held): the file is either written completely or,
// on failure, left as it was (and the result says why).
storage::IoResult writeExport(const QString& path, const ExportLayout& layout, qsizetype rowCount,
                              const ExportCell& cell);
storage::IoResult writeExport(const QString& path, qsizetype rowCount, const ExportCell& cell);

} // namespace chronik::events
