/*
 * Checks the 104-byte version file, where one 32-bit number at offset 16 is named and the other
 * bytes are carried unchanged from read to save. Saving puts 402 in place of the number read, in
 * the file and in the record. Decoding accepts short input, while reading a short file fails.
 */
#include "core/storage/version.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

TEST(VersionRecord, FirstExitWrites402AtOffset16) {
    TempFolder t;
    VersionRecord rec;
    rec.Programmversion = 7;
    ASSERT_TRUE(version_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.Programmversion, 0) << "a missing file reads as version 0";
    EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("Version.ver"))));

    ASSERT_TRUE(version_speichern(t.folder, rec).ok());
    QByteArray want(104, '\0');
    // 402 is 0x192, stored low byte first as 92 01 00 00.
    want.replace(16, 4, QByteArray("\x92\x01\0\0", 4));
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Version.ver"))).toHex(' '), want.toHex(' '));
    EXPECT_EQ(rec.Programmversion, 402);
}

TEST(VersionRecord, ReservedBytesAreKeptAsRead) {
    TempFolder t;
    const QByteArray file = patternBytes(104, 11);
    writeFile(t.path(QStringLiteral("VERSION.VER")), file);
    VersionRecord rec;
    ASSERT_TRUE(version_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.Programmversion, i32At(file, 16));
    EXPECT_EQ(rec.encode(), file);
    ASSERT_TRUE(version_speichern(t.folder, rec).ok());
    QByteArray want = file;
    want.replace(16, 4, QByteArray("\x92\x01\0\0", 4));
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("VERSION.VER"))), want);
}

TEST(VersionRecord, AShortFileLeavesTheRecordAsItWas) {
    TempFolder t;
    // These 20 bytes cover the whole number at 16 to 19, yet the read fails because the record is
    // not complete.
    writeFile(t.path(QStringLiteral("Version.ver")), QByteArray(20, '\x01'));
    VersionRecord rec;
    rec.Programmversion = 401;
    EXPECT_FALSE(version_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.Programmversion, 401);
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Version.ver"))), QByteArray(20, '\x01'));
    EXPECT_EQ(VersionRecord::decode(QByteArray(20, '\x01')).Programmversion, 0x01010101);
    // With 18 bytes two of the four are there; the others count as zero, giving 0x0101 = 257.
    EXPECT_EQ(VersionRecord::decode(QByteArray(18, '\x01')).Programmversion, 0x0101);
}
