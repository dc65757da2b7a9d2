#pragma once
// What a backup or a restore copies: a list of folders to make, files to copy and symbolic links to
// copy as links, each with its source and destination, and the totals a progress display shows.
#include "core/storage/datafolder.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace chronik::backup {

struct CopyItem {
    enum Kind { Folder, File, Link };
    Kind kind = File;
    QString source;
    QString destination;
    qint64 size = 0; // bytes of a file; 0 for folders and links
};

struct CopyPlan {
    QList<CopyItem> items; // a folder comes before everything in it
    int files = 0;         // files and links
    qint64 bytes = 0;      // bytes of the files

    void add(CopyItem item);
};

// The manual backup: the whole folder source into destination, recursively. Hidden files and empty
// folders are included; a symbolic link is copied as a link and never followed (a linked folder is
// not entered). The folder locks (Ereignis.lock, Weckling.lock) are left out. The destination itself is the
// first folder of the plan.
CopyPlan manualPlan(const QString& source, const QString& destination);

// The kinds of files the automatic backup copies, in their order.
QStringList automaticPatterns();
// The automatic backup: the files of the data folder matching "*.was", "*.Sti", "*.Drk", "*.frb",
// "*.opt" (in that order, letter case ignored, each sorted by name) into the folder dated.
CopyPlan automaticPlan(const storage::DataFolder& folder, const QString& dated);

// A restore: the files names of the folder backup into the folder target. A destination is the entry
// of target that has the name ignoring case (so "HAUS.WAS" replaces "Haus.was"); a name that is not a
// plain file name is left out, and so is a folder lock.
CopyPlan restorePlan(const QString& backup, const QStringList& names, const QString& target);

// The plain files of folder (hidden ones too), sorted by name ignoring case: the restore's file list.
QStringList filesOf(const QString& folder);

} // namespace chronik::backup
