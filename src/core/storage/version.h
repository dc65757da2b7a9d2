#pragma once
// Version.ver: the version of the program that last ended (104 bytes, one record).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace chronik::storage {

// The version number of this program (4.02).
inline constexpr std::int32_t kProgrammversion = 402;

struct VersionRecord {
    static constexpr int kSize = 104;

    std::int32_t Programmversion = 0;
    // The bytes as read; the reserved bytes 0..15 and 20..103 are written back unchanged.
    QByteArray raw = QByteArray(kSize, '\0');

    QByteArray encode() const;
    static VersionRecord decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind
};

inline const QString kVersionFile = QStringLiteral("Version.ver");

// Reads Version.ver into rec; a missing file sets Programmversion to 0. A file that cannot be read
// (shorter than the record, a folder) leaves rec as it was and fails.
IoResult version_lesen(const DataFolder& folder, VersionRecord& rec);
// Sets Programmversion to kProgrammversion and writes the record, creating the file when missing; a
// short or longer file is kept first (writeSingleRecord).
IoResult version_speichern(const DataFolder& folder, VersionRecord& rec);

} // namespace chronik::storage
