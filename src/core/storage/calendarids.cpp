/*
 * Keeps a text file of calendar identities in step with the records they belong to. A CalendarIds
 * object loads the file into entries and writes them back whole, and carryCalendarId wraps one
 * read, one changed or erased entry and one write around a record's change. Records are recognised
 * by the hash of their bytes together with their source, so the caller must still have the old
 * bytes when it calls.
 */
#include "core/storage/calendarids.h"

#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"

#include <QCryptographicHash>
#include <QFile>

namespace chronik::storage {

IoResult CalendarIds::read(const DataFolder& folder) {
    entries.clear();
    present_ = false;
    const QString path = folder.file(kCalendarIdsFile);
    QFile f(path);
    if (!f.exists()) {
        return IoResult::success();
    }
    if (!f.open(QIODevice::ReadOnly)) {
        return IoResult::failure(readFailedText(path));
    }
    present_ = true;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        // Trimming also removes the carriage return of a CRLF line; the empty piece behind the
        // last newline fails the size check below.
        const QString line = QString::fromUtf8(raw).trimmed();
        const QStringList parts = line.split(u' ');
        if (parts.size() < 3) {
            continue;
        }
        CalendarId id;
        bool ok = false;
        id.hash = parts[0].toLatin1();
        id.n = parts[1].toInt(&ok);
        if (!ok || id.n < 0 || id.hash.size() != 64 || parts[2].isEmpty()) {
            continue;
        }
        id.uid = parts[2];
        // The "-" written for a missing date does not parse and so gives an invalid date again.
        if (parts.size() > 3) {
            id.date = QDate::fromString(parts[3], QStringLiteral("yyyyMMdd"));
        }
        // A source may contain blanks: "Haus und Hof.was" arrives as three parts and is joined
        // again.
        if (parts.size() > 4) {
            id.source = parts.mid(4).join(u' ');
        }
        entries.push_back(std::move(id));
    }
    return IoResult::success();
}

IoResult CalendarIds::write(const DataFolder& folder) const {
    QByteArray out;
    for (const CalendarId& id : entries) {
        const QString date =
            id.date.isValid() ? id.date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("-");
        out += id.hash + ' ' + QByteArray::number(id.n) + ' ' + id.uid.toUtf8() + ' ' + date.toUtf8() + ' ' +
               id.source.toUtf8() + '\n';
    }
    return writeWholeFile(folder.file(kCalendarIdsFile), out);
}

QByteArray recordHash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString appointmentsSource() {
    return QStringLiteral("Termin.trm");
}

QString bookSource(const QString& book) {
    return bookFileName(book);
}

IoResult carryCalendarId(const DataFolder& folder, const QString& source, const QByteArray& oldBytes,
                         const QByteArray& newBytes, const QDate& date) {
    if (!folder.exists(kCalendarIdsFile)) {
        return IoResult::success();
    }
    CalendarIds ids;
    IoResult io = ids.read(folder);
    if (!io) {
        return io;
    }
    const QByteArray oldHash = recordHash(oldBytes);
    auto last = ids.entries.end();
    // Taking the highest n leaves the numbers of the other equal records without a gap: of 0, 1
    // and 2, entry 2 goes.
    for (auto it = ids.entries.begin(); it != ids.entries.end(); ++it) {
        if (it->source == source && it->hash == oldHash && (last == ids.entries.end() || it->n > last->n)) {
            last = it;
        }
    }
    if (last == ids.entries.end()) {
        return IoResult::success(); // never exported as it was
    }
    if (newBytes.isEmpty()) {
        ids.entries.erase(last);
    } else {
        const QByteArray newHash = recordHash(newBytes);
        // The changed record is numbered behind the entries that already have its new hash: with 0
        // and 1 present it gets 2, with none 0.
        int n = 0;
        for (const CalendarId& id : ids.entries) {
            if (id.source == source && id.hash == newHash) {
                n = std::max(n, id.n + 1);
            }
        }
        last->hash = newHash;
        last->n = n;
        last->date = date;
    }
    return ids.write(folder);
}

} // namespace chronik::storage
