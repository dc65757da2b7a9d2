#include "core/storage/recordfile.h"

#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"
#include "core/text/fields.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#endif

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
        return IoResult::failure(writeFailedText(path));
    }
    const qint64 chunkRecords = std::max<qint64>(1, kCopyChunk / size);
    std::vector<char> buf(static_cast<std::size_t>(chunkRecords * size));
    bool readOk = true;
    // Copies the records [a, b) of the file as it is.
    auto copyOriginal = [&](qint64 a, qint64 b) {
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
        copyOriginal(a, std::min(b, skip));
        copyOriginal(std::max(a, skip) + 1, b + 1);
    };
    if (at >= 0) {
        copyRemaining(0, at);
        out.write(insert);
        copyRemaining(at, remaining);
    } else {
        copyRemaining(0, remaining);
    }
    src.close(); // the old file must not be open while it is replaced
    if (!readOk) {
        out.cancel();
        return IoResult::failure(readFailedText(path));
    }
    return out.commit();
}

#ifdef Q_OS_UNIX
// Reading the leading bytes through a mapping of the file: the page cache is mapped instead of
// copied, one page fault maps a whole run of cached pages, and the descriptions are never touched.
// A file cut by another program while it is mapped raises SIGBUS on the lost pages; the copy runs
// under a guard that turns that signal into a failed read instead of ending the program.
// Windows start and end on 2 MB boundaries, so that the kernel can map a large cached folio with
// one entry; one window spans at least 16 MB of the file (fewer, larger windows cost less to map
// and unmap than many small ones, and the memory a scan maps stays bounded).
constexpr qint64 kMapAlign = 2 << 20;
constexpr qint64 kMapWindow = 16 << 20;

thread_local sigjmp_buf* tGuard = nullptr;
struct sigaction gPreviousBus;

void onBus(int sig, siginfo_t* info, void* ctx) {
    if (tGuard) {
        siglongjmp(*tGuard, 1);
    }
    // Not ours: behave as before the guard was installed.
    if (gPreviousBus.sa_flags & SA_SIGINFO) {
        gPreviousBus.sa_sigaction(sig, info, ctx);
        return;
    }
    if (gPreviousBus.sa_handler == SIG_IGN) {
        return;
    }
    if (gPreviousBus.sa_handler != SIG_DFL) {
        gPreviousBus.sa_handler(sig);
        return;
    }
    signal(SIGBUS, SIG_DFL);
    raise(SIGBUS);
}

void installBusGuard() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa {};
        sa.sa_sigaction = onBus;
        sa.sa_flags = SA_SIGINFO | SA_NODEFER; // no mask to restore after the jump
        sigemptyset(&sa.sa_mask);
        sigaction(SIGBUS, &sa, &gPreviousBus);
    });
}

// Records ahead of the one copied whose parts are prefetched: the stride of a record is far beyond
// what the processor's own prefetching follows, and each record's bytes lie in pages of their own.
constexpr qint64 kPrefetchAhead = 16;

// Copies the parts of the leading bytes of the records map + offset(k) * stride, k < n, each to
// out + offset(k) * len; false when a page of the mapping is gone. The records offset(k) for
// k < aheadLimit are prefetched (those beyond n are the next call's). Nothing with a destructor
// lives between the jump point and the copy.
template <typename Offset>
bool copyLeadingGuarded(const char* map, const char* mapEnd, qint64 stride, qint64 n, qint64 aheadLimit,
                        Offset offset, int len, std::span<const RecordFile::ByteRange> parts, char* out) {
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0) != 0) {
        tGuard = nullptr;
        return false;
    }
    tGuard = &jump;
    // The handler reads tGuard: the stores must stay around the copies.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (qint64 k = 0; k < n; ++k) {
        if (k + kPrefetchAhead < aheadLimit) {
            const char* ahead = map + offset(k + kPrefetchAhead) * stride;
            if (ahead + len <= mapEnd) {
                for (const RecordFile::ByteRange& p : parts) {
                    __builtin_prefetch(ahead + p.begin);
                    __builtin_prefetch(ahead + p.end - 1);
                }
            }
        }
        const qint64 at = offset(k);
        const char* rec = map + at * stride;
        char* dst = out + at * len;
        for (const RecordFile::ByteRange& p : parts) {
            std::memcpy(dst + p.begin, rec + p.begin, static_cast<std::size_t>(p.end - p.begin));
        }
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    tGuard = nullptr;
    return true;
}
#endif

} // namespace

