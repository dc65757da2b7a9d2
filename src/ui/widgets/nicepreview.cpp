/*
 * Shows recorded pages as a zoomable, scrollable grid of sheets and passes the same recordings on
 * to the printer or a PDF. BeginPage appends a page and returns the canvas that fills it; EndPage
 * closes the canvas and repaints. layoutPages turns the zoom mode, page size and widget size into
 * magnification, columns, scroll ranges and offsets, which pageRect, hitTest and renderBuffer then
 * only read, so it has to run after a change to any of these. The scroll position lives both in
 * the offsets and in the scroll bars, and updatingBars_ stops one from overwriting the other.
 */
#include "ui/widgets/nicepreview.h"

#include "core/text/rounding.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace chronik::ui {

namespace {

// Screen pixels between the sheets and around them. The gap does not grow with the zoom, so it is
// added after the page size has been scaled.
constexpr int kGap = 30;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 5.0;

// The three mouse cursors, drawn here: a dragging hand and a magnifier with plus and with minus.
QCursor handCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 13, 17, 14), 5, 5);
    for (int i = 0; i < 4; ++i) {
        // Four fingers 4.3 pixels apart; the outer two start at y = 10 and the inner two at 7,
        // which makes them look shorter.
        hand.addRoundedRect(QRectF(8 + i * 4.3, 7 + (i == 0 || i == 3 ? 3 : 0), 4, 10), 2, 2);
    }
    hand.addRoundedRect(QRectF(3, 15, 8, 4), 2, 2);
    // simplified() merges the overlapping shapes, so only the outer contour of the hand is drawn.
    p.drawPath(hand.simplified());
    return QCursor(pm, 16, 16);
}

QCursor magnifierCursor(bool plus) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (plus) {
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
    // The hot spot is the centre of the lens, so a click hits the point under it and not the
    // corner of the picture.
    return QCursor(pm, 12, 12);
}

} // namespace

NicePreview::NicePreview(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark); // the button-shadow colour
    // paintEvent covers the whole viewport with the buffer, so Qt need not erase it first, which
    // would flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(SmallChange);
        bar->setPageStep(LargeChange);
    }
    cursors_[0] = handCursor();
    cursors_[1] = magnifierCursor(true);
    cursors_[2] = magnifierCursor(false);
    resize(200, 200);
    Buffer = QImage(200, 200, QImage::Format_RGB32);
}

NicePreview::~NicePreview() = default;

// --- pages --------------------------------------------------------------------------------------

void NicePreview::Clear() {
    // The canvas was built on an element of Pages and has to go before the list is emptied.
    LastCanvas.reset();
    Pages.clear();
    FPageIndex = -1;
    HorzOffset = 0;
    VertOffset = 0;
    layoutPages();
    viewport()->update();
}

printing::PageCanvas& NicePreview::BeginPage() {
    // A canvas still open is closed first, because append may move the pages it was built on. The
    // returned reference is good until the next BeginPage, EndPage or Clear.
    LastCanvas.reset();
    Pages.append(printing::Page{});
    LastCanvas = std::make_unique<printing::RecordingCanvas>(Pages.last(), metrics_);
    layoutPages();
    return *LastCanvas;
}

void NicePreview::EndPage() {
    LastCanvas.reset();
    viewport()->update();
}

// --- zoom ---------------------------------------------------------------------------------------

QSize NicePreview::clientSize() const {
    // The area inside the frame, scroll bars included. Showing or hiding a bar therefore does not
    // change the size from which layoutPages works.
    const int f = frameWidth();
    return QSize(std::max(0, width() - 2 * f), std::max(0, height() - 2 * f));
}

double NicePreview::zoomFactor(ZoomMode mode) const {
    const QSize c = clientSize();
    const int sx = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int sy = sx;
    const double W = c.width();
    const double H = c.height();
    switch (mode) {
    case ZoomMode::zmFitToWidth:
        // The width of a scroll bar is set aside whether or not one is shown. The 60 is the gap on
        // both sides: a client 876 wide with a bar of 16 and a page of 800 gives 800 / 800 = 1.0.
        return (W - sx - 60) / FPageWidth;
    case ZoomMode::zmActualSize:
        return 1.0;
    case ZoomMode::zmWholePage:
        return std::min((W - sx - 60) / FPageWidth, (H - sy - 60) / FPageHeight);
    case ZoomMode::zmTwoPages:
        // Two sheets side by side need three gaps, 90 pixels, and four sheets below need five,
        // 150.
        return (W - sx - 90) / 2 / FPageWidth;
    case ZoomMode::zmFourPages:
        return (W - sx - 150) / 4 / FPageWidth;
    case ZoomMode::zmCustom:
        break;
    }
    return 1.0;
}

