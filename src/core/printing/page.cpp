/*
 * Turns drawing calls into plain PageOp values, so a page can be laid out without a device. A page
 * begun is first appended to the list, then a canvas is bound to that list element. A layout
 * therefore draws through the canvas it was last given and stops at endPage.
 */
#include "core/printing/page.h"

#include "core/text/rounding.h"

#include <algorithm>

namespace chronik::printing {

int pagePixel(qint64 value) {
    return static_cast<int>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

// At 10 points 13.33 becomes 13 pixels; a negative size gives 0, and 800 points, 1066.67 pixels,
// is held at 1056.
int PrintFont::pixelSize() const {
    // Clamped before the rounding, which takes only values an int holds.
    return text::roundHalfEven(std::clamp(points * 96.0 / 72.0, 0.0, double(kFontPixelLimit)));
}

void RecordingCanvas::drawText(int x, int y, const QString& text, const PrintFont& font) {
    PageOp op;
    op.kind = PageOp::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    op.font = font;
    page_.ops.append(std::move(op));
}

void RecordingCanvas::drawTextRight(int right, int y, const QString& text, const PrintFont& font) {
    PageOp op;
    op.kind = PageOp::TextRight;
    op.x = right;
    op.y = y;
    op.text = text;
    op.font = font;
    page_.ops.append(std::move(op));
}

void RecordingCanvas::fillRect(const QRect& rect, Rgb colour) {
    PageOp op;
    op.kind = PageOp::FillRect;
    op.rect = rect;
    op.colour = colour;
    page_.ops.append(std::move(op));
}

void RecordingCanvas::frameRect(const QRect& rect, Rgb colour) {
    PageOp op;
    op.kind = PageOp::FrameRect;
    op.rect = rect;
    op.colour = colour;
    page_.ops.append(std::move(op));
}

int FixedMetrics::textHeight(const PrintFont& font) const {
    return font.pixelSize() + 4 + (font.bold ? 1 : 0);
}

int FixedMetrics::charWidth(const PrintFont& font) {
    return (font.pixelSize() + 1) / 2 + (font.bold ? 1 : 0);
}

// Equals the sum of the character widths: ten characters at regular 8 points, 6 pixels apiece, are
// 60 wide.
int FixedMetrics::textWidth(const PrintFont& font, const QString& text) const {
    return static_cast<int>(text.size()) * charWidth(font);
}

// Appending may move the earlier pages in memory, so a canvas from a previous call must not be
// used again.
PageCanvas& PageList::beginPage() {
    pages_.append(Page{});
    pages_.last().ops.reserve(kOpsPerPage);
    canvas_ = std::make_unique<RecordingCanvas>(pages_.last(), metrics_);
    return *canvas_;
}

void PageList::endPage() {
    canvas_.reset();
}

} // namespace chronik::printing
