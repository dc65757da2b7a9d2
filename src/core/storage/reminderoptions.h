#pragma once
// The reminder program's own files: quorin.cfg (ReminderOptions, 656 bytes, one record) and
// Styledat1.txt (the name of its visual style).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace chronik::storage {

struct ReminderOptions {
    static constexpr int kSize = 656;
    static constexpr int kSchriftnameCap = 30;

    // A default-constructed record holds the defaults. Colours are 0x00BBGGRR.
    std::int32_t UeberschriftGroesse = 18;             // the two title lines, points
    std::int32_t TextGroesse = 10;                     // captions and value boxes, points
    std::int32_t Modus = 2;                            // page saved last: 1 style, 2 fonts
    std::int32_t TextFarbe = 0x00896B5C;               // value boxes: red 0x5C, green 0x6B, blue 0x89
    std::int32_t UeberschriftFarbe = 0x00533D1E;       // title lines: red 0x1E, green 0x3D, blue 0x53
    std::int32_t TerminUeberschriftFarbe = 0x00644924; // captions: red 0x24, green 0x49, blue 0x64
    QString Schriftname = QStringLiteral("Book Antiqua");
    std::int32_t Melodie = 0; // 1 = play termin.wav

    // The bytes as read; the reserved bytes 0..591, 647 and 652..655 are written back from here.
    QByteArray raw = QByteArray(kSize, '\0');

    QByteArray encode() const;
    static ReminderOptions decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind
};

inline const QString kReminderOptionsFile = QStringLiteral("quorin.cfg");
inline const QString kReminderStyleFile = QStringLiteral("Styledat1.txt");

// Reads quorin.cfg into rec. When the file is missing rec gets the defaults (nothing is written);
// a file shorter than the record or one that cannot be read also gives the defaults and fails.
IoResult weckoptionen_lesen(const DataFolder& folder, ReminderOptions& rec);
// Writes rec as quorin.cfg, creating the file when missing; a short or longer file is kept first
// (writeSingleRecord).
IoResult weckoptionen_speichern(const DataFolder& folder, const ReminderOptions& rec);
// Resets the named fields of rec to the defaults (the reserved bytes stay as held) and writes it.
IoResult weckoptionen_grundwerte(const DataFolder& folder, ReminderOptions& rec);

// The style name in Styledat1.txt (its first line); empty when missing or empty, meaning "Windows".
QString styledat1_lesen(const DataFolder& folder);
// Writes name as the whole content of Styledat1.txt, without a line end.
IoResult styledat1_speichern(const DataFolder& folder, const QString& name);

} // namespace chronik::storage
