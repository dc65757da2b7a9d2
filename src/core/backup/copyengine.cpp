/*
 * Carries out a copy plan entry by entry: makes folders, copies files through a writer that
 * commits them whole, and recreates links. run drives the work and ends at the first failure or
 * cancel request; with Existing::Keep it first narrows the plan to what is missing. setCurrent and
 * advance change the progress under the mutex that progress() also takes, while the cancel flag is
 * atomic and is polled between entries and between pieces of a file.
 */
#include "core/backup/copyengine.h"

#include "core/storage/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace chronik::backup {

using storage::IoResult;
namespace fs = std::filesystem;

namespace {

// Gives destination the access and modification times of source, both taken as they are (a link's
// own times, not its target's).
void keepTimes(const fs::path& source, const fs::path& destination) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // Without readable source times the destination keeps its own; nothing is reported, because
    // the entry itself is already in place.
    if (::lstat(source.c_str(), &st) != 0) {
        return;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, destination.c_str(), times, AT_SYMLINK_NOFOLLOW);
#else
    std::error_code ec;
    // last_write_time follows links, so for a link it would change the time of the file the link
    // points to.
    if (!fs::is_symlink(fs::symlink_status(source, ec))) {
        fs::last_write_time(destination, fs::last_write_time(source, ec), ec);
    }
#endif
}

bool entryExists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing entry.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

} // namespace

