/*
 * Checks the 608-byte owner record and the functions that read, save and create it as the .sti
 * file of a book. The record tests fix the offsets, the cutting of long texts and the rule that
 * bytes without a named field survive decoding and encoding. The file tests use a temporary folder
 * and look at the record in memory and at the file together. They hold to one rule throughout:
 * when a book has no usable record, memory gets the defaults, so nothing of the book read before
 * remains.
 */
#include "core/storage/owner.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

QByteArray defaultOwnerFile() {
    QByteArray b(608, '\0');
    // The two nonzero defaults are Zeilenhoehe 22 at 380 and TageTerminanzeiger 20 at 384. Both
    // fit into the low byte, which comes first, so one assignment each is enough.
    b[380] = 22;
    b[384] = 20;
    return b;
}

// The byte ranges of the named fields other than Passwort and the two blocks.
const std::pair<int, int> kNamedRanges[] = {{0, 186}, {349, 353}, {360, 364}, {368, 376}, {380, 392}};

bool inNamedRange(int i) {
    for (const auto& [from, to] : kNamedRanges) {
        // The ranges include their start and exclude their end: {349, 353} means bytes 349 to 352,
        // the length byte and three characters of Waehrung.
        if (i >= from && i < to) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(OwnerRecord, GoldenBytesOfEveryField) {
    OwnerRecord r;
    r.Name = QStringLiteral("Müller");
    r.Vorname = QStringLiteral("Anna");
    r.Strasse = QStringLiteral("Weg 1");
    r.PlzOrt = QStringLiteral("12345 Ort");
    r.Telefon = QStringLiteral("0301");
    r.Fax = QStringLiteral("0302");
    r.Waehrung = QStringLiteral("EURO"); // capacity 3
    r.Uebersicht = 2;
    r.TageDatenbild = 5;
    r.Datenbildschirm = 1;
    // A stored 0 must come back as 0; the replacement by 22 happens in wirksameZeilenhoehe(), not
    // while decoding.
    r.Zeilenhoehe = 0;
    r.TageTerminanzeiger = 7;
    r.AlleTermine = 1;
    r.setPasswortBytes(QByteArray("\x01\x02geheim"));
    r.Schutzblock1 = QByteArray(51, 'A');
    r.Schutzblock2 = QByteArray(51, 'B');
    const QByteArray b = r.encode();
    ASSERT_EQ(b.size(), 608);

    QByteArray want(608, '\0');
    // The six texts start 31 bytes apart, at 0, 31, 62, 93, 124 and 155, which leaves a length
    // byte and 30 characters for each. The ü is the single byte FC.
    want.replace(0, 7, QByteArray("\x06M\xFCller", 7));
    want.replace(31, 5,
                 QByteArray("\x04"
                            "Anna"));
    want.replace(62, 6,
                 QByteArray("\x05"
                            "Weg 1"));
    want.replace(93, 10,
                 QByteArray("\x09"
                            "12345 Ort"));
    want.replace(124, 5,
                 QByteArray("\x04"
                            "0301"));
    want.replace(155, 5,
                 QByteArray("\x04"
                            "0302"));
    want.replace(349, 4,
                 QByteArray("\x03"
                            "EUR"));
    want[360] = 2;
    want[368] = 5;
    want[372] = 1;
    want[384] = 7;
    want[388] = 1;
    want.replace(471, 51, QByteArray(51, 'A'));
    want.replace(522, 51, QByteArray(51, 'B'));
    // The password field holds raw bytes, not converted text: length 8, then the control bytes 1
    // and 2 and six letters, 9 bytes in all.
    want.replace(573, 9, QByteArray("\x08\x01\x02geheim"));
    EXPECT_EQ(b.toHex(' '), want.toHex(' '));

    const OwnerRecord back = OwnerRecord::decode(b);
    EXPECT_EQ(back.Name, r.Name);
    EXPECT_EQ(back.Vorname, r.Vorname);
    EXPECT_EQ(back.Strasse, r.Strasse);
    EXPECT_EQ(back.PlzOrt, r.PlzOrt);
    EXPECT_EQ(back.Telefon, r.Telefon);
    EXPECT_EQ(back.Fax, r.Fax);
    EXPECT_EQ(back.Waehrung, QStringLiteral("EUR"));
    EXPECT_EQ(back.Uebersicht, 2);
    EXPECT_EQ(back.TageDatenbild, 5);
    EXPECT_EQ(back.Datenbildschirm, 1);
    EXPECT_EQ(back.Zeilenhoehe, 0);
    EXPECT_EQ(back.TageTerminanzeiger, 7);
    EXPECT_EQ(back.AlleTermine, 1);
    EXPECT_EQ(back.passwortBytes(), QByteArray("\x01\x02geheim"));
    EXPECT_EQ(back.Schutzblock1, QByteArray(51, 'A'));
    EXPECT_EQ(back.Schutzblock2, QByteArray(51, 'B'));
}

TEST(OwnerRecord, ReservedBytesPasswordAndBlocksComeBackExactly) {
    const QByteArray file = patternBytes(608, 2);
    OwnerRecord r = OwnerRecord::decode(file);
    EXPECT_EQ(r.encode(), file) << "an unchanged record is written back byte for byte";

    // Changing every named field touches only the named fields' bytes.
    r.Name = QStringLiteral("N");
    r.Vorname = QStringLiteral("V");
    r.Strasse = QStringLiteral("S");
    r.PlzOrt = QStringLiteral("P");
    r.Telefon = QStringLiteral("T");
    r.Fax = QStringLiteral("F");
    r.Waehrung = QStringLiteral("€");
    r.Uebersicht = 1;
    r.TageDatenbild = 1;
    r.Datenbildschirm = 1;
    r.Zeilenhoehe = 30;
    r.TageTerminanzeiger = 1;
    r.AlleTermine = 1;
    const QByteArray changed = r.encode();
    ASSERT_EQ(changed.size(), 608);
    for (int i = 0; i < 608; ++i) {
        // The password and the two blocks were not changed above and lie outside the ranges, so
        // this loop compares them along with the reserved bytes.
        if (!inNamedRange(i)) {
            ASSERT_EQ(changed[i], file[i]) << "byte " << i;
        }
    }
    // The euro sign is the single byte 80, as in Windows-1252. The two unused characters are
    // zeroed, so nothing of the longer old text stays behind the new one.
    EXPECT_EQ(changed.mid(349, 4), QByteArray("\x01\x80\0\0", 4));
}

TEST(OwnerRecord, PasswordBytesAreClampedAndCut) {
    OwnerRecord r;
    EXPECT_FALSE(r.hatPasswort());
    // Passwort is the whole 11-byte field as stored. Its length byte says 255, and passwortBytes()
    // must stop at the 10 characters that exist instead of reading past the field.
    r.Passwort = QByteArray("\xFF"
                            "0123456789",
                            11); // length above the capacity
    EXPECT_EQ(r.passwortBytes(), QByteArray("0123456789"));
    EXPECT_TRUE(r.hatPasswort());
    // Of these 14 characters 10 are kept, and the length byte is set to 10 to match.
    r.setPasswortBytes(QByteArray("abcdefghijklmn"));
    EXPECT_EQ(r.Passwort, QByteArray("\x0A"
                                     "abcdefghij",
                                     11));
    r.setPasswortBytes(QByteArray());
    // Clearing must zero the characters too; with only the length set to 0 the old password would
    // remain in the file.
    EXPECT_EQ(r.Passwort, QByteArray(11, '\0'));
    EXPECT_FALSE(r.hatPasswort());
}

TEST(OwnerRecord, AStoredRowHeightOfZeroCountsAs22) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 22}, {-3, 22}, {1, 1}, {22, 22}, {40, 40}};
    for (const auto& [stored, used] : cases) {
        QByteArray b(608, '\0');
        // Builds the integer low byte first: -3 gives FD FF FF FF, 40 gives 28 00 00 00. The upper
        // three bytes only carry the sign, which is enough for these small values.
        b[380] = static_cast<char>(stored & 0xFF);
        b[381] = b[382] = b[383] = static_cast<char>(stored < 0 ? 0xFF : 0);
        EXPECT_EQ(OwnerRecord::decode(b).wirksameZeilenhoehe(), used) << stored;
    }
}

