/*
 * Turns CSV text into records and fields back into CSV text. readCsv walks the text once with a
 * single index: the outer loop takes one record, the inner one a field, quoted or plain. An error
 * ends the walk at once and leaves the records finished so far in rows. For writing, csvRecord
 * joins what csvField returns, which adds quotes just where a field needs them.
 */
#include "core/text/csv.h"

namespace chronik::text {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Skips one line break (CR LF counts as one) at pos; returns whether there was one.
bool skipLineBreak(QStringView text, qsizetype& pos) {
    if (pos >= text.size() || !isLineBreak(text[pos]))
        return false;
    if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
        ++pos;
    ++pos;
    return true;
}

} // namespace

CsvReadResult readCsv(QStringView text, QChar separator) {
    CsvReadResult result;
    qsizetype pos = 0;
    int line = 1;
    const qsizetype size = text.size();
    while (pos < size) {
        // Kept because line moves on inside quoted fields: an unclosed quote can swallow the rest
        // of the text, and the message should point to the record it began in.
        const int recordLine = line;
        QStringList record;
        for (;;) {
            QString field;
            // A quote opens a quoted field only as its first character; later in a plain field it
            // is ordinary text, so a"b stays a"b.
            if (pos < size && text[pos] == u'"') {
                ++pos;
                bool closed = false;
                while (pos < size) {
                    const QChar c = text[pos];
                    if (c == u'"') {
                        if (pos + 1 < size && text[pos + 1] == u'"') {
                            field += u'"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        closed = true;
                        break;
                    }
                    // CR LF inside quotes counts as one line: the CR is passed over here and the
                    // LF counts. The field keeps both characters.
                    if (c == u'\n' || (c == u'\r' && !(pos + 1 < size && text[pos + 1] == u'\n')))
                        ++line;
                    field += c;
                    ++pos;
                }
                if (!closed) {
                    result.error = QStringLiteral("Anführungszeichen nicht geschlossen");
                    result.errorLine = recordLine;
                    return result;
                }
                // The separator test matters when the separator is itself a tab or blank, which
                // this loop would otherwise skip.
                while (pos < size && (text[pos] == u' ' || text[pos] == u'\t') && text[pos] != separator)
                    ++pos;
                if (pos < size && text[pos] != separator && !isLineBreak(text[pos])) {
                    result.error = QStringLiteral("Zeichen hinter dem schließenden Anführungszeichen");
                    result.errorLine = line;
                    return result;
                }
            } else {
                const qsizetype start = pos;
                while (pos < size && text[pos] != separator && !isLineBreak(text[pos]))
                    ++pos;
                field = text.mid(start, pos - start).toString();
            }
            record.append(field);
            // After a separator another field is read even at the end of the text, so "a," gives
            // "a" and an empty field.
            if (pos < size && text[pos] == separator) {
                ++pos;
                continue;
            }
            break;
        }
        if (skipLineBreak(text, pos))
            ++line;
        result.rows.append(record);
    }
    return result;
}

QString csvField(const QString& field, QChar separator) {
    const bool quote = field.contains(separator) || field.contains(u'"') || field.contains(u'\r') ||
                       field.contains(u'\n') || field.startsWith(u' ') || field.endsWith(u' ');
    if (!quote)
        return field;
    QString out;
    out.reserve(field.size() + 2);
    out += u'"';
    for (const QChar c : field) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

QString csvRecord(const QStringList& fields, QChar separator) {
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // An empty list gives a bare line break, which readCsv reads back as one empty field.
        if (i > 0)
            out += separator;
        out += csvField(fields[i], separator);
    }
    out += QStringLiteral("\r\n");
    return out;
}

} // namespace chronik::text
