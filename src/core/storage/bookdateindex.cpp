/*
 * Keeps the date keys of a few books in memory, each list tied to the file identity that stat gave
 * when it was stored. A lookup takes a fresh identity and answers only when path and identity both
 * match; a stale entry is simply a miss, and the caller has to read the file.
 */
#include "core/storage/bookdateindex.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace chronik::storage {

std::optional<FileIdentity> fileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

const std::vector<qint64>* BookDateIndex::find(const QString& path) const {
    const std::optional<FileIdentity> id = fileIdentity(path);
    if (!id) {
        return nullptr;
    }
    for (const Entry& e : entries_) {
        if (e.path == path && e.id == *id) {
            return &e.days;
        }
    }
    return nullptr;
}

void BookDateIndex::store(const QString& path, std::vector<qint64> days) {
    drop(path);
    // Taken at the time of the call, so the caller must have finished its write and days must
    // already describe the result.
    const std::optional<FileIdentity> id = fileIdentity(path);
    if (!id) {
        return;
    }
    entries_.insert(entries_.begin(), Entry{path, *id, std::move(days)});
    if (entries_.size() > kBooks) {
        entries_.pop_back();
    }
}

void BookDateIndex::drop(const QString& path) {
    std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
}

} // namespace chronik::storage
