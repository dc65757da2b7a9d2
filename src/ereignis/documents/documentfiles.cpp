/*
 * Writes and reads document pictures and tells of failure through the return value alone: an error
 * text from writing, a null image from reading.
 */
#include "ereignis/documents/documentfiles.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace chronik::ereignis {

namespace {
constexpr int kJpegQuality = 20;
}

QString writeDocumentJpeg(const QImage& image, const QString& path) {
    if (path.isEmpty()) {
        return QStringLiteral("Der Name ergibt keinen Dateinamen.");
    }
    if (image.isNull()) {
        return QStringLiteral("Es ist kein Bild vorhanden.");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        // Makes QSaveFile discard its temporary file, so a half-written JPEG does not replace the
        // target.
        file.cancelWriting();
        return writer.errorString();
    }
    // Only a successful commit() puts the new content under path.
    if (!file.commit()) {
        return file.errorString();
    }
    return QString();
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
