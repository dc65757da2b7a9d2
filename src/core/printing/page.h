#pragma once
// Printed pages as plain values: a page is the list of drawing operations a layout recorded on it,
// in page pixels (a Letter page of 816 x 1056 pixels at 96 pixels per inch). Fonts are plain values
// too; the page player (ui) turns them into real fonts on whatever device it plays the page onto.
#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <utility>

namespace chronik::printing {

// The page of the print jobs and its margins, in page pixels.
inline constexpr int kPageWidth = 816;
inline constexpr int kPageHeight = 1056;
inline constexpr int kPageDpi = 96;
inline constexpr int kMargin = 96;

// The settings a layout reads (Drucker.drk) have no limits, so the layouts compute positions in 64
// bits and hand the canvas only values clamped to this range: far beyond the page on either side, and
// small enough that a device adds its own offsets without overflow.
inline constexpr qint64 kPixelLimit = qint64(1) << 20;
// value clamped to [-kPixelLimit, kPixelLimit].
int pagePixel(qint64 value);
// A font is never drawn larger than this (the page's height) nor smaller than 0 pixels.
inline constexpr int kFontPixelLimit = kPageHeight;

// A font as the layouts name it: family, size in points, bold or regular.
struct PrintFont {
    QString family;
    int points = 8;
    bool bold = false;

    // The size in page pixels: points x 96 / 72, rounded (8 pt -> 11 px), within 0 and
    // kFontPixelLimit.
    int pixelSize() const;
    friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kBlack = 0x000000;

// One recorded drawing operation.
struct PageOp {
    enum Kind : std::uint8_t {
        Text,      // text with its top left corner at (x, y)
        TextRight, // text whose right edge is at x, its top at y
        FillRect,  // rect filled with colour
        FrameRect, // rect outlined with a one-pixel line of colour
    };
    Kind kind = Text;
    int x = 0;
    int y = 0;
    QRect rect;
    Rgb colour = kBlack;
    QString text;
    PrintFont font;
};

struct Page {
    QList<PageOp> ops;
};

// The measures a layout needs of the fonts it draws with.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The font's full height (ascent + descent), in page pixels.
    virtual int textHeight(const PrintFont& font) const = 0;
    // The advance width of text in font, in page pixels.
    virtual int textWidth(const PrintFont& font, const QString& text) const = 0;
    // The advance width of one character (what line breaking adds up).
    virtual int charWidth(const PrintFont& font, QChar c) const { return textWidth(font, QString(c)); }
};

// The drawing surface of one page: text by its top left corner, right-aligned text, filled and
// outlined rectangles, and the metrics of the fonts.
class PageCanvas : public TextMetrics {
public:
    virtual void drawText(int x, int y, const QString& text, const PrintFont& font) = 0;
    virtual void drawTextRight(int right, int y, const QString& text, const PrintFont& font) = 0;
    virtual void fillRect(const QRect& rect, Rgb colour) = 0;
    virtual void frameRect(const QRect& rect, Rgb colour) = 0;
};

// A canvas that records every operation into a Page and measures with the metrics it was given.
class RecordingCanvas : public PageCanvas {
public:
    RecordingCanvas(Page& page, const TextMetrics& metrics) : page_(page), metrics_(metrics) {}

    void drawText(int x, int y, const QString& text, const PrintFont& font) override;
    void drawTextRight(int right, int y, const QString& text, const PrintFont& font) override;
    void fillRect(const QRect& rect, Rgb colour) override;
    void frameRect(const QRect& rect, Rgb colour) override;
    int textHeight(const PrintFont& font) const override { return metrics_.textHeight(font); }
    int textWidth(const PrintFont& font, const QString& text) const override {
        return metrics_.textWidth(font, text);
    }
    int charWidth(const PrintFont& font, QChar c) const override { return metrics_.charWidth(font, c); }

private:
    Page& page_;
    const TextMetrics& metrics_;
};

// Metrics that need no font engine: height = pixel size + 4 (+1 bold), width = characters x half
// the pixel size (rounded up), bold one pixel wider per character. The layout tests use them.
class FixedMetrics : public TextMetrics {
public:
    int textHeight(const PrintFont& font) const override;
    int textWidth(const PrintFont& font, const QString& text) const override;
    int charWidth(const PrintFont& font, QChar) const override { return charWidth(font); }
    static int charWidth(const PrintFont& font);
};

// Where a layout puts its pages: beginPage hands out the canvas of a new page (valid until endPage).
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual PageCanvas& beginPage() = 0;
    virtual void endPage() = 0;
};

// A sink that keeps the pages in a list.
class PageList : public PageSink {
public:
    explicit PageList(const TextMetrics& metrics) : metrics_(metrics) {}
    PageCanvas& beginPage() override;
    void endPage() override;
    const QList<Page>& pages() const { return pages_; }
    QList<Page> takePages() { return std::exchange(pages_, {}); }

private:
    // Room for the operations of a full list page, so that a page grows its list once or never.
    static constexpr int kOpsPerPage = 160;
    const TextMetrics& metrics_;
    QList<Page> pages_;
    std::unique_ptr<RecordingCanvas> canvas_;
};

} // namespace chronik::printing
