/*
 * Keeps the general appointments as fixed-size records in date order and offers counting, reading,
 * inserting, changing and deleting them. Single inserts and changes go through place(), which
 * encodes the record and lets appointmentPlacement find its position in the open file; the bulk
 * insert applies the same rule to a list in memory and rewrites the file once. Callers use 1-based
 * record numbers, while the record file helpers get 0-based indexes, so the conversion happens at
 * this boundary. Reading decodes the file in chunks and hands the records to a callback.
 */
#include "core/storage/appointments.h"

#include "core/storage/recordfields.h"
#include "core/storage/recordfile.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/datetext.h"
#include "core/text/fields.h"

#include <optional>

namespace chronik::storage {
namespace {

using text::getI32;
using text::getShortString;
using text::putI32;

// Each text takes its capacity plus a length byte, hence the steps of 81 and, from Datum to Zeit,
// of 11. The bytes 243 to 647, 670 to 703 and 712 to 743 belong to no field and are kept through
// raw.
constexpr int kFuerWen = 0, kTermin = 81, kHinweis = 162, kTextCap = 80;
constexpr int kDatum = 648, kZeit = 659, kDateCap = 10;
constexpr int kVorlauf = 704, kJedesJahr = 708;

// Used by both encode() and decode(), so a field entered here is written and read without further
// code.
constexpr RecordField<AppointmentRecord> kFields[] = {
    textField(kFuerWen, kTextCap, &AppointmentRecord::FuerWen),
    textField(kTermin, kTextCap, &AppointmentRecord::Termin),
    textField(kHinweis, kTextCap, &AppointmentRecord::Hinweis),
    textField(kDatum, kDateCap, &AppointmentRecord::Datum),
    textField(kZeit, kDateCap, &AppointmentRecord::Zeit),
    intField(kVorlauf, &AppointmentRecord::Vorlauf),
    intField(kJedesJahr, &AppointmentRecord::JedesJahr),
};

// The insertion index of a record dated datum among the records of file with record skip left out.
std::optional<qint64> appointmentPlacement(RecordFile& file, qint64 skip, const QString& datum) {
    const std::optional<QDate> date = text::readDate(datum);
    // Positions count as if record skip were already gone, because a changed record is placed
    // among the others.
    const qint64 remaining = file.count() - (skip >= 0 ? 1 : 0);
    std::optional<QDate> comparison; // none until a record's Datum reads as a date
    for (qint64 p = 0; p < remaining; ++p) {
        // Steps over the left-out record: with skip = 2, positions 0, 1, 2 read records 0, 1, 3.
        const qint64 index = (skip >= 0 && p >= skip) ? p + 1 : p;
        // Just the length byte and the ten characters of Datum are read, not the whole record.
        char buf[1 + kDateCap];
        if (!file.read(index, kDatum, buf, sizeof buf)) {
            return std::nullopt;
        }
        if (const std::optional<QDate> d = text::readDate(getShortString(buf, 0, kDateCap))) {
            comparison = d;
        }
        // Tested inside the loop, so an undated record lands at index 1 when there are others and
        // at 0 when there are none.
        if (!date) {
            return p + 1;
        }
        // Strictly earlier, so a record goes behind those of its own date. With 05.01., a blank
        // date and 09.01. of one year, a new 07.01. passes the first two and gets index 2.
        if (comparison && *date < *comparison) {
            return p;
        }
    }
    return remaining;
}

// Shared by inserting and changing: skip is -1 for a new record, otherwise the 0-based index of
// the record being replaced. *recordNumber is set on success alone.
IoResult place(const DataFolder& folder, const AppointmentRecord& rec, qint64 skip, qint64* recordNumber,
               const QByteArray* shown = nullptr) {
    const QByteArray bytes = rec.encode();
    // Taken from the encoded bytes, so the position follows the date as it is stored.
    const QString datum = getShortString(bytes.constData(), kDatum, kDateCap);
    qint64 placed = -1;
    IoResult r = placeRecord(
        appointmentsPath(folder), AppointmentRecord::kSize, bytes, skip,
        [&](RecordFile& f, qint64 s) { return appointmentPlacement(f, s, datum); }, &placed, shown);
    if (r && recordNumber) {
        *recordNumber = placed + 1;
    }
    return r;
}

} // namespace

QByteArray AppointmentRecord::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    encodeFields(*this, out, kFields);
    return out;
}

AppointmentRecord AppointmentRecord::decode(const QByteArray& bytes) {
    AppointmentRecord a;
    a.raw = bytes.left(kSize);
    // Padding has to come before decodeFields, which reads up to offset 711 whatever the length of
    // the input.
    if (a.raw.size() < kSize) {
        a.raw.append(QByteArray(kSize - a.raw.size(), 0));
    }
    decodeFields(a, a.raw.constData(), kFields);
    return a;
}

QString appointmentsPath(const DataFolder& folder) {
    return folder.file(kAppointmentsFile);
}

IoResult termin_einfuegen(const DataFolder& folder, const AppointmentRecord& rec, qint64* recordNumber) {
    return place(folder, rec, -1, recordNumber);
}

