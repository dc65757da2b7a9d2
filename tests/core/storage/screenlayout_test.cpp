/*
 * Checks the screen layout file, 160 bytes made of four rows of ten little-endian 32-bit numbers
 * in the order Breite, Hoehe, Oben, Links. Reading can also write: a missing or short file is
 * replaced by the default table and the call succeeds. Some tests therefore spoil the record first
 * and then look at both the record and the file.
 */
#include "core/storage/screenlayout.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

// The default table, slot by slot, as the file holds it.
QByteArray defaultLayoutFile() {
    const std::int32_t values[4][10] = {
        {790, 740, 550, 660, 740, 740, 790, 730, 1000, 800},
        {460, 470, 428, 435, 440, 440, 450, 450, 600, 600},
        {6, 7, -22, -4, 0, 0, 0, 0, 0, 0},
        {-25, -10, -4, -10, -7, -14, -20, -12, 0, 0},
    };
    QByteArray b;
    for (const auto& row : values) {
        for (std::int32_t v : row) {
            const auto u = static_cast<std::uint32_t>(v);
            for (int i = 0; i < 4; ++i) {
                b.append(static_cast<char>((u >> (8 * i)) & 0xFF));
            }
        }
    }
    return b;
}

} // namespace

TEST(Datenbild, FirstStartWritesTheDefaultTable) {
    const QByteArray want = defaultLayoutFile();
    ASSERT_EQ(want.size(), 160);
    // Row Oben starts at 2 * 40 = 80 and slot 2 lies 8 bytes on; -22 is 0xFFFFFFEA, stored low
    // byte first.
    EXPECT_EQ(want.mid(80 + 8, 4), QByteArray("\xEA\xFF\xFF\xFF", 4)) << "Oben[2] = -22";
    TempFolder t;
    ScreenLayoutRecord rec;
    // Without this the record would already equal the defaults and the reset would not show.
    rec.Breite.fill(1);
    ASSERT_TRUE(datenbild_lesen(t.folder, rec).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Datenbild.dtb"))).toHex(' '), want.toHex(' '));
    EXPECT_EQ(rec, ScreenLayoutRecord());
    EXPECT_EQ(rec.Breite[8], 1000);
    EXPECT_EQ(rec.Links[0], -25);
}

TEST(Datenbild, ReadsEachSlotAtItsOffset) {
    QByteArray b(160, '\0');
    for (int i = 0; i < 40; ++i) {
        // Slot i holds i + 1 in its low byte, so Oben[0], which is slot 20, reads 21 and swapped
        // rows would show.
        b[i * 4] = static_cast<char>(i + 1);
    }
    const ScreenLayoutRecord r = ScreenLayoutRecord::decode(b);
    EXPECT_EQ(r.Breite[0], 1);
    EXPECT_EQ(r.Breite[9], 10);
    EXPECT_EQ(r.Hoehe[0], 11);
    EXPECT_EQ(r.Oben[0], 21);
    EXPECT_EQ(r.Links[9], 40);
    EXPECT_EQ(r.encode(), b);
}

TEST(Datenbild, AShortFileIsReplacedByTheDefaults) {
    const int sizes[] = {0, 1, 159};
    for (int size : sizes) {
        TempFolder t;
        // The unusual case of the name also checks that the file is rewritten under the name it
        // already has.
        writeFile(t.path(QStringLiteral("datenbild.DTB")), patternBytes(size));
        ScreenLayoutRecord rec;
        rec.Hoehe.fill(3);
        ASSERT_TRUE(datenbild_lesen(t.folder, rec).ok()) << size;
        EXPECT_EQ(rec, ScreenLayoutRecord()) << size;
        EXPECT_EQ(fileBytes(t.path(QStringLiteral("datenbild.DTB"))), defaultLayoutFile()) << size;
    }
}

TEST(Datenbild, SavingCreatesAMissingFileWithTheValuesJustSet) {
    TempFolder t;
    ScreenLayoutRecord rec;
    rec.Breite[3] = 1234;
    rec.Links[9] = -1;
    ASSERT_TRUE(datenbild_speichern(t.folder, rec).ok());
    ScreenLayoutRecord back;
    ASSERT_TRUE(datenbild_lesen(t.folder, back).ok());
    EXPECT_EQ(back, rec);

    ASSERT_TRUE(datenbild_grundwerte(t.folder, back).ok());
    EXPECT_EQ(back, ScreenLayoutRecord());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Datenbild.dtb"))), defaultLayoutFile());
}
