#pragma once
// What interrupted writes leave behind. A whole-file write (QSaveFile) links its new version into the
// folder as "<name>.XXXXXX" (six random letters) and then renames it over <name>; a writer killed
// between the two leaves that file, a full copy of the data file, for good.
#include "core/storage/datafolder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace chronik::storage {

// Whether name is such a temporary file of one of Ereignis's own data files: an event book (*.was),
// an owner file (*.sti), Termin.trm or one of its settings files (Ereignis.opt, Datenbild.dtb,
// Version.ver, farben.frb, farb.txt, Styledat.txt, Drucker.drk), all ignoring case, or of a copy kept
// beside one of them (keptcopy.h: "Haus.was.rest-...", "Ereignis.opt.beschädigt"). The files of
// Weckling and every other name are not, nor an ending that reads like a word or holds a digit
// ("Haus.was.backup", "Haus.was.Sicher", "Haus.was.KOPIE1"): such a name is a copy the user made.
bool isInterruptedWriteName(const QString& name);

// Removes from the folder itself (not from its subfolders) the regular files (no links, no folders)
// whose name is such a temporary file and that were last changed more than a minute before now, so
// that a write in progress is left alone. Returns the names removed; one that cannot be removed stays.
QStringList removeInterruptedWrites(const DataFolder& folder, const QDateTime& now);

} // namespace chronik::storage
