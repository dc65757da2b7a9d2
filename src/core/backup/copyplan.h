#pragma once
// What a backup or a restore copies: a list of folders to make, files to copy and symbolic links to
// copy as links, each with its source and destination, and the totals a progress display shows.
// Paths are native byte paths: a name that is not valid in the system's encoding (a Latin-1
// "Rechnung Müller.jpg" on a UTF-8 system) keeps its bytes; shownPath() gives its text for the user.
#include "core/storage/datafolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace chronik::backup {

struct CopyItem {
    enum Kind { Folder, File, Link };
    Kind kind = File;
    std::filesystem::path source;
    std::filesystem::path destination;
    qint64 size = 0; // bytes of a file; 0 for folders and links
};

struct CopyPlan {
    QList<CopyItem> items; // a folder comes before everything in it
    int files = 0;         // files and links
    qint64 bytes = 0;      // bytes of the files
    // What the plan leaves out although it was to be copied, one German line each: the copy is then
    // not complete.
    QStringList leftOut;
    // The data folder when the plan writes into it (a restore): below it nothing is written through a
    // link. Empty for a backup, whose target is the user's.
    std::filesystem::path root;

    void add(CopyItem item);
};

// The text of a native path for the user (QFile::decodeName).
QString shownPath(const std::filesystem::path& path);
// A path of a QString (QFile::encodeName).
std::filesystem::path nativePath(const QString& path);

// The manual backup: the whole folder source into destination, recursively. Hidden files and empty
// folders are included; a symbolic link is copied as a link and never followed (a linked folder is
// not entered). The running programs' locks and the restore marker in source itself are left out;
// an entry that is neither file, folder nor link, or a folder that cannot be read, is named in
// leftOut. The destination itself is the first folder of the plan.
CopyPlan manualPlan(const QString& source, const QString& destination);

// The kinds of files the automatic backup copies, in their order.
QStringList automaticPatterns();
// The automatic backup: the files of the data folder matching "*.was", "*.Sti", "*.Drk", "*.frb",
// "*.opt" (in that order, letter case ignored, each sorted by name) into the folder dated.
CopyPlan automaticPlan(const storage::DataFolder& folder, const QString& dated);

// A restore: the files names (native names) of the folder backup into the folder target, which lies
// in the data folder root. A destination is the entry of target that has the name ignoring case (so
// "HAUS.WAS" replaces "Haus.was"); a name that is not a plain file name, a lock and the restore
// marker are left out. A link among the names is never restored: it is named in leftOut („Die
// Verknüpfung „…“ wurde nicht wiederhergestellt.“).
CopyPlan restorePlan(const QString& backup, const QList<QByteArray>& names, const QString& target,
                     const QString& root);
CopyPlan restorePlan(const QString& backup, const QStringList& names, const QString& target,
                     const QString& root);

// The plain files and links of folder (hidden ones too) by their native names, sorted by their shown
// names ignoring case: the restore's file list.
QList<QByteArray> nativeFilesOf(const QString& folder);
// Their shown names.
QStringList filesOf(const QString& folder);

} // namespace chronik::backup
