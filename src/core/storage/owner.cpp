/*
 * Loads and stores the owner data of one event book as a fixed 608-byte record. One table ties
 * members to byte offsets, and encode and decode both walk it over a copy of the raw bytes, so
 * bytes outside the table survive a round trip. stamm_lesen decides by the outcome of the read: a
 * good record is decoded, a missing file goes to stamm_anlegen, anything else leaves the defaults
 * in memory. stamm_anlegen resets the record and saves it through stamm_speichern unless an empty
 * file is wanted.
 */
#include "core/storage/owner.h"

#include "core/storage/recordfields.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

namespace chronik::storage {
namespace {

using text::getI32;
using text::getShortString;
using text::putI32;

constexpr int kTextCap = 30;
// Each of these texts takes a length byte plus 30 characters, so the next one begins 31 bytes
// further on: 0, 31, 62 and so on up to 155.
constexpr int kName = 0, kVorname = 31, kStrasse = 62, kPlzOrt = 93, kTelefon = 124, kFax = 155;
constexpr int kWaehrung = 349, kWaehrungCap = 3;
constexpr int kUebersicht = 360;
constexpr int kTageDatenbild = 368;
constexpr int kDatenbildschirm = 372;
constexpr int kZeilenhoehe = 380;
constexpr int kTageTerminanzeiger = 384;
constexpr int kAlleTermine = 388;
// The blocks lie end to end: 471 + 51 = 522, and 522 + 51 = 573, where the password field begins.
constexpr int kSchutzblock1 = 471, kSchutzblock2 = 522;
constexpr int kPasswort = 573, kPasswortCap = 10;

constexpr RecordField<OwnerRecord> kFields[] = {
    textField(kName, kTextCap, &OwnerRecord::Name),
    textField(kVorname, kTextCap, &OwnerRecord::Vorname),
    textField(kStrasse, kTextCap, &OwnerRecord::Strasse),
    textField(kPlzOrt, kTextCap, &OwnerRecord::PlzOrt),
    textField(kTelefon, kTextCap, &OwnerRecord::Telefon),
    textField(kFax, kTextCap, &OwnerRecord::Fax),
    textField(kWaehrung, kWaehrungCap, &OwnerRecord::Waehrung),
    intField(kUebersicht, &OwnerRecord::Uebersicht),
    intField(kTageDatenbild, &OwnerRecord::TageDatenbild),
    intField(kDatenbildschirm, &OwnerRecord::Datenbildschirm),
    intField(kZeilenhoehe, &OwnerRecord::Zeilenhoehe),
    intField(kTageTerminanzeiger, &OwnerRecord::TageTerminanzeiger),
    intField(kAlleTermine, &OwnerRecord::AlleTermine),
    bytesField(kSchutzblock1, OwnerRecord::kSchutzblockSize, &OwnerRecord::Schutzblock1),
    bytesField(kSchutzblock2, OwnerRecord::kSchutzblockSize, &OwnerRecord::Schutzblock2),
    bytesField(kPasswort, OwnerRecord::kPasswortSize, &OwnerRecord::Passwort),
};

} // namespace

QByteArray OwnerRecord::passwortBytes() const {
    const QByteArray field = fittedRecord(Passwort, kPasswortSize);
    // The length byte is read as unsigned and then capped: a stored 200 gives 10, where a signed
    // char would give a negative length.
    const int len = qMin(static_cast<int>(static_cast<unsigned char>(field[0])), kPasswortCap);
    return field.mid(1, len);
}

void OwnerRecord::setPasswortBytes(const QByteArray& bytes) {
    const QByteArray cut = bytes.left(kPasswortCap);
    // Three bytes become a 3, the bytes themselves and seven zeros of padding, so nothing of a
    // longer earlier password stays behind them.
    Passwort = QByteArray(1, static_cast<char>(cut.size())) + cut;
    Passwort = fittedRecord(Passwort, kPasswortSize);
}

QByteArray OwnerRecord::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    encodeFields(*this, out, kFields);
    return out;
}

OwnerRecord OwnerRecord::decode(const QByteArray& bytes) {
    OwnerRecord r;
    r.raw = fittedRecord(bytes, kSize);
    decodeFields(r, r.raw.constData(), kFields);
    return r;
}

QString ownerFileName(const QString& book) {
    return book + QStringLiteral(".sti");
}

namespace {
// Without an active book there is no owner file; ".sti" alone is never read or written.
IoResult noBook() {
    return IoResult::failure(QStringLiteral("Es ist kein Ereignisbuch gew\u00E4hlt."));
}
} // namespace

IoResult stamm_lesen(const DataFolder& folder, const QString& book, OwnerRecord& rec) {
    if (book.isEmpty()) {
        rec = OwnerRecord();
        return IoResult::success();
    }
    const QString path = folder.file(ownerFileName(book));
    const SingleRecordRead read = readSingleRecord(path, OwnerRecord::kSize);
    switch (read.state) {
    case SingleRecordRead::State::Missing:
        // withRecord keeps its default of true here, so a missing file becomes a full record of
        // defaults, not an empty file.
        return stamm_anlegen(folder, book, rec);
    case SingleRecordRead::State::Ok:
        rec = OwnerRecord::decode(read.bytes);
        return IoResult::success();
    case SingleRecordRead::State::Short:
        // No record: the defaults, never the names and password of the book read before. An empty
        // file is a book just created; a partial record is damage worth reporting.
        rec = OwnerRecord();
        return read.bytes.isEmpty() ? IoResult::success() : IoResult::failure(readFailedText(path));
    case SingleRecordRead::State::Unreadable:
        break;
    }
    rec = OwnerRecord();
    return IoResult::failure(readFailedText(path));
}

IoResult stamm_speichern(const DataFolder& folder, const QString& book, const OwnerRecord& rec) {
    if (book.isEmpty()) {
        return noBook();
    }
    return writeWholeFile(folder.file(ownerFileName(book)), rec.encode());
}

IoResult stamm_anlegen(const DataFolder& folder, const QString& book, OwnerRecord& rec, bool withRecord) {
    // The reset comes before the checks, so rec holds the defaults even when the call fails.
    rec = OwnerRecord();
    if (book.isEmpty()) {
        return noBook();
    }
    if (!withRecord) {
        return writeWholeFile(folder.file(ownerFileName(book)), QByteArray());
    }
    return stamm_speichern(folder, book, rec);
}

} // namespace chronik::storage
