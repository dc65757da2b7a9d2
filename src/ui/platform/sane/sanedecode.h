#pragma once
// The pure parts of the SANE scanner: turning the frames a device sent into one picture, and the
// texts of its failures. Tested on hand-made frames.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace chronik::ui::sane {

// One frame as the device described it (sane_get_parameters) with the bytes it sent.
struct Frame {
    enum Format { Gray, Rgb, Red, Green, Blue };
    Format format = Gray;
    int depth = 8; // 1, 8 or 16 bits a sample
    int pixelsPerLine = 0;
    int bytesPerLine = 0; // at least what the pixels take; the rest of a line is padding
    int lines = -1;       // -1: not known before the end (hand scanners)
    QByteArray data;
};

// The picture of a scan: one grey or RGB frame, or the three single-colour frames of a three-pass
// scanner. Grey depth 1: a set bit is black; RGB depth 1: three bits a pixel. Depth 16 samples are in
// the host's byte order and are cut to 8 bits. Only whole lines count. Returns a null image and sets
// error for frames that do not make a picture (another format or depth, no line).
QImage decodeFrames(const QList<Frame>& frames, QString* error);

// The text shown when a SANE call fails: "DSM Call failed in <function>: Code <status as four
// upper-case hex digits>", a line break and the condition text of the status.
QString callFailedText(const QString& function, int status);

} // namespace chronik::ui::sane
