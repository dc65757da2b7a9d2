/*
 * Pins the byte layout of farben.frb and the text formats of farb.txt and Styledat.txt, together
 * with how reading treats missing or damaged files. Expected files are built by hand with put32
 * and putStr at fixed offsets, independently of encode(), so that a moved field shows up as a byte
 * difference. The tests then go both ways: records are encoded and compared with those bytes, and
 * files are written, read back and compared with the record. Reading farben.frb may write to the
 * folder, since a missing or short file is replaced by the defaults.
 */
#include "core/storage/appearance.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

// Low byte first: 12707550 is 0xC1E6DE and is stored as DE E6 C1 00. The change to unsigned keeps
// the shifts well defined for negative values; -5 becomes FB FF FF FF.
void put32(QByteArray& b, int offset, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        b[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
}

// One length byte, then the characters. The rest of the slot is left alone, so the buffer has to
// hold zeros there already, and s must fit its slot or it would run into the next field.
void putStr(QByteArray& b, int offset, const QByteArray& s) {
    b[offset] = static_cast<char>(s.size());
    b.replace(offset + 1, s.size(), s);
}

// farben.frb as the defaults table gives it, written out offset by offset.
QByteArray defaultAppearanceFile() {
    // Starting from zeros makes each offset not listed below an expected zero, padding and
    // reserved bytes included.
    QByteArray b(1976, '\0');
    const std::pair<int, std::int32_t> ints[] = {
        {0, 12707550},  {4, 14341568},  {8, 10738383},   {12, 962484},     {16, 8404992},   {20, 10998220},
        {24, 8404992},  {28, 14341568}, {32, 12707550},  {36, 15592672},   {40, 10738383},  {44, 10738383},
        {48, 14934482}, {52, 16744576}, {56, 14341568},  {60, 14145495},   {64, 128},       {68, 10738383},
        {72, 9088172},  {76, 8388608},  {80, 8388608},   {240, 10},        {244, 12},       {248, 10},
        {252, 8},       {256, 10},      {260, 8},        {264, 14472640},  {268, 8450283},  {272, 10469119},
        {276, 9793773}, {280, 8454016}, {284, 16744703}, {288, 8388736},   {292, 255},      {296, 10},
        {300, 10},      {304, 10},      {308, 10},       {312, 10},        {1116, 10},      {1120, 8},
        {1168, 10},     {1172, 8},      {1300, 0},       {1908, 11463913}, {1912, 8450283}, {1916, 1},
        {1920, 1},      {1924, 1},      {1928, 1},
    };
    for (const auto& [off, v] : ints) {
        put32(b, off, v);
    }
    putStr(b, 84, "Times New Roman");
    putStr(b, 115, "Times New Roman");
    putStr(b, 146, "Verdana");
    putStr(b, 177, "Verdana");
    putStr(b, 208, "Verdana");
    putStr(b, 1124, "Arial");
    putStr(b, 1145, "Arial");
    putStr(b, 1176, "Arial");
    putStr(b, 1197, "Arial");
    putStr(b, 1344, "marbl24m.bmp");
    const int sizes[8][4] = {{8, 10, 10, 8}, {7, 9, 8, 7},  {8, 10, 11, 10},  {7, 9, 10, 8},
                             {9, 11, 10, 8}, {8, 9, 10, 8}, {12, 13, 13, 11}, {10, 11, 10, 8}};
    for (int k = 0; k < 8; ++k) {
        // A block is 100 bytes: four text slots of 21 bytes, then four sizes from byte 84 on.
        // Eight blocks from 316 end at 1116, where the next number begins. In block 5 the first
        // size, at 900, is DatenGroesse and the second, at 904, is TitelGroesse.
        const int base = 316 + 100 * k;
        for (int f = 0; f < 4; ++f) {
            putStr(b, base + 21 * f, "Arial");
            put32(b, base + 84 + 4 * f, sizes[k][f]);
        }
    }
    return b;
}

} // namespace

