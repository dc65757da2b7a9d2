#pragma once
// Datenbild.dtb: size and offset of the data screen for each of the ten screen slots (160 bytes).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace chronik::storage {

struct ScreenLayoutRecord {
    static constexpr int kSize = 160;
    static constexpr int kSlots = 10;
    using Row = std::array<std::int32_t, kSlots>;

    // A default-constructed record holds the defaults ("Grundeinstellung").
    Row Breite{790, 740, 550, 660, 740, 740, 790, 730, 1000, 800}; // width in pixels
    Row Hoehe{460, 470, 428, 435, 440, 440, 450, 450, 600, 600};   // height in pixels
    Row Oben{6, 7, -22, -4, 0, 0, 0, 0, 0, 0};                     // added to the centred top
    Row Links{-25, -10, -4, -10, -7, -14, -20, -12, 0, 0};         // added to the centred left

    QByteArray encode() const;
    static ScreenLayoutRecord decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind

    friend bool operator==(const ScreenLayoutRecord&, const ScreenLayoutRecord&) = default;
};

inline const QString kScreenLayoutFile = QStringLiteral("Datenbild.dtb");

// Reads Datenbild.dtb into rec. A missing file or one shorter than the record is replaced by the
// defaults (datenbild_grundwerte); a short one is first kept as a damaged copy (keptcopy.h, the
// result's notice() says so; when that fails, rec holds the defaults and the file stays). An entry that
// cannot be opened at all (a folder, a dangling link) gives the defaults in memory, is left alone, and fails.
IoResult datenbild_lesen(const DataFolder& folder, ScreenLayoutRecord& rec);
// Writes rec into Datenbild.dtb, creating the file when missing; a short or longer file is kept first
// (writeSingleRecord).
IoResult datenbild_speichern(const DataFolder& folder, const ScreenLayoutRecord& rec);
// Sets rec to the defaults and writes it.
IoResult datenbild_grundwerte(const DataFolder& folder, ScreenLayoutRecord& rec);

} // namespace chronik::storage
