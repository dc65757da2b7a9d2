/*
 * Checks the fixed 216-byte options record and the functions that load, create and save it as
 * Ereignis.opt in a data folder. The first two tests pin the byte layout in memory: a text is a
 * length byte plus characters up to a fixed capacity, an integer is four bytes. The other tests
 * start from a fresh temporary folder, call one of the functions and compare the record in memory,
 * the reported result and the bytes on disk. Reading also writes: it creates a missing file and
 * stores an existing record again.
 */
#include "core/storage/options.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

TEST(OptionsRecord, GoldenBytesOfEveryField) {
    OptionsRecord r;
    r.Ereignisbuch = QStringLiteral("Haushalt");
    r.Druckgroesse = 3;
    r.Knopfbreite = 70;
    r.AutoSicherungAn = 1;
    r.AutoSicherungMerker = -1;
    r.Sicherungsordner = QStringLiteral("/home/ä");
    r.LetzterStart = QStringLiteral("01.02.2024");
    const QByteArray b = r.encode();
    ASSERT_EQ(b.size(), 216);
    QByteArray want(216, '\0');
    // The length 8 and the eight characters fill bytes 0 to 8; the rest of the field stays zero.
    want.replace(0, 9, QByteArray("\x08Haushalt", 9));
    want.replace(52, 4, QByteArray("\x03\0\0\0", 4));
    // 70 is 0x46 and stands in the first of the four bytes, so integers are stored low byte first.
    want.replace(56, 4, QByteArray("\x46\0\0\0", 4));
    want.replace(60, 4, QByteArray("\x01\0\0\0", 4));
    want.replace(64, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    // The letter ä is stored as the single byte E4, so the text counts 7 characters and takes 8
    // bytes with its length.
    want.replace(68, 8, QByteArray("\x07/home/\xE4", 8));
    // The literal is split because a hex escape swallows every hex digit behind it; joined, the 0
    // and 1 of the date would become part of the length byte.
    want.replace(149, 11,
                 QByteArray("\x0A"
                            "01.02.2024",
                            11));
    EXPECT_EQ(b.toHex(' '), want.toHex(' '));

    const OptionsRecord back = OptionsRecord::decode(b);
    EXPECT_EQ(back.Ereignisbuch, r.Ereignisbuch);
    EXPECT_EQ(back.Druckgroesse, 3);
    EXPECT_EQ(back.Knopfbreite, 70);
    EXPECT_EQ(back.AutoSicherungAn, 1);
    EXPECT_EQ(back.AutoSicherungMerker, -1);
    EXPECT_EQ(back.Sicherungsordner, r.Sicherungsordner);
    EXPECT_EQ(back.LetzterStart, r.LetzterStart);
}

TEST(OptionsRecord, ReservedBytesSurviveARoundTripAndFieldsAreCut) {
    QByteArray file = patternBytes(216);
    file[0] = 5;    // "Ereignisbuch" of 5 characters
    file[68] = 100; // a length above the capacity 80 is clamped
    // A length of 0 gives an empty text whatever bytes follow it in the field.
    file[149] = 0;
    OptionsRecord r = OptionsRecord::decode(file);
    EXPECT_EQ(r.Ereignisbuch.size(), 5);
    EXPECT_EQ(r.Sicherungsordner.size(), 80);
    EXPECT_EQ(r.LetzterStart, QString());

    // Unchanged named fields and all reserved bytes (32..51, 170..215) come back as read.
    QByteArray again = r.encode();
    EXPECT_EQ(again.mid(32, 20), file.mid(32, 20));
    EXPECT_EQ(again.mid(170), file.mid(170));
    // These 16 bytes are the four integers at 52, 56, 60 and 64.
    EXPECT_EQ(again.mid(52, 16), file.mid(52, 16));

    // Of 40 characters 31 are kept: the length byte becomes 31, bytes 1 to 31 are filled, and the
    // reserved bytes from 32 on must not be overrun.
    r.Ereignisbuch = QString(40, QLatin1Char('x')); // capacity 31
    again = r.encode();
    EXPECT_EQ(static_cast<unsigned char>(again[0]), 31);
    EXPECT_EQ(again.mid(1, 31), QByteArray(31, 'x'));
    EXPECT_EQ(again.mid(32, 20), file.mid(32, 20));

    // Short input reads as zeros behind it.
    const OptionsRecord shortRec = OptionsRecord::decode(QByteArray("\x03"
                                                                    "abc",
                                                                    4));
    EXPECT_EQ(shortRec.Ereignisbuch, QStringLiteral("abc"));
    EXPECT_EQ(shortRec.Knopfbreite, 0);
    EXPECT_EQ(shortRec.raw.size(), 216);
}

// Without a file, reading clears the book name, Knopfbreite and LetzterStart held in memory, while
// the backup settings stay and go into the new file. noActiveBook stays false although the name is
// now empty; only an empty name found in an existing file sets it.
TEST(OptionenLesen, FirstStartCreatesTheFileWithoutMessage) {
    TempFolder t;
    OptionsRecord rec;
    rec.AutoSicherungAn = 1; // not touched by optionen_anlegen
    rec.Sicherungsordner = QStringLiteral("/ziel");
    rec.Ereignisbuch = QStringLiteral("alt");
    rec.Knopfbreite = 90;
    rec.LetzterStart = QStringLiteral("01.01.2020");
    const OptionsReadResult r = optionen_lesen(t.folder, rec);
    EXPECT_TRUE(r.io.ok()) << r.io.reason().toStdString();
    EXPECT_FALSE(r.noActiveBook);
    EXPECT_EQ(rec.Ereignisbuch, QString());
    EXPECT_EQ(rec.Knopfbreite, 0);
    EXPECT_EQ(rec.LetzterStart, QString());
    EXPECT_EQ(rec.AutoSicherungAn, 1);
    EXPECT_EQ(rec.Sicherungsordner, QStringLiteral("/ziel"));

    QByteArray want(216, '\0');
    want[60] = 1;
    want.replace(68, 6, QByteArray("\x05/ziel", 6));
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Ereignis.opt"))).toHex(' '), want.toHex(' '));
}

TEST(OptionenAnlegen, ClearsTheListedReservedFieldsAndKeepsTheOthers) {
    TempFolder t;
    OptionsRecord rec = OptionsRecord::decode(patternBytes(216));
    const QByteArray before = rec.raw;
    ASSERT_TRUE(optionen_anlegen(t.folder, rec).ok());
    const QByteArray b = fileBytes(t.path(QStringLiteral("Ereignis.opt")));
    ASSERT_EQ(b.size(), 216);
    EXPECT_EQ(b.mid(0, 60), QByteArray(60, '\0')); // book name (all 32 bytes) and the integers 32..56
    EXPECT_EQ(b.mid(60, 8), before.mid(60, 8));    // backup switches kept
    EXPECT_EQ(b.mid(69, 80), before.mid(69, 80));  // backup folder kept (as read, clamped length)
    // This range covers LetzterStart and the reserved bytes from 170 on. encode() alone would keep
    // the reserved bytes, so creating has to clear them itself.
    EXPECT_EQ(b.mid(149), QByteArray(216 - 149, '\0'));
}

TEST(OptionenLesen, ReadsTheBookAndWritesTheRecordBack) {
    struct Case {
        QByteArray name;
        bool message;
    };
    // The explicit sizes make the zero byte count as content. The second case replaces just the
    // length byte, so the name is empty while the bytes behind it stay and must be written back
    // too.
    const Case cases[] = {{QByteArray("\x04"
                                      "Haus",
                                      5),
                           false},
                          {QByteArray("\x00", 1), true}};
    for (const Case& c : cases) {
        TempFolder t;
        QByteArray file = patternBytes(216, 3);
        file.replace(0, c.name.size(), c.name);
        file.append("trailing bytes are not part of the record");
        // Found ignoring case; written back under the name that exists.
        writeFile(t.path(QStringLiteral("EREIGNIS.OPT")), file);
        OptionsRecord rec;
        const OptionsReadResult r = optionen_lesen(t.folder, rec);
        EXPECT_TRUE(r.io.ok());
        EXPECT_EQ(r.noActiveBook, c.message);
        EXPECT_EQ(rec.Ereignisbuch, c.message ? QString() : QStringLiteral("Haus"));
        const QByteArray back = fileBytes(t.path(QStringLiteral("EREIGNIS.OPT")));
        ASSERT_EQ(back.size(), 216);
        EXPECT_EQ(back, file.left(216)) << "the record is written back exactly as read";
        // Fails if the write made a second file under the usual spelling. The check relies on a
        // file system that tells upper from lower case.
        EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("Ereignis.opt"))));
        // The message shows each time the empty name is read.
        EXPECT_EQ(optionen_lesen(t.folder, rec).noActiveBook, c.message);
    }
}

