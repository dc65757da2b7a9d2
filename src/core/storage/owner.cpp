#include "core/storage/owner.h"

#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

namespace chronik::storage {
namespace {

using text::getI32;
using text::getShortString;
using text::putI32;

constexpr int kTextCap = 30;
constexpr int kName = 0, kVorname = 31, kStrasse = 62, kPlzOrt = 93, kTelefon = 124, kFax = 155;
constexpr int kWaehrung = 349, kWaehrungCap = 3;
constexpr int kUebersicht = 360;
constexpr int kTageDatenbild = 368;
constexpr int kDatenbildschirm = 372;
constexpr int kZeilenhoehe = 380;
constexpr int kTageTerminanzeiger = 384;
constexpr int kAlleTermine = 388;
constexpr int kSchutzblock1 = 471, kSchutzblock2 = 522;
constexpr int kPasswort = 573, kPasswortCap = 10;

void putBytes(QByteArray& rec, int offset, const QByteArray& field, int size) {
    rec.replace(offset, size, fittedRecord(field, size));
}

} // namespace

QByteArray OwnerRecord::passwortBytes() const {
    const QByteArray field = fittedRecord(Passwort, kPasswortSize);
    const int len = qMin(static_cast<int>(static_cast<unsigned char>(field[0])), kPasswortCap);
    return field.mid(1, len);
}

void OwnerRecord::setPasswortBytes(const QByteArray& bytes) {
    const QByteArray cut = bytes.left(kPasswortCap);
    Passwort = QByteArray(1, static_cast<char>(cut.size())) + cut;
    Passwort = fittedRecord(Passwort, kPasswortSize);
}

QByteArray OwnerRecord::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    char* p = out.data();
    text::putShortStringIfChanged(p, kName, kTextCap, Name);
    text::putShortStringIfChanged(p, kVorname, kTextCap, Vorname);
    text::putShortStringIfChanged(p, kStrasse, kTextCap, Strasse);
    text::putShortStringIfChanged(p, kPlzOrt, kTextCap, PlzOrt);
    text::putShortStringIfChanged(p, kTelefon, kTextCap, Telefon);
    text::putShortStringIfChanged(p, kFax, kTextCap, Fax);
    text::putShortStringIfChanged(p, kWaehrung, kWaehrungCap, Waehrung);
    putI32(p, kUebersicht, Uebersicht);
    putI32(p, kTageDatenbild, TageDatenbild);
    putI32(p, kDatenbildschirm, Datenbildschirm);
    putI32(p, kZeilenhoehe, Zeilenhoehe);
    putI32(p, kTageTerminanzeiger, TageTerminanzeiger);
    putI32(p, kAlleTermine, AlleTermine);
    putBytes(out, kSchutzblock1, Schutzblock1, kSchutzblockSize);
    putBytes(out, kSchutzblock2, Schutzblock2, kSchutzblockSize);
    putBytes(out, kPasswort, Passwort, kPasswortSize);
    return out;
}

OwnerRecord OwnerRecord::decode(const QByteArray& bytes) {
    OwnerRecord r;
    r.raw = fittedRecord(bytes, kSize);
    const char* p = r.raw.constData();
    r.Name = getShortString(p, kName, kTextCap);
    r.Vorname = getShortString(p, kVorname, kTextCap);
    r.Strasse = getShortString(p, kStrasse, kTextCap);
    r.PlzOrt = getShortString(p, kPlzOrt, kTextCap);
    r.Telefon = getShortString(p, kTelefon, kTextCap);
    r.Fax = getShortString(p, kFax, kTextCap);
    r.Waehrung = getShortString(p, kWaehrung, kWaehrungCap);
    r.Uebersicht = getI32(p, kUebersicht);
    r.TageDatenbild = getI32(p, kTageDatenbild);
    r.Datenbildschirm = getI32(p, kDatenbildschirm);
    r.Zeilenhoehe = getI32(p, kZeilenhoehe);
    r.TageTerminanzeiger = getI32(p, kTageTerminanzeiger);
    r.AlleTermine = getI32(p, kAlleTermine);
    r.Schutzblock1 = r.raw.mid(kSchutzblock1, kSchutzblockSize);
    r.Schutzblock2 = r.raw.mid(kSchutzblock2, kSchutzblockSize);
    r.Passwort = r.raw.mid(kPasswort, kPasswortSize);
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
