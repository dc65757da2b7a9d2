/*
 * Keeps a marker file in the data folder for as long as a restore is unfinished. runMarkedRestore
 * writes it, runs the copy it is given and removes it after a complete copy; interruptedRestore
 * reads the path back at a later time.
 */
#include "core/backup/restoremarker.h"

#include "core/storage/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace chronik::backup {

bool isRestoreMarkerName(const QString& name) {
    return name.compare(kRestoreMarkerFile, Qt::CaseInsensitive) == 0;
}

storage::IoResult writeRestoreMarker(const storage::DataFolder& folder, const QString& backupFolder) {
    // The newline ends the one line; interruptedRestore trims it off again.
    return storage::writeWholeFile(folder.file(kRestoreMarkerFile),
                                   QDir::toNativeSeparators(backupFolder).toUtf8() + '\n', folder.path());
}

storage::IoResult removeRestoreMarker(const storage::DataFolder& folder) {
    const QString path = folder.file(kRestoreMarkerFile);
    const QFileInfo fi(path);
    // An absent marker counts as removed. exists() follows links and is false for a dangling one,
    // hence the extra isSymLink test.
    if (path.isEmpty() || (!fi.exists() && !fi.isSymLink()) || QFile::remove(path)) {
        return storage::IoResult::success();
    }
    return storage::IoResult::failure(QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelöscht werden.")
                                          .arg(QDir::toNativeSeparators(path)));
}

std::optional<QString> interruptedRestore(const storage::DataFolder& folder) {
    if (!folder.isValid() || !folder.exists(kRestoreMarkerFile)) {
        return std::nullopt;
    }
    QFile f(folder.file(kRestoreMarkerFile));
    QString line;
    if (f.open(QIODevice::ReadOnly)) {
        line = QString::fromUtf8(f.readLine(4096)).trimmed();
    }
    // A marker that cannot be read or is blank gives an empty string, not nullopt: the restore was
    // interrupted, only its source is unknown.
    return line;
}

QString interruptedRestoreText(const QString& backupFolder) {
    return QStringLiteral("Die letzte Wiederherstellung aus \u201E%1\u201C wurde unterbrochen.\n"
                          "Bitte wiederholen Sie sie.")
        .arg(backupFolder);
}

MarkedRestore runMarkedRestore(const storage::DataFolder& folder, const QString& backupFolder,
                               const std::function<CopyOutcome()>& copy) {
    MarkedRestore r;
    r.marked = writeRestoreMarker(folder, backupFolder);
    if (!r.marked) {
        return r;
    }
    r.copied = copy();
    // After a failed or cancelled copy the marker stays, and unmarked keeps its initial success,
    // so success there does not prove that the marker is gone.
    if (r.copied.io && !r.copied.cancelled) {
        r.unmarked = removeRestoreMarker(folder);
    }
    return r;
}

} // namespace chronik::backup
