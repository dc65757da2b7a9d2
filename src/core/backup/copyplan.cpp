/*
 * Turns a manual backup, an automatic backup or a restore into a CopyPlan; the folders are read
 * here, but nothing is written. The plan builders append through CopyPlan::add, which keeps the
 * totals in step with the items, and entries that are reported as not copied get a text in
 * leftOut. Names are carried as native bytes and become text only for display, for name tests and
 * for matching, so a name that is invalid in the system's encoding can still be opened. For a
 * restore, nativeFilesOf lists the names and restorePlan takes them in that same form.
 */
#include "core/backup/copyplan.h"

#include "core/backup/restoremarker.h"
#include "core/storage/folderlock.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <system_error>

namespace chronik::backup {

namespace fs = std::filesystem;

namespace {

// Native paths are wide characters on Windows and go through QString; elsewhere they are bytes
// already and are copied unconverted, which keeps names that cannot be decoded.
QByteArray bytesOf(const fs::path& p) {
#ifdef Q_OS_WIN
    return QFile::encodeName(QString::fromStdWString(p.native()));
#else
    return QByteArray(p.native().data(), qsizetype(p.native().size()));
#endif
}

// The reverse of bytesOf: outside Windows the bytes enter the path unchanged.
fs::path pathOfBytes(const QByteArray& b) {
#ifdef Q_OS_WIN
    return fs::path(QFile::decodeName(b).toStdWString());
#else
    return fs::path(std::string(b.constData(), std::size_t(b.size())));
#endif
}

// Entries of the data folder itself that belong to the running programs, not to the data.
bool isLeftOutOfCopies(const QString& name) {
    return storage::isLockFileName(name) || isRestoreMarkerName(name);
}

QString unreadableFolderText(const fs::path& p) {
    return QStringLiteral("Der Ordner \u201E%1\u201C konnte nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(shownPath(p)));
}

QString notAFileText(const fs::path& p) {
    return QStringLiteral("\u201E%1\u201C ist weder Datei noch Ordner noch Verknüpfung.")
        .arg(QDir::toNativeSeparators(shownPath(p)));
}

} // namespace

// The totals are read from item before it is moved into the list. A folder, a file of 100 bytes
// and a link with size 0 give files = 2 and bytes = 100.
void CopyPlan::add(CopyItem item) {
    if (item.kind != CopyItem::Folder) {
        ++files;
        bytes += item.size;
    }
    items.append(std::move(item));
}

QString shownPath(const fs::path& path) {
    return QFile::decodeName(bytesOf(path));
}

fs::path nativePath(const QString& path) {
    return pathOfBytes(QFile::encodeName(path));
}

CopyPlan manualPlan(const QString& source, const QString& destination) {
    const fs::path root = nativePath(QDir::cleanPath(source));
    const fs::path to = nativePath(QDir::cleanPath(destination));
    struct Entry {
        fs::path relative;
        fs::file_status status;
        qint64 size = 0;
    };
    // The walk delivers entries in no defined order, so they are collected here and become items
    // only after sorting.
    std::vector<Entry> entries;
    CopyPlan plan;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    // A root that cannot be opened sets ec and skips the loop; an error in increment ends it.
    // Errors of a single entry go to sec or lec instead, so they do not stop the walk.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& e = *it;
        const fs::path relative = e.path().lexically_relative(root);
        std::error_code sec;
        const fs::file_status status = e.symlink_status(sec);
        // Only depth 0 is tested: a file of such a name inside a subfolder is data and is copied.
        if (it.depth() == 0 && isLeftOutOfCopies(shownPath(relative))) {
            continue;
        }
        Entry entry{relative, status, 0};
        if (fs::is_regular_file(status)) {
            entry.size = qint64(e.file_size(sec));
        } else if (fs::is_directory(status)) {
            // A folder that cannot be listed is named and copied empty.
            std::error_code lec;
            fs::directory_iterator probe(e.path(), lec);
            if (lec) {
                plan.leftOut << unreadableFolderText(e.path());
                // Without this, increment would try to enter the unreadable folder, put the error
                // in ec and end the whole walk. The folder's own entry is still added below.
                it.disable_recursion_pending();
            }
        } else if (!fs::is_symlink(status)) {
            plan.leftOut << notAFileText(e.path());
            continue;
        }
        entries.push_back(std::move(entry));
    }
    // One line in leftOut already marks the plan as incomplete, so the root is named only when
    // there is none yet.
    if (ec && plan.leftOut.isEmpty()) {
        plan.leftOut << unreadableFolderText(root); // the walk broke off
    }
    // A folder's path is a prefix of the paths in it, so it sorts before them.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relative.native() < b.relative.native(); });

