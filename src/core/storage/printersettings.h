#pragma once
// Drucker.drk: the settings of the print jobs, eight blocks of 56 bytes (448 bytes, one record).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace chronik::storage {

// The blocks of the print jobs; block 4 holds defaults only, blocks 5 to 7 are kept as read.
enum class PrintJob { Rubrik = 0, Termine = 1, Datensatz = 2, Datendatei = 3 };

struct PrinterBlock {
    static constexpr int kSize = 56;
    static constexpr int kSchriftCap = 30;

    std::int32_t Zeichengroesse = 0;     // body font size in points; the title uses this + 3
    std::int32_t Linienstaerke = 0;      // line width (stored and edited only)
    std::int32_t AnzahlZeilen = 0;       // lines per page before a page break
    std::int32_t LinkerRand = 0;         // left margin offset in page pixels
    std::int32_t Zeilenabstand = 0;      // extra line spacing in page pixels
    std::int32_t BreiteBeschreibung = 0; // added to the description wrapping width
    QString Schrift;                     // font name, capacity 30

    friend bool operator==(const PrinterBlock&, const PrinterBlock&) = default;
};

struct PrinterSettings {
    static constexpr int kSize = 448;
    static constexpr int kBlocks = 8;
    static constexpr int kNamedBlocks = 5; // 0..4 are decoded; 5..7 stay raw

    // A default-constructed record holds the defaults in blocks 0 to 4 and zeros in 5 to 7.
    PrinterSettings();

    std::array<PrinterBlock, kNamedBlocks> Bloecke;
    // The bytes as read; blocks 5 to 7 and each block's padding byte are written back from here.
    QByteArray raw = QByteArray(kSize, '\0');

    PrinterBlock& block(PrintJob job) { return Bloecke[static_cast<std::size_t>(job)]; }
    const PrinterBlock& block(PrintJob job) const { return Bloecke[static_cast<std::size_t>(job)]; }

    // The defaults ("Grundeinstellung") of blocks 0 to 4.
    static std::array<PrinterBlock, kNamedBlocks> defaultBlocks();

    QByteArray encode() const;
    static PrinterSettings decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind
};

inline const QString kPrinterFile = QStringLiteral("Drucker.drk");

// Reads Drucker.drk into rec. Any failure (missing, shorter than the record, unreadable) leaves rec
// as it was and is reported.
IoResult drucker_lesen(const DataFolder& folder, PrinterSettings& rec);
// Writes rec as Drucker.drk (created when missing); a short or longer file is kept first
// (writeSingleRecord).
IoResult drucker_speichern(const DataFolder& folder, const PrinterSettings& rec);
// Sets blocks 0 to 4 to the defaults (5 to 7 keep what rec holds) and writes the file.
IoResult drucker_grundwerte(const DataFolder& folder, PrinterSettings& rec);
// At program start: reads the file when it exists, otherwise writes the defaults.
IoResult drucker_einrichten(const DataFolder& folder, PrinterSettings& rec);

} // namespace chronik::storage
