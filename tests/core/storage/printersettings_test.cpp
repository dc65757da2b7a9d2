/*
 * Checks the printer settings record and its 448-byte file, eight blocks of 56 bytes, through real
 * files in a temporary folder. The expected bytes are built here by hand, without the encoder
 * under test, and compared with what set-up, saving and resetting leave on disk. One record object
 * is carried through these calls, because it holds the bytes of blocks 5 to 7 that a later save
 * has to write back. Set-up creates the file when it is missing and otherwise reads it; the plain
 * read creates nothing.
 */
#include "core/storage/printersettings.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

struct BlockBytes {
    std::int32_t values[6];
    QByteArray font;
};

// Six little-endian 32-bit numbers fill bytes 0 to 23, byte 24 holds the font length and the name
// starts at 25; -3 becomes FD FF FF FF. The name must fit in the 31 bytes left, since a longer one
// would make the array grow past 56.
QByteArray block(const BlockBytes& b) {
    QByteArray out(56, '\0');
    for (int i = 0; i < 6; ++i) {
        const auto u = static_cast<std::uint32_t>(b.values[i]);
        for (int k = 0; k < 4; ++k) {
            out[i * 4 + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
        }
    }
    out[24] = static_cast<char>(b.font.size());
    out.replace(25, b.font.size(), b.font);
    return out;
}

// Size, line width, lines, left margin, spacing, description width, font.
QByteArray defaultPrinterFile() {
    return block({{8, 1, 55, 0, 1, 80}, "Tahoma"}) + block({{8, 1, 55, 2, 0, 0}, "Tahoma"}) +
           block({{8, 1, 55, 0, 0, 20}, "Tahoma"}) + block({{8, 1, 25, 0, 1, 80}, "Tahoma"}) +
           block({{8, 1, 33, 2, 2, 0}, "Courier New"}) + QByteArray(3 * 56, '\0');
}

} // namespace

TEST(Drucker, FirstStartCreatesTheDefaultFile) {
    TempFolder t;
    PrinterSettings rec;
    ASSERT_TRUE(drucker_einrichten(t.folder, rec).ok());
    const QByteArray want = defaultPrinterFile();
    ASSERT_EQ(want.size(), 448);
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Drucker.drk"))).toHex(' '), want.toHex(' '));
    EXPECT_EQ(PrinterSettings().encode(), want) << "a new record holds the defaults";
    EXPECT_EQ(rec.block(PrintJob::Datendatei).AnzahlZeilen, 25);
    EXPECT_EQ(rec.Bloecke[4].Schrift, QStringLiteral("Courier New"));
}

TEST(Drucker, SavingOneJobChangesOnlyItsBlockAndBlocks5To7StayAsRead) {
    TempFolder t;
    const QByteArray file = patternBytes(448, 3);
    writeFile(t.path(QStringLiteral("DRUCKER.DRK")), file);
    PrinterSettings rec;
    ASSERT_TRUE(drucker_einrichten(t.folder, rec).ok());
    // The pattern gives block 0 a font length of 208, far over the 30 characters a name is cut to,
    // and encode still returns it unchanged.
    EXPECT_EQ(rec.encode(), file);

    PrinterBlock& termine = rec.block(PrintJob::Termine);
    termine.Zeichengroesse = 12;
    termine.Linienstaerke = 2;
    termine.AnzahlZeilen = 40;
    termine.LinkerRand = -3;
    termine.Zeilenabstand = 4;
    termine.BreiteBeschreibung = 0;
    termine.Schrift = QString(35, QLatin1Char('F')); // cut to 30
    ASSERT_TRUE(drucker_speichern(t.folder, rec).ok());
    const QByteArray b = fileBytes(t.path(QStringLiteral("DRUCKER.DRK")));
    ASSERT_EQ(b.size(), 448);
    EXPECT_EQ(b.left(56), file.left(56)) << "the category job keeps its left margin and all else";
    EXPECT_EQ(b.mid(112), file.mid(112));
    // Byte 111 is the last of block 1 (56 + 55), behind the 30 font bytes, and keeps its value
    // from the file.
    EXPECT_EQ(b.mid(56, 56).toHex(' '),
              block({{12, 2, 40, -3, 4, 0}, QByteArray(30, 'F')}).left(55).append(file[111]).toHex(' '));

    // "Grundeinstellung": blocks 0 to 4 back to their defaults, 5 to 7 as held.
    ASSERT_TRUE(drucker_grundwerte(t.folder, rec).ok());
    const QByteArray d = fileBytes(t.path(QStringLiteral("DRUCKER.DRK")));
    EXPECT_EQ(d.left(280), defaultPrinterFile().left(280));
    EXPECT_EQ(d.mid(280), file.mid(280));
}

TEST(Drucker, AFailedReadLeavesTheSettingsInMemory) {
    struct Case {
        const char* what;
        QByteArray content; // empty: no file
        bool file;
    };
    const Case cases[] = {{"missing", QByteArray(), false}, {"short", patternBytes(447), true}};
    for (const Case& c : cases) {
        TempFolder t;
        if (c.file) {
            writeFile(t.path(QStringLiteral("Drucker.drk")), c.content);
        }
        PrinterSettings rec;
        // 99 occurs in no default block, so a silent reset to the defaults would show.
        rec.block(PrintJob::Rubrik).AnzahlZeilen = 99;
        const QByteArray before = rec.encode();
        EXPECT_FALSE(drucker_lesen(t.folder, rec).ok()) << c.what;
        EXPECT_EQ(rec.encode(), before) << c.what;
        EXPECT_EQ(QFileInfo::exists(t.path(QStringLiteral("Drucker.drk"))), c.file) << c.what;
    }
    // At start a short file is read (and fails), not replaced.
    TempFolder t;
    writeFile(t.path(QStringLiteral("Drucker.drk")), patternBytes(100));
    PrinterSettings rec;
    EXPECT_FALSE(drucker_einrichten(t.folder, rec).ok());
    EXPECT_EQ(rec.encode(), defaultPrinterFile());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Drucker.drk"))), patternBytes(100));
}