    // Added even when the source could not be read or is empty, so the plan has at least this one
    // item.
    plan.add({CopyItem::Folder, root, to, 0});
    for (const Entry& e : entries) {
        CopyItem item;
        item.source = root / e.relative;
        item.destination = to / e.relative;
        if (fs::is_symlink(e.status)) {
            item.kind = CopyItem::Link;
        } else if (fs::is_directory(e.status)) {
            item.kind = CopyItem::Folder;
        } else {
            item.kind = CopyItem::File;
            item.size = e.size;
        }
        plan.add(std::move(item));
    }
    return plan;
}

QStringList automaticPatterns() {
    return {QStringLiteral("*.was"), QStringLiteral("*.Sti"), QStringLiteral("*.Drk"),
            QStringLiteral("*.frb"), QStringLiteral("*.opt"), QStringLiteral("*.regeln")};
}

CopyPlan automaticPlan(const storage::DataFolder& folder, const QString& dated) {
    CopyPlan plan;
    const fs::path to = nativePath(QDir::cleanPath(dated));
    for (const QString& pattern : automaticPatterns()) {
        // mid(1) drops the star: "*.was" asks for the suffix ".was".
        for (const QString& name : folder.filesWithSuffix(pattern.mid(1))) {
            const QString from = folder.file(name);
            // The plan holds files only; the folder dated is not an item of it. A file that
            // vanished after the listing stays in the plan with size 0.
            plan.add({CopyItem::File, nativePath(from), to / nativePath(name), QFileInfo(from).size()});
        }
    }
    return plan;
}

CopyPlan restorePlan(const QString& backup, const QList<QByteArray>& names, const QString& target,
                     const QString& root) {
    CopyPlan plan;
    plan.root = root.isEmpty() ? fs::path() : nativePath(QDir::cleanPath(root));
    const QString cleanTarget = QDir::cleanPath(target);
    const storage::DataFolder to(cleanTarget);
    const fs::path from = nativePath(QDir::cleanPath(backup));
    for (const QByteArray& name : names) {
        const QString shown = QFile::decodeName(name);
        // Both forms of the name are tested because both are used: the source path is built from
        // the bytes, the destination usually from the text. A separator or ".." would lead out of
        // the two folders. Names refused here are dropped without a line in leftOut.
        if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\0') ||
            !storage::DataFolder::isPlainName(shown) || isLeftOutOfCopies(shown)) {
            continue;
        }
        // A name that survives the round trip through its text is matched ignoring case; one that
        // does not (not valid in the system's encoding) is taken by its bytes.
        const fs::path destination = QFile::encodeName(shown) == name
                                         ? nativePath(to.file(shown))
                                         : nativePath(cleanTarget) / pathOfBytes(name);
        const fs::path source = from / pathOfBytes(name);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(source, ec);
        if (fs::is_symlink(status)) {
            plan.leftOut << QStringLiteral("Die Verknüpfung \u201E%1\u201C wurde nicht wiederhergestellt.")
                                .arg(QDir::toNativeSeparators(shownPath(source)));
            continue;
        }
        // A name that is missing or is a folder still becomes a File item, with size 0, so it is
        // not dropped silently from the plan.
        const qint64 size = fs::is_regular_file(status) ? qint64(fs::file_size(source, ec)) : 0;
        plan.add({CopyItem::File, source, destination, size});
    }
    return plan;
}

// Names given as text are encoded first and then follow the same path as native ones.
CopyPlan restorePlan(const QString& backup, const QStringList& names, const QString& target,
                     const QString& root) {
    QList<QByteArray> native;
    for (const QString& name : names) {
        native << QFile::encodeName(name);
    }
    return restorePlan(backup, native, target, root);
}

// Reports no error: an unreadable folder gives an empty list, and a listing that breaks off gives
// the names read up to then.
QList<QByteArray> nativeFilesOf(const QString& folder) {
    QList<QByteArray> out;
    if (folder.isEmpty()) {
        return out;
    }
    std::error_code ec;
    for (fs::directory_iterator it(nativePath(folder), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code sec;
        // symlink_status tells a link from its target; the fs::status call below follows the link.
        // A dangling link has no target, so it is not a folder and is listed; restorePlan later
        // names it in leftOut.
        const fs::file_status status = it->symlink_status(sec);
        // Files, and links to files (a dangling link counts too); never folders.
        if (fs::is_regular_file(status) ||
            (fs::is_symlink(status) && !fs::is_directory(fs::status(it->path(), sec)))) {
            out << bytesOf(it->path().filename());
        }
    }
    // The bytes decide between names that are equal ignoring case, so the order is fixed:
    // "HAUS.WAS" comes before "Haus.was", as 'A' is less than 'a'.
    std::sort(out.begin(), out.end(), [](const QByteArray& a, const QByteArray& b) {
        const int c = QFile::decodeName(a).compare(QFile::decodeName(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

// Keeps the order of nativeFilesOf. Different native names can give the same text here, so these
// texts do not identify a file in every case.
QStringList filesOf(const QString& folder) {
    QStringList out;
    for (const QByteArray& name : nativeFilesOf(folder)) {
        out << QFile::decodeName(name);
    }
    return out;
}

} // namespace chronik::backup