void NicePreview::setZoom(ZoomMode mode, bool wholePage) {
    // The mode is remembered and not just its factor, so that layoutPages can fit the pages again
    // when the widget is resized.
    LastZoom = mode;
    IsWholePage = wholePage;
    layoutPages();
    viewport()->update();
}

void NicePreview::ViewFitToWidth() {
    setZoom(ZoomMode::zmFitToWidth, false);
}
void NicePreview::ViewActualSize() {
    setZoom(ZoomMode::zmActualSize, false);
}
void NicePreview::ViewWholePage() {
    setZoom(ZoomMode::zmWholePage, true);
}
void NicePreview::ViewTwoPage() {
    setZoom(ZoomMode::zmTwoPages, false);
}
void NicePreview::ViewFourPage() {
    setZoom(ZoomMode::zmFourPages, false);
}

void NicePreview::setMagnification(double value) {
    const float v = static_cast<float>(value);
    // Compared as float, the type the value is stored in, so that rounding cannot slip past a
    // limit. Both limits are excluded: a click at 4.95 asks for 5.0 and leaves the magnification
    // alone. The negated form also turns away NaN.
    if (!(v > static_cast<float>(kMinZoom) && v < static_cast<float>(kMaxZoom)) || v == FMagnification) {
        return;
    }
    FMagnification = v;
    LastZoom = ZoomMode::zmCustom;
    // Without a clicked point the zoom holds on to the top middle of the selected page. If no page
    // is selected the anchor stays negative and layoutPages ignores it.
    if (FPageAnchor.Page < 0) {
        FPageAnchor = PageAnchor{FPageIndex, FPageWidth / 2, 0};
    }
    layoutPages();
    viewport()->update();
}

void NicePreview::setPageIndex(int index) {
    if (index == FPageIndex) {
        return;
    }
    // The index is stored without a range check. mousePressEvent and showPage pass an existing
    // page, and currentPage tests the value before using it.
    FPageIndex = index;
    viewport()->update();
    emit changed();
}

void NicePreview::setPreviewMode(PreviewMode mode) {
    FPreviewMode = mode;
    switch (mode) {
    case PreviewMode::pmNormal:
        viewport()->unsetCursor();
        break;
    case PreviewMode::pmDrag:
        viewport()->setCursor(cursors_[0]);
        break;
    case PreviewMode::pmZoomIn:
        viewport()->setCursor(cursors_[1]);
        // From here on the magnification belongs to the user; with a fitting mode left in place
        // the next layoutPages would replace it.
        LastZoom = ZoomMode::zmCustom;
        break;
    case PreviewMode::pmZoomOut:
        viewport()->setCursor(cursors_[2]);
        LastZoom = ZoomMode::zmCustom;
        break;
    }
    emit changed();
}

// --- layout -------------------------------------------------------------------------------------

int NicePreview::pagePixelsW() const {
    return text::roundHalfEven(FPageWidth * static_cast<double>(FMagnification));
}

int NicePreview::pagePixelsH() const {
    return text::roundHalfEven(FPageHeight * static_cast<double>(FMagnification));
}