TEST(OptionenLesen, BadFilesFailWithoutChangingAnything) {
    TempFolder t;
    OptionsRecord rec;
    // Both failures below get this record, and the name is checked at the end: a failed read must
    // not clear what is in memory.
    rec.Ereignisbuch = QStringLiteral("Behalten");

    // A folder in the place of the file. (A file shorter than one record is kept as a damaged copy:
    // damagedsettings_test.)
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("Ereignis.opt")));
    OptionsReadResult r = optionen_lesen(t.folder, rec);
    EXPECT_FALSE(r.io.ok());
    EXPECT_EQ(r.io.reason(), QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelesen werden.")
                                 .arg(t.path(QStringLiteral("Ereignis.opt"))));
    EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("Ereignis.opt"))).isDir());
    EXPECT_FALSE(optionen_speichern(t.folder, rec).ok());
    EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("Ereignis.opt"))).isDir());
    ASSERT_TRUE(QDir(t.dir.path()).rmdir(QStringLiteral("Ereignis.opt")));

    // A dangling link: not created through, not replaced.
    ASSERT_TRUE(QFile::link(t.path(QStringLiteral("fehlt")), t.path(QStringLiteral("Ereignis.opt"))));
    // QFileInfo::exists() is false for a dangling link, so an existence test alone would take the
    // file for missing and go on to create it.
    r = optionen_lesen(t.folder, rec);
    EXPECT_FALSE(r.io.ok());
    EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("Ereignis.opt"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("fehlt"))));
    EXPECT_EQ(rec.Ereignisbuch, QStringLiteral("Behalten"));
}

