#include "core/text/cp1252.h"

#include <gtest/gtest.h>

using namespace chronik::text;

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    // The round trip above would not name the byte at fault; this loop does. The byte of "?"
    // itself is left out because it rightly maps to that character.
    for (int b = 0; b < 256; ++b) {
        if (b != '?') {
            EXPECT_NE(text.at(b), QChar('?')) << b; // no byte is lost to a question mark
        }
    }
}

struct CharCase {
    unsigned char byte;
    char16_t unicode;
    // Printed as a number, since an unsigned char would go to the stream as a raw character.
    friend void PrintTo(const CharCase& c, std::ostream* os) { *os << int(c.byte); }
};

class Cp1252Chars : public ::testing::TestWithParam<CharCase> {};

TEST_P(Cp1252Chars, MapsBothWays) {
    const CharCase c = GetParam();
    EXPECT_EQ(cp1252ToChar(c.byte).unicode(), c.unicode);
    // The cast makes the comparison unsigned; where char is signed, 0x80 would otherwise be -128
    // and not equal 128.
    EXPECT_EQ(static_cast<unsigned char>(charToCp1252(QChar(c.unicode))), c.byte);
}

// 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252. They map to the control
// character of the same number, which is what lets all 256 bytes round trip.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252Chars,
                         ::testing::Values(CharCase{0x80, 0x20AC}, CharCase{0xC4, 0x00C4},
                                           CharCase{0xDF, 0x00DF}, CharCase{0xE4, 0x00E4},
                                           CharCase{0xFC, 0x00FC}, CharCase{0x9F, 0x0178},
                                           CharCase{0x81, 0x0081}, CharCase{0x8D, 0x008D},
                                           CharCase{0x8F, 0x008F}, CharCase{0x90, 0x0090},
                                           CharCase{0x9D, 0x009D}, CharCase{0x96, 0x2013},
                                           CharCase{0x00, 0x0000}, CharCase{0x41, 0x0041}));

TEST(Cp1252, CharactersOutsideThePageBecomeQuestionMarks) {
    EXPECT_EQ(toCp1252(QStringLiteral("a\u0142b\u4E2D")), QByteArray("a?b?"));
    EXPECT_FALSE(cp1252Holds(QChar(0x0142)));
    EXPECT_TRUE(cp1252Holds(QChar(0x20AC)));
    // A real question mark counts as held, so cp1252Holds can tell it from one that stands for a
    // lost character; the converted bytes alone cannot.
    EXPECT_TRUE(cp1252Holds(QChar('?')));
    // A character beyond the basic plane is two UTF-16 units, each written as "?".
    EXPECT_EQ(toCp1252(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("??"));
}

struct RefusalCase {
    const char* label;
    const char* text;    // UTF-8
    const char* refusal; // UTF-8, empty when the text can be saved
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.text; }
};

class Cp1252Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Cp1252Refusals, NameTheDistinctCharactersInOrder) {
    const RefusalCase c = GetParam();
    EXPECT_EQ(cp1252Refusal(QString::fromUtf8(c.label), QString::fromUtf8(c.text)),
              QString::fromUtf8(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Refusals,
    ::testing::Values(
        RefusalCase{"Wo:", "Łódź", "Die Zeichen „Ł ź“ im Feld „Wo“ können nicht gespeichert werden."},
        RefusalCase{"  Wo: ", "Łodz", "Das Zeichen „Ł“ im Feld „Wo“ kann nicht gespeichert werden."},
        // Repeated characters are named once, in the order they first appear; "ž" is on the page.
        RefusalCase{"&Bezeichnung:", "śŁažŁś",
                    "Die Zeichen „ś Ł“ im Feld „Bezeichnung“ können nicht gespeichert werden."},
        // A character beyond the basic plane is one character, not two halves.
        RefusalCase{"Notiz", "a😀b😀", "Das Zeichen „😀“ im Feld „Notiz“ kann nicht gespeichert werden."},
        RefusalCase{"Straße && Nr.:", "Aleja 中",
                    "Das Zeichen „中“ im Feld „Straße & Nr.“ kann nicht gespeichert werden."},
        // Everything the code page holds passes, the question mark and the euro sign among it.
        RefusalCase{"Wo:", "Köln? 5 € – „gut“ œ", ""}, RefusalCase{"Wo:", "", ""}));

TEST(Cp1252, LoneSurrogateIsRefusedAsItsOwnCharacter) {
    const QString text = QString(QChar(0xD83D)) + QStringLiteral("x");
    EXPECT_EQ(charsOutsideCp1252(text), QStringList{QString(QChar(0xD83D))});
}
