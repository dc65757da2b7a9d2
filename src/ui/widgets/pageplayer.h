#pragma once
// Playing recorded pages onto a QPainter: the preview, and through the page output (pageoutput.h)
// printers and PDF files, each page fitted uniformly onto the paper.
#include "core/printing/page.h"
#include "core/storage/ioresult.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <array>
#include <string>
#include <unordered_map>

class QPainter;
class QPrinter;

namespace chronik::ui {

// The real font of a PrintFont, sized in pixels (points x 96 / 72, rounded).
QFont toQFont(const printing::PrintFont& font);

// Measures with Qt's font metrics of the fonts at their pixel sizes. Keeps the metrics of the fonts
// it was asked for (a layout uses three or four).
class QtTextMetrics : public printing::TextMetrics {
public:
    int textHeight(const printing::PrintFont& font) const override;
    int textWidth(const printing::PrintFont& font, const QString& text) const override;
    int charWidth(const printing::PrintFont& font, QChar c) const override;

private:
    struct Measures {
        explicit Measures(const QFont& f) : metrics(f) { latin.fill(-1); }
        QFontMetrics metrics;
        std::array<int, 256> latin; // the advances of the first 256 characters, -1 until asked
    };
    Measures& measuresOf(const printing::PrintFont& font) const;
    mutable std::unordered_map<std::string, Measures> fonts_;
    // The font asked for last: a layout asks for one font many times in a row.
    mutable printing::PrintFont lastFont_;
    mutable Measures* last_ = nullptr;
};

// The transform from page pixels onto target (the page stretched to fill it).
QTransform pageTransform(const QRectF& target);
// Draws page through pageToDevice.
void playPage(const printing::Page& page, QPainter& painter, const QTransform& pageToDevice);

// Prints pages as one job named title, each fitted onto the printer's page within its margins. A
// printer set to write a PDF file writes it crash-safe. False when the printer could not print.
bool printPages(QPrinter& printer, const QList<printing::Page>& pages, const QString& title);
// Writes pages as a PDF file on paper (portrait, each page fitted within 5 mm margins, the PDF title
// title) through the crash-safe writer: a failed write (a full disk included) leaves an existing file
// as it was.
storage::IoResult writePdf(const QString& path, const QList<printing::Page>& pages, const QString& title,
                           const QPageSize& paper = QPageSize(QPageSize::A4));

} // namespace chronik::ui
