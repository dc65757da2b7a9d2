// Weckling.cfg: reading tolerates what a hand-edited file holds; writing keeps what it does not know.
#include "core/storage/wecklingsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using chronik::storage::WecklingSettings;

namespace {

// A switch that is not set falls back to true for meldung and false for hintergrund. Lines are
// told apart by their key, so their order does not matter, and blanks around key and value are
// dropped.
TEST(WecklingSettings, ReadsTheTwoSwitchesAndKeepsOtherLines) {
    struct Case {
        const char* bytes;
        bool meldung;
        bool hintergrund;
        QStringList other;
    };
    const Case cases[] = {
        {"", true, false, {}},
        {"meldung=0\nhintergrund=1\n", false, true, {}},
        {"hintergrund=1\r\nmeldung=0\r\n", false, true, {}},   // Windows line ends, other order
        {" meldung = 0 \nhintergrund=ja\n", false, false, {}}, // blanks; a value neither 0 nor 1
        {"meldung=1\nfarbe=blau\n# Notiz\n", true, false, {"farbe=blau", "# Notiz"}},
        {"meldung", true, false, {}}, // no value: the default
    };
    for (const Case& c : cases) {
        const WecklingSettings s = chronik::storage::parseWecklingSettings(QByteArray(c.bytes));
        EXPECT_EQ(s.meldung, c.meldung) << c.bytes;
        EXPECT_EQ(s.hintergrund, c.hintergrund) << c.bytes;
        // A bare meldung sets nothing, but it is not taken for an unknown line either and leaves
        // this list empty.
        EXPECT_EQ(s.otherLines, c.other) << c.bytes;
    }
}

TEST(WecklingSettings, WritesUtf8LinesThroughTheFolderAndReadsThemBack) {
    QTemporaryDir dir;
    const chronik::storage::DataFolder folder(dir.path());
    // The reader returns plain settings without a result, so a caller cannot tell a missing file
    // from one that holds the defaults.
    EXPECT_EQ(chronik::storage::readWecklingSettings(folder), WecklingSettings{}) << "missing: defaults";
    WecklingSettings s;
    s.meldung = false;
    s.hintergrund = true;
    // The ü tells encodings apart: UTF-8 writes C3 BC, where code page 1252 would write FC.
    s.otherLines = {QStringLiteral("notiz=Müller")};
    ASSERT_TRUE(chronik::storage::writeWecklingSettings(folder, s).ok());
    QFile f(dir.filePath(QStringLiteral("Weckling.cfg")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The switches come out first and the kept line follows, closed by a line feed of its own.
    EXPECT_EQ(f.readAll(), QByteArray("meldung=0\nhintergrund=1\nnotiz=M\xc3\xbcller\n"));
    EXPECT_EQ(chronik::storage::readWecklingSettings(folder), s);
}

} // namespace
