/*
 * Maps document names to picture files below the data folder and computes the rectangles for
 * printing and zooming them. A document's path comes from documentPath, which runs
 * checkDocumentName first, so a refused name gives an empty path and documentExists reports false
 * for it. Nothing here keeps state between calls.
 */
#include "core/documents/documents.h"

#include "core/books/bookname.h"
#include "core/text/rounding.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace chronik::documents {

DocumentNameCheck checkDocumentName(const QString& name) {
    if (name.isEmpty()) {
        return DocumentNameCheck::Empty;
    }
    if (name.size() > kMaxDocumentNameLength) {
        return DocumentNameCheck::TooLong;
    }
    return books::isAcceptableFileName(name) ? DocumentNameCheck::Ok : DocumentNameCheck::Refused;
}

bool listEntryTooLong(const QString& entry) {
    return entry.size() - 4 > kMaxDocumentNameLength;
}

QString documentNameOf(const QString& entry) {
    // QString::left returns the whole string for a negative count, so the floor at 0 makes an
    // entry shorter than four characters give an empty name.
    return entry.left(qMax(0, entry.size() - 4));
}

bool ensureDocumentsFolder(const storage::DataFolder& folder) {
    if (!folder.isValid()) {
        return false;
    }
    const QString path = folder.file(kDocumentsFolder);
    if (QFileInfo(path).isDir()) {
        return true;
    }
    return QDir().mkpath(path);
}

QStringList documentFiles(const storage::DataFolder& folder) {
    QStringList files = folder.filesWithSuffix(QStringLiteral(".jpg"), kDocumentsFolder);
    files += folder.filesWithSuffix(QStringLiteral(".bmp"), kDocumentsFolder);
    files.sort(Qt::CaseInsensitive);
    return files;
}

QString documentPath(const storage::DataFolder& folder, const QString& name, const QString& extension) {
    if (checkDocumentName(name) != DocumentNameCheck::Ok) {
        return QString();
    }
    return folder.file(kDocumentsFolder, name + extension);
}

bool documentExists(const storage::DataFolder& folder, const QString& name, const QString& extension) {
    const QString path = documentPath(folder, name, extension);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList receiptBitmaps(const storage::DataFolder& folder) {
    return folder.filesWithSuffix(QStringLiteral(".bmp"), kReceiptsFolder);
}

QStringList receiptJpegs(const storage::DataFolder& folder) {
    return folder.filesWithSuffix(QStringLiteral(".jpg"), kReceiptsFolder);
}

bool isConvertibleBitmap(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseSensitive);
}

QString convertedName(const QString& fileName) {
    return fileName.left(qMax(0, fileName.size() - 3)) + QStringLiteral("jpg");
}

// A 1000 x 500 picture at factor 2 ends at (2000, 1000) and is 1800 wide; one 100 pixels wide ends
// at 200, on the left edge, and is not printable. Widening to 64 bits before multiplying keeps the
// product from overflowing int.
PrintRect printRect(int width, int height, int factor) {
    return PrintRect{200, 100, qint64(width) * factor, qint64(height) * factor};
}

QRect PrintRect::drawn() const {
    const auto at = [](qint64 v) {
        return static_cast<int>(std::clamp(v, -kPrintPixelLimit, kPrintPixelLimit));
    };
    // QRect's second point is the last pixel inside, while right and bottom lie one past it, hence
    // the minus 1.
    return QRect(QPoint(at(left), at(top)), QPoint(at(right) - 1, at(bottom) - 1));
}

ZoomGeometry zoomedIn(const ZoomGeometry& g, int valueBefore) {
    if (valueBefore >= kZoomMaximum) {
        return g;
    }
    // 400 x 200 at top 50 becomes 440 x 220 at top 40: half of the 20 extra rows goes above.
    const int width = text::roundHalfEven(g.width * 1.1);
    const int height = text::roundHalfEven(g.height * 1.1);
    ZoomGeometry r;
    r.top = g.top - text::roundHalfEven((height - g.height) / 2.0);
    r.width = width;
    r.height = height;
    r.left = 0;
    return r;
}

ZoomGeometry zoomedOut(const ZoomGeometry& g, int valueBefore, int naturalWidth) {
    if (valueBefore < kZoomMinimum + 1) {
        return g;
    }
    // Both shifts use the size before the step: 440 x 220 at left 0, top 40 moves to 22 and 51,
    // and the height becomes 200.
    ZoomGeometry r;
    r.left = g.left + text::roundHalfEven(g.width * 0.1 / 2.0);
    r.top = g.top + text::roundHalfEven(g.height * 0.1 / 2.0);
    r.height = text::roundHalfEven(g.height / 1.1);
    r.width = naturalWidth;
    return r;
}

} // namespace chronik::documents
