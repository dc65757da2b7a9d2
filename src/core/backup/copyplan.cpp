#include "core/backup/copyplan.h"

#include "core/storage/folderlock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace chronik::backup {

void CopyPlan::add(CopyItem item) {
    if (item.kind != CopyItem::Folder) {
        ++files;
        bytes += item.size;
    }
    items.append(std::move(item));
}

CopyPlan manualPlan(const QString& source, const QString& destination) {
    const QDir root(source);
    const QString to = QDir::cleanPath(destination);
    struct Entry {
        QString relative;
        QFileInfo info;
    };
    QList<Entry> entries;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // The running programs' locks belong to this run, not to the data.
        if (fi.dir() == root && storage::isLockFileName(fi.fileName())) {
            continue;
        }
        entries.append({root.relativeFilePath(fi.filePath()), fi});
    }
    // A folder's path is a prefix of the paths in it, so it sorts before them.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relative < b.relative; });

    CopyPlan plan;
    plan.add({CopyItem::Folder, QDir::cleanPath(source), to, 0});
    for (const Entry& e : entries) {
        CopyItem item;
        item.source = e.info.filePath();
        item.destination = to + QLatin1Char('/') + e.relative;
        if (e.info.isSymLink()) {
            item.kind = CopyItem::Link;
        } else if (e.info.isDir()) {
            item.kind = CopyItem::Folder;
        } else {
            item.kind = CopyItem::File;
            item.size = e.info.size();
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
    const QString to = QDir::cleanPath(dated);
    for (const QString& pattern : automaticPatterns()) {
        for (const QString& name : folder.filesWithSuffix(pattern.mid(1))) {
            const QString from = folder.file(name);
            plan.add({CopyItem::File, from, to + QLatin1Char('/') + name, QFileInfo(from).size()});
        }
    }
    return plan;
}

CopyPlan restorePlan(const QString& backup, const QStringList& names, const QString& target) {
    CopyPlan plan;
    const storage::DataFolder to(QDir::cleanPath(target));
    const QString from = QDir::cleanPath(backup);
    for (const QString& name : names) {
        const QString destination = to.file(name);
        if (destination.isEmpty() || storage::isLockFileName(name)) {
            continue;
        }
        const QFileInfo fi(from + QLatin1Char('/') + name);
        plan.add({fi.isSymLink() ? CopyItem::Link : CopyItem::File, fi.filePath(), destination,
                  fi.isSymLink() ? 0 : fi.size()});
    }
    return plan;
}

QStringList filesOf(const QString& folder) {
    if (folder.isEmpty()) {
        return {};
    }
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

} // namespace chronik::backup
