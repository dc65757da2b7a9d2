/*
 * Keeps the screen layout as four rows of ten 32-bit integers and moves it between memory and its
 * file. Reading takes the bytes from readSingleRecord and decodes them; saving encodes the record
 * and hands it to writeSingleRecord. Reading can also write: a missing or short file leads to
 * datenbild_grundwerte, which saves the defaults.
 */
#include "core/storage/screenlayout.h"

#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

namespace chronik::storage {

QByteArray ScreenLayoutRecord::encode() const {
    QByteArray out(kSize, '\0');
    // The order of the rows is the file layout; decode lists them in the same order, and both must
    // change together.
    const Row* rows[] = {&Breite, &Hoehe, &Oben, &Links};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < kSlots; ++i) {
            // Each row takes 40 bytes: Hoehe[2] lies at 1 * 40 + 2 * 4 = 48, and Links[9] fills
            // bytes 156 to 159.
            text::putI32(out.data(), r * 40 + i * 4, (*rows[r])[static_cast<std::size_t>(i)]);
        }
    }
    return out;
}

ScreenLayoutRecord ScreenLayoutRecord::decode(const QByteArray& bytes) {
    const QByteArray in = fittedRecord(bytes, kSize);
    ScreenLayoutRecord rec;
    Row* rows[] = {&rec.Breite, &rec.Hoehe, &rec.Oben, &rec.Links};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < kSlots; ++i) {
            (*rows[r])[static_cast<std::size_t>(i)] = text::getI32(in.constData(), r * 40 + i * 4);
        }
    }
    return rec;
}

IoResult datenbild_lesen(const DataFolder& folder, ScreenLayoutRecord& rec) {
    const QString path = folder.file(kScreenLayoutFile);
    const SingleRecordRead read = readSingleRecord(path, ScreenLayoutRecord::kSize);
    switch (read.state) {
    case SingleRecordRead::State::Ok:
        rec = ScreenLayoutRecord::decode(read.bytes);
        return IoResult::success();
    case SingleRecordRead::State::Missing:
        return datenbild_grundwerte(folder, rec);
    case SingleRecordRead::State::Short: {
        // The defaults replace a damaged file; the writer keeps it beside first, and without that
        // copy the file stays as it is.
        IoResult r = datenbild_grundwerte(folder, rec);
        if (!r) {
            rec = ScreenLayoutRecord();
        }
        return r;
    }
    case SingleRecordRead::State::Unreadable:
        break;
    }
    rec = ScreenLayoutRecord();
    return IoResult::failure(readFailedText(path));
}

IoResult datenbild_speichern(const DataFolder& folder, const ScreenLayoutRecord& rec) {
    return writeSingleRecord(folder.file(kScreenLayoutFile), rec.encode());
}

IoResult datenbild_grundwerte(const DataFolder& folder, ScreenLayoutRecord& rec) {
    // Set before the write, so the caller has the defaults even when saving fails.
    rec = ScreenLayoutRecord();
    return datenbild_speichern(folder, rec);
}

} // namespace chronik::storage
