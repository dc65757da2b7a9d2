#pragma once
// What interrupted writes leave behind. A whole-file write (safewriter.h) creates its new version in the
// folder as "<name>.nc-tmp-XXXXXX" (six random letters and digits) and then renames it over <name>; a
// writer killed between the two leaves that file for good.
#include "core/storage/datafolder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace chronik::storage {

// Whether name is such a temporary file: "<name>.nc-tmp-" and six letters or digits, <name> not empty.
// No other name is: QSaveFile's "<name>.XXXXXX" cannot be told from a copy the user made
// ("Haus.was.BackUp"), so such names stay.
bool isInterruptedWriteName(const QString& name);

// Removes from the folder itself (not from its subfolders) the regular files (no links, no folders)
// whose name is such a temporary file and that were last changed more than a minute before now, so
// that a write in progress is left alone. Returns the names removed; one that cannot be removed stays.
QStringList removeInterruptedWrites(const DataFolder& folder, const QDateTime& now);

} // namespace chronik::storage
