#pragma once
// Files that are a plain sequence of fixed-size records without header (event books, Termin.trm).
// Reading takes single fields or records by index; a partial last record is not a record. Changes are
// crash-safe: an append writes in place (flushed, cut back on failure), every other change streams
// the whole new file beside the old one and renames it over the old one.
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <span>

namespace chronik::storage {

// What stands at a path: nothing at all, a plain file, or something that cannot be used as one
// (a folder, a dangling link, ...).
enum class EntryKind { Missing, File, Unusable };
EntryKind entryKind(const QString& path);

// Read access by record index. Never changes the file.
class RecordFile {
  public:
    RecordFile(QString path, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading; the record count is fixed at this moment.
    bool open();
    void close();
    const QString& path() const { return path_; }
    int recordSize() const { return size_; }
    qint64 count() const { return count_; }
    // Reads len bytes at offset inside record index; false on a short read or an error.
    bool read(qint64 index, int offset, char* buf, int len);
    // Reads whole records [first, first + n) into buf (n * recordSize bytes).
    bool readRecords(qint64 first, qint64 n, char* buf);
    // A part [begin, end) of a record's bytes.
    struct ByteRange {
        int begin;
        int end;
    };
    // Copies the first len bytes of each record [first, first + n) into buf, one after the other
    // (n * len bytes), without reading the rest of the records. Only the bytes of parts are sure to be
    // copied (all of them lie within len); the other bytes of buf are undefined. false when the file
    // no longer holds them (it was cut behind the reader's back) or reading failed.
    bool readLeading(qint64 first, qint64 n, int len, char* buf, std::span<const ByteRange> parts);
    // The same for the records first + offsets[i] (ascending, all within one call's reach of
    // readLeading), each into buf + offsets[i] * len.
    bool readLeadingOf(qint64 first, std::span<const qint64> offsets, int len, char* buf,
                       std::span<const ByteRange> parts);

  private:
    void unmap();
    // Maps the bytes [begin, end) of the file if the window does not hold them; false without a mapping.
    bool mapRange(qint64 begin, qint64 end);

    QString path_;
    int size_;
    QFile file_;
    qint64 count_ = 0;
    // The window of the file mapped by readLeading() (none while mapLen_ is 0).
    void* map_ = nullptr;
    qint64 mapStart_ = 0;
    qint64 mapLen_ = 0;
};

// The index (0-based) at which a new record goes among the records of the file with record `skip`
// left out (skip < 0: none), counted in that reduced sequence; nullopt when reading failed.
using PlacementFn = std::function<std::optional<qint64>(RecordFile& file, qint64 skip)>;

// Inserts rec (skip < 0) or replaces record skip by rec (skip >= 0) at the index place() gives.
// Creates a missing file when inserting. *placed receives the new record's 0-based index.
IoResult placeRecord(const QString& path, int recordSize, const QByteArray& rec, qint64 skip,
                     const PlacementFn& place, qint64* placed);

// Removes record index (0-based) in one atomic rewrite.
IoResult removeRecord(const QString& path, int recordSize, qint64 index);

// Reads record index (0-based) into rec (recordSize bytes).
IoResult readRecordAt(const QString& path, int recordSize, qint64 index, QByteArray& rec);

// Empties the file or creates it empty.
IoResult createEmpty(const QString& path);

// Whole records of the file; 0 when it is missing. nullopt when it cannot be read.
std::optional<qint64> recordCount(const QString& path, int recordSize);

// The reasons the record operations give.
QString recordMissingText(qint64 number);
QString fileMissingText(const QString& path);

// Writes the short string unless the field already holds exactly that text, so that an unchanged
// field keeps its bytes as read.
void putShortStringKeeping(char* rec, int offset, int capacity, const QString& text);

} // namespace chronik::storage
