/*
 * Checks the functions that read and write fixed-size fields inside a raw record buffer, addressed
 * by buffer and offset. The expected values are spelled out byte by byte, so the tests pin the
 * stored layout and not just a round trip. Short strings carry a length byte in front of their
 * characters, zero-terminated texts end at a zero or at the end of the field, and numbers are
 * stored with the low byte first. Several buffers hold filler bytes next to the field to show that
 * writing stays inside it.
 */
#include "core/text/fields.h"

#include <gtest/gtest.h>

using namespace chronik::text;

TEST(ShortString, ReadsLengthAndClampsToCapacity) {
    struct Case {
        QByteArray bytes;
        int capacity;
        QString expected;
    };
    // The literals are split after the length byte because a hex escape in C++ takes in all hex
    // digits that follow, and a to e are such digits. Lengths 0xFF and 6 are both clamped to the
    // capacity of 5. Bytes C4 and 80 read as Ä and €, which is the Windows-1252 mapping.
    const Case cases[] = {
        {QByteArray("\x03"
                    "abcde",
                    6),
         5, QStringLiteral("abc")},
        {QByteArray("\x00"
                    "abcde",
                    6),
         5, QString()},
        {QByteArray("\xFF"
                    "abcde",
                    6),
         5, QStringLiteral("abcde")},
        {QByteArray("\x06"
                    "abcde",
                    6),
         5, QStringLiteral("abcde")},
        {QByteArray("\x02"
                    "\xC4\x80",
                    3),
         2, QStringLiteral("\u00C4\u20AC")},
    };
    // Starts out longer than each expected text, so characters left over from an earlier read
    // would show in the comparison.
    QString reused = QStringLiteral("a longer text read before");
    for (const Case& c : cases) {
        EXPECT_EQ(getShortString(c.bytes.constData(), 0, c.capacity), c.expected)
            << c.bytes.toHex().constData();
        getShortString(reused, c.bytes.constData(), 0, c.capacity);
        EXPECT_EQ(reused, c.expected) << c.bytes.toHex().constData();
        // The largest capacity in the table is 5, so eight units are enough. The view is built
        // from the returned length and needs no terminating zero.
        char16_t chars[8];
        const int len = getShortString(chars, c.bytes.constData(), 0, c.capacity);
        EXPECT_EQ(QStringView(chars, len), c.expected) << c.bytes.toHex().constData();
    }
}

// A field whose text did not change keeps its stored bytes exactly, an over-long length byte and
// the bytes behind the text included; any other text is written as putShortString writes it.
TEST(ShortString, WritesOnlyAChangedText) {
    struct Case {
        const char* name;
        QByteArray stored;
        QString text;
        QByteArray expected;
    };
    // The comparison is made on the text as read: C8 is clamped to 5, reads as abcde, equals the
    // new text, and the byte C8 stays. U+0101 would be stored as a question mark, but it differs
    // from the question mark read back, so the field is rewritten and the old xyz is zeroed.
    const Case cases[] = {
        {"over-long length byte, same text",
         QByteArray("\xC8"
                    "abcde",
                    6),
         QStringLiteral("abcde"),
         QByteArray("\xC8"
                    "abcde",
                    6)},
        {"bytes behind the text, same text",
         QByteArray("\x02"
                    "abxyz",
                    6),
         QStringLiteral("ab"),
         QByteArray("\x02"
                    "abxyz",
                    6)},
        {"over-long length byte, other text",
         QByteArray("\xC8"
                    "abcde",
                    6),
         QStringLiteral("abcd"),
         QByteArray("\x04"
                    "abcd\0",
                    6)},
        {"text longer than the capacity",
         QByteArray("\x05"
                    "abcde",
                    6),
         QStringLiteral("abcdef"),
         QByteArray("\x05"
                    "abcde",
                    6)},
        {"a character the code page lacks",
         QByteArray("\x01"
                    "?xyz\0",
                    6),
         QStringLiteral("\u0101"),
         QByteArray("\x01"
                    "?\0\0\0\0",
                    6)},
    };
    for (const Case& c : cases) {
        QByteArray rec = c.stored;
        putShortStringIfChanged(rec.data(), 0, 5, c.text);
        EXPECT_EQ(rec, c.expected) << c.name;
    }
}

TEST(ShortString, WritesCutToCapacityAndZeroFills) {
    // The field starts at offset 1 with a capacity of 5, so it covers bytes 1 to 6. Bytes 0 and 7
    // keep 55 and show that neither neighbour is touched. The longer name is cut to Mülle, five
    // characters behind the length byte 05.
    QByteArray rec(8, '\x55');
    putShortString(rec.data(), 1, 5, QStringLiteral("Müller-Lüdenscheidt"));
    EXPECT_EQ(rec, QByteArray("\x55\x05M\xFCll\x65\x55", 8));
    putShortString(rec.data(), 1, 5, QStringLiteral("ab"));
    EXPECT_EQ(rec, QByteArray("\x55\x02"
                              "ab\0\0\0\x55",
                              8));
}

TEST(ZText, StopsAtZeroOrFieldEnd) {
    QByteArray rec("ab\0cd", 5);
    EXPECT_EQ(getZText(rec.constData(), 0, 5), QStringLiteral("ab"));
    QByteArray full("abcde", 5);
    EXPECT_EQ(getZText(full.constData(), 0, 5), QStringLiteral("abcde"));
    QByteArray out(6, '\x55');
    // Writing keeps the last byte of the field for the zero, so a field of 5 takes four
    // characters. Reading is more lenient and accepted five characters without a zero above.
    putZText(out.data(), 0, 5, QStringLiteral("abcdefgh"));
    EXPECT_EQ(out, QByteArray("abcd\0\x55", 6));
    putZText(out.data(), 0, 5, QString());
    EXPECT_EQ(out, QByteArray("\0\0\0\0\0\x55", 6));
}

TEST(Fields, LittleEndianIntegersAndDoubles) {
    QByteArray rec(12, '\0');
    putI32(rec.data(), 0, 402);
    // This value is 8000000F in hex, so its sign bit lands in the last byte of the field. Likewise
    // 402 is 0192 in hex and is stored as 92 01 00 00.
    putI32(rec.data(), 4, -2147483633);
    EXPECT_EQ(rec.left(8), QByteArray("\x92\x01\x00\x00\x0F\x00\x00\x80", 8));
    EXPECT_EQ(getI32(rec.constData(), 0), 402);
    EXPECT_EQ(getI32(rec.constData(), 4), -2147483633);
    QByteArray d(8, '\0');
    putF64(d.data(), 0, 1234.5);
    EXPECT_EQ(d, QByteArray("\x00\x00\x00\x00\x00\x4A\x93\x40", 8));
    EXPECT_EQ(getF64(d.constData(), 0), 1234.5);
}
