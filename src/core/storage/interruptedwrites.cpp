#include "core/storage/interruptedwrites.h"

#include "core/storage/appearance.h"
#include "core/storage/appointments.h"
#include "core/storage/keptcopy.h"
#include "core/storage/options.h"
#include "core/storage/printersettings.h"
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace chronik::storage {
namespace {

// A file that stays this long untouched is not being written any more.
constexpr qint64 kMinimumAgeSeconds = 60;

// The length of QSaveFile's ".XXXXXX".
constexpr qsizetype kTemporarySuffixSize = 7;

bool isOwnDataFile(const QString& name) {
    for (const QLatin1String suffix : {QLatin1String(".was"), QLatin1String(".sti")}) {
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) {
            return true;
        }
    }
    for (const QString* file : {&kAppointmentsFile, &kOptionsFile, &kScreenLayoutFile, &kVersionFile,
                                &kAppearanceFile, &kCustomColoursFile, &kStyleFile, &kPrinterFile}) {
        if (name.compare(*file, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isInterruptedWriteName(const QString& name) {
    const qsizetype base = name.size() - kTemporarySuffixSize;
    if (base < 1 || name[base] != QLatin1Char('.')) {
        return false;
    }
    // QSaveFile fills its six places with random letters, small and capital mixed. An ending that
    // reads like a word, all small letters ("Haus.was.backup"), all capitals, one capital followed by
    // small letters ("Haus.sti.Sicher"), or one with digits ("Haus.was.kopie1"), is a copy the user
    // made and is never removed; the few random endings of that form stay beside their file.
    bool lowerSeen = false;
    bool capitalAfterFirst = false;
    for (qsizetype i = base + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z') {
            lowerSeen = true;
        } else if (c >= u'A' && c <= u'Z') {
            capitalAfterFirst = capitalAfterFirst || i > base + 1;
        } else {
            return false;
        }
    }
    if (!lowerSeen || !capitalAfterFirst) {
        return false;
    }
    // The copies kept beside a data file are written the same way.
    const QString file = name.left(base);
    return isOwnDataFile(file) || isOwnDataFile(keptCopyOf(file));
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
