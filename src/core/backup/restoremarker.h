#pragma once
// The restore marker: a restore writes "Wiederherstellung.läuft" (UTF-8, one line: the backup folder)
// into the data folder before its first file and removes it only after it copied all chosen files, so
// that a start after an interrupted restore can tell that the folder holds a mix of restored and
// current files. Backups and restores leave the marker out.
#include "core/backup/copyengine.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QString>
#include <functional>
#include <optional>

namespace chronik::backup {

inline const QString kRestoreMarkerFile = QStringLiteral("Wiederherstellung.läuft");

// Whether name is the marker's (letter case ignored).
bool isRestoreMarkerName(const QString& name);

storage::IoResult writeRestoreMarker(const storage::DataFolder& folder, const QString& backupFolder);
storage::IoResult removeRestoreMarker(const storage::DataFolder& folder);
// The backup folder of the restore the marker names; nullopt when there is no marker.
std::optional<QString> interruptedRestore(const storage::DataFolder& folder);
// „Die letzte Wiederherstellung aus „/backup“ wurde unterbrochen.\nBitte wiederholen Sie sie.“
QString interruptedRestoreText(const QString& backupFolder);

// A restore's copy between the marker's write and its removal.
struct MarkedRestore {
    storage::IoResult marked = storage::IoResult::success(); // failed: nothing was copied
    CopyOutcome copied;
    storage::IoResult unmarked = storage::IoResult::success(); // removing the marker after the copy
};
// Writes the marker naming backupFolder, then runs copy (which copies the chosen files), and removes
// the marker only when copy ended without failure and was not cancelled; a kill at any moment leaves
// the marker or a whole restore.
MarkedRestore runMarkedRestore(const storage::DataFolder& folder, const QString& backupFolder,
                               const std::function<CopyOutcome()>& copy);

} // namespace chronik::backup