// Nothing is written unless the existing list was read completely; otherwise the rewrite would
// drop the records that were not read.
IoResult termine_einfuegen(const DataFolder& folder, const QList<AppointmentRecord>& recs) {
    QList<AppointmentRecord> all;
    IoResult io = termine_lesen(folder, all);
    if (!io) {
        return io;
    }
    // Each record is placed in a list that already holds the ones before it, so new records of one
    // date keep their order in recs.
    for (const AppointmentRecord& rec : recs) {
        // The rule of appointmentPlacement, on the records in memory.
        const std::optional<QDate> date = text::readDate(rec.Datum);
        std::optional<QDate> comparison;
        qsizetype at = all.size();
        for (qsizetype p = 0; p < all.size(); ++p) {
            if (const std::optional<QDate> d = text::readDate(all[p].Datum)) {
                comparison = d;
            }
            // Undated records all aim for the place behind the first, so several end up in
            // reverse: u1, u2 added behind A give A, u2, u1.
            if (!date) {
                at = p + 1;
                break;
            }
            if (comparison && *date < *comparison) {
                at = p;
                break;
            }
        }
        all.insert(at, rec);
    }
    QByteArray bytes;
    bytes.reserve(all.size() * AppointmentRecord::kSize);
    // Existing records are encoded over their own raw bytes, which carries their reserved blocks
    // through the rewrite.
    for (const AppointmentRecord& rec : all) {
        bytes += rec.encode();
    }
    return rewriteRecords(appointmentsPath(folder), AppointmentRecord::kSize, bytes);
}

AppointmentCount termine_zaehlen(const DataFolder& folder) {
    const QString path = appointmentsPath(folder);
    AppointmentCount c;
    // Unlike termine_lesen, counting creates the missing file, so it can fail on a write. count
    // stays 0 on failure; check io before using it.
    if (entryKind(path) == EntryKind::Missing) {
        c.io = createEmpty(path);
        return c;
    }
    const std::optional<qint64> n = recordCount(path, AppointmentRecord::kSize);
    if (!n) {
        c.io = IoResult::failure(readFailedText(path));
        return c;
    }
    c.count = *n;
    return c;
}

IoResult termin_loeschen(const DataFolder& folder, qint64 n, const QByteArray* shown) {
    return removeRecord(appointmentsPath(folder), AppointmentRecord::kSize, n - 1, shown);
}

IoResult termin_aendern(const DataFolder& folder, qint64 n, const AppointmentRecord& rec,
                        qint64* recordNumber, const QByteArray* shown) {
    // Without this test n = 0 would become skip = -1, which place() takes as an insertion, adding
    // a record instead of replacing one.
    if (n < 1) {
        return IoResult::failure(recordMissingText(n));
    }
    return place(folder, rec, n - 1, recordNumber, shown);
}

IoResult termin_lesen(const DataFolder& folder, qint64 n, AppointmentRecord& rec) {
    QByteArray bytes;
    IoResult r = readRecordAt(appointmentsPath(folder), AppointmentRecord::kSize, n - 1, bytes);
    // rec keeps its old content when the read fails.
    if (r) {
        rec = AppointmentRecord::decode(bytes);
    }
    return r;
}

IoResult termine_lesen(const DataFolder& folder,
                       const std::function<bool(qint64, const AppointmentRecord&)>& each) {
    const QString path = appointmentsPath(folder);
    switch (entryKind(path)) {
    case EntryKind::Missing:
        return IoResult::success();
    case EntryKind::Unusable:
        return IoResult::failure(readFailedText(path));
    case EntryKind::File:
        break;
    }
    RecordFile file(path, AppointmentRecord::kSize);
    if (!file.open()) {
        return IoResult::failure(readFailedText(path));
    }
    constexpr qint64 kChunk = 256;
    QByteArray buf;
    // Reads at most 256 records (190464 bytes) at a time: 600 records come as 256, 256 and 88.
    for (qint64 first = 0; first < file.count(); first += kChunk) {
        const qint64 n = std::min(kChunk, file.count() - first);
        buf.resize(n * AppointmentRecord::kSize);
        // Records of earlier chunks have already been passed to each when a later chunk fails.
        if (!file.readRecords(first, n, buf.data())) {
            return IoResult::failure(readFailedText(path));
        }
        for (qint64 k = 0; k < n; ++k) {
            // The bytes are copied out of buf, which the next chunk overwrites.
            const AppointmentRecord rec = AppointmentRecord::decode(
                QByteArray(buf.constData() + k * AppointmentRecord::kSize, AppointmentRecord::kSize));
            // Numbers run on across chunks: first = 256 and k = 0 give 257. Stopping early counts
            // as success.
            if (!each(first + k + 1, rec)) {
                return IoResult::success();
            }
        }
    }
    return IoResult::success();
}

// After a failure out may hold the records read up to that point, so check the result before
// relying on the list.
IoResult termine_lesen(const DataFolder& folder, QList<AppointmentRecord>& out) {
    out.clear();
    return termine_lesen(folder, [&](qint64, const AppointmentRecord& rec) {
        out.append(rec);
        return true;
    });
}

} // namespace chronik::storage
