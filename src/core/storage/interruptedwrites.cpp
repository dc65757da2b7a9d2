/*
 * Finds and deletes the temporary files that killed writers left in the data folder, judging each
 * entry by type, name and age.
 */
#include "core/storage/interruptedwrites.h"

#include "core/storage/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace chronik::storage {
namespace {

// A file that stays this long untouched is not being written any more.
constexpr qint64 kMinimumAgeSeconds = 60;

constexpr qsizetype kRandomSize = 6;

} // namespace

bool isInterruptedWriteName(const QString& name) {
    const QLatin1String infix(kTemporaryInfix);
    // For "Haus.was.nc-tmp-a1B2c3" (22 characters, infix 8) base is 22 - 6 - 8 = 8, the length of
    // "Haus.was"; a base below 1 means that no name stands in front.
    const qsizetype base = name.size() - kRandomSize - infix.size();
    if (base < 1 || QStringView(name).mid(base, infix.size()) != infix) {
        return false;
    }
    for (qsizetype i = name.size() - kRandomSize; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // ASCII only: an umlaut or other Unicode letter disqualifies the name.
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) {
            return false;
        }
    }
    return true;
}
QStringList removeInterruptedWrites(const DataFolder& folder, const QDateTime& now) {
    QStringList removed;
    if (!folder.isValid()) {
        return removed;
    }
    const QDateTime latest = now.addSecs(-kMinimumAgeSeconds);
    const QFileInfoList entries =
        QDir(folder.path())
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& fi : entries) {
        // The strict comparison keeps a file exactly 60 seconds old, and one dated in the future.
        if (fi.isSymLink() || !fi.isFile() || !isInterruptedWriteName(fi.fileName()) ||
            !(fi.lastModified() < latest)) {
            continue;
        }
        if (QFile::remove(fi.filePath())) {
            removed.append(fi.fileName());
        }
    }
    return removed;
}

} // namespace chronik::storage
