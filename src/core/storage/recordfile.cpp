/*
 * Reads and changes files made of equal-sized records without a header, where the position in the
 * file is the record number. RecordFile gives access by index and RecordStream walks a file in
 * larger pieces. Changes in the middle build a new version through SafeWriter, and a new record at
 * the end of a file of whole records is appended. Bytes behind the last whole record are not
 * counted as a record; before a rewrite they are saved to a file of their own. The functions that
 * take a path first ask entryKind, so folders and broken links are refused early.
 */
#include "core/storage/recordfile.h"

#include "core/storage/keptcopy.h"
#include "core/storage/safewriter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace chronik::storage {
namespace {

// Records are copied in chunks of about this many bytes when a file is rewritten.
constexpr qint64 kCopyChunk = 4 << 20;

// Streams the new version: the records of src with record skip left out and insert placed at index
// at of the remaining ones (at < 0: nothing inserted).
IoResult rewrite(RecordFile& src, qint64 skip, qint64 at, const QByteArray& insert) {
    const QString path = src.path();
    const int size = src.recordSize();
    const qint64 n = src.count();
    const qint64 remaining = n - (skip >= 0 ? 1 : 0);
    SafeWriter out(path);
    if (!out.open()) {
        return IoResult::failure(out.failure());
    }
    // Whole records only, and at least one even if a record is larger than the chunk. With
    // 608-byte records this gives 6898 per chunk.
    const qint64 chunkRecords = std::max<qint64>(1, kCopyChunk / size);
    std::vector<char> buf(static_cast<std::size_t>(chunkRecords * size));
    bool readOk = true;
    // Copies the records [a, b) of the file as it is.
    auto copyOriginal = [&](qint64 a, qint64 b) {
        // An empty or reversed range copies nothing, which copyRemaining relies on.
        for (qint64 k = a; k < b && readOk; k += chunkRecords) {
            const qint64 m = std::min(chunkRecords, b - k);
            if (!src.readRecords(k, m, buf.data())) {
                readOk = false;
                return;
            }
            if (!out.write(buf.data(), m * size)) {
                return;
            }
        }
    };
    // Copies the records [a, b) of the sequence with record skip left out.
    auto copyRemaining = [&](qint64 a, qint64 b) {
        if (skip < 0) {
            copyOriginal(a, b);
            return;
        }
        // Positions from skip on lie one further in the file. With five records and skip 2, the
        // range [0, 4) becomes [0, 2) and [3, 5), and the range [3, 4) becomes an empty one and
        // [4, 5).
        copyOriginal(a, std::min(b, skip));
        copyOriginal(std::max(a, skip) + 1, b + 1);
    };
    if (at >= 0) {
        // at counts places after the removal, so replacing record 2 where it stands means skip 2
        // and at 2.
        copyRemaining(0, at);
        out.write(insert);
        copyRemaining(at, remaining);
    } else {
        copyRemaining(0, remaining);
    }
    src.close(); // the old file must not be open while it is replaced
    // After a failed read the draft is incomplete and must not be committed; cancelling leaves the
    // old file in place.
    if (!readOk) {
        out.cancel();
        return IoResult::failure(readFailedText(path));
    }
    return out.commit();
}

// Runs write, the rewrite of the open file, after saving a partial last record beside the file. The
// rest file goes again when write fails: the old file, which still holds those bytes, is unchanged.
IoResult writeKeepingPartial(RecordFile& file, const std::function<IoResult()>& write) {
    if (file.partialBytes() == 0) {
        return write();
    }
    // The tail has to be read before write runs, since the rewrite closes the file and the new
    // version no longer holds these bytes.
    const std::optional<QByteArray> tail = file.readPartial();
    if (!tail) {
        return IoResult::failure(readFailedText(file.path()));
    }
    const IoResult kept = keepTail(file.path(), *tail);
    // Without a kept copy nothing is rewritten, because the tail would then be lost.
    if (!kept) {
        return kept;
    }
    IoResult r = write();
    if (!r) {
        QFile::remove(kept.keptFile());
        return r;
    }
    r.setKept(kept.keptFile(), kept.notice());
    return r;
}

// Whether record index of the open file still holds the bytes the caller read (no expectation: yes).
IoResult checkExpected(RecordFile& file, qint64 index, const QByteArray* expected) {
    if (!expected) {
        return IoResult::success();
    }
    // The whole record is compared, so a change in any byte of it, reserved ones included, stops
    // the operation.
    QByteArray bytes(file.recordSize(), Qt::Uninitialized);
    if (!file.read(index, 0, bytes.data(), file.recordSize())) {
        return IoResult::failure(readFailedText(file.path()));
    }
    if (bytes != *expected) {
        return IoResult::failure(recordChangedText(index + 1));
    }
    return IoResult::success();
}

} // namespace

