#pragma once
// Crash-safe writing. A whole-file change is written beside the old file and renamed over it after
// it reached the disk (QSaveFile), so a reader sees the whole old or the whole new file. An append
// writes in place, is flushed to disk before it reports success, and is cut back when it fails.
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace chronik::storage {

// Replaces (or creates) the file at path with data, atomically.
IoResult writeWholeFile(const QString& path, const QByteArray& data);

// Streams a new version of a file; nothing changes on disk until commit() succeeds. The bytes reach
// the file in pieces of kPiece bytes at offsets that are multiples of kPiece: the page cache then
// keeps the file in large blocks, which a later reader maps with few page-table entries (reading a
// book through such a mapping is several times faster than through one cached page by page).
class SafeWriter {
public:
    explicit SafeWriter(const QString& path);
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    static constexpr qint64 kPiece = 4 << 20;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Flushes to disk and renames over the old file. A failed writer leaves the old file untouched.
    IoResult commit();
    void cancel();

private:
    bool writePiece(const char* data, qint64 size);

    QString path_;
    QSaveFile file_;
    QByteArray pending_; // the bytes of the piece being gathered (less than kPiece)
    bool failed_ = false;
};

// Appends one record of recordSize bytes; a failed append leaves the file at its old size. A file
// that ends in a partial last record (a torn earlier append) is refused and left as it is.
IoResult appendRecord(const QString& path, const QByteArray& record, int recordSize);

// The German reasons the operations give.
QString writeFailedText(const QString& path);
QString readFailedText(const QString& path);

} // namespace chronik::storage
