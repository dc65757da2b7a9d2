/*
 * Checks how raw scanner frames become a picture and how a failed SANE call is put into words. The
 * frames are built by hand from a few pixels, a small helper filling in the header and two others
 * the data, so that each expected colour can be worked out on paper. The good cases cover grey and
 * colour at several depths, padded lines and colours sent in separate passes. Frames that cannot
 * give a picture must yield a null image together with an error text.
 */
#include "ui/platform/sane/sanedecode.h"

#include <cstring>
#include <gtest/gtest.h>

namespace chronik::ui::sane {
namespace {

// bpl may be larger than the pixels need, the rest being padding. A line count of -1 stands for a
// height that is not known beforehand, so that the length of the data has to decide.
Frame frame(Frame::Format format, int depth, int ppl, int bpl, int lines, QByteArray data) {
    Frame f;
    f.format = format;
    f.depth = depth;
    f.pixelsPerLine = ppl;
    f.bytesPerLine = bpl;
    f.lines = lines;
    f.data = std::move(data);
    return f;
}

// Takes int so that values above 127 can be written plainly; each is reduced to one byte.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        b.append(char(v));
    }
    return b;
}

QByteArray samples16(std::initializer_list<quint16> values) {
    QByteArray b;
    for (quint16 v : values) {
        char two[2];
        std::memcpy(two, &v, 2); // host order, as SANE sends them
        b.append(two, 2);
    }
    return b;
}

TEST(SaneDecode, GreyEightBitsWithPaddingAndUnknownLines) {
    // Two pixels a line, one byte of padding, two and a half lines sent: only whole lines count.
    QString error;
    const QImage img =
        decodeFrames({frame(Frame::Gray, 8, 2, 3, -1, bytes({0, 255, 9, 128, 64, 9, 1}))}, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    // Seven bytes at three to a line make two whole lines, and the last byte is dropped. The nines
    // are padding and must not show up as pixels.
    EXPECT_EQ(img.size(), QSize(2, 2));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(0, 1), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(1, 1), qRgb(64, 64, 64));
}

TEST(SaneDecode, GreyOneBitSetBitIsBlack) {
    // 10 pixels in two bytes: 1010000011 (most significant bit first).
    const QImage img = decodeFrames({frame(Frame::Gray, 1, 10, 2, 1, bytes({0xA0, 0xC0}))}, nullptr);
    ASSERT_EQ(img.size(), QSize(10, 1));
    // 0xA0 is 10100000 and gives pixels 0 and 2; 0xC0 is 11000000 and gives pixels 8 and 9. The
    // last six bits lie beyond the width of 10.
    const QList<int> black{0, 2, 8, 9};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(img.pixel(x, 0), black.contains(x) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
    }
}

TEST(SaneDecode, RgbOneBitThreeBitsAPixel) {
    // Pixels red (100), cyan (011), white (111): bits 100 011 11|1 -> 0x8F 0x80.
    const QImage img = decodeFrames({frame(Frame::Rgb, 1, 3, 2, 1, bytes({0x8F, 0x80}))}, nullptr);
    ASSERT_EQ(img.size(), QSize(3, 1));
    // In colour a set bit means full brightness, the opposite of one-bit grey, where it means
    // black.
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 255, 255));
    EXPECT_EQ(img.pixel(2, 0), qRgb(255, 255, 255));
}

TEST(SaneDecode, RgbSixteenBitsInHostOrderToEightBits) {
    QByteArray line = samples16({0xFFFF, 0x1234, 0x00FF, 0x8000, 0x0100, 0xAB00});
    // Two pixels of three samples at two bytes take 12 bytes; four more make up the 16 given as
    // the line length.
    line.append(4, '\0'); // padding
    const QImage img = decodeFrames({frame(Frame::Rgb, 16, 2, 16, 1, line)}, nullptr);
    ASSERT_EQ(img.size(), QSize(2, 1));
    // The high byte of each sample is kept without rounding: 0x1234 becomes 0x12, and 0x00FF
    // becomes 0x00, not 0x01.
    EXPECT_EQ(img.pixel(0, 0), qRgb(0xFF, 0x12, 0x00));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0x80, 0x01, 0xAB));
}

