/*
 * Checks the 656-byte reminder options file and the small text file with the style name. The named
 * fields sit in the tail from offset 592; the bytes before it, byte 647 and the last four are
 * carried in the record from read to save, so a record must be read before it is saved if they are
 * to survive. A missing file reads as success with defaults, a file one byte short as a failure,
 * also with defaults, and neither read changes the disk.
 */
#include "core/storage/reminderoptions.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

// The numbers 18, 10 and 2, three colours and the font name with its length lie at 592 to 628,
// numbers low byte first; the rest stays zero.
QByteArray defaultTail() {
    QByteArray b(64, '\0'); // offsets 592..655
    // The length 4 is passed because the constructor would otherwise stop at the first zero byte.
    b.replace(0, 4, QByteArray("\x12\0\0\0", 4));
    b.replace(4, 4, QByteArray("\x0A\0\0\0", 4));
    b.replace(8, 4, QByteArray("\x02\0\0\0", 4));
    b.replace(12, 4, QByteArray("\x5C\x6B\x89\x00", 4));
    b.replace(16, 4, QByteArray("\x1E\x3D\x53\x00", 4));
    b.replace(20, 4, QByteArray("\x24\x49\x64\x00", 4));
    // The length byte stands in a literal of its own, since the B of the name is a hex digit and
    // would be drawn into the escape.
    b.replace(24, 13,
              QByteArray("\x0C"
                         "Book Antiqua"));
    return b;
}

} // namespace

TEST(ReminderOptions, GoldenBytesOfTheDefaults) {
    const QByteArray b = ReminderOptions().encode();
    ASSERT_EQ(b.size(), 656);
    EXPECT_EQ(b.left(592), QByteArray(592, '\0'));
    EXPECT_EQ(b.mid(592).toHex(' '), defaultTail().toHex(' '));
    // Red in the low byte: the default text colour is red 0x5C, green 0x6B, blue 0x89.
    EXPECT_EQ(ReminderOptions().TextFarbe & 0xFF, 0x5C);
    EXPECT_EQ((ReminderOptions().TextFarbe >> 16) & 0xFF, 0x89);
}

TEST(ReminderOptions, TheFirst592BytesAndThePaddingAreKeptAsRead) {
    TempFolder t;
    const QByteArray file = patternBytes(656, 7);
    writeFile(t.path(QStringLiteral("Quorin.CFG")), file);
    ReminderOptions rec;
    ASSERT_TRUE(weckoptionen_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.encode(), file);
    EXPECT_EQ(rec.UeberschriftGroesse, i32At(file, 592));
    EXPECT_EQ(rec.Melodie, i32At(file, 648));

    rec.UeberschriftGroesse = 20;
    rec.TextGroesse = 11;
    rec.Modus = 1;
    rec.TextFarbe = 0x00010203;
    rec.UeberschriftFarbe = 0x00040506;
    rec.TerminUeberschriftFarbe = 0x00070809;
    rec.Schriftname = QStringLiteral("Arial");
    rec.Melodie = 1;
    ASSERT_TRUE(weckoptionen_speichern(t.folder, rec).ok());
    const QByteArray b = fileBytes(t.path(QStringLiteral("Quorin.CFG")));
    ASSERT_EQ(b.size(), 656);
    EXPECT_EQ(b.left(592), file.left(592));
    EXPECT_EQ(b[647], file[647]);
    EXPECT_EQ(b.mid(652), file.mid(652));
    // The 55 bytes run from 592 to 646: six numbers, the length byte and 30 for the name. The
    // zeros after Arial show that a new name also clears what the pattern had left behind it.
    QByteArray fields(55, '\0');
    fields.replace(
        0, 24, QByteArray("\x14\0\0\0\x0B\0\0\0\x01\0\0\0\x03\x02\x01\0\x06\x05\x04\0\x09\x08\x07\0", 24));
    fields.replace(24, 6,
                   QByteArray("\x05"
                              "Arial"));
    EXPECT_EQ(b.mid(592, 55).toHex(' '), fields.toHex(' '));
    EXPECT_EQ(i32At(b, 648), 1);

    // "Grundeinst." resets every named field and keeps the reserved bytes.
    ASSERT_TRUE(weckoptionen_grundwerte(t.folder, rec).ok());
    const QByteArray d = fileBytes(t.path(QStringLiteral("Quorin.CFG")));
    EXPECT_EQ(d.left(592), file.left(592));
    EXPECT_EQ(ReminderOptions::decode(d).encode().mid(592, 55), defaultTail().left(55));
    EXPECT_EQ(i32At(d, 648), 0);
    EXPECT_EQ(rec.Schriftname, QStringLiteral("Book Antiqua"));
}

TEST(ReminderOptions, MissingOrBadFilesGiveTheDefaults) {
    TempFolder t;
    ReminderOptions rec;
    // Set away from the default 0, so that the read has to reset it.
    rec.Melodie = 1;
    EXPECT_TRUE(weckoptionen_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.encode(), ReminderOptions().encode());
    EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("quorin.cfg")))) << "reading writes nothing";

    writeFile(t.path(QStringLiteral("quorin.cfg")), patternBytes(655));
    rec.Melodie = 1;
    EXPECT_FALSE(weckoptionen_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.encode(), ReminderOptions().encode());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("quorin.cfg"))), patternBytes(655));

    // Saving creates a missing file with the values just chosen.
    QFile::remove(t.path(QStringLiteral("quorin.cfg")));
    rec.Melodie = 1;
    rec.Schriftname = QStringLiteral("Georgia");
    ASSERT_TRUE(weckoptionen_speichern(t.folder, rec).ok());
    ReminderOptions back;
    ASSERT_TRUE(weckoptionen_lesen(t.folder, back).ok());
    EXPECT_EQ(back.Melodie, 1);
    EXPECT_EQ(back.Schriftname, QStringLiteral("Georgia"));
}

TEST(Styledat1, HoldsTheStyleNameWithoutLineEnd) {
    TempFolder t;
    EXPECT_EQ(styledat1_lesen(t.folder), QString());
    ASSERT_TRUE(styledat1_speichern(t.folder, QStringLiteral("Lavender Classico")).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Styledat1.txt"))), QByteArray("Lavender Classico"));
    EXPECT_EQ(styledat1_lesen(t.folder), QStringLiteral("Lavender Classico"));
    // An empty file gives the same answer as the missing one above.
    writeFile(t.path(QStringLiteral("Styledat1.txt")), QByteArray());
    EXPECT_EQ(styledat1_lesen(t.folder), QString());
}
