#pragma once
// The list's "#" export: a header line and, per row in the order shown, the cell texts of columns
// 1 to 7, each without outer blanks and followed by "#"; Windows-1252, CR LF line ends.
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

// The header line (without line end).
QString exportHeader();

// The export bytes of rows given as a count and an accessor of cell (row, column); the texts it
// refers to must live until the call returns.
QByteArray exportBytes(qsizetype rowCount, const std::function<const QString&(qsizetype row, int column)>& cell);
QByteArray exportBytes(const QList<QStringList>& rows);

// Writes the export to path as one atomic replacement: the file is either written completely or, on
// failure, left as it was (and the result says why).
storage::IoResult writeExport(const QString& path, const QByteArray& bytes);

} // namespace chronik::events
