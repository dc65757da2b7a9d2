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

namespace {

// Gives destination the access and modification times of source, both taken as they are (a link's
// own times, not its target's).
void keepTimes(const QString& source, const QString& destination) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(source).constData(), &st) != 0) {
        return;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(destination).constData(), times, AT_SYMLINK_NOFOLLOW);
#else
    const QFileInfo from(source);
    QFile to(destination);
    if (!from.isSymLink() && to.open(QIODevice::ReadWrite)) {
        to.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    }
#endif
}

bool exists(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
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
    progress_.source = item.source;
    progress_.destination = item.destination;
}

void CopyEngine::advance(qint64 bytes, bool entryDone) {
    CopyProgress now;
    {
        std::lock_guard lock(mutex_);
        progress_.bytesDone += bytes;
        progress_.filesDone += entryDone ? 1 : 0;
        now = progress_;
    }
    if (observer_) {
        observer_(now);
    }
}

IoResult CopyEngine::makeFolder(const CopyItem& item) {
    const QFileInfo fi(item.destination);
    if (fi.isDir() || QDir().mkpath(item.destination)) {
        return IoResult::success();
    }
    return IoResult::failure(folderFailedText(item.destination));
}

IoResult CopyEngine::copyFile(const CopyItem& item, QByteArray& buffer, bool& stopped) {
    QFile in(item.source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return IoResult::failure(storage::readFailedText(item.source));
    }
    const bool existed = exists(item.destination);
    storage::SafeWriter out(item.destination);
    if (!out.open()) {
        return IoResult::failure(out.failure());
    }
    for (;;) {
        if (cancelled_) {
            out.cancel(); // the temporary file goes; the destination stays as it was
            stopped = true;
            return IoResult::success();
        }
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            out.cancel();
            return IoResult::failure(storage::readFailedText(item.source));
        }
        if (n == 0) {
            break;
        }
        if (!out.write(buffer.constData(), n)) {
            out.cancel();
            return IoResult::failure(storage::writeFailedText(item.destination));
        }
        advance(n, false);
    }
    IoResult done = out.commit();
    if (!done) {
        return done;
    }
    if (!existed) {
        QFile::setPermissions(item.destination, QFile::permissions(item.source));
    }
    keepTimes(item.source, item.destination);
    return IoResult::success();
}

IoResult CopyEngine::copyLink(const CopyItem& item) {
    // The link is made beside its destination and renamed over it, like a file.
    // Under a name of the writer's temporary form, which the start's cleanup knows.
    const QString temporary = item.destination + QLatin1String(storage::kTemporaryInfix) +
                              QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
#ifdef Q_OS_UNIX
    const QByteArray source = QFile::encodeName(item.source);
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(source.constData(), target.data(), size_t(target.size()));
    if (n < 0 || n >= target.size()) {
        return IoResult::failure(storage::readFailedText(item.source));
    }
    target.resize(n);
    const QByteArray tmp = QFile::encodeName(temporary);
    ::unlink(tmp.constData());
    if (::symlink(target.constData(), tmp.constData()) != 0) {
        return IoResult::failure(linkFailedText(item.destination));
    }
    if (::rename(tmp.constData(), QFile::encodeName(item.destination).constData()) != 0) {
        ::unlink(tmp.constData());
        return IoResult::failure(linkFailedText(item.destination));
    }
#else
    QFile::remove(temporary);
    if (!QFile::link(QFileInfo(item.source).symLinkTarget(), temporary)) {
        return IoResult::failure(linkFailedText(item.destination));
    }
    QFile::remove(item.destination);
    if (!QFile::rename(temporary, item.destination)) {
        QFile::remove(temporary);
        return IoResult::failure(linkFailedText(item.destination));
    }
#endif
    keepTimes(item.source, item.destination);
    return IoResult::success();
}

CopyOutcome CopyEngine::run() {
    if (existing_ == Existing::Keep) {
        // Only the missing files are copied; the totals count only them.
        CopyPlan missing;
        for (CopyItem& item : plan_.items) {
            if (item.kind == CopyItem::Folder || !exists(item.destination)) {
                missing.add(std::move(item));
            }
        }
        plan_ = std::move(missing);
        std::lock_guard lock(mutex_);
        progress_.filesTotal = plan_.files;
        progress_.bytesTotal = plan_.bytes;
    }
    CopyOutcome outcome;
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
        advance(0, item.kind != CopyItem::Folder);
    }
    // A folder's time changes with every entry made in it, so the times are set last, inner first.
    std::for_each(folders.rbegin(), folders.rend(),
                  [](const CopyItem* f) { keepTimes(f->source, f->destination); });
    return outcome;
}

} // namespace chronik::backup