TEST(Farben, ANewInstallationStartsWithTheDefaultsAndCreatesTheFile) {
    TempFolder t;
    AppearanceSettings rec;
    // Values that differ from the defaults, to show that reading overwrites what the record held
    // before.
    rec.HauptHintergrundFarbe = 1;
    rec.Schriftbloecke[5].TitelGroesse = 99;
    ASSERT_TRUE(farben_lesen(t.folder, rec).ok());
    const QByteArray want = defaultAppearanceFile();
    // Compared as spaced hex so that a failure shows readable bytes.
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("farben.frb"))).toHex(' '), want.toHex(' '));
    EXPECT_EQ(rec.encode(), want);
    EXPECT_EQ(AppearanceSettings().encode(), want);
    // The 1280 large block: data font size 8, header size 9.
    EXPECT_EQ(rec.Schriftbloecke[5].DatenGroesse, 8);
    EXPECT_EQ(rec.Schriftbloecke[5].TitelGroesse, 9);
    EXPECT_EQ(rec.MarkiertSchriftFarbe, 128);
    EXPECT_EQ(rec.HintergrundBild, QStringLiteral("marbl24m.bmp"));
    EXPECT_EQ(rec.HauptKopf3D, 1);
}

TEST(Farben, EveryNamedFieldHasItsOwnOffset) {
    // Setting each named field to a distinct value must change the bytes at its offset only.
    AppearanceSettings r = AppearanceSettings::decode(QByteArray(1976, '\0'));
    r.HauptHintergrundFarbe = 101;
    r.DatenbildFarbe = 102;
    r.HauptKopfHgFarbe = 103;
    r.HauptKopfSchriftFarbe = 104;
    r.HauptDatenHgFarbe = 105;
    r.HauptDatenSchriftFarbe = 106;
    r.AbgelaufenFarbe = 107;
    r.InnenFarbe = 108;
    r.SchriftzugFarbe = 109;
    r.MenueleisteFarbe = 110;
    r.UmrandungFarbe = 111;
    r.ListeHgFarbe = 112;
    r.ListeSchriftFarbe = 113;
    r.SummenzeileFarbe = 114;
    r.MarkiertHgFarbe = 115;
    r.MarkiertSchriftFarbe = 116;
    r.AusgabeDatenHgFarbe = 117;
    r.AusgabeKopfHgFarbe = 118;
    r.AusgabeDatenSchriftFarbe = 119;
    r.AusgabeKopfSchriftFarbe = 120;
    r.ListeSchriftgroesse = 121;
    r.AusgabeTitelGroesse = 122;
    r.AusgabeDatenGroesse = 123;
    r.TitelGroesse = 124;
    r.DatenGroesse = 125;
    r.HintergrundAlsFarbe = 126;
    r.HauptVerlaufEndFarbe = 127;
    r.AusgabeVerlaufEndFarbe = -5; // a system colour stays negative
    r.HauptKopf3D = 2;
    r.AusgabeKopf3D = 3;
    r.HauptDaten3D = 4;
    r.AusgabeDaten3D = 5;
    r.ListeSchriftart = QStringLiteral("L");
    r.AusgabeTitelSchrift = QStringLiteral("AT");
    r.AusgabeDatenSchrift = QStringLiteral("AD");
    r.TitelSchrift = QStringLiteral("T");
    r.DatenSchrift = QStringLiteral("D");
    // 60 characters for 50 places: encode() has to cut the text, or it would overwrite the bytes
    // from 1395 on.
    r.HintergrundBild = QString(60, QLatin1Char('b')); // capacity 50
    r.Schriftbloecke[7].AusgabeDatenSchrift = QStringLiteral("Z");
    r.Schriftbloecke[7].AusgabeDatenGroesse = 77;
    r.Schriftbloecke[0].DatenSchrift = QStringLiteral("Y");
    const QByteArray b = r.encode();
    ASSERT_EQ(b.size(), 1976);
    QByteArray want(1976, '\0');
    // Offsets such as 4, which no named field above sets, are missing here and therefore have to
    // stay zero. 316 + 700 + 96 is block 7 with its fourth size, at 84 + 12.
    const std::pair<int, std::int32_t> ints[] = {
        {0, 101},    {8, 102},    {12, 103},
        {16, 104},   {20, 105},   {24, 106},
        {28, 107},   {32, 108},   {36, 109},
        {40, 110},   {44, 111},   {48, 112},
        {52, 113},   {56, 114},   {60, 115},
        {64, 116},   {68, 117},   {72, 118},
        {76, 119},   {80, 120},   {252, 121},
        {1116, 122}, {1120, 123}, {1168, 124},
        {1172, 125}, {1300, 126}, {1908, 127},
        {1912, -5},  {1916, 2},   {1920, 3},
        {1924, 4},   {1928, 5},   {316 + 700 + 96, 77},
    };
    for (const auto& [off, v] : ints) {
        put32(want, off, v);
    }
    putStr(want, 146, "L");
    putStr(want, 1124, "AT");
    putStr(want, 1145, "AD");
    putStr(want, 1176, "T");
    putStr(want, 1197, "D");
    putStr(want, 1344, QByteArray(50, 'b'));
    putStr(want, 316 + 700 + 63, "Z");
    putStr(want, 316, "Y");
    EXPECT_EQ(b.toHex(' '), want.toHex(' '));

    // The cut is permanent: decoding gives the 50 characters that were stored, not the 60 that
    // were set.
    const AppearanceSettings back = AppearanceSettings::decode(b);
    EXPECT_EQ(back.AusgabeVerlaufEndFarbe, -5);
    EXPECT_EQ(back.HintergrundBild.size(), 50);
    EXPECT_EQ(back.Schriftbloecke[7].AusgabeDatenGroesse, 77);
    EXPECT_EQ(back.Schriftbloecke[0].DatenSchrift, QStringLiteral("Y"));
}

