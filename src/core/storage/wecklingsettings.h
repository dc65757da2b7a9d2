#pragma once
// Weckling.cfg: the reminder program's settings beyond quorin.cfg, as UTF-8 lines "key=value":
// "meldung" (also tell the desktop's notification service, default 1) and "hintergrund" (keep
// running and watch for what comes due, default 0). A missing file, a missing line or a value other
// than 0 or 1 gives the default; lines of other keys are kept when the file is written again.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QString>
#include <QStringList>

namespace chronik::storage {

inline const QString kWecklingSettingsFile = QStringLiteral("Weckling.cfg");

struct WecklingSettings {
    bool meldung = true;
    bool hintergrund = false;
    QStringList otherLines; // lines of keys this version does not know, as read

    friend bool operator==(const WecklingSettings&, const WecklingSettings&) = default;
};

WecklingSettings parseWecklingSettings(const QByteArray& bytes);
QByteArray formatWecklingSettings(const WecklingSettings& settings);

// Reads Weckling.cfg; the defaults when it is missing or cannot be read.
WecklingSettings readWecklingSettings(const DataFolder& folder);
// Replaces Weckling.cfg through the crash-safe writer.
IoResult writeWecklingSettings(const DataFolder& folder, const WecklingSettings& settings);

} // namespace chronik::storage
