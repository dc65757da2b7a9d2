#pragma once
// Files that are a plain sequence of fixed-size records without header (event books, Termin.trm).
// Reading takes single fields or records by index; a partial last record is not a record. Changes are
// crash-safe: an append writes in place (flushed, cut back on failure), every other change streams
// the whole new file beside the old one and renames it over the old one. A change never drops a
// partial last record without a word: its bytes are saved in a rest file beside the file first
// (keptcopy.h; the result's keptFile() and notice() tell), and the change is written as a whole new
// file, so that a failed change leaves the file, partial record and all, as it was.
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace chronik::storage {

// What stands at a path: nothing at all, a plain file, or something that cannot be used as one
// (a folder, a dangling link, ...).
enum class EntryKind { Missing, File, Unusable };
EntryKind entryKind(const QString& path);

// Read access by record index. Never changes the file.
class RecordFile {
public:
    RecordFile(QString path, int recordSize);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading; the record count is fixed at this moment.
    bool open();
    void close();
    const QString& path() const { return path_; }
    int recordSize() const { return size_; }
    qint64 count() const { return count_; }
    // The bytes behind the last whole record at open() (a partial record): their number, and reading
    // them; nullopt on a short read or an error.
    qint64 partialBytes() const { return partial_; }
    std::optional<QByteArray> readPartial();
    // Reads len bytes at offset inside record index; false on a short read or an error.
    bool read(qint64 index, int offset, char* buf, int len);
    // Reads whole records [first, first + n) into buf (n * recordSize bytes); false on a short read
    // (the file was cut behind the reader's back) or an error.
    bool readRecords(qint64 first, qint64 n, char* buf);

private:
    // Reads len bytes at pos; false when the file ends before them or reading fails.
    bool readAt(qint64 pos, char* buf, qint64 len);

    QString path_;
    int size_;
    QFile file_;
    qint64 count_ = 0;
    qint64 partial_ = 0;
};

// Reads the records of an open RecordFile from the first to the last, whole records in pieces of
// about kPieceBytes into one reused buffer: a few large reads instead of one per record, and memory
// that does not grow with the file.
class RecordStream {
public:
    static constexpr qint64 kPieceBytes = 1 << 20;

    explicit RecordStream(RecordFile& file);
    // The bytes of the next record (recordSize of them), valid until the next call; nullptr after the
    // last record counted at open() or when a piece could not be read (then failed()).
    const char* next();
    // The 0-based index of the record next() gave last (-1 before the first).
    qint64 index() const { return next_ - 1; }
    bool failed() const { return failed_; }

private:
    RecordFile& file_;
    qint64 pieceRecords_;
    QByteArray piece_;
    qint64 pieceFirst_ = 0; // index of the first record in piece_
    qint64 pieceCount_ = 0;
    qint64 next_ = 0;
    bool failed_ = false;
};

// The index (0-based) at which a new record goes among the records of the file with record `skip`
// left out (skip < 0: none), counted in that reduced sequence; nullopt when reading failed.
using PlacementFn = std::function<std::optional<qint64>(RecordFile& file, qint64 skip)>;

// Inserts rec (skip < 0) or replaces record skip by rec (skip >= 0) at the index place() gives.
// Creates a missing file when inserting. *placed receives the new record's 0-based index.
// A partial last record is saved beside the file first; the operation fails without writing when
// that cannot be done. expected (when given) holds the bytes the caller read as record skip: when the
// file holds other bytes there (another program changed it since), nothing is written and the
// operation fails with recordChangedText.
IoResult placeRecord(const QString& path, int recordSize, const QByteArray& rec, qint64 skip,
                     const PlacementFn& place, qint64* placed, const QByteArray* expected = nullptr);

// Inserts several records in one atomic rewrite. place() gives, for the file as it is (nullptr: a
// missing file, no records), the distinct 0-based index of each of recs in the new sequence; the old
// records fill the other places in their order. Creates a missing file. A partial last record is
// saved beside the file first, as for placeRecord.
using MultiPlacementFn = std::function<std::optional<std::vector<qint64>>(RecordFile* file)>;
IoResult insertRecords(const QString& path, int recordSize, const std::vector<QByteArray>& recs,
                       const MultiPlacementFn& place);

// Removes record index (0-based) in one atomic rewrite; a partial last record is saved first, as for
// placeRecord, and expected is checked as there.
IoResult removeRecord(const QString& path, int recordSize, qint64 index,
                      const QByteArray* expected = nullptr);

// Replaces the whole file by records (a multiple of recordSize bytes) in one atomic write, creating a
// missing file; a partial last record of the old file is saved first, as for placeRecord.
IoResult rewriteRecords(const QString& path, int recordSize, const QByteArray& records);

// Reads record index (0-based) into rec (recordSize bytes).
IoResult readRecordAt(const QString& path, int recordSize, qint64 index, QByteArray& rec);

// Empties the file or creates it empty.
IoResult createEmpty(const QString& path);

// Whole records of the file; 0 when it is missing. nullopt when it cannot be read.
std::optional<qint64> recordCount(const QString& path, int recordSize);

// The reasons the record operations give.
QString recordMissingText(qint64 number);
QString recordChangedText(qint64 number);
QString fileMissingText(const QString& path);

} // namespace chronik::storage
