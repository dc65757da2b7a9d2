#pragma once
// CSV files as RFC 4180 describes them: fields split by a separator, records by line breaks, a field
// in double quotes may hold separators, line breaks and quotes (doubled). Reading accepts CR LF, LF
// and CR alone as record ends; writing always ends a record with CR LF.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace chronik::text {

struct CsvReadResult {
    QList<QStringList> rows;
    // Empty when the whole text was read; otherwise the reason, and rows holds the records before
    // the faulty one.
    QString error;
    // The 1-based line where the faulty record starts (0 when there is none).
    int errorLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// The records of a CSV text. An empty line is a record of one empty field; the line break after the
// last record does not start another one. Blanks between a closing quote and the next separator or
// line break are ignored; any other character there, or a quote left open at the end, is an error.
CsvReadResult readCsv(QStringView text, QChar separator = u',');

// One field as it is written: in quotes (with quotes doubled) when it holds the separator, a quote,
// CR or LF, or starts or ends with a blank; otherwise as it is.
QString csvField(const QString& field, QChar separator = u',');
// One record with its line break (CR LF).
QString csvRecord(const QStringList& fields, QChar separator = u',');

} // namespace chronik::text