TEST(StammLesen, AMissingFileIsCreatedWithTheDefaults) {
    TempFolder t;
    OwnerRecord rec;
    rec.Name = QStringLiteral("Alt");
    rec.Uebersicht = 2;
    rec.setPasswortBytes("x");
    ASSERT_TRUE(stamm_lesen(t.folder, QStringLiteral("Haus"), rec).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Haus.sti"))).toHex(' '), defaultOwnerFile().toHex(' '));
    EXPECT_EQ(rec.Name, QString());
    EXPECT_EQ(rec.Uebersicht, 0);
    EXPECT_EQ(rec.Datenbildschirm, 0);
    EXPECT_EQ(rec.Zeilenhoehe, 22);
    EXPECT_EQ(rec.TageTerminanzeiger, 20);
    EXPECT_FALSE(rec.hatPasswort());
}

TEST(StammLesen, ReadsTheBookFileIgnoringCase) {
    TempFolder t;
    OwnerRecord stored;
    stored.Vorname = QStringLiteral("Jörg");
    stored.Uebersicht = 1;
    writeFile(t.path(QStringLiteral("haus.STI")), stored.encode());
    OwnerRecord rec;
    ASSERT_TRUE(stamm_lesen(t.folder, QStringLiteral("Haus"), rec).ok());
    EXPECT_EQ(rec.Vorname, QStringLiteral("Jörg"));
    EXPECT_EQ(rec.Uebersicht, 1);
    // Reading must not create a second file beside the one spelled differently, and saving below
    // must find that same file.
    EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("Haus.sti"))));

    // Switching the overview rewrites the same file with the new value, 608 bytes.
    rec.Uebersicht = 2;
    ASSERT_TRUE(stamm_speichern(t.folder, QStringLiteral("Haus"), rec).ok());
    const QByteArray b = fileBytes(t.path(QStringLiteral("haus.STI")));
    ASSERT_EQ(b.size(), 608);
    EXPECT_EQ(i32At(b, 360), 2);
}