TEST(Farben, ReservedFieldsComeBackAsRead) {
    const QByteArray file = patternBytes(1976, 12);
    AppearanceSettings r = AppearanceSettings::decode(file);
    // Bytes without a named field must survive decoding and encoding, otherwise saving one colour
    // would wipe them from the file.
    EXPECT_EQ(r.encode(), file);
    r.UmrandungFarbe = 0;
    r.HintergrundBild = QStringLiteral("wolke.jpg");
    const QByteArray b = r.encode();
    // The two changed fields occupy bytes 44 to 47 and 1344 to 1394, that is 1 length byte and 50
    // characters. Everything around them has to be the same as before.
    EXPECT_EQ(b.left(44), file.left(44));
    EXPECT_EQ(b.mid(48, 1344 - 48), file.mid(48, 1344 - 48));
    EXPECT_EQ(b.mid(1395), file.mid(1395));
}

TEST(Farben, AShortFileIsReplacedAndSavingCreatesAMissingFile) {
    TempFolder t;
    // One byte short of the full 1976 is enough for the file to be discarded as a whole; nothing
    // of its contents is taken over.
    writeFile(t.path(QStringLiteral("FARBEN.FRB")), patternBytes(1975));
    AppearanceSettings rec = AppearanceSettings::decode(patternBytes(1976));
    ASSERT_TRUE(farben_lesen(t.folder, rec).ok());
    EXPECT_EQ(rec.encode(), defaultAppearanceFile());
    // The defaults go into the existing file under its own spelling.
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("FARBEN.FRB"))), defaultAppearanceFile());

    QFile::remove(t.path(QStringLiteral("FARBEN.FRB")));
    rec.InnenFarbe = farbwert(1, 2, 3);
    ASSERT_TRUE(farben_speichern(t.folder, rec).ok());
    const QByteArray b = fileBytes(t.path(QStringLiteral("farben.frb")));
    // The length is given because the array ends in a zero byte, at which a plain C string would
    // stop. InnenFarbe starts at byte 32, red first.
    EXPECT_EQ(b.mid(32, 4), QByteArray("\x01\x02\x03\x00", 4));
    AppearanceSettings back;
    ASSERT_TRUE(farben_lesen(t.folder, back).ok());
    EXPECT_EQ(back.InnenFarbe, 0x030201);

    back.InnenFarbe = 5;
    // Resets both the record and the file, so no separate save is needed.
    ASSERT_TRUE(farben_grundwerte(t.folder, back).ok());
    EXPECT_EQ(back.InnenFarbe, 12707550);
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("farben.frb"))), defaultAppearanceFile());
}

TEST(Farbwert, RedIsTheLowByte) {
    // In hex the value therefore reads blue, green, red, the reverse of the argument order.
    EXPECT_EQ(farbwert(0x5C, 0x6B, 0x89), 0x00896B5C);
    EXPECT_EQ(redPart(0x00896B5C), 0x5C);
    EXPECT_EQ(greenPart(0x00896B5C), 0x6B);
    EXPECT_EQ(bluePart(0x00896B5C), 0x89);
}

