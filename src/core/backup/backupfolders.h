#pragma once
// The folders of a backup: where the manual and the automatic backup write, which targets are
// accepted, and where restored files go back to.
#include <QDate>
#include <QString>
#include <QStringList>

namespace chronik::backup {

// The capacity of Sicherungsordner in Ereignis.opt.
inline constexpr int kTargetCapacity = 80;

// The target offered when none is set: "C:\Ereignis_Backup" on Windows, elsewhere the folder
// Ereignis_Backup in home (absolute).
QString defaultTarget(const QString& home);
// Sicherungsordner, or the default target when it is empty.
QString targetOrDefault(const QString& sicherungsordner, const QString& home);

// "dd_mm_yyyy": the date of a backup folder's name.
QString dateStamp(const QDate& date);
// The manual backup's folder, beside the target: target + "_" + dd_mm_yyyy. Trailing separators of
// the target are dropped first ("C:\Ereignis_Backup\" names the same folder as without).
QString backupFolderName(const QString& target, const QDate& today);
// The automatic backup's folder, inside the target: target + "/" + dd_mm_yyyy + "/".
QString datedFolder(const QString& target, const QDate& today);

// Why a target cannot be stored in Sicherungsordner, or empty when it can: longer than the field
// holds, or with a character that Windows-1252 cannot hold (stored as "?", it would name another
// folder).
QString targetRefusal(const QString& target);
// Whether folder (existing or not) lies in dataFolder or is it, by canonical paths: a backup there
// would copy itself.
bool liesInside(const QString& folder, const QString& dataFolder);
// Why target cannot be a backup target because it is no full path (a relative one would land in the
// working folder; "~/..." counts as relative), naming offered as an example; empty when it is one.
QString relativeTargetRefusal(const QString& target, const QString& offered);

// Whether name ends like a backup folder: "…_dd_mm_yyyy" (manual) or "dd_mm_yyyy" (automatic).
bool isBackupFolderName(const QString& name);
// Where the files of the chosen folder go back to. Inside a backup (the nearest folder, chosen itself
// included, named like one) the data folder plus the chosen folder's path below that backup folder,
// so a backup's own files go back into the data folder and its subfolders into the same-named ones;
// outside any backup the data folder plus the chosen folder's last name. With a trailing "/".
QString restoreTarget(const QString& dataFolder, const QString& chosen);

// Whether name is one of the program's own executables (Ereignis, Weckling, Update, with or without
// ".exe"), which restoring every file of a backup leaves alone: the running program is not replaced.
bool isProgramFile(const QString& name);
// names without the program's own executables, in their order.
QStringList withoutProgramFiles(const QStringList& names);

// The floppy drive the automatic backup checks before it writes: "A" for a target on drive "A:" on
// Windows, else empty. (Only the drive counts: a target named "Archiv" is no floppy.)
QString floppyDrive(const QString& target, bool windows);

} // namespace chronik::backup