TEST(StammLesen, AFileWithoutAWholeRecordGivesTheDefaultsAndStaysUntouched) {
    struct Case {
        const char* what;
        QByteArray content;
        bool ok;
    };
    // An empty file is a normal state, left by stamm_anlegen() when its last argument is false, so
    // it is no error. A file that holds some bytes but fewer than 608 is reported as one, yet
    // gives the same defaults.
    const Case cases[] = {
        {"empty file of a new book", QByteArray(), true},
        {"partial record", patternBytes(300), false},
        {"one byte short", patternBytes(607), false},
    };
    for (const Case& c : cases) {
        TempFolder t;
        writeFile(t.path(QStringLiteral("Neu.sti")), c.content);
        OwnerRecord rec; // what the previous book left in memory
        rec.Name = QStringLiteral("Vorbuch");
        rec.setPasswortBytes("geheim");
        rec.Zeilenhoehe = 40;
        EXPECT_EQ(stamm_lesen(t.folder, QStringLiteral("Neu"), rec).ok(), c.ok) << c.what;
        EXPECT_EQ(rec.Name, QString()) << c.what;
        EXPECT_FALSE(rec.hatPasswort()) << c.what;
        EXPECT_EQ(rec.Zeilenhoehe, 22) << c.what;
        // The short file is not replaced by the defaults, so its bytes can still be looked at or
        // rescued.
        EXPECT_EQ(fileBytes(t.path(QStringLiteral("Neu.sti"))), c.content) << c.what;
    }
}

TEST(StammSpeichern, CreatesAMissingFileWithTheRecordAsHeld) {
    TempFolder t;
    // Starting from pattern bytes shows that the reserved bytes held in memory also reach a newly
    // created file.
    OwnerRecord rec = OwnerRecord::decode(patternBytes(608, 8));
    rec.Name = QStringLiteral("Neu");
    ASSERT_TRUE(stamm_speichern(t.folder, QStringLiteral("Buch"), rec).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Buch.sti"))), rec.encode());
    // A longer file is cut to one record.
    writeFile(t.path(QStringLiteral("Buch.sti")), patternBytes(900));
    ASSERT_TRUE(stamm_speichern(t.folder, QStringLiteral("Buch"), rec).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Buch.sti"))).size(), 608);
}

TEST(StammAnlegen, ResetsTheRecordAndWritesOrEmptiesTheFile) {
    TempFolder t;
    writeFile(t.path(QStringLiteral("Buch.sti")), patternBytes(608));
    OwnerRecord rec = OwnerRecord::decode(patternBytes(608));

    // While a new book is created the file holds no record until the owner data is stored.
    ASSERT_TRUE(stamm_anlegen(t.folder, QStringLiteral("Buch"), rec, false).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Buch.sti"))), QByteArray());
    // Comparing the encoded record shows that the reserved bytes are reset as well, not only the
    // named fields.
    EXPECT_EQ(rec.encode(), defaultOwnerFile());

    rec.Name = QStringLiteral("x");
    // Without the last argument the default record is written at once instead of leaving the file
    // empty.
    ASSERT_TRUE(stamm_anlegen(t.folder, QStringLiteral("Buch"), rec).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Buch.sti"))), defaultOwnerFile());
    EXPECT_EQ(rec.Name, QString());

    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("Ordner.sti")));
    EXPECT_FALSE(stamm_anlegen(t.folder, QStringLiteral("Ordner"), rec, false).ok());
    EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("Ordner.sti"))).isDir());
}

TEST(StammLesen, WithoutAnActiveBookNothingIsReadOrWritten) {
    TempFolder t;
    OwnerRecord rec;
    rec.Name = QStringLiteral("Vorbuch");
    // An empty book name is no error for reading, which just gives the defaults. Saving and
    // creating fail, because there is no file they could write to.
    EXPECT_TRUE(stamm_lesen(t.folder, QString(), rec).ok());
    EXPECT_EQ(rec.Name, QString());
    const IoResult saved = stamm_speichern(t.folder, QString(), rec);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.reason(), QStringLiteral("Es ist kein Ereignisbuch gewählt."));
    EXPECT_FALSE(stamm_anlegen(t.folder, QString(), rec).ok());
    // Hidden must be in the filter: an empty name with the ending added would be ".sti", which
    // Unix systems treat as hidden.
    EXPECT_TRUE(
        QDir(t.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
