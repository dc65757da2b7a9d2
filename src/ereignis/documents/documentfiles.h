#pragma once
// Writing and reading the document pictures.
#include <QImage>
#include <QString>

namespace chronik::ereignis {

// Writes image as a JPEG of quality 20 to path through the crash-safe writer: the file appears whole
// or not at all, and an existing file stays as it was when the write fails (a full disk included). Returns an
// empty text on success, otherwise the German reason. root is the data folder: no folder below it on
// the way to path and not path itself may be a symbolic link.
QString writeDocumentJpeg(const QImage& image, const QString& path, const QString& root);

// Reads a picture file; a null image when it cannot be read.
QImage readPicture(const QString& path);

} // namespace chronik::ereignis