void NicePreview::layoutPages() {
    const QSize c = clientSize();
    const int W = c.width();
    const int H = c.height();
    const int sx = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (Pages.isEmpty()) {
        FPageIndex = -1;
        HorzOffset = 0;
        VertOffset = 0;
        MaxHScroll = 0;
        MaxVScroll = 0;
        PageRow = 0;
        hBarShown_ = false;
        vBarShown_ = false;
    } else {
        if (LastZoom != ZoomMode::zmCustom) {
            // Kept within the limits also here: a tiny client would give a factor near or below 0.
            FMagnification = static_cast<float>(std::clamp(zoomFactor(LastZoom), kMinZoom, kMaxZoom));
        }
        const int w = pagePixelsW();
        const int h = pagePixelsH();
        PageCol = 1;
        // Starts with one sheet and its two gaps, then adds columns while there is room. With W =
        // 1000 and w = 300 the rest is 640, which exceeds 330, so a second column fits; the
        // remaining 310 does not allow a third. The comparison is strict, and the bar width set
        // aside in zoomFactor gives the two and four page modes the slack they need.
        int rest = W - (w + 2 * kGap);
        while (rest > w + kGap) {
            ++PageCol;
            rest -= w + kGap;
        }
        if (IsWholePage) {
            PageCol = 1;
        }
        // Rounds up, so 5 pages in 2 columns take 3 rows.
        PageRow = (PageCount() + PageCol - 1) / PageCol;
        const int totalW = (w + kGap) * PageCol + kGap;
        const int totalH = PageRow * (h + kGap) + kGap;
        hBarShown_ = W < totalW;
        vBarShown_ = H < totalH;
        if (!hBarShown_) {
            HorzOffset = 0;
        }
        if (!vBarShown_) {
            VertOffset = 0;
        }
        // Centres the sheets when they are narrower than the client; otherwise the shift is 0.
        DeltaX = std::max(0, (W - totalW) / 2);
        // The ranges reach the far edge of what the visible part, beside the other bar, can show.
        const int viewW = W - (vBarShown_ ? sx : 0);
        const int viewH = H - (hBarShown_ ? sx : 0);
        MaxHScroll = std::max(0, totalW - viewW);
        // With totalH = 1030 and H = 800 the range is 230. A horizontal bar of 16 covers part of
        // the view and raises it to 246, so the last edge can still be reached.
        MaxVScroll = std::max(0, totalH - viewH);
        if (FPageAnchor.Page >= 0) {
            const double mag = FMagnification;
            if (hBarShown_) {
                // Brings the anchor to the middle of the client. For X = 100, magnification 2, w =
                // 600, column 1 and W = 800 the offset is 200 + 630 - 400 + 30 = 460; pageRect
                // then puts the sheet at 200 and the point at 400.
                HorzOffset = text::roundHalfEven(FPageAnchor.X * mag) +
                             (w + kGap) * (FPageAnchor.Page % PageCol) - W / 2 + kGap;
            }
            if (vBarShown_) {
                VertOffset = text::roundHalfEven(FPageAnchor.Y * mag) +
                             (h + kGap) * (FPageAnchor.Page / PageCol) - H / 2 + kGap;
            }
        }
        // Near the edge of the sheets the anchor cannot reach the middle, and the view stops at
        // the end of the range.
        HorzOffset = std::clamp(HorzOffset, 0, MaxHScroll);
        VertOffset = std::clamp(VertOffset, 0, MaxVScroll);
    }
    // Changing a bar calls scrollContentsBy, which copies both bars back. Without the flag,
    // setting the horizontal bar would overwrite VertOffset with the old vertical value.
    updatingBars_ = true;
    setHorizontalScrollBarPolicy(hBarShown_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vBarShown_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setRange(0, MaxHScroll);
    horizontalScrollBar()->setValue(HorzOffset);
    verticalScrollBar()->setRange(0, MaxVScroll);
    verticalScrollBar()->setValue(VertOffset);
    updatingBars_ = false;
    emit changed();
}

// The sheet in viewport coordinates, without its shadow. It relies on the PageCol of the last
// layoutPages with pages present.
QRect NicePreview::pageRect(int i) const {
    const int w = pagePixelsW();
    const int h = pagePixelsH();
    const int col = i % PageCol;
    const int row = i / PageCol;
    return QRect(col * (w + kGap) + DeltaX - HorzOffset + kGap, row * (h + kGap) - VertOffset + kGap, w, h);
}

PageAnchor NicePreview::hitTest(int x, int y) const {
    const PageAnchor none;
    if (Pages.isEmpty()) {
        return none;
    }
    const int w = pagePixelsW();
    const int h = pagePixelsH();
    // Undoes the scrolling and centring of pageRect, which gives a position within the whole grid
    // of sheets.
    const int px = x + HorzOffset - DeltaX;
    const int py = y + VertOffset;
    if (px < 0 || py < 0) {
        return none;
    }
    const int col = px / (w + kGap);
    const int row = py / (h + kGap);
    if (col >= PageCol) {
        return none;
    }
    const int page = col + row * PageCol;
    const double mag = FMagnification;
    // The gap comes before the sheet in its cell. At magnification 1 with w = 300, px = 350 falls
    // in column 1 at 20, and 20 - 30 = -10 means the gap was hit, so there is no page.
    const int ax = text::roundHalfEven((px % (w + kGap) - kGap) / mag);
    const int ay = text::roundHalfEven((py % (h + kGap) - kGap) / mag);
    if (page >= PageCount() || ax < 0 || ay < 0 || ax >= FPageWidth || ay >= FPageHeight) {
        return none;
    }
    return PageAnchor{page, ax, ay};
}

// --- painting -----------------------------------------------------------------------------------

const QImage& NicePreview::renderBuffer() {
    // At least one pixel each way, because a QPainter cannot paint on an empty image.
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (Buffer.size() != size) {
        Buffer = QImage(size, QImage::Format_RGB32);
    }
    Buffer.fill(palette().color(QPalette::Dark));
    if (Pages.isEmpty()) {
        return Buffer;
    }
    QPainter p(&Buffer);
    const int h = pagePixelsH();
    const QRect client(QPoint(0, 0), size);
    // Only the rows in view are looked at.
    const int firstRow = std::max(0, (VertOffset - kGap) / (h + kGap));
    const int lastRow = std::min(PageRow - 1, (VertOffset + size.height()) / (h + kGap));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < PageCol; ++col) {
            const int i = row * PageCol + col;
            if (i >= PageCount()) {
                break;
            }
            const QRect r = pageRect(i);
            // The extra 4 pixels are the shadow, which may still be in view when the sheet itself
            // is not.
            if (!r.adjusted(0, 0, 4, 4).intersects(client)) {
                continue;
            }
            p.fillRect(r, Qt::white);
            // Keeps drawing that runs over the page edge off the gap and the neighbouring sheets.
            // It must be lifted before the shadow, which lies outside the sheet.
            p.setClipRect(r);
            playPage(Pages[i], p, pageTransform(QRectF(r)));
            p.setClipping(false);
            p.setPen(i == FPageIndex ? Qt::red : Qt::black);
            p.setBrush(Qt::NoBrush);
            // A one pixel outline from drawRect reaches one pixel further right and down than its
            // rectangle, hence the smaller one.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.fillRect(QRect(r.right() + 1, r.top() + 4, 4, r.height()), Qt::black);
            p.fillRect(QRect(r.left() + 4, r.bottom() + 1, r.width() - 4, 4), Qt::black);
        }
    }
    return Buffer;
}

