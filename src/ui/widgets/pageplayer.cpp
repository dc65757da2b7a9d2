/*
 * Replays recorded page operations through a QPainter and measures text with the fonts that the
 * drawing uses. playPage draws one page under a single page-to-device transform, while printPages
 * and writePdf wrap the page list and hand it to outputPages with a printer or a PDF target.
 * Measuring and drawing both get their fonts from toQFont, so the two must not be changed apart.
 * QtTextMetrics fills its cache inside const methods, so one object serves one thread at a time.
 */
#include "ui/widgets/pageplayer.h"

#include "ui/widgets/pageoutput.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace chronik::ui {

namespace {

// Family, size and weight together make the key: bold Sans at 10 points gives "Sans/10b", the
// regular one "Sans/10r".
QString fontKey(const printing::PrintFont& font) {
    return font.family + QLatin1Char('/') + QString::number(font.points) + (font.bold ? u'b' : u'r');
}

// Reads rgb as 0xRRGGBB, so 0xFF0000 is red; the top byte is set to opaque.
QColor colourOf(printing::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

// A rectangle of the page on the device, at least one device pixel high and wide: the page's thin
// lines stay visible when a page is shown smaller than its size.
void fillOnDevice(QPainter& painter, const QTransform& pageToDevice, const QRectF& rect,
                  const QColor& colour) {
    QRectF d = pageToDevice.mapRect(rect);
    d.setWidth(std::max(d.width(), 1.0));
    d.setHeight(std::max(d.height(), 1.0));
    painter.fillRect(d, colour);
}

} // namespace

QFont toQFont(const printing::PrintFont& font) {
    QFont f(font.family);
    // Qt refuses a pixel size of zero or less, so a tiny font is held at one pixel.
    f.setPixelSize(std::max(1, font.pixelSize()));
    f.setBold(font.bold);
    // Positions come from the layout; hinting would move glyphs by device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QtTextMetrics::Measures& QtTextMetrics::measuresOf(const printing::PrintFont& font) const {
    if (last_ && font == lastFont_) {
        return *last_;
    }
    const std::string key = fontKey(font).toStdString();
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        it = fonts_.emplace(key, Measures(toQFont(font))).first;
    }
    lastFont_ = font;
    // The pointer stays valid as the map grows, because an unordered_map does not move its
    // elements when it rehashes and no method here erases one.
    last_ = &it->second;
    return *last_;
}

int QtTextMetrics::textHeight(const printing::PrintFont& font) const {
    return measuresOf(font).metrics.height();
}

int QtTextMetrics::textWidth(const printing::PrintFont& font, const QString& text) const {
    return measuresOf(font).metrics.horizontalAdvance(text);
}

int QtTextMetrics::charWidth(const printing::PrintFont& font, QChar c) const {
    Measures& m = measuresOf(font);
    if (c.unicode() < m.latin.size()) {
        int& w = m.latin[c.unicode()];
        // Negative means not measured yet; a zero advance is a valid cached result.
        if (w < 0) {
            w = m.metrics.horizontalAdvance(c);
        }
        return w;
    }
    return m.metrics.horizontalAdvance(c);
}

QTransform pageTransform(const QRectF& target) {
    QTransform t;
    t.translate(target.left(), target.top());
    // Qt applies the later call to a point first: the page is scaled, then moved, so the offset
    // stays in device units.
    t.scale(target.width() / printing::kPageWidth, target.height() / printing::kPageHeight);
    return t;
}

void playPage(const printing::Page& page, QPainter& painter, const QTransform& pageToDevice) {
    painter.save();
    // False replaces the painter's own transform, so pageToDevice must hold the whole mapping.
    painter.setTransform(pageToDevice, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Texts are placed by their box: the device's own metrics put the ascent below the top.
    constexpr int kBig = 100000;
    const printing::PrintFont* current = nullptr;
    for (const printing::PageOp& op : page.ops) {
        switch (op.kind) {
        case printing::PageOp::Text:
        case printing::PageOp::TextRight: {
            if (!current || !(*current == op.font)) {
                painter.setFont(toQFont(op.font));
                current = &op.font;
            }
            painter.setPen(Qt::black);
            if (op.kind == printing::PageOp::Text) {
                painter.drawText(QRectF(op.x, op.y, kBig, kBig),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, op.text);
            } else {
                // Here op.x is the right edge: the box runs from x - 100000 to x and the text ends
                // at x.
                painter.drawText(QRectF(op.x - kBig, op.y, kBig, kBig),
                                 Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, op.text);
            }
            break;
        }
        case printing::PageOp::FillRect:
            // fillOnDevice maps the rectangle itself, so the painter must work in device pixels
            // here; otherwise the transform would apply twice.
            painter.resetTransform();
            fillOnDevice(painter, pageToDevice, QRectF(op.rect), colourOf(op.colour));
            painter.setTransform(pageToDevice, false);
            break;
        case printing::PageOp::FrameRect: {
            // A one-pixel line along the inside of the rectangle.
            const QRect& r = op.rect;
            const QColor c = colourOf(op.colour);
            painter.resetTransform();
            fillOnDevice(painter, pageToDevice, QRectF(r.left(), r.top(), r.width(), 1), c);
            // QRect::bottom() is top + height - 1: with top 10 and height 5 this line covers 14 to
            // 15, the last row inside.
            fillOnDevice(painter, pageToDevice, QRectF(r.left(), r.bottom(), r.width(), 1), c);
            fillOnDevice(painter, pageToDevice, QRectF(r.left(), r.top(), 1, r.height()), c);
            fillOnDevice(painter, pageToDevice, QRectF(r.right(), r.top(), 1, r.height()), c);
            painter.setTransform(pageToDevice, false);
            break;
        }
        }
    }
    painter.restore();
}

bool printPages(QPrinter& printer, const QList<printing::Page>& pages, const QString& title) {
    const int n = static_cast<int>(pages.size());
    printer.setDocName(title);
    // Only success or failure is passed on; writePdf returns the whole result.
    return outputPages(recordedPages(pages), n, printerTarget(printer, n), title).io.ok();
}

storage::IoResult writePdf(const QString& path, const QList<printing::Page>& pages, const QString& title,
                           const QPageSize& paper) {
    const int n = static_cast<int>(pages.size());
    return outputPages(recordedPages(pages), n, pdfTarget(path, paper), title).io;
}

} // namespace chronik::ui
