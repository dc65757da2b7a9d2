/*
 * Loads the stored program version and puts the current one in its place when saving. A record
 * keeps all its bytes in raw, and the field table lays only the version number over them. A record
 * that was read and then saved therefore carries its other bytes along.
 */
#include "core/storage/version.h"

#include "core/storage/recordfields.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

namespace chronik::storage {
namespace {
constexpr int kProgrammversionOffset = 16;

constexpr RecordField<VersionRecord> kFields[] = {
    intField(kProgrammversionOffset, &VersionRecord::Programmversion),
};
} // namespace

QByteArray VersionRecord::encode() const {
    // raw is public and may have another length; fitting it gives encodeFields a full record to
    // write into.
    QByteArray out = fittedRecord(raw, kSize);
    encodeFields(*this, out, kFields);
    return out;
}

VersionRecord VersionRecord::decode(const QByteArray& bytes) {
    VersionRecord r;
    r.raw = fittedRecord(bytes, kSize);
    decodeFields(r, r.raw.constData(), kFields);
    return r;
}

IoResult version_lesen(const DataFolder& folder, VersionRecord& rec) {
    const QString path = folder.file(kVersionFile);
    const SingleRecordRead read = readSingleRecord(path, VersionRecord::kSize);
    switch (read.state) {
    case SingleRecordRead::State::Missing:
        rec.Programmversion = 0;
        return IoResult::success();
    case SingleRecordRead::State::Ok:
        rec = VersionRecord::decode(read.bytes);
        return IoResult::success();
    case SingleRecordRead::State::Short:
    case SingleRecordRead::State::Unreadable:
        break;
    }
    return IoResult::failure(readFailedText(path));
}

IoResult version_speichern(const DataFolder& folder, VersionRecord& rec) {
    // This changes the caller's record, so the number read earlier is gone afterwards, even when
    // the write fails.
    rec.Programmversion = kProgrammversion;
    return writeSingleRecord(folder.file(kVersionFile), rec.encode());
}

} // namespace chronik::storage