EntryKind entryKind(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists()) {
        // exists() follows links, so a link to nothing looks missing. Calling it Unusable keeps
        // the callers from creating a file in its place.
        return fi.isSymLink() ? EntryKind::Unusable : EntryKind::Missing;
    }
    return fi.isFile() ? EntryKind::File : EntryKind::Unusable;
}

RecordFile::RecordFile(QString path, int recordSize)
    : path_(std::move(path)), size_(recordSize), file_(path_) {}

void RecordFile::close() {
    file_.close();
}

bool RecordFile::open() {
    if (entryKind(path_) != EntryKind::File) {
        return false;
    }
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const qint64 bytes = file_.size();
    // The counts are taken once at opening. A file of 1300 bytes with 608-byte records gives a
    // count of 2 and a partial of 84.
    count_ = bytes / size_;
    partial_ = bytes % size_;
    return true;
}

// No partial record gives an empty array, a failed read gives nullopt, so the two can be told
// apart.
std::optional<QByteArray> RecordFile::readPartial() {
    QByteArray bytes(partial_, Qt::Uninitialized);
    if (partial_ > 0 && !readAt(count_ * size_, bytes.data(), partial_)) {
        return std::nullopt;
    }
    return bytes;
}

bool RecordFile::readAt(qint64 pos, char* buf, qint64 len) {
    if (!file_.seek(pos)) {
        return false;
    }
    qint64 done = 0;
    while (done < len) {
        // A read may deliver fewer bytes than asked for, hence the loop. Zero bytes means the end
        // came too early, for instance because the file shrank after opening, and counts as a
        // failure.
        const qint64 r = file_.read(buf + done, len - done);
        if (r <= 0) {
            return false;
        }
        done += r;
    }
    return true;
}

bool RecordFile::read(qint64 index, int offset, char* buf, int len) {
    return readAt(index * size_ + offset, buf, len);
}

bool RecordFile::readRecords(qint64 first, qint64 n, char* buf) {
    return readAt(first * size_, buf, n * size_);
}

RecordStream::RecordStream(RecordFile& file)
    : file_(file),
      pieceRecords_(std::max<qint64>(1, (kPieceBytes + file.recordSize() - 1) / file.recordSize())) {}

// Returns a pointer into the current piece, valid until a later call loads the next one; copy what
// must last longer. nullptr means the end or a failed read, and after a failure each further call
// returns nullptr too.
const char* RecordStream::next() {
    if (failed_ || next_ >= file_.count()) {
        return nullptr;
    }
    if (next_ >= pieceFirst_ + pieceCount_) {
        const qint64 n = std::min(pieceRecords_, file_.count() - next_);
        piece_.resize(n * file_.recordSize());
        if (!file_.readRecords(next_, n, piece_.data())) {
            failed_ = true;
            pieceCount_ = 0;
            return nullptr;
        }
        pieceFirst_ = next_;
        pieceCount_ = n;
    }
    // The offset uses next_ before it advances: with a piece starting at 100 and next_ at 103, the
    // fourth record of the piece is returned and next_ becomes 104.
    return piece_.constData() + (next_++ - pieceFirst_) * file_.recordSize();
}