void NicePreview::paintEvent(QPaintEvent*) {
    renderBuffer();
    QPainter p(viewport());
    p.drawImage(0, 0, Buffer);
}

void NicePreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layoutPages();
    viewport()->update();
}

// --- mouse and scrolling ------------------------------------------------------------------------

void NicePreview::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    const PageAnchor hit = hitTest(pos.x(), pos.y());
    if (hit.Page < 0) {
        return;
    }
    // The page hit is selected in all modes before the mode acts. A click beside the sheets has
    // already returned.
    setPageIndex(hit.Page);
    switch (FPreviewMode) {
    case PreviewMode::pmNormal:
        break;
    case PreviewMode::pmDrag:
        IsDragging = true;
        LastX = pos.x();
        LastY = pos.y();
        LastOffX = HorzOffset;
        LastOffY = VertOffset;
        break;
    case PreviewMode::pmZoomIn:
        // Lifts the single column limit. The anchor has to be set before setMagnification, whose
        // layoutPages uses it to place the view.
        IsWholePage = false;
        FPageAnchor = hit;
        setMagnification(std::min(static_cast<double>(FMagnification) + 0.1, kMaxZoom));
        break;
    case PreviewMode::pmZoomOut:
        IsWholePage = false;
        FPageAnchor = hit;
        setMagnification(std::max(static_cast<double>(FMagnification) - 0.1, kMinZoom));
        break;
    }
}

void NicePreview::mouseMoveEvent(QMouseEvent* event) {
    if (IsDragging) {
        const QPoint pos = event->position().toPoint();
        // Measured from where the drag began and not from the last move, so after pulling past an
        // edge the sheet meets the pointer again on the way back.
        setScroll(LastOffX + (LastX - pos.x()), LastOffY + (LastY - pos.y()));
    }
}

void NicePreview::mouseReleaseEvent(QMouseEvent*) {
    IsDragging = false;
}

void NicePreview::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units and so scrolls 120 pixels. Turning the wheel away from the
    // user gives a positive value and moves the view up.
    setScroll(HorzOffset, VertOffset - event->angleDelta().y());
    event->accept();
}

void NicePreview::scrollContentsBy(int, int) {
    // While the code sets the bars itself the offsets are already right; only a change from
    // outside is copied back.
    if (updatingBars_) {
        return;
    }
    HorzOffset = horizontalScrollBar()->value();
    VertOffset = verticalScrollBar()->value();
    viewport()->update();
}