TEST(SaneDecode, ThreePassFramesInAnyOrder) {
    // Blue comes first here, so the channel has to be taken from the format of the frame and not
    // from its place in the list.
    const QImage img = decodeFrames({frame(Frame::Blue, 8, 2, 2, 1, bytes({3, 6})),
                                     frame(Frame::Red, 8, 2, 2, 1, bytes({1, 4})),
                                     frame(Frame::Green, 8, 2, 2, 1, bytes({2, 5}))},
                                    nullptr);
    ASSERT_EQ(img.size(), QSize(2, 1));
    EXPECT_EQ(img.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(1, 0), qRgb(4, 5, 6));
}

TEST(SaneDecode, FramesThatMakeNoPictureAreErrors) {
    struct Case {
        const char* what;
        QList<Frame> frames;
    };
    // Each case breaks one condition. For "no whole line" three bytes arrive where a line takes
    // four; for the short lines, four colour pixels need 12 bytes but a line has 6.
    const QList<Case> cases{
        {"no frame", {}},
        {"no whole line", {frame(Frame::Gray, 8, 4, 4, -1, bytes({1, 2, 3}))}},
        {"no data", {frame(Frame::Rgb, 8, 4, 12, 10, QByteArray())}},
        {"depth 4", {frame(Frame::Gray, 4, 4, 2, 1, bytes({1, 2}))}},
        {"lines shorter than their pixels", {frame(Frame::Rgb, 8, 4, 6, 1, bytes({1, 2, 3, 4, 5, 6}))}},
        {"two of three passes",
         {frame(Frame::Red, 8, 1, 1, 1, bytes({1})), frame(Frame::Green, 8, 1, 1, 1, bytes({1}))}},
    };
    for (const Case& c : cases) {
        QString error;
        // A null image alone is not enough, as the caller also needs a text to show.
        EXPECT_TRUE(decodeFrames(c.frames, &error).isNull()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(SaneDecode, CallFailedTexts) {
    // SANE statuses: UNSUPPORTED 1, DEVICE_BUSY 3, INVAL 4, JAMMED 6, NO_DOCS 7, COVER_OPEN 8,
    // IO_ERROR 9, NO_MEM 10, ACCESS_DENIED 11.
    struct Case {
        const char* function;
        int status;
        const char* text;
    };
    // The code is written as four upper-case hexadecimal digits, so 10 becomes 000A and 42 becomes
    // 002A. A status without a wording of its own, such as 12 or 42, falls back to "Unknown
    // Condition" with the same digits.
    const Case cases[] = {
        {"sane_read", 6,
         "DSM Call failed in sane_read: Code 0006\nTransfer failed because of a feeder error"},
        {"sane_open", 10,
         "DSM Call failed in sane_open: Code 000A\nNot enough memory to complete operation."},
        {"sane_start", 9,
         "DSM Call failed in sane_start: Code 0009\nGeneral failure. Unload Source immediately."},
        {"sane_open", 3,
         "DSM Call failed in sane_open: Code 0003\nSource is connected to maximum supported number of "
         "applications."},
        {"sane_read", 4, "DSM Call failed in sane_read: Code 0004\nData parameter out of supported range."},
        {"sane_read", 1, "DSM Call failed in sane_read: Code 0001\nUnrecognized operation triplet."},
        {"sane_start", 7, "DSM Call failed in sane_start: Code 0007\nIm Einzug liegt kein Blatt."},
        {"sane_start", 8, "DSM Call failed in sane_start: Code 0008\nDer Deckel des Scanners ist offen."},
        {"sane_open", 11,
         "DSM Call failed in sane_open: Code 000B\nDer Zugriff auf den Scanner wurde verweigert."},
        {"sane_read", 12, "DSM Call failed in sane_read: Code 000C\nUnknown Condition 000C"},
        {"sane_read", 42, "DSM Call failed in sane_read: Code 002A\nUnknown Condition 002A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callFailedText(QString::fromLatin1(c.function), c.status), QString::fromUtf8(c.text))
            << c.status;
    }
}

} // namespace
} // namespace chronik::ui::sane
