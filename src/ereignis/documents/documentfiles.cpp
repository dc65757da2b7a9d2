#include "ereignis/documents/documentfiles.h"

#include "core/storage/safewriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace chronik::ereignis {

namespace {
constexpr int kJpegQuality = 20;
}

QString writeDocumentJpeg(const QImage& image, const QString& path, const QString& root) {
    if (path.isEmpty()) {
        return QStringLiteral("Der Name ergibt keinen Dateinamen.");
    }
    if (image.isNull()) {
        return QStringLiteral("Es ist kein Bild vorhanden.");
    }
    // Encoded in memory first and then written by the crash-safe writer, which also notices a write
    // that a full disk cut short (QSaveFile alone would rename such a cut file over the old one).
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        return QStringLiteral("Das Bild konnte nicht im JPEG-Format geschrieben werden.");
    }
    buffer.close();
    const storage::IoResult io = storage::writeWholeFile(path, bytes, root);
    return io ? QString() : io.reason();
}

QImage readPicture(const QString& path) {
    if (path.isEmpty()) {
        return QImage();
    }
    QImageReader reader(path);
    // The content decides the format, so a JPEG stored under a .bmp name is still read.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace chronik::ereignis
