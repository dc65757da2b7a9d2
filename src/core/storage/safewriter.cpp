/*
 * Replaces whole files so that the old content stays until the new one is complete, and appends
 * records in place. On Unix a write opens the target's folder, fills a temporary file there,
 * flushes it and renames it over the target; elsewhere QSaveFile does this work. A writer is used
 * in the order open, write, commit, and an error sets failed_, which makes later writes and the
 * commit fail too. cancel, also run by the destructor, removes what an unfinished write left
 * behind.
 */
#include "core/storage/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace chronik::storage {

namespace fs = std::filesystem;

namespace {

QString shownPath(const fs::path& p) {
#ifdef Q_OS_UNIX
    return QFile::decodeName(QByteArray(p.native().data(), qsizetype(p.native().size())));
#else
    return QString::fromStdWString(p.native());
#endif
}

// Qt's own file name encoding is used, so that the system calls address the same entry as QFile
// would for this path.
fs::path nativePath(const QString& path) {
#ifdef Q_OS_UNIX
    return fs::path(QFile::encodeName(path).toStdString());
#else
    return fs::path(path.toStdWString());
#endif
}

#ifdef Q_OS_UNIX

// The open folder that holds the entry to write, and the entry's name in it; or why there is none.
struct Place {
    // Owned handle, -1 when there is none. After locate a valid handle goes with an empty reason
    // and a filled name, and -1 goes with a reason to show.
    int dir = -1;
    std::string name;
    bool existed = false;
    struct stat st {};
    QString reason;

    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    Place(Place&& o) noexcept { *this = std::move(o); }
    Place& operator=(Place&& o) noexcept {
        // Swapping hands the old handle to o, whose destructor closes it; copying the number would
        // leave two owners closing one descriptor.
        std::swap(dir, o.dir);
        name = std::move(o.name);
        existed = o.existed;
        st = o.st;
        reason = std::move(o.reason);
        return *this;
    }
    ~Place() {
        if (dir >= 0) {
            ::close(dir);
        }
    }
};

int openFolder(const fs::path& p) {
    // A bare name such as a.trm has an empty parent path, which stands for the current folder.
    return ::open(p.empty() ? "." : p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether the entry name of the open folder dir is a symbolic link.
bool isLink(int dir, const char* name) {
    // AT_SYMLINK_NOFOLLOW examines the entry itself; without it the answer would describe the
    // link's target.
    struct stat st {};
    return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// The path of p below root, or empty when p does not lie below root.
fs::path below(const fs::path& p, fs::path root) {
    if (root.empty()) {
        return {};
    }
    root = root.lexically_normal();
    if (root.filename().empty() && root.has_parent_path() && root != root.root_path()) {
        root = root.parent_path(); // "/data/" is "/data"
    }
    // With root /data, /data/x/a.trm gives x/a.trm, while /data2/a.trm gives ../data2/a.trm and
    // counts as outside. Only the text of the paths is compared; no link is resolved.
    const fs::path rel = p.lexically_relative(root);
    if (rel.empty() || rel == "." || *rel.begin() == "..") {
        return {};
    }
    return rel;
}

// Opens the target's folder and checks the entry in it. Callers then work relative to the open
// handle, so a folder on the path that is renamed or exchanged afterwards does not lead them
// elsewhere.
Place locate(const fs::path& given, const fs::path& root, Links links, const QString& shown) {
    Place place;
    // Preset for the early returns; cleared only when the entry has passed the checks.
    place.reason = writeFailedText(shown);
    fs::path path = given.lexically_normal();
    // A path that names no entry is turned away: x/y/.. is normalized to x/, whose file name is
    // empty.
    if (given.empty() || path.filename().empty() || path.filename() == "." || path.filename() == "..") {
        return place;
    }
    const fs::path rel = links == Links::Refuse ? below(path, root) : fs::path();
    if (links == Links::Follow) {
        std::error_code ec;
        // Resolving the link first puts the temporary file and the rename into the target's
        // folder, so the link stays and its target gets the new content.
        if (fs::is_symlink(fs::symlink_status(path, ec))) {
            path = fs::weakly_canonical(path, ec);
            if (ec) {
                return place;
            }
        }
        place.dir = openFolder(path.parent_path());
    } else if (!rel.empty()) {
        // Every folder between the data folder and the entry is opened without following a link.
        fs::path walked = root.lexically_normal();
        // For x/y/a.trm below the root this opens the root, then x, then y, each relative to the
        // handle before it. The root itself may be a link, since openFolder follows one.
        place.dir = openFolder(walked);
        for (const fs::path& part : rel.parent_path()) {
            if (place.dir < 0) {
                break;
            }
            walked /= part;
            const int next =
                ::openat(place.dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The failed open alone does not tell whether a link was the cause, so the entry is
            // examined, and this must happen before the handle it is looked up in is closed.
            if (next < 0 && isLink(place.dir, part.c_str())) {
                place.reason = linkRefusedText(shownPath(walked));
            }
            ::close(place.dir);
            place.dir = next;
        }
    } else {
        place.dir = openFolder(path.parent_path());
    }
    if (place.dir < 0) {
        return place;
    }
    const std::string name = path.filename().native();
    // A missing entry is fine: existed stays false and the caller creates the file. Any other
    // error of this call gives up.
    if (::fstatat(place.dir, name.c_str(), &place.st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(place.st.st_mode)) {
            place.reason = linkRefusedText(shown);
            ::close(place.dir);
            place.dir = -1;
            return place;
        }
        if (!S_ISREG(place.st.st_mode)) {
            ::close(place.dir); // only regular files are written or replaced
            place.dir = -1;
            return place;
        }
        place.existed = true;
    } else if (errno != ENOENT) {
        ::close(place.dir);
        place.dir = -1;
        return place;
    }
    place.name = name;
    place.reason.clear();
    return place;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        // One call may take only part of the data: when 4 of 10 bytes are taken, the next turn
        // offers the other 6. An interrupted call is repeated; a result of 0 counts as failure,
        // since repeating it might never end.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Six random letters and digits for a temporary name.
std::string randomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s(6, 'x');
    for (char& c : s) {
        // sizeof counts the closing zero, so the bound is 63 - 1 = 62 and the index runs from 0 to
        // 61.
        c = kChars[QRandomGenerator::global()->bounded(int(sizeof(kChars) - 1))];
    }
    return s;
}

#endif

} // namespace

QString writeFailedText(const QString& path) {
    return QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString readFailedText(const QString& path) {
    return QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString linkRefusedText(const QString& path) {
    return QStringLiteral("\u201E%1\u201C ist eine Verknüpfung. Norvik-Chronik schreibt nicht durch "
                          "Verknüpfungen.")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

IoResult writeWhole(SafeWriter& w, const QByteArray& data) {
    // A failed open or write is cleaned up here, while commit removes its temporary file itself
    // when it fails.
    if (!w.open() || !w.write(data)) {
        const IoResult failed = IoResult::failure(w.failure());
        w.cancel();
        return failed;
    }
    return w.commit();
}

} // namespace

IoResult writeWholeFile(const QString& path, const QByteArray& data, const QString& root) {
    SafeWriter w(path, root);
    return writeWhole(w, data);
}

IoResult writeFollowingLinks(const QString& path, const QByteArray& data) {
    // The empty root has no effect here, because locate uses the root only when links are refused.
    SafeWriter w(path, QString(), Links::Follow);
    return writeWhole(w, data);
}

struct SafeWriter::Native {
    fs::path path;
    fs::path root;
    Links links = Links::Refuse;
    QString shown; // the path in messages
    QString reason;
#ifdef Q_OS_UNIX
    // Must keep its folder open until the temporary file is renamed or removed, since both calls
    // look the name up in that folder.
    Place place;
    std::string temporary;
    int fd = -1;

    // Closes and removes the temporary file.
    void discard() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        if (!temporary.empty() && place.dir >= 0) {
            ::unlinkat(place.dir, temporary.c_str(), 0);
        }
        // Without a name and a descriptor a further call does nothing, so cancel may run again in
        // the destructor.
        temporary.clear();
    }
#else
    std::unique_ptr<QSaveFile> file;
#endif
};

SafeWriter::SafeWriter(const QString& path, const QString& root, Links links)
    : native_(std::make_unique<Native>()) {
    // The constructors only store the paths; the disk is first touched in open.
    native_->path = path.isEmpty() ? fs::path() : nativePath(path);
    native_->root = root.isEmpty() ? fs::path() : nativePath(root);
    native_->links = links;
    native_->shown = path;
}

SafeWriter::SafeWriter(const fs::path& path, const fs::path& root, Links links)
    : native_(std::make_unique<Native>()) {
    native_->path = path;
    native_->root = root;
    native_->links = links;
    native_->shown = shownPath(path);
}

SafeWriter::~SafeWriter() {
    cancel();
}

QString SafeWriter::failure() const {
    // The stored reason comes from locate and can name a cause such as a link; later errors leave
    // it empty and get the general text.
    return native_->reason.isEmpty() ? writeFailedText(native_->shown) : native_->reason;
}

bool SafeWriter::open() {
    Native& n = *native_;
#ifdef Q_OS_UNIX
    n.place = locate(n.path, n.root, n.links, n.shown);
    if (n.place.dir < 0) {
        n.reason = n.place.reason;
        failed_ = true;
        return false;
    }
    // A name near the longest the system allows is cut for its temporary file (at a character's start,
    // so that the name stays valid UTF-8 where the name was).
    std::string base = n.place.name;
    // The name, the infix without its closing zero and the 6 characters of randomSuffix must fit
    // into NAME_MAX bytes together. With a limit of 255 and an infix of, say, 5 bytes, 244 would
    // remain for the name.
    const std::size_t longest = std::size_t(NAME_MAX) - (sizeof(kTemporaryInfix) - 1) - 6;
    if (base.size() > longest) {
        std::size_t cut = longest;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut falls on the second
        // byte of C3 A4, it moves back to C3, and the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        base.resize(cut);
    }
    // O_EXCL fails when the name is taken, so an existing file is not overwritten, and another
    // suffix is tried, up to 100 times. Other errors would only repeat and end the loop. The name
    // is stored only after success, which keeps discard from removing a file that this writer did
    // not create.
    for (int attempt = 0; attempt < 100 && n.fd < 0; ++attempt) {
        const std::string temporary = base + kTemporaryInfix + randomSuffix();
        n.fd = ::openat(n.place.dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
        if (n.fd >= 0) {
            n.temporary = temporary;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (n.fd < 0) {
        failed_ = true;
        return false;
    }
    // The owner is set before the mode, because changing the owner can clear the set-user-ID and
    // set-group-ID bits.
    if (n.place.existed) {
        // The new version gets the mode, owner and group of the file it replaces; owner and group only
        // change where the system allows it (as root).
        [[maybe_unused]] const int owned = ::fchown(n.fd, n.place.st.st_uid, n.place.st.st_gid);
        ::fchmod(n.fd, n.place.st.st_mode & 07777);
    }
    failed_ = false;
    return true;
#else
    if (n.shown.isEmpty() || QFileInfo(n.shown).isDir()) {
        failed_ = true;
        return false;
    }
    n.file = std::make_unique<QSaveFile>(n.shown);
    // Unbuffered, because write already collects small pieces in pending_.
    failed_ = !n.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return !failed_;
#endif
}

// Sends bytes straight to the temporary file, past pending_. A failure stays in failed_, so
// callers may check it later instead of after each piece.
bool SafeWriter::writePiece(const char* data, qint64 size) {
#ifdef Q_OS_UNIX
    if (native_->fd < 0 || !writeAll(native_->fd, data, size)) {
        failed_ = true;
    }
#else
    qint64 done = 0;
    while (!failed_ && done < size) {
        const qint64 n = native_->file ? native_->file->write(data + done, size - done) : -1;
        if (n <= 0) {
            failed_ = true;
        }
        done += n;
    }
#endif
    return !failed_;
}

bool SafeWriter::write(const char* data, qint64 size) {
    while (!failed_ && size > 0) {
        // Whole pieces go out directly when nothing is pending, which saves a copy. For example,
        // 2.5 pieces write two at once and keep half a piece; a following 0.75 fills that half,
        // writes it and keeps 0.25. The order of the bytes is kept because pending_ must be empty
        // before the direct way is taken.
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
    Native& n = *native_;
    // Writes the last part, shorter than a piece, which write has left in pending_. After an error
    // it is dropped, as the file will not be used.
    if (!failed_ && !pending_.isEmpty()) {
        writePiece(pending_.constData(), pending_.size());
    }
    pending_.clear();
#ifdef Q_OS_UNIX
    // Flushed to disk before the rename; a failed fsync or close (a full disk, a quota) keeps the old file.
    if (failed_ || n.fd < 0 || ::fsync(n.fd) != 0) {
        const IoResult failed = IoResult::failure(failure());
        cancel();
        return failed;
    }
    const int fd = n.fd;
    // Given up before the close, so that a close that reports an error is not followed by a second
    // one in discard, which could hit a descriptor opened elsewhere in the meantime.
    n.fd = -1;
    if (::close(fd) != 0 ||
        ::renameat(n.place.dir, n.temporary.c_str(), n.place.dir, n.place.name.c_str()) != 0) {
        // The temporary name is still set here, so cancel removes the file and the old one stays
        // in place.
        cancel();
        return IoResult::failure(writeFailedText(n.shown));
    }
    // The temporary name no longer belongs to this writer after the rename, so discard must not
    // remove an entry by that name.
    n.temporary.clear();
    // After the rename the folder entry itself must reach the disk too.
    ::fsync(n.place.dir);
    failed_ = true; // done: nothing more is written
    return IoResult::success();
#else
    if (failed_ || !n.file || !n.file->flush() || !n.file->commit()) {
        cancel();
        return IoResult::failure(failure());
    }
    n.file.reset();
    failed_ = true;
    return IoResult::success();
#endif
}

void SafeWriter::cancel() {
    // Bars further writes and a later commit, so a cancelled writer cannot replace the target
    // unless open succeeds again.
    failed_ = true;
#ifdef Q_OS_UNIX
    native_->discard();
#else
    if (native_->file && native_->file->isOpen()) {
        native_->file->cancelWriting();
        native_->file->commit(); // discards the temporary file
    }
    native_->file.reset();
#endif
}

// Adds the record at the end of the file itself, without a temporary copy, and creates a missing
// file. With recordSize 40, a file of 120 bytes gets its fourth record at offset 120 and is cut
// back to 120 if writing fails; one of 130 bytes is refused, as 130 % 40 leaves 10. recordSize
// must not be 0.
IoResult appendRecord(const QString& path, const QByteArray& record, int recordSize, const QString& root) {
#ifdef Q_OS_UNIX
    Place place = locate(path.isEmpty() ? fs::path() : nativePath(path),
                         root.isEmpty() ? fs::path() : nativePath(root), Links::Refuse, path);
    if (place.dir < 0) {
        return IoResult::failure(place.reason);
    }
    // O_NOFOLLOW: a link put in place since the check is refused, not written through.
    const int fd = ::openat(place.dir, place.name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        // ELOOP is what O_NOFOLLOW reports for a link as the last entry, so the message can name
        // the cause.
        return IoResult::failure(errno == ELOOP ? linkRefusedText(path) : writeFailedText(path));
    }
    // Size and type are taken from the open descriptor, not from place.st, because the file may
    // have changed since locate looked at it.
    struct stat st {};
    // A partial last record is never cut off here: whoever appends saves it first (recordfile.h).
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size % recordSize != 0) {
        ::close(fd);
        return IoResult::failure(writeFailedText(path));
    }
    const off_t whole = st.st_size;
    const char* data = record.constData();
    qint64 left = record.size();
    off_t at = whole;
    bool ok = true;
    while (ok && left > 0) {
        // Writes at an explicit offset, so a partly written record continues at the right place:
        // after 15 of 40 bytes at 120, the next call puts 25 at 135.
        const ssize_t n = ::pwrite(fd, data, size_t(left), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            data += n;
            left -= n;
            at += n;
        }
    }
    if (!ok || ::fsync(fd) != 0) {
        // A failed flush also cuts the record off again, so that the caller's failure result
        // matches what the file holds.
        [[maybe_unused]] const int cut = ::ftruncate(fd, whole);
        ::close(fd);
        return IoResult::failure(writeFailedText(path));
    }
    if (::close(fd) != 0) {
        return IoResult::failure(writeFailedText(path));
    }
    // Only a file that this append creates needs its folder entry flushed too.
    if (!place.existed) {
        ::fsync(place.dir);
    }
    return IoResult::success();
#else
    Q_UNUSED(root);
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return IoResult::failure(writeFailedText(path));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        return IoResult::failure(writeFailedText(path));
    }
    const qint64 whole = f.size();
    if (whole % recordSize != 0) {
        return IoResult::failure(writeFailedText(path));
    }
    // A short write counts as failure too, and the file is set back to its old length.
    if (!f.seek(whole) || f.write(record) != record.size() || !f.flush()) {
        f.resize(whole);
        return IoResult::failure(writeFailedText(path));
    }
    return IoResult::success();
#endif
}

} // namespace chronik::storage