TEST(FarbTxt, WritesSixteenUpperCaseLinesWithCrLf) {
    CustomColours c;
    c.fill(kWeiss);
    c[0] = farbwert(0xAB, 0xCD, 0xEF); // BBGGRR: EFCDAB
    c[1] = 0;
    // Needs its leading zero in the text: six digits, "0A0B0C".
    c[15] = 0x0A0B0C;
    const QByteArray text = formatCustomColours(c);
    QByteArray want = "ColorA=EFCDAB\r\nColorB=000000\r\n";
    for (char l = 'C'; l <= 'O'; ++l) {
        want += QByteArray("Color") + l + "=FFFFFF\r\n";
    }
    want += "ColorP=0A0B0C\r\n";
    EXPECT_EQ(text, want);
    EXPECT_EQ(parseCustomColours(text), c);

    TempFolder t;
    ASSERT_TRUE(farbtxt_speichern(t.folder, c).ok()); // creates the file
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("farb.txt"))), want);
    // Saving and reading returns the same sixteen values.
    EXPECT_EQ(farbtxt_lesen(t.folder), c);
}

TEST(FarbTxt, ReadingAcceptsEitherCaseAndTreatsGapsAsWhite) {
    struct Case {
        const char* what;
        QByteArray text;
        int index;
        std::int32_t expected;
    };
    // A line that cannot be used leaves its colour white and does not disturb the others. 1FFFFFF
    // is refused, not cut to six digits, and an unknown ColorQ does not keep the following ColorP
    // from being read. The binary case gives its length of 8 because it begins with a zero byte.
    const Case cases[] = {
        {"lower-case digits", "ColorA=efcdab\r\n", 0, 0xEFCDAB},
        {"lower-case name, LF only", "colorc=123456\n", 2, 0x123456},
        {"blanks around", "  ColorB = 00FF00  \r\n", 1, 0x00FF00},
        {"missing line", "ColorA=000000\r\n", 5, kWeiss},
        {"not hexadecimal", "ColorD=GGGGGG\r\n", 3, kWeiss},
        {"too large", "ColorE=1FFFFFF\r\n", 4, kWeiss},
        {"no value", "ColorF=\r\n", 5, kWeiss},
        {"a sign", "ColorG=-1\r\n", 6, kWeiss},
        {"unknown name", "ColorQ=000000\r\nColorP=000001", 15, 1},
        {"no line end at the end", "ColorP=00000A", 15, 10},
        {"binary junk", QByteArray("\0\xFF=\r\n==\n", 8), 0, kWeiss},
    };
    for (const Case& c : cases) {
        const CustomColours got = parseCustomColours(c.text);
        EXPECT_EQ(got[static_cast<std::size_t>(c.index)], c.expected) << c.what;
    }
    TempFolder t;
    CustomColours white;
    white.fill(kWeiss);
    EXPECT_EQ(farbtxt_lesen(t.folder), white) << "a missing farb.txt reads as white";
    // That mkdir succeeds also shows that the read before it did not create farb.txt. A folder of
    // that name cannot be read as a file and gives white as well.
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("farb.txt")));
    EXPECT_EQ(farbtxt_lesen(t.folder), white);
}

TEST(Styledat, HoldsTheActiveStyleNameWithoutLineEnd) {
    TempFolder t;
    // A missing file reads as an empty name, not as an error.
    EXPECT_EQ(styledat_lesen(t.folder), QString());
    ASSERT_TRUE(styledat_speichern(t.folder, QStringLiteral("Lavender Classico")).ok());
    EXPECT_EQ(fileBytes(t.path(QStringLiteral("Styledat.txt"))), QByteArray("Lavender Classico"));
    EXPECT_EQ(styledat_lesen(t.folder), QStringLiteral("Lavender Classico"));
    writeFile(t.path(QStringLiteral("STYLEDAT.TXT")), QByteArray("Windows\r\nRest"));
    // With the first file gone, the name can only come from the one in capitals. Reading ends at
    // the first line end, so "Rest" is not part of the name.
    QFile::remove(t.path(QStringLiteral("Styledat.txt")));
    EXPECT_EQ(styledat_lesen(t.folder), QStringLiteral("Windows"));
}
