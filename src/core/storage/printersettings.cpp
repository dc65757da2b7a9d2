/*
 * Keeps the page layouts of the print jobs in one 448-byte record and converts them to bytes and
 * back. The first five 56-byte blocks are decoded through a field table whose offsets count from
 * the start of a block; the rest travels along in the raw bytes. drucker_einrichten either reads
 * an existing file or has drucker_grundwerte write the defaults, and both ways of writing end in
 * drucker_speichern.
 */
#include "core/storage/printersettings.h"

#include "core/storage/recordfields.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

#include <algorithm>

namespace chronik::storage {
namespace {

constexpr int kZeichengroesse = 0;
constexpr int kLinienstaerke = 4;
constexpr int kAnzahlZeilen = 8;
constexpr int kLinkerRand = 12;
constexpr int kZeilenabstand = 16;
constexpr int kBreiteBeschreibung = 20;
// The font name takes a length byte and 30 characters, bytes 24 to 54, which leaves byte 55 of the
// block as padding.
constexpr int kSchrift = 24;

// The fields of one 56-byte block.
constexpr RecordField<PrinterBlock> kBlockFields[] = {
    intField(kZeichengroesse, &PrinterBlock::Zeichengroesse),
    intField(kLinienstaerke, &PrinterBlock::Linienstaerke),
    intField(kAnzahlZeilen, &PrinterBlock::AnzahlZeilen),
    intField(kLinkerRand, &PrinterBlock::LinkerRand),
    intField(kZeilenabstand, &PrinterBlock::Zeilenabstand),
    intField(kBreiteBeschreibung, &PrinterBlock::BreiteBeschreibung),
    textField(kSchrift, PrinterBlock::kSchriftCap, &PrinterBlock::Schrift),
};

PrinterBlock makeBlock(int size, int line, int lines, int margin, int spacing, int descr, const char* font) {
    PrinterBlock b;
    b.Zeichengroesse = size;
    b.Linienstaerke = line;
    b.AnzahlZeilen = lines;
    b.LinkerRand = margin;
    b.Zeilenabstand = spacing;
    b.BreiteBeschreibung = descr;
    b.Schrift = QString::fromLatin1(font);
    return b;
}

} // namespace

std::array<PrinterBlock, PrinterSettings::kNamedBlocks> PrinterSettings::defaultBlocks() {
    // The position in this list is the block number, so the first four entries must stay in the
    // order of PrintJob.
    return {
        makeBlock(8, 1, 55, 0, 1, 80, "Tahoma"),     makeBlock(8, 1, 55, 2, 0, 0, "Tahoma"),
        makeBlock(8, 1, 55, 0, 0, 20, "Tahoma"),     makeBlock(8, 1, 25, 0, 1, 80, "Tahoma"),
        makeBlock(8, 1, 33, 2, 2, 0, "Courier New"),
    };
}

PrinterSettings::PrinterSettings() : Bloecke(defaultBlocks()) {}

QByteArray PrinterSettings::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    for (int k = 0; k < kNamedBlocks; ++k) {
        // The block is cut out, so that the table's offsets apply to it, and put back at equal
        // length. Block 3, for example, covers bytes 168 to 223.
        QByteArray block = out.mid(k * PrinterBlock::kSize, PrinterBlock::kSize);
        encodeFields(Bloecke[static_cast<std::size_t>(k)], block, kBlockFields);
        out.replace(k * PrinterBlock::kSize, PrinterBlock::kSize, block);
    }
    return out;
}

PrinterSettings PrinterSettings::decode(const QByteArray& bytes) {
    PrinterSettings s;
    s.raw = fittedRecord(bytes, kSize);
    for (int k = 0; k < kNamedBlocks; ++k) {
        decodeFields(s.Bloecke[static_cast<std::size_t>(k)], s.raw.constData() + k * PrinterBlock::kSize,
                     kBlockFields);
    }
    return s;
}

IoResult drucker_lesen(const DataFolder& folder, PrinterSettings& rec) {
    const QString path = folder.file(kPrinterFile);
    const SingleRecordRead read = readSingleRecord(path, PrinterSettings::kSize);
    if (read.state != SingleRecordRead::State::Ok) {
        return IoResult::failure(readFailedText(path));
    }
    rec = PrinterSettings::decode(read.bytes);
    return IoResult::success();
}

IoResult drucker_speichern(const DataFolder& folder, const PrinterSettings& rec) {
    return writeSingleRecord(folder.file(kPrinterFile), rec.encode());
}

IoResult drucker_grundwerte(const DataFolder& folder, PrinterSettings& rec) {
    rec.raw = fittedRecord(rec.raw, PrinterSettings::kSize);
    // Clears bytes 0 to 279, five blocks of 56. encodeFields keeps the stored bytes of a text that
    // already reads the same, so old bytes behind a font name, and the padding, would otherwise
    // stay in the file.
    std::fill(rec.raw.begin(), rec.raw.begin() + PrinterSettings::kNamedBlocks * PrinterBlock::kSize, '\0');
    rec.Bloecke = PrinterSettings::defaultBlocks();
    return drucker_speichern(folder, rec);
}

IoResult drucker_einrichten(const DataFolder& folder, PrinterSettings& rec) {
    const QString path = folder.file(kPrinterFile);
    // Only a missing file gets the defaults. In any other state drucker_lesen decides, so a
    // damaged file is reported and not overwritten.
    if (readSingleRecord(path, 0).state == SingleRecordRead::State::Missing) {
        return drucker_grundwerte(folder, rec);
    }
    return drucker_lesen(folder, rec);
}

} // namespace chronik::storage