void NicePreview::setScroll(int horz, int vert) {
    // Clamped before the comparison, so callers may pass values out of range, and pushing on at an
    // edge causes no repaint.
    horz = std::clamp(horz, 0, MaxHScroll);
    vert = std::clamp(vert, 0, MaxVScroll);
    if (horz == HorzOffset && vert == VertOffset) {
        return;
    }
    HorzOffset = horz;
    VertOffset = vert;
    updatingBars_ = true;
    horizontalScrollBar()->setValue(HorzOffset);
    verticalScrollBar()->setValue(VertOffset);
    updatingBars_ = false;
    viewport()->update();
}

// --- pages by number ---------------------------------------------------------------------------

void NicePreview::showPage(int index) {
    if (Pages.isEmpty()) {
        return;
    }
    index = std::clamp(index, 0, PageCount() - 1);
    setPageIndex(index);
    const int w = pagePixelsW();
    const int h = pagePixelsH();
    const int col = index % PageCol;
    const int row = index / PageCol;
    // Leaves the sheet one gap below the top of the view, as pageRect adds the gap back, unless
    // the range ends earlier.
    setScroll(hBarShown_ ? col * (w + kGap) : HorzOffset, row * (h + kGap));
    // setPageIndex says nothing when the index is unchanged, yet the view may have moved, so
    // listeners are told here too.
    emit changed();
}

int NicePreview::currentPage() const {
    if (Pages.isEmpty()) {
        return -1;
    }
    const QSize view = viewport()->size();
    // The selected page counts while any part of it is in view. After scrolling away from it, the
    // page keys go on from what is visible.
    if (FPageIndex >= 0 && FPageIndex < PageCount() &&
        pageRect(FPageIndex).intersects(QRect(QPoint(0, 0), view))) {
        return FPageIndex;
    }
    // The first page whose lower edge lies below the top of the view.
    const int h = pagePixelsH();
    const int above = VertOffset - kGap - h; // row r ends at r * (h + gap) + gap + h
    // With h = 400 and VertOffset = 900, above is 470 and 470 / 430 + 1 gives row 2; row 1 ended
    // at 860. A negative value means the first row is still in view.
    const int row = above >= 0 ? std::min(above / (h + kGap) + 1, std::max(0, PageRow - 1)) : 0;
    return std::min(PageCount() - 1, row * PageCol);
}

void NicePreview::keyPressEvent(QKeyEvent* event) {
    const int current = currentPage();
    switch (event->key()) {
    case Qt::Key_PageUp:
        // Steps past either end are left to showPage, which clamps them. Without pages current is
        // -1 and showPage does nothing.
        showPage(current - 1);
        break;
    case Qt::Key_PageDown:
        showPage(current + 1);
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(PageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// --- printing -----------------------------------------------------------------------------------

bool NicePreview::PrintAll(QPrinter& printer) {
    if (Pages.isEmpty()) {
        // Having nothing to print counts as success, and the printer is not touched.
        return true;
    }
    return printPages(printer, Pages, FTitle);
}

bool NicePreview::PrintPage(QPrinter& printer, int page) {
    // page counts from 0 and must exist in Pages; the title counts from 1, so index 0 prints as
    // "Page 1".
    return printPages(printer, {Pages[page]},
                      FTitle + QStringLiteral(" - Page ") + QString::number(page + 1));
}

storage::IoResult NicePreview::SaveToMetafile(const QString& fileName, int page) {
    // The output is a PDF with this one page, whatever the method's name suggests. Here too page
    // must be an existing index.
    return writePdf(fileName, {Pages[page]}, FTitle);
}

void NicePreview::ReadPrinterConfig(const QPrinter& printer) {
    const int dpi = logicalDpiX();
    QRectF inches = printer.pageLayout().fullRect(QPageLayout::Inch);
    if (!inches.isValid() || inches.isEmpty()) {
        // Without a usable paper size from the printer, 8.5 by 11 inches is assumed, which at 96
        // dpi makes 816 by 1056 pixels.
        inches = QRectF(0, 0, 3060.0 / 360.0, 3960.0 / 360.0);
    }
    // The page size is kept in screen pixels at the widget's logical resolution, so magnification
    // 1.0 stands for actual size. A new size needs a new layout before the repaint.
    FPageWidth = text::roundHalfEven(inches.width() * dpi);
    FPageHeight = text::roundHalfEven(inches.height() * dpi);
    layoutPages();
    viewport()->update();
}

} // namespace chronik::ui