IoResult placeRecord(const QString& path, int recordSize, const QByteArray& rec, qint64 skip,
                     const PlacementFn& place, qint64* placed, const QByteArray* expected) {
    // A negative skip inserts rec as a new record; otherwise record skip is taken out and rec goes
    // in at the index that place returns. *placed is set on success only.
    switch (entryKind(path)) {
    case EntryKind::Unusable:
        return IoResult::failure(writeFailedText(path));
    case EntryKind::Missing: {
        if (skip >= 0) {
            return IoResult::failure(fileMissingText(path));
        }
        // The first record of a new file can only stand at 0, so place is not asked.
        IoResult r = writeWholeFile(path, rec);
        if (r && placed) {
            *placed = 0;
        }
        return r;
    }
    case EntryKind::File:
        break;
    }
    RecordFile file(path, recordSize);
    if (!file.open()) {
        return IoResult::failure(readFailedText(path));
    }
    const qint64 n = file.count();
    if (skip >= n) {
        return IoResult::failure(recordMissingText(skip + 1));
    }
    if (skip >= 0) {
        // The check runs before place and before any writing, so a record changed by another
        // program is neither moved nor overwritten.
        if (IoResult r = checkExpected(file, skip, expected); !r) {
            return r;
        }
    }
    const std::optional<qint64> at = place(file, skip);
    if (!at) {
        return IoResult::failure(readFailedText(path));
    }
    const qint64 remaining = n - (skip >= 0 ? 1 : 0);
    // The index counts the records without skip. With five records and skip 2, a returned 5 is cut
    // to 4, the place behind the last remaining one.
    const qint64 index = std::clamp<qint64>(*at, 0, remaining);
    IoResult r = IoResult::success();
    // Appending spares the full rewrite. It needs a file that ends on a record boundary, because
    // behind a partial record the new one would start at a wrong offset.
    if (skip < 0 && index == n && file.partialBytes() == 0) {
        file.close();
        r = appendRecord(path, rec, recordSize);
    } else {
        r = writeKeepingPartial(file, [&] { return rewrite(file, skip, index, rec); });
    }
    if (r && placed) {
        *placed = index;
    }
    return r;
}

IoResult insertRecords(const QString& path, int recordSize, const std::vector<QByteArray>& recs,
                       const MultiPlacementFn& place) {
    // place returns one index for each new record, in the order of recs, and each index is the
    // record's place in the finished file, new records included.
    if (recs.empty()) {
        return IoResult::success();
    }
    // The new records in the order of their places.
    auto ordered = [&](const std::vector<qint64>& at) {
        std::vector<std::size_t> order(recs.size());
        for (std::size_t j = 0; j < order.size(); ++j) {
            order[j] = j;
        }
        // Indices are sorted in place of the records, so recs and at keep matching each other.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
        return order;
    };
    switch (entryKind(path)) {
    case EntryKind::Unusable:
        return IoResult::failure(writeFailedText(path));
    case EntryKind::Missing: {
        // nullptr tells place that there is no file yet; its answer then only settles the order of
        // the new records.
        const std::optional<std::vector<qint64>> at = place(nullptr);
        // One place per record is required, since the sorting and copying index at by record
        // number.
        if (!at || at->size() != recs.size()) {
            return IoResult::failure(writeFailedText(path));
        }
        QByteArray all;
        all.reserve(qsizetype(recs.size()) * recordSize);
        for (const std::size_t j : ordered(*at)) {
            all += recs[j];
        }
        return writeWholeFile(path, all);
    }
    case EntryKind::File:
        break;
    }
    RecordFile file(path, recordSize);
    if (!file.open()) {
        return IoResult::failure(readFailedText(path));
    }
    const std::optional<std::vector<qint64>> at = place(&file);
    if (!at || at->size() != recs.size()) {
        return IoResult::failure(readFailedText(path));
    }
    const std::vector<std::size_t> order = ordered(*at);
    return writeKeepingPartial(file, [&]() -> IoResult {
        SafeWriter out(path);
        if (!out.open()) {
            return IoResult::failure(writeFailedText(path));
        }
        const qint64 chunkRecords = std::max<qint64>(1, kCopyChunk / recordSize);
        std::vector<char> buf(static_cast<std::size_t>(chunkRecords * recordSize));
        qint64 nextOld = 0;
        bool readOk = true;
        // Copies the old records up to (not including) old record upTo.
        auto copyOld = [&](qint64 upTo) {
            while (readOk && nextOld < upTo) {
                const qint64 m = std::min(chunkRecords, upTo - nextOld);
                if (!file.readRecords(nextOld, m, buf.data())) {
                    readOk = false;
                    return;
                }
                out.write(buf.data(), m * recordSize);
                nextOld += m;
            }
        };
        // With three old records and places 1 and 3, one old record is copied, the first new one
        // written, old records copied up to 2, the second new one written, and the last old one
        // follows. The lower bound nextOld keeps a place that is too small from stepping back and
        // copying records twice.
        for (std::size_t k = 0; k < order.size() && readOk; ++k) {
            // In front of the k-th new record by place stand k new records and the old ones.
            copyOld(std::clamp<qint64>((*at)[order[k]] - qint64(k), nextOld, file.count()));
            out.write(recs[order[k]]);
        }
        copyOld(file.count());
        file.close(); // the old file must not be open while it is replaced
        if (!readOk) {
            out.cancel();
            return IoResult::failure(readFailedText(path));
        }
        return out.commit();
    });
}

