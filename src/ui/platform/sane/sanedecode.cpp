/*
 * Turns the raw frames of a scan into one 32-bit picture and words the message for a failed SANE
 * call. decodeFrames lets usable check a frame before its pixel bytes are read; linesOf then
 * limits the rows to those fully received, and sample brings each value to the range 0 to 255. A
 * grey or RGB picture comes from the first frame alone, a three-pass one from a red, a green and a
 * blue frame laid over each other. Nothing is kept between calls.
 */
#include "ui/platform/sane/sanedecode.h"

#include <sane/sane.h>

#include <cstring>

namespace chronik::ui::sane {

namespace {

// One sample of a line as 8 bits. Depth 1 samples are 0 or 255 (a set bit).
int sample(const char* line, int index, int depth) {
    // Through a signed char a byte of 0xFF would come out as -1 instead of 255.
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    switch (depth) {
    case 1:
        // The leftmost pixel sits in the highest bit: index 10 reads byte 1, shifted right by 5.
        return (bytes[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 8:
        return bytes[index];
    default: {
        // Only depth 16 gets here, as usable refuses the others. The copy avoids reading a quint16
        // from an odd address; 0xABCD becomes 0xAB.
        quint16 v;
        std::memcpy(&v, bytes + 2 * index, 2); // host byte order
        return v >> 8;
    }
    }
}

// The bytes a line of n samples needs at depth.
int bytesFor(int samples, int depth) {
    // One-bit samples share bytes, rounded up: 10 samples take 2 bytes, at depth 16 they take 20.
    return depth == 1 ? (samples + 7) / 8 : samples * (depth / 8);
}

// The whole lines a frame holds.
int linesOf(const Frame& f) {
    // The division drops a last line cut short: 1000 bytes at 300 a line give 3 lines. A frame
    // that announced more lines than arrived is cut to these.
    const int sent = f.bytesPerLine > 0 ? int(f.data.size() / f.bytesPerLine) : 0;
    return f.lines < 0 ? sent : qMin(f.lines, sent);
}

// Makes sure that sample stays inside a line for all its pixels. error is written without a null
// check, so the caller must pass a valid pointer; it stays untouched when the frame passes.
bool usable(const Frame& f, int samplesPerPixel, QString* error) {
    if (f.depth != 1 && f.depth != 8 && f.depth != 16) {
        *error = QStringLiteral(
                     "Der Scanner liefert Bilder mit %1 Bit je Farbwert, die nicht gelesen werden können.")
                     .arg(f.depth);
        return false;
    }
    // A longer line is padding and passes, a shorter one is refused: 100 RGB pixels at depth 8
    // need 300 bytes.
    if (f.pixelsPerLine <= 0 || f.bytesPerLine < bytesFor(f.pixelsPerLine * samplesPerPixel, f.depth)) {
        *error = QStringLiteral("Der Scanner beschreibt seine Bildzeilen falsch.");
        return false;
    }
    return true;
}

} // namespace

QImage decodeFrames(const QList<Frame>& frames, QString* error) {
    QString dummy;
    // The code below writes through err without asking, so a caller who does not want the text may
    // pass null.
    QString* err = error ? error : &dummy;
    if (frames.isEmpty()) {
        *err = QStringLiteral("Der Scanner hat kein Bild geliefert.");
        return QImage();
    }
    const Frame& first = frames.front();
    QImage image;
    // The first frame decides the kind of picture; frames after a grey or RGB one are not looked
    // at.
    if (first.format == Frame::Gray || first.format == Frame::Rgb) {
        const int spp = first.format == Frame::Rgb ? 3 : 1;
        if (!usable(first, spp, err)) {
            return QImage();
        }
        const int lines = linesOf(first);
        if (lines <= 0) {
            *err = QStringLiteral("Der Scanner hat kein Bild geliefert.");
            return QImage();
        }
        image = QImage(first.pixelsPerLine, lines, QImage::Format_RGB32);
        for (int y = 0; y < lines; ++y) {
            // Stepping by bytesPerLine skips the padding, and qsizetype keeps the offset of a
            // large scan from overflowing int.
            const char* line = first.data.constData() + qsizetype(y) * first.bytesPerLine;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < first.pixelsPerLine; ++x) {
                if (spp == 1) {
                    int g = sample(line, x, first.depth);
                    if (first.depth == 1) {
                        g = 255 - g; // a set bit is black
                    }
                    out[x] = qRgb(g, g, g);
                } else {
                    out[x] = qRgb(sample(line, 3 * x, first.depth), sample(line, 3 * x + 1, first.depth),
                                  sample(line, 3 * x + 2, first.depth));
                }
            }
        }
        return image;
    }
    // Three single-colour frames, in any order.
    const Frame* channel[3] = {nullptr, nullptr, nullptr};
    for (const Frame& f : frames) {
        if (f.format == Frame::Gray || f.format == Frame::Rgb) {
            *err = QStringLiteral("Der Scanner hat Farbauszüge und ganze Bilder gemischt.");
            return QImage();
        }
        if (!usable(f, 1, err)) {
            return QImage();
        }
        // The index relies on Red, Green and Blue following each other in Frame::Format. If a
        // colour comes twice, its last frame counts.
        channel[f.format - Frame::Red] = &f;
    }
    if (!channel[0] || !channel[1] || !channel[2]) {
        *err = QStringLiteral("Der Scanner hat nicht alle drei Farbauszüge geliefert.");
        return QImage();
    }
    // The passes may differ in size, so the picture takes only what all three cover: heights of
    // 300, 298 and 299 give 298 lines.
    int width = channel[0]->pixelsPerLine;
    int lines = linesOf(*channel[0]);
    for (const Frame* f : channel) {
        width = qMin(width, f->pixelsPerLine);
        lines = qMin(lines, linesOf(*f));
    }
    if (lines <= 0 || width <= 0) {
        *err = QStringLiteral("Der Scanner hat kein Bild geliefert.");
        return QImage();
    }
    image = QImage(width, lines, QImage::Format_RGB32);
    for (int y = 0; y < lines; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Each channel steps by its own line length and is read at its own depth, since the frames
        // need not agree in either.
        const char* r = channel[0]->data.constData() + qsizetype(y) * channel[0]->bytesPerLine;
        const char* g = channel[1]->data.constData() + qsizetype(y) * channel[1]->bytesPerLine;
        const char* b = channel[2]->data.constData() + qsizetype(y) * channel[2]->bytesPerLine;
        for (int x = 0; x < width; ++x) {
            out[x] = qRgb(sample(r, x, channel[0]->depth), sample(g, x, channel[1]->depth),
                          sample(b, x, channel[2]->depth));
        }
    }
    return image;
}

QString callFailedText(const QString& function, int status) {
    // Padded with zeros to four digits: status 10 gives 000A.
    const QString code = QStringLiteral("%1").arg(status, 4, 16, QLatin1Char('0')).toUpper();
    QString condition;
    switch (status) {
    case SANE_STATUS_NO_MEM:
        condition = QStringLiteral("Not enough memory to complete operation.");
        break;
    case SANE_STATUS_IO_ERROR:
        condition = QStringLiteral("General failure. Unload Source immediately.");
        break;
    case SANE_STATUS_JAMMED:
        condition = QStringLiteral("Transfer failed because of a feeder error");
        break;
    case SANE_STATUS_DEVICE_BUSY:
        condition = QStringLiteral("Source is connected to maximum supported number of applications.");
        break;
    case SANE_STATUS_INVAL:
        condition = QStringLiteral("Data parameter out of supported range.");
        break;
    case SANE_STATUS_UNSUPPORTED:
        condition = QStringLiteral("Unrecognized operation triplet.");
        break;
    // Conditions the scanner table lacks, said in the user's words.
    case SANE_STATUS_NO_DOCS:
        condition = QStringLiteral("Im Einzug liegt kein Blatt.");
        break;
    case SANE_STATUS_COVER_OPEN:
        condition = QStringLiteral("Der Deckel des Scanners ist offen.");
        break;
    case SANE_STATUS_ACCESS_DENIED:
        condition = QStringLiteral("Der Zugriff auf den Scanner wurde verweigert.");
        break;
    default:
        condition = QStringLiteral("Unknown Condition %1").arg(code);
        break;
    }
    // This form of arg fills all three places in one pass, so a percent sign in function is not
    // taken for a placeholder.
    return QStringLiteral("DSM Call failed in %1: Code %2\n%3").arg(function, code, condition);
}

} // namespace chronik::ui::sane