EntryKind entryKind(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists()) {
        return fi.isSymLink() ? EntryKind::Unusable : EntryKind::Missing;
    }
    return fi.isFile() ? EntryKind::File : EntryKind::Unusable;
}

RecordFile::RecordFile(QString path, int recordSize)
    : path_(std::move(path)), size_(recordSize), file_(path_) {}

RecordFile::~RecordFile() {
    unmap();
}

void RecordFile::close() {
    unmap();
    file_.close();
}

void RecordFile::unmap() {
#ifdef Q_OS_UNIX
    if (mapLen_ > 0) {
        ::munmap(map_, static_cast<std::size_t>(mapLen_));
    }
#endif
    map_ = nullptr;
    mapStart_ = 0;
    mapLen_ = 0;
}

bool RecordFile::open() {
    if (entryKind(path_) != EntryKind::File) {
        return false;
    }
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    count_ = file_.size() / size_;
    return true;
}

bool RecordFile::read(qint64 index, int offset, char* buf, int len) {
    const qint64 pos = index * size_ + offset;
#ifdef Q_OS_UNIX
    const int fd = file_.handle();
    qint64 done = 0;
    while (done < len) {
        const ssize_t r = ::pread(fd, buf + done, static_cast<std::size_t>(len - done), pos + done);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return false;
        }
        done += r;
    }
    return true;
#else
    return file_.seek(pos) && file_.read(buf, len) == len;
#endif
}

bool RecordFile::readRecords(qint64 first, qint64 n, char* buf) {
    const qint64 total = n * size_;
    if (!file_.seek(first * size_)) {
        return false;
    }
    qint64 done = 0;
    while (done < total) {
        const qint64 r = file_.read(buf + done, total - done);
        if (r <= 0) {
            return false;
        }
        done += r;
    }
    return true;
}

bool RecordFile::mapRange(qint64 begin, qint64 end) {
#ifdef Q_OS_UNIX
    if (begin < mapStart_ || end > mapStart_ + mapLen_) {
        unmap();
        const qint64 start = begin / kMapAlign * kMapAlign;
        const qint64 length = (std::max(end - start, kMapWindow) + kMapAlign - 1) / kMapAlign * kMapAlign;
        void* map = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED, file_.handle(),
                           static_cast<off_t>(start));
        if (map != MAP_FAILED) {
            map_ = map;
            mapStart_ = start;
            mapLen_ = length;
        }
    }
    return mapLen_ > 0;
#else
    Q_UNUSED(begin);
    Q_UNUSED(end);
    return false;
#endif
}

bool RecordFile::readLeading(qint64 first, qint64 n, int len, char* buf, std::span<const ByteRange> parts) {
    if (n <= 0) {
        return true;
    }
#ifdef Q_OS_UNIX
    const qint64 begin = first * size_;
    if (mapRange(begin, (first + n - 1) * size_ + len)) {
        installBusGuard();
        const char* map = static_cast<const char*>(map_);
        return copyLeadingGuarded(map + (begin - mapStart_), map + std::min(mapLen_, count_ * size_ - mapStart_), size_,
                                  n, std::numeric_limits<qint64>::max(), [](qint64 k) { return k; }, len, parts, buf);
    }
#else
    Q_UNUSED(parts);
#endif
    for (qint64 k = 0; k < n; ++k) {
        if (!read(first + k, 0, buf + k * len, len)) {
            return false;
        }
    }
    return true;
}

