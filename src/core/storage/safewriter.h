#pragma once
// Crash-safe writing. A whole-file change is written beside the old file under a temporary name of
// its own ("<name>.nc-tmp-XXXXXX") and renamed over it after it reached the disk, so a reader sees the
// whole old or the whole new file. An append writes in place, is flushed to disk before it reports
// success, and is cut back when it fails.
//
// Inside the data folder the writer writes or replaces only regular files and never writes through a
// symbolic link: on Unix it opens every folder from the data folder (root) down to the entry without
// following links, refuses an entry that is a link, creates its temporary file with O_EXCL |
// O_NOFOLLOW and renames it over the entry (a rename replaces a link itself, never its target), so
// that no check can be raced. Without a root only the entry itself is checked. A target the user
// picked outside the data folder (a PDF, a calendar file, a backup target) is written with
// Links::Follow: links are followed as any program does. On Windows QSaveFile writes.
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <memory>

namespace chronik::storage {

enum class Links { Refuse, Follow };

// Replaces (or creates) the file at path with data, atomically. root: the data folder when path lies
// inside it (see above).
IoResult writeWholeFile(const QString& path, const QByteArray& data, const QString& root = QString());
// The same for a target outside the data folder, following links.
IoResult writeFollowingLinks(const QString& path, const QByteArray& data);

// Streams a new version of a file; nothing changes on disk until commit() succeeds. The bytes reach
// the file in pieces of kPiece bytes at offsets that are multiples of kPiece: the page cache then
// keeps the file in large blocks, which a later reader maps with few page-table entries (reading a
// book through such a mapping is several times faster than through one cached page by page).
class SafeWriter {
public:
    explicit SafeWriter(const QString& path, const QString& root = QString(), Links links = Links::Refuse);
    // The same by native paths (names that are not valid in the locale's encoding keep their bytes).
    SafeWriter(const std::filesystem::path& path, const std::filesystem::path& root, Links links);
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
    // Why open(), write() or commit() failed: a link in the way, or the write itself.
    QString failure() const;

private:
    struct Native;
    bool writePiece(const char* data, qint64 size);

    std::unique_ptr<Native> native_;
    QByteArray pending_; // the bytes of the piece being gathered (less than kPiece)
    bool failed_ = false;
};

// Appends one record of recordSize bytes; a failed append leaves the file at its old size. A file
// that ends in a partial last record (a torn earlier append) is refused and left as it is. The link
// rule of the whole-file writer holds (root as there).
IoResult appendRecord(const QString& path, const QByteArray& record, int recordSize,
                      const QString& root = QString());

// The German reasons the operations give.
QString writeFailedText(const QString& path);
QString readFailedText(const QString& path);
// „„/data/Ereignis.opt“ ist eine Verknüpfung. Norvik-Chronik schreibt nicht durch Verknüpfungen.“
QString linkRefusedText(const QString& path);

// The suffix of the writer's temporary files before their six random characters.
inline constexpr char kTemporaryInfix[] = ".nc-tmp-";

} // namespace chronik::storage
