/*
 * Maps a book name to its files in the data folder, ignoring letter case, deletes them and decides
 * what follows a deletion. Lookups go through existing, which gives the spelling found on disk;
 * paths are built from that spelling, so an existing file is reused or removed whatever case was
 * typed.
 */
#include "core/books/bookfiles.h"

#include "core/storage/safewriter.h"

#include <QFile>
#include <QFileInfo>

namespace chronik::books {

namespace {

const QString kEventSuffix = QStringLiteral(".was");
const QString kOwnerSuffix = QStringLiteral(".sti");

// The existing entry of that name (ignoring case), or empty.
QString existing(const storage::DataFolder& folder, const QString& fileName) {
    return storage::findIgnoringCase(folder.path(), fileName);
}

// Removes the plain file (or link) entry of folder; a folder of that name is left alone.
bool removeEntry(const storage::DataFolder& folder, const QString& entry, QString* failedPath) {
    // No entry means there is nothing to remove, which counts as success.
    if (entry.isEmpty()) {
        return true;
    }
    const QString path = folder.path() + QLatin1Char('/') + entry;
    const QFileInfo fi(path);
    // isDir follows links, so a link to a folder needs the second test; it is removed as a link
    // and its target stays.
    if (fi.isDir() && !fi.isSymLink()) {
        return true;
    }
    if (QFile::remove(path)) {
        return true;
    }
    *failedPath = path;
    return false;
}

} // namespace

BookFiles findBookFiles(const storage::DataFolder& folder, const QString& typed) {
    BookFiles f;
    const QString was = existing(folder, typed + kEventSuffix);
    const QString sti = existing(folder, typed + kOwnerSuffix);
    f.eventExists = !was.isEmpty() && QFileInfo(folder.path() + QLatin1Char('/') + was).isFile();
    f.ownerExists = !sti.isEmpty() && QFileInfo(folder.path() + QLatin1Char('/') + sti).isFile();
    // With "Haus.was" on disk and "haus" typed, name becomes "Haus" and a missing owner file gets
    // the path "Haus.sti", so both files share one spelling.
    if (f.eventExists) {
        f.name = was.chopped(kEventSuffix.size());
    } else if (f.ownerExists) {
        f.name = sti.chopped(kOwnerSuffix.size());
    } else {
        f.name = typed;
    }
    const QString base = folder.path() + QLatin1Char('/');
    // A folder called <name>.was also fills this path, while eventExists stays false.
    f.eventPath = base + (was.isEmpty() ? f.name + kEventSuffix : was);
    f.ownerPath = base + (sti.isEmpty() ? f.name + kOwnerSuffix : sti);
    return f;
}

// "Haus.was" gives "Haus"; an entry of four characters or fewer gives an empty name. The ending
// itself is not checked.
QString bookNameOfEntry(const QString& entry) {
    return entry.size() > 4 ? entry.chopped(4) : QString();
}

QStringList bookEntries(const storage::DataFolder& folder) {
    return folder.filesWithSuffix(kEventSuffix);
}

storage::IoResult deleteBookFiles(const storage::DataFolder& folder, const QString& name) {
    // A separator would reach outside the data folder, and an empty name would match a file called
    // just ".was".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return storage::IoResult::failure(storage::writeFailedText(folder.path() + QLatin1Char('/') + name));
    }
    QString failed;
    // Each result is stored before it is tested, so a failure does not stop the later removals.
    // When several fail, failed names the last one.
    const bool eventGone = removeEntry(folder, existing(folder, name + kEventSuffix), &failed);
    const bool ownerGone = removeEntry(folder, existing(folder, name + kOwnerSuffix), &failed);
    // The bank statement import's rules of the book go with it.
    const bool rulesGone = removeEntry(folder, existing(folder, name + QStringLiteral(".regeln")), &failed);
    if (!eventGone || !ownerGone || !rulesGone) {
        return storage::IoResult::failure(
            QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden.").arg(failed));
    }
    return storage::IoResult::success();
}

// Empty names never match, so with no active book a deletion that leaves others gives KeepActive.
bool sameBook(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

AfterDelete afterDelete(const QString& deletedName, const QString& activeName, int booksLeft) {
    // Tested first: with no book left the names no longer matter.
    if (booksLeft <= 0) {
        return AfterDelete::CreateNew;
    }
    return sameBook(deletedName, activeName) ? AfterDelete::ChooseAnother : AfterDelete::KeepActive;
}

} // namespace chronik::books
