/*
 * Loads, saves and resets the options record of the reminder program, and reads and writes the
 * small text file with its style name. One field table drives both directions: decode keeps the
 * bytes in raw and fills the members from them, and encode lays the members over raw again. Bytes
 * outside the table therefore survive a read, a change and a save. File access is left to the
 * single-record and text helpers.
 */
#include "core/storage/reminderoptions.h"

#include "core/storage/recordfields.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

namespace chronik::storage {
namespace {

// Byte offsets in the record. Six four-byte numbers fill 592 to 615, the font name starts at 616
// and ends before the reserved byte 647, and the last number takes 648 to 651.
constexpr int kUeberschriftGroesse = 592;
constexpr int kTextGroesse = 596;
constexpr int kModus = 600;
constexpr int kTextFarbe = 604;
constexpr int kUeberschriftFarbe = 608;
constexpr int kTerminUeberschriftFarbe = 612;
constexpr int kSchriftname = 616;
constexpr int kMelodie = 648;

constexpr RecordField<ReminderOptions> kFields[] = {
    intField(kUeberschriftGroesse, &ReminderOptions::UeberschriftGroesse),
    intField(kTextGroesse, &ReminderOptions::TextGroesse),
    intField(kModus, &ReminderOptions::Modus),
    intField(kTextFarbe, &ReminderOptions::TextFarbe),
    intField(kUeberschriftFarbe, &ReminderOptions::UeberschriftFarbe),
    intField(kTerminUeberschriftFarbe, &ReminderOptions::TerminUeberschriftFarbe),
    textField(kSchriftname, ReminderOptions::kSchriftnameCap, &ReminderOptions::Schriftname),
    intField(kMelodie, &ReminderOptions::Melodie),
};

} // namespace

QByteArray ReminderOptions::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    encodeFields(*this, out, kFields);
    return out;
}

ReminderOptions ReminderOptions::decode(const QByteArray& bytes) {
    ReminderOptions r;
    r.raw = fittedRecord(bytes, kSize);
    decodeFields(r, r.raw.constData(), kFields);
    return r;
}

IoResult weckoptionen_lesen(const DataFolder& folder, ReminderOptions& rec) {
    const QString path = folder.file(kReminderOptionsFile);
    const SingleRecordRead read = readSingleRecord(path, ReminderOptions::kSize);
    switch (read.state) {
    case SingleRecordRead::State::Ok:
        rec = ReminderOptions::decode(read.bytes);
        return IoResult::success();
    case SingleRecordRead::State::Missing:
        rec = ReminderOptions();
        return IoResult::success();
    case SingleRecordRead::State::Short:
    case SingleRecordRead::State::Unreadable:
        break;
    }
    rec = ReminderOptions();
    return IoResult::failure(readFailedText(path));
}

IoResult weckoptionen_speichern(const DataFolder& folder, const ReminderOptions& rec) {
    return writeSingleRecord(folder.file(kReminderOptionsFile), rec.encode());
}

IoResult weckoptionen_grundwerte(const DataFolder& folder, ReminderOptions& rec) {
    ReminderOptions fresh;
    // Only raw is taken over from rec; the other members of fresh keep their defaults, which
    // encode then writes over the old field bytes.
    fresh.raw = fittedRecord(rec.raw, ReminderOptions::kSize);
    // rec changes before the write, so it holds the defaults even when saving fails.
    rec = fresh;
    return weckoptionen_speichern(folder, rec);
}

QString styledat1_lesen(const DataFolder& folder) {
    return readFirstLine(folder.file(kReminderStyleFile));
}

IoResult styledat1_speichern(const DataFolder& folder, const QString& name) {
    return writeTextFile(folder.file(kReminderStyleFile), name);
}

} // namespace chronik::storage
