#include "core/storage/options.h"

#include "core/storage/recordfields.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

#include <algorithm>

namespace chronik::storage {
namespace {

using text::getI32;
using text::getShortString;
using text::putI32;
using text::putShortString;

// A text field takes one byte more than its capacity, for the length in front. The offsets follow
// from that: 68 + 81 = 149, 149 + 21 = 170, 170 + 21 = 191, and 191 + 25 = 216 is the record size.
constexpr int kEreignisbuch = 0, kEreignisbuchCap = 31;
constexpr int kDruckgroesse = 52;
constexpr int kKnopfbreite = 56;
constexpr int kAutoSicherungAn = 60;
constexpr int kAutoSicherungMerker = 64;
constexpr int kSicherungsordner = 68, kSicherungsordnerCap = 80;
constexpr int kLetzterStart = 149, kLetzterStartCap = 20;
constexpr int kReserved170 = 170, kReserved170Cap = 20;
constexpr int kReserved191 = 191, kReserved191Size = 25;

constexpr RecordField<OptionsRecord> kFields[] = {
    textField(kEreignisbuch, kEreignisbuchCap, &OptionsRecord::Ereignisbuch),
    intField(kDruckgroesse, &OptionsRecord::Druckgroesse),
    intField(kKnopfbreite, &OptionsRecord::Knopfbreite),
    intField(kAutoSicherungAn, &OptionsRecord::AutoSicherungAn),
    intField(kAutoSicherungMerker, &OptionsRecord::AutoSicherungMerker),
    textField(kSicherungsordner, kSicherungsordnerCap, &OptionsRecord::Sicherungsordner),
    textField(kLetzterStart, kLetzterStartCap, &OptionsRecord::LetzterStart),
};

} // namespace

QByteArray OptionsRecord::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    encodeFields(*this, out, kFields);
    return out;
}

OptionsRecord OptionsRecord::decode(const QByteArray& bytes) {
    OptionsRecord r;
    r.raw = fittedRecord(bytes, kSize);
    decodeFields(r, r.raw.constData(), kFields);
    return r;
}

OptionsReadResult optionen_lesen(const DataFolder& folder, OptionsRecord& rec) {
    const QString path = folder.file(kOptionsFile);
    const SingleRecordRead read = readSingleRecord(path, OptionsRecord::kSize);
    OptionsReadResult result;
    switch (read.state) {
    case SingleRecordRead::State::Missing:
        // A first start: created without a message; the book summary reports the missing book.
        result.io = optionen_anlegen(folder, rec);
        return result;
    case SingleRecordRead::State::Short:
        // A damaged file is replaced by the record in memory (at a start: the defaults); the writer
        // keeps it beside first, and without that copy the file stays as it is.
        result.io = optionen_speichern(folder, rec);
        return result;
    case SingleRecordRead::State::Unreadable:
        // The record in memory keeps what it held and the file stays as it is.
        result.io = IoResult::failure(readFailedText(path));
        return result;
    case SingleRecordRead::State::Ok:
        break;
    }
    rec = OptionsRecord::decode(read.bytes);
    result.noActiveBook = rec.Ereignisbuch.isEmpty();
    result.io = optionen_speichern(folder, rec);
    return result;
}

OptionsRecord readOptionsWithoutWriting(const DataFolder& folder) {
    const SingleRecordRead read = readSingleRecord(folder.file(kOptionsFile), OptionsRecord::kSize);
    return read.state == SingleRecordRead::State::Ok ? OptionsRecord::decode(read.bytes) : OptionsRecord();
}

IoResult optionen_speichern(const DataFolder& folder, const OptionsRecord& rec) {
    return writeSingleRecord(folder.file(kOptionsFile), rec.encode());
}

// Resets only part of rec: the backup folder and the two AutoSicherung values keep what they held
// and are written out with the rest.
IoResult optionen_anlegen(const DataFolder& folder, OptionsRecord& rec) {
    // The writes into raw below reach up to byte 215, so it must have its full size first.
    rec.raw = fittedRecord(rec.raw, OptionsRecord::kSize);
    rec.Ereignisbuch.clear();
    // Clears the five numbers at 32, 36, 40, 44 and 48, which fill the gap between the book name
    // (ending at 31) and Druckgroesse at 52. They have no field, so they are set in raw, from
    // where encode() takes them.
    for (int off = 32; off <= 48; off += 4) {
        putI32(rec.raw.data(), off, 0);
    }
    rec.Druckgroesse = 0;
    rec.Knopfbreite = 0;
    rec.LetzterStart.clear();
    putShortString(rec.raw.data(), kReserved170, kReserved170Cap, QString());
    // The block at 191 is written empty: its first byte 0 and the rest zero.
    std::fill(rec.raw.begin() + kReserved191, rec.raw.begin() + kReserved191 + kReserved191Size, '\0');
    return optionen_speichern(folder, rec);
}

} // namespace chronik::storage