QString folderFailedText(const QString& path) {
    return QStringLiteral("Der Ordner \u201E%1\u201C konnte nicht angelegt werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString linkFailedText(const QString& path) {
    return QStringLiteral("Die Verknüpfung \u201E%1\u201C konnte nicht angelegt werden.")
        .arg(QDir::toNativeSeparators(path));
}

CopyEngine::CopyEngine(CopyPlan plan, Existing existing) : plan_(std::move(plan)), existing_(existing) {
    progress_.filesTotal = plan_.files;
    progress_.bytesTotal = plan_.bytes;
}

CopyProgress CopyEngine::progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

void CopyEngine::setCurrent(const CopyItem& item) {
    std::lock_guard lock(mutex_);
    progress_.source = shownPath(item.source);
    progress_.destination = shownPath(item.destination);
}

void CopyEngine::advance(qint64 bytes, bool entryDone) {
    CopyProgress now;
    {
        std::lock_guard lock(mutex_);
        progress_.bytesDone += bytes;
        progress_.filesDone += entryDone ? 1 : 0;
        now = progress_;
    }
    // The observer gets a copy after the lock is released; it may therefore call progress(), which
    // would otherwise deadlock on the non-recursive mutex.
    if (observer_) {
        observer_(now);
    }
}

IoResult CopyEngine::makeFolder(const CopyItem& item) {
    std::error_code ec;
    // create_directories returns false for a folder that is already there, so is_directory is
    // asked first; without it an existing folder would be reported as a failure.
    if (fs::is_directory(item.destination, ec) || fs::create_directories(item.destination, ec)) {
        return IoResult::success();
    }
    return IoResult::failure(folderFailedText(shownPath(item.destination)));
}

IoResult CopyEngine::copyFile(const CopyItem& item, QByteArray& buffer, bool& stopped) {
    const QString shownSource = shownPath(item.source);
#ifdef Q_OS_UNIX
    const int in = ::open(item.source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return IoResult::failure(storage::readFailedText(shownSource));
    }
    const auto readPiece = [in](char* data, qint64 size) -> qint64 {
        for (;;) {
            const ssize_t n = ::read(in, data, size_t(size));
            // A signal can interrupt a read before any data arrives; that read is repeated, while
            // other errors reach the copy loop as a negative count.
            if (n >= 0 || errno != EINTR) {
                return n;
            }
        }
    };
    // Closes the descriptor on every way out of the function, including the early returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
#else
    QFile file(QString::fromStdWString(item.source.native()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return IoResult::failure(storage::readFailedText(shownSource));
    }
    const auto readPiece = [&file](char* data, qint64 size) { return file.read(data, size); };
#endif
    // This must be asked before the commit, after which the destination exists in either case.
    const bool existed = entryExists(item.destination);
    storage::SafeWriter out(item.destination, plan_.root,
                            plan_.root.empty() ? storage::Links::Follow : storage::Links::Refuse);
    if (!out.open()) {
        return IoResult::failure(out.failure());
    }
    for (;;) {
        if (cancelled_) {
            out.cancel(); // the temporary file goes; the destination stays as it was
            stopped = true;
            return IoResult::success();
        }
        const qint64 n = readPiece(buffer.data(), buffer.size());
        if (n < 0) {
            out.cancel();
            return IoResult::failure(storage::readFailedText(shownSource));
        }
        if (n == 0) {
            break;
        }
        if (!out.write(buffer.constData(), n)) {
            out.cancel();
            return IoResult::failure(out.failure());
        }
        // Counts bytes only; run counts the file once it has been committed.
        advance(n, false);
    }
    IoResult done = out.commit();
    if (!done) {
        return done;
    }
    // Only a newly made file is given the source's permissions here.
    if (!existed) {
        std::error_code ec;
        fs::permissions(item.destination, fs::status(item.source, ec).permissions(), ec);
    }
    // The times come last, because writing the content would set a new modification time.
    keepTimes(item.source, item.destination);
    return IoResult::success();
}

IoResult CopyEngine::copyLink(const CopyItem& item) {
    // The link is made beside its destination under a name of the writer's temporary form (which the
    // start's cleanup knows) and renamed over it, like a file.
    const QString shownDestination = shownPath(item.destination);
    fs::path temporary = item.destination;
    // The upper bound is exclusive, so the number runs from 100000 to 999999. The name lies in the
    // destination's own folder, which keeps the rename within one directory.
    temporary += fs::path(std::string(storage::kTemporaryInfix) +
                          std::to_string(QRandomGenerator::global()->bounded(100000, 1000000)));
    std::error_code ec;
    const fs::path target = fs::read_symlink(item.source, ec);
    if (ec) {
        return IoResult::failure(storage::readFailedText(shownPath(item.source)));
    }
    // create_symlink fails on a name that is taken, so a leftover of the same name is removed
    // first; the result of that removal is overwritten by the next call.
    fs::remove(temporary, ec);
    fs::create_symlink(target, temporary, ec);
    if (ec) {
        return IoResult::failure(linkFailedText(shownDestination));
    }
    fs::rename(temporary, item.destination, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return IoResult::failure(linkFailedText(shownDestination));
    }
    keepTimes(item.source, item.destination);
    return IoResult::success();
}

CopyOutcome CopyEngine::run() {
    if (existing_ == Existing::Keep) {
        // Only the missing files are copied; the totals count only them.
        CopyPlan missing;
        for (CopyItem& item : plan_.items) {
            // Folders stay in the plan even when they exist, so that missing files find their
            // parent folder; makeFolder accepts existing ones.
            if (item.kind == CopyItem::Folder || !entryExists(item.destination)) {
                missing.add(std::move(item));
            }
        }
        missing.leftOut = plan_.leftOut;
        missing.root = plan_.root;
        // The plan is replaced before the loop below starts, since folders keeps pointers into
        // plan_.items and these must stay valid until the times are set.
        plan_ = std::move(missing);
        std::lock_guard lock(mutex_);
        progress_.filesTotal = plan_.files;
        progress_.bytesTotal = plan_.bytes;
    }
    CopyOutcome outcome;
    outcome.leftOut = plan_.leftOut;
    // One buffer of a single piece serves every file, so memory use does not grow with file size.
    QByteArray buffer(storage::SafeWriter::kPiece, Qt::Uninitialized);
    QList<const CopyItem*> folders;
    for (const CopyItem& item : plan_.items) {
        if (cancelled_) {
            outcome.cancelled = true;
            break;
        }
        setCurrent(item);
        bool stopped = false;
        switch (item.kind) {
        case CopyItem::Folder:
            outcome.io = makeFolder(item);
            folders.append(&item);
            break;
        case CopyItem::File:
            outcome.io = copyFile(item, buffer, stopped);
            break;
        case CopyItem::Link:
            outcome.io = copyLink(item);
            break;
        }
        if (!outcome.io) {
            break;
        }
        if (stopped) {
            // Stopped between two pieces: that file was not written.
            outcome.cancelled = true;
            break;
        }
        if (item.kind != CopyItem::Folder) {
            ++outcome.filesCopied;
        }
        // Adds no bytes, since copyFile has already reported its own piece by piece. A folder
        // still notifies the observer but does not raise filesDone.
        advance(0, item.kind != CopyItem::Folder);
    }
    // A folder's time changes with every entry made in it, so the times are set last, inner first.
    std::for_each(folders.rbegin(), folders.rend(),
                  [](const CopyItem* f) { keepTimes(f->source, f->destination); });
    return outcome;
}

} // namespace chronik::backup