TEST(OptionenSpeichern, AFailedWriteLeavesTheFileByteIdentical) {
    TempFolder t;
    const QByteArray old = patternBytes(216, 5);
    writeFile(t.path(QStringLiteral("Ereignis.opt")), old);
    OptionsRecord rec;
    rec.Ereignisbuch = QStringLiteral("Neu");
    EXPECT_EQ(runWithWritesFailing([&] { return optionen_speichern(t.folder, rec); }), false);
    EXPECT_EQ(runWithWritesFailing([&] { return optionen_anlegen(t.folder, rec); }), false);
    // Reading is tried as well because it writes the record back, so it has to report the failed
    // write.
    EXPECT_EQ(runWithWritesFailing([&] { return optionen_lesen(t.folder, rec).io; }), false);
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Ereignis.opt"))), old);
    // Hidden entries are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Ereignis.opt")});
    // And without the limit the same write succeeds.
    EXPECT_EQ(runWithWritesFailing([] { return IoResult::success(); }), true);
    // rec must still hold "Neu" here, although the failed create and read were given the same
    // object.
    ASSERT_TRUE(optionen_speichern(t.folder, rec).ok());
    EXPECT_EQ(OptionsRecord::decode(fileBytes(t.path(QStringLiteral("Ereignis.opt")))).Ereignisbuch,
              QStringLiteral("Neu"));
}
