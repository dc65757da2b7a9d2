#include "core/storage/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace chronik::storage {
namespace {

// After a rename the folder entry itself must reach the disk too.
void syncFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

// Gives the new version of a file the mode, owner and group of the file it replaces. QSaveFile copies
// the permissions as QFileInfo reports them, which for root (who may write any file) turns a read-only
// 0444 file into 0644. Owner and group only change where the system allows it (as root).
void keepModeOf(const QString& path, QFileDevice& file) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return; // a new file keeps the mode the umask gives it
    }
    [[maybe_unused]] const int owned = ::fchown(file.handle(), st.st_uid, st.st_gid);
    ::fchmod(file.handle(), st.st_mode & 07777);
#else
    Q_UNUSED(path);
    Q_UNUSED(file);
#endif
}

bool syncFile(QFileDevice& file) {
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

} // namespace

QString writeFailedText(const QString& path) {
    return QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString readFailedText(const QString& path) {
    return QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

IoResult writeWholeFile(const QString& path, const QByteArray& data) {
    SafeWriter w(path);
    if (!w.open() || !w.write(data)) {
        w.cancel();
        return IoResult::failure(writeFailedText(path));
    }
    return w.commit();
}

SafeWriter::SafeWriter(const QString& path) : path_(path), file_(path) {}

SafeWriter::~SafeWriter() {
    if (file_.isOpen()) {
        file_.cancelWriting();
    }
}

bool SafeWriter::open() {
    // An empty path is a name the data folder refused.
    if (path_.isEmpty() || QFileInfo(path_).isDir()) {
        failed_ = true;
        return false;
    }
    // Unbuffered: the pieces are written as they are, and a failed write is seen at once.
    failed_ = !file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!failed_) {
        keepModeOf(path_, file_);
    }
    return !failed_;
}

bool SafeWriter::writePiece(const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file_.write(data + done, size - done);
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        done += n;
    }
    return true;
}

bool SafeWriter::write(const char* data, qint64 size) {
    while (!failed_ && size > 0) {
        if (pending_.isEmpty() && size >= kPiece) {
            if (!writePiece(data, kPiece)) {
                break;
            }
            data += kPiece;
            size -= kPiece;
            continue;
        }
        const qint64 take = std::min(size, kPiece - pending_.size());
        pending_.append(data, take);
        data += take;
        size -= take;
        if (pending_.size() == kPiece) {
            writePiece(pending_.constData(), kPiece);
            pending_.resize(0); // keeps the buffer for the next piece
        }
    }
    return !failed_;
}

IoResult SafeWriter::commit() {
    if (failed_ || !file_.isOpen()) {
        cancel();
        return IoResult::failure(writeFailedText(path_));
    }
    if (!pending_.isEmpty() && !writePiece(pending_.constData(), pending_.size())) {
        cancel();
        return IoResult::failure(writeFailedText(path_));
    }
    pending_.clear();
    // QSaveFile::commit() does not notice a buffered write that the flush could only write in part
    // (a full disk, a file size limit) and would rename the cut file over the old one; nor does it
    // report a failed fsync. Both are checked here first.
    if (!syncFile(file_)) {
        cancel();
        return IoResult::failure(writeFailedText(path_));
    }
    if (!file_.commit()) {
        return IoResult::failure(writeFailedText(path_));
    }
    syncFolderOf(path_);
    return IoResult::success();
}

void SafeWriter::cancel() {
    failed_ = true;
    if (file_.isOpen()) {
        file_.cancelWriting();
        file_.commit(); // discards the temporary file
    }
}

IoResult appendRecord(const QString& path, const QByteArray& record, int recordSize) {
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return IoResult::failure(writeFailedText(path));
    }
    // Only a file that this append creates needs its folder entry flushed too.
    const bool created = !QFileInfo::exists(path);
    // Unbuffered: a write that fails must leave nothing in a buffer that a later flush (or resize,
    // which flushes first and gives up when that fails) would try again.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        return IoResult::failure(writeFailedText(path));
    }
    // A partial last record is never cut off here: whoever appends saves it first (recordfile.h).
    const qint64 whole = f.size();
    if (whole % recordSize != 0) {
        return IoResult::failure(writeFailedText(path));
    }
    if (!f.seek(whole) || f.write(record) != record.size() || !syncFile(f)) {
        f.resize(whole);
        f.close();
        return IoResult::failure(writeFailedText(path));
    }
    f.close();
    if (created) {
        syncFolderOf(path);
    }
    return IoResult::success();
}

} // namespace chronik::storage
