#pragma once
// The rules of the documents: scanned pictures in "Dokumente/" and pictures to convert in "Belege/",
// both under the data folder. Names are checked before they become file names; look-ups ignore
// letter case through the data folder.
#include "core/storage/datafolder.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace chronik::documents {

inline const QString kDocumentsFolder = QStringLiteral("Dokumente");
inline const QString kReceiptsFolder = QStringLiteral("Belege");

// The name field takes at most this many characters; a list entry's name (without its extension)
// may not be longer either.
inline constexpr int kMaxDocumentNameLength = 50;

enum class DocumentNameCheck {
    Ok,
    Empty,
    TooLong, // more than kMaxDocumentNameLength characters
    Refused, // would not make one plain file in the documents folder
};

// Checks a typed document name (taken as typed: nothing is trimmed) under the character rules of
// the book names.
DocumentNameCheck checkDocumentName(const QString& name);

// Whether a list entry (a file name with its extension) has a name of more than 50 characters
// once its last four characters (the dot and the extension) are taken off.
bool listEntryTooLong(const QString& entry);
// The document name of a list entry: the entry without its last four characters.
QString documentNameOf(const QString& entry);

// Makes "Dokumente" in the data folder when it is missing; false when that fails.
bool ensureDocumentsFolder(const storage::DataFolder& folder);
// The picture files of the documents folder: every *.jpg and *.bmp (ignoring case), sorted by
// name ignoring case.
QStringList documentFiles(const storage::DataFolder& folder);
// The path of the document's file with that extension (".bmp", ".jpg"), matched ignoring case:
// the existing file, else the path to write; empty for a name that makes no plain file name.
QString documentPath(const storage::DataFolder& folder, const QString& name, const QString& extension);
// Whether a document file of that name and extension exists (ignoring case).
bool documentExists(const storage::DataFolder& folder, const QString& name, const QString& extension);

// The pictures of "Belege" for the conversion: the BMP files and the JPEG files (ignoring case).
// A missing folder gives empty lists.
QStringList receiptBitmaps(const storage::DataFolder& folder);
QStringList receiptJpegs(const storage::DataFolder& folder);
// Whether the conversion takes a file of this name: its extension is exactly ".bmp".
bool isConvertibleBitmap(const QString& fileName);
// The JPEG name of a converted file: its last three characters replaced by "jpg".
QString convertedName(const QString& fileName);

// The printer rectangle of a picture of w x h pixels printed with factor f: from (200, 100) to
// (w x f, h x f), in printer pixels. It turns over or collapses for a factor of 0 or less and for
// small pictures; such a rectangle is not printed. The factor (Ereignis.opt) has no limits, so the
// corners are 64-bit values, and only the rectangle drawn is clamped.
struct PrintRect {
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
    bool printable() const { return right > left && bottom > top; }
    qint64 width() const { return right - left; }
    qint64 height() const { return bottom - top; }
    // The rectangle to draw: the corners clamped to +-kPrintPixelLimit, far beyond any page.
    QRect drawn() const;
    bool operator==(const PrintRect&) const = default;
};
inline constexpr qint64 kPrintPixelLimit = qint64(1) << 20;
PrintRect printRect(int width, int height, int factor);

// The viewer's on-screen zoom: the image's place and size within the picture area, and the zoom
// field's limits. The arrows read the field's value before the click.
struct ZoomGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ZoomGeometry&) const = default;
};
inline constexpr int kZoomMinimum = -15;
inline constexpr int kZoomMaximum = 10;
inline constexpr int kZoomStart = 1;
// Up arrow: below 10 the image grows by 10 % around its centre, then its left edge goes to 0;
// otherwise nothing changes.
ZoomGeometry zoomedIn(const ZoomGeometry& g, int valueBefore);
// Down arrow: from -14 on, left and top move by half of 10 % of the size, the size is divided by
// 1.1, then the width is the picture's natural width; below -14 nothing changes.
ZoomGeometry zoomedOut(const ZoomGeometry& g, int valueBefore, int naturalWidth);

} // namespace chronik::documents
