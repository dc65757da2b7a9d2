#pragma once
// Norvik-Chronik.ini: the program's own settings beyond the described files (QSettings' INI form,
// UTF-8). Every change is read, merged and written whole through the crash-safe writer, so two
// parts of the program that keep settings there never drop each other's keys.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace chronik::storage {

inline const QString kProgramSettingsFile = QStringLiteral("Norvik-Chronik.ini");

// The values of the file under group ("Scanner/test%3A0"), keyed by their names in the group;
// empty when the file or the group does not exist.
QMap<QString, QVariant> readSettingsGroup(const DataFolder& folder, const QString& group);
// Replaces the values of group by values, keeping the rest of the file.
IoResult writeSettingsGroup(const DataFolder& folder, const QString& group,
                            const QMap<QString, QVariant>& values);

} // namespace chronik::storage