IoResult rewriteRecords(const QString& path, int recordSize, const QByteArray& records) {
    switch (entryKind(path)) {
    case EntryKind::Unusable:
        return IoResult::failure(writeFailedText(path));
    case EntryKind::Missing:
        return writeWholeFile(path, records);
    case EntryKind::File:
        break;
    }
    // The old file is opened to find a partial last record, which records would otherwise replace
    // without a copy.
    RecordFile file(path, recordSize);
    if (!file.open()) {
        return IoResult::failure(readFailedText(path));
    }
    return writeKeepingPartial(file, [&] { return writeWholeFile(path, records); });
}

namespace {

// Opens an existing record file for an operation on record index: a folder or a broken link fails
// with unusableText, a missing file and an index beyond the records with their own reasons.
IoResult openForRecord(RecordFile& file, const QString& path, qint64 index,
                       QString (*unusableText)(const QString&)) {
    switch (entryKind(path)) {
    case EntryKind::Unusable:
        return IoResult::failure(unusableText(path));
    case EntryKind::Missing:
        return IoResult::failure(fileMissingText(path));
    case EntryKind::File:
        break;
    }
    if (!file.open()) {
        return IoResult::failure(readFailedText(path));
    }
    // count() is set by open(), so the range can only be checked here. Messages count from 1,
    // hence index + 1.
    if (index < 0 || index >= file.count()) {
        return IoResult::failure(recordMissingText(index + 1));
    }
    return IoResult::success();
}

} // namespace

IoResult removeRecord(const QString& path, int recordSize, qint64 index, const QByteArray* expected) {
    RecordFile file(path, recordSize);
    if (IoResult r = openForRecord(file, path, index, writeFailedText); !r) {
        return r;
    }
    if (IoResult r = checkExpected(file, index, expected); !r) {
        return r;
    }
    // The -1 means that nothing is inserted; the records behind index move up by one.
    return writeKeepingPartial(file, [&] { return rewrite(file, index, -1, QByteArray()); });
}

IoResult readRecordAt(const QString& path, int recordSize, qint64 index, QByteArray& rec) {
    RecordFile file(path, recordSize);
    if (IoResult r = openForRecord(file, path, index, readFailedText); !r) {
        return r;
    }
    // Reading into a buffer of its own leaves rec untouched when the read fails.
    QByteArray bytes(recordSize, Qt::Uninitialized);
    if (!file.read(index, 0, bytes.data(), recordSize)) {
        return IoResult::failure(readFailedText(path));
    }
    rec = bytes;
    return IoResult::success();
}

IoResult createEmpty(const QString& path) {
    if (entryKind(path) == EntryKind::Unusable) {
        return IoResult::failure(writeFailedText(path));
    }
    // An existing file is emptied as well, not just a missing one created.
    return writeWholeFile(path, QByteArray());
}

std::optional<qint64> recordCount(const QString& path, int recordSize) {
    switch (entryKind(path)) {
    case EntryKind::Missing:
        // A missing file counts as holding no records, while nullopt means that the number could
        // not be found out.
        return 0;
    case EntryKind::Unusable:
        return std::nullopt;
    case EntryKind::File:
        break;
    }
    RecordFile file(path, recordSize);
    if (!file.open()) {
        return std::nullopt;
    }
    return file.count();
}

// number counts from 1, so callers add one to the index.
QString recordMissingText(qint64 number) {
    return QStringLiteral("Der Datensatz %1 ist nicht vorhanden.").arg(number);
}

QString recordChangedText(qint64 number) {
    return QStringLiteral(
               "Ein anderes Programm hat die Datei geändert; Datensatz %1 ist nicht mehr der angezeigte.")
        .arg(number);
}

QString fileMissingText(const QString& path) {
    return QStringLiteral("Die Datei \u201E%1\u201C ist nicht vorhanden.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace chronik::storage