bool RecordFile::readLeadingOf(qint64 first, std::span<const qint64> offsets, int len, char* buf,
                               std::span<const ByteRange> parts) {
    if (offsets.empty()) {
        return true;
    }
#ifdef Q_OS_UNIX
    const qint64 begin = first * size_;
    if (mapRange(begin, (first + offsets.back()) * size_ + len)) {
        installBusGuard();
        const char* map = static_cast<const char*>(map_);
        return copyLeadingGuarded(map + (begin - mapStart_), map + std::min(mapLen_, count_ * size_ - mapStart_), size_,
                                  qint64(offsets.size()), qint64(offsets.size()),
                                  [offsets](qint64 k) { return offsets[std::size_t(k)]; }, len, parts, buf);
    }
#endif
    for (const qint64 k : offsets) {
        for (const ByteRange& p : parts) {
            if (!read(first + k, p.begin, buf + k * len + p.begin, p.end - p.begin)) {
                return false;
            }
        }
    }
    return true;
}

IoResult placeRecord(const QString& path, int recordSize, const QByteArray& rec, qint64 skip,
                     const PlacementFn& place, qint64* placed) {
    switch (entryKind(path)) {
    case EntryKind::Unusable:
        return IoResult::failure(writeFailedText(path));
    case EntryKind::Missing: {
        if (skip >= 0) {
            return IoResult::failure(fileMissingText(path));
        }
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
    const std::optional<qint64> at = place(file, skip);
    if (!at) {
        return IoResult::failure(readFailedText(path));
    }
    const qint64 remaining = n - (skip >= 0 ? 1 : 0);
    const qint64 index = std::clamp<qint64>(*at, 0, remaining);
    IoResult r = IoResult::success();
    if (skip < 0 && index == n) {
        file.close();
        r = appendRecord(path, rec, recordSize);
    } else {
        r = rewrite(file, skip, index, rec);
    }
    if (r && placed) {
        *placed = index;
    }
    return r;
}

namespace {

// Opens an existing record file for an operation on record index: a folder or a broken link fails
// with unusableText, a missing file and an index beyond the records with their own reasons.
IoResult openForRecord(RecordFile& file, const QString& path, qint64 index, QString (*unusableText)(const QString&)) {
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
    if (index < 0 || index >= file.count()) {
        return IoResult::failure(recordMissingText(index + 1));
    }
    return IoResult::success();
}

} // namespace

IoResult removeRecord(const QString& path, int recordSize, qint64 index) {
    RecordFile file(path, recordSize);
    if (IoResult r = openForRecord(file, path, index, writeFailedText); !r) {
        return r;
    }
    return rewrite(file, index, -1, QByteArray());
}

IoResult readRecordAt(const QString& path, int recordSize, qint64 index, QByteArray& rec) {
    RecordFile file(path, recordSize);
    if (IoResult r = openForRecord(file, path, index, readFailedText); !r) {
        return r;
    }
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
    return writeWholeFile(path, QByteArray());
}

std::optional<qint64> recordCount(const QString& path, int recordSize) {
    switch (entryKind(path)) {
    case EntryKind::Missing:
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

QString recordMissingText(qint64 number) {
    return QStringLiteral("Der Datensatz %1 ist nicht vorhanden.").arg(number);
}

QString fileMissingText(const QString& path) {
    return QStringLiteral("Die Datei \u201E%1\u201C ist nicht vorhanden.")
        .arg(QDir::toNativeSeparators(path));
}

void putShortStringKeeping(char* rec, int offset, int capacity, const QString& text) {
    if (text.size() <= capacity && text::getShortString(rec, offset, capacity) == text &&
        static_cast<unsigned char>(rec[offset]) <= capacity) {
        return;
    }
    text::putShortString(rec, offset, capacity, text);
}

} // namespace chronik::storage
