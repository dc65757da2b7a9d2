#pragma once
// NicePreview: the print preview control. A print job clears it, asks it for one drawing surface per
// page (BeginPage/EndPage) and draws in page pixels; the control keeps the recorded pages, shows them
// side by side and below each other on a grey background with a drop shadow, lets the user zoom,
// scroll, drag and pick a page, and prints all pages or one page by stretching each over the
// printer's page. W and H below are the client size including the scroll bars' room.
#include "core/printing/page.h"
#include "core/storage/ioresult.h"
#include "ui/widgets/pageplayer.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>
#include <QList>
#include <QRect>
#include <memory>

class QPrinter;

namespace chronik::ui {

enum class ZoomMode { zmFitToWidth, zmActualSize, zmWholePage, zmTwoPages, zmFourPages, zmCustom };
enum class PreviewMode { pmNormal, pmDrag, pmZoomIn, pmZoomOut };

// The point that zooming keeps in view: a page and a point on it in page pixels (-1: none).
struct PageAnchor {
    int Page = -1;
    int X = -1;
    int Y = -1;
    friend bool operator==(const PageAnchor&, const PageAnchor&) = default;
};

class NicePreview : public QAbstractScrollArea, public printing::PageSink {
    Q_OBJECT
public:
    explicit NicePreview(QWidget* parent = nullptr);
    ~NicePreview() override;

    // --- what the print jobs call
    void Clear();
    printing::PageCanvas& BeginPage();
    void EndPage();
    printing::PageCanvas& beginPage() override { return BeginPage(); }
    void endPage() override { EndPage(); }

    void ViewFitToWidth();
    void ViewActualSize();
    void ViewWholePage();
    void ViewTwoPage();
    void ViewFourPage();

    // Prints every page as one job named Title (nothing without pages); false when the printer failed.
    bool PrintAll(QPrinter& printer);
    // Prints page (0-based) as its own job named Title + " - Page " + (page + 1).
    bool PrintPage(QPrinter& printer, int page);
    // Writes page (0-based) as a one-page PDF file.
    storage::IoResult SaveToMetafile(const QString& fileName, int page);
    // The page size from printer: its paper in inches at the screen's pixel density; Letter when the
    // printer tells nothing.
    void ReadPrinterConfig(const QPrinter& printer);

    // --- properties
    QString Title() const { return FTitle; }
    void setTitle(const QString& title) { FTitle = title; }
    int MarginLeft() const { return FMarginLeft; }
    int MarginTop() const { return FMarginTop; }
    int MarginRight() const { return FMarginRight; }
    int MarginBottom() const { return FMarginBottom; }
    int PageIndex() const { return FPageIndex; }
    void setPageIndex(int index);
    int PageCount() const { return static_cast<int>(Pages.size()); }
    int PageWidth() const { return FPageWidth; }
    int PageHeight() const { return FPageHeight; }
    double Magnification() const { return FMagnification; }
    void setMagnification(double value);
    PreviewMode previewMode() const { return FPreviewMode; }
    void setPreviewMode(PreviewMode mode);
    ZoomMode zoomMode() const { return LastZoom; }
    const QList<printing::Page>& pages() const { return Pages; }

    // --- the layout, for the window and the tests
    int pageCol() const { return PageCol; }
    int pageRow() const { return PageRow; }
    int horzOffset() const { return HorzOffset; }
    int vertOffset() const { return VertOffset; }
    int maxHScroll() const { return MaxHScroll; }
    int maxVScroll() const { return MaxVScroll; }
    bool horizontalBarShown() const { return hBarShown_; }
    bool verticalBarShown() const { return vBarShown_; }
    // The rectangle of page i in client coordinates.
    QRect pageRect(int i) const;
    // The page under a client point and the point on it in page pixels; (-1, -1, -1) off any page.
    PageAnchor hitTest(int x, int y) const;
    // The client size W x H the zoom and layout rules use (the scroll bars' room included).
    QSize clientSize() const;
    // The magnification of a zoom mode for the current client size.
    double zoomFactor(ZoomMode mode) const;
    // Selects page index (clamped to the pages) and scrolls its top to the top of the view.
    void showPage(int index);
    // The page the user is at: the selected page while it is in view, else the top page in view;
    // -1 without pages.
    int currentPage() const;
    // Paints the visible pages into the buffer (what paintEvent copies to the screen).
    const QImage& renderBuffer();

    const QCursor& dragCursor() const { return cursors_[0]; }
    const QCursor& zoomInCursor() const { return cursors_[1]; }
    const QCursor& zoomOutCursor() const { return cursors_[2]; }

signals:
    // After layout, page selection and mode changes.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Page Up / Page Down: the page before or after the current one; Home / End: the first or last.
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setZoom(ZoomMode mode, bool wholePage);
    void layoutPages();
    void setScroll(int horz, int vert);
    int pagePixelsW() const;
    int pagePixelsH() const;

    ZoomMode LastZoom = ZoomMode::zmFitToWidth;
    std::unique_ptr<printing::RecordingCanvas> LastCanvas;
    bool IsWholePage = false;
    QImage Buffer;
    int HorzOffset = 0;
    int VertOffset = 0;
    int MaxHScroll = 0;
    int MaxVScroll = 0;
    int SmallChange = 5;
    int LargeChange = 20;
    int PageCol = 1;
    int PageRow = 0;
    int DeltaX = 0;
    bool IsDragging = false;
    int LastX = 0;
    int LastY = 0;
    int LastOffX = 0;
    int LastOffY = 0;
    QList<printing::Page> Pages;
    int FPageIndex = -1;
    int FPageWidth = printing::kPageWidth;
    int FPageHeight = printing::kPageHeight;
    QString FTitle = QStringLiteral("Printing ...");
    int FMarginLeft = printing::kMargin;
    int FMarginTop = printing::kMargin;
    int FMarginRight = printing::kMargin;
    int FMarginBottom = printing::kMargin;
    float FMagnification = 1.0f;
    PageAnchor FPageAnchor;
    PreviewMode FPreviewMode = PreviewMode::pmNormal;

    bool hBarShown_ = false;
    bool vBarShown_ = false;
    bool updatingBars_ = false;
    QtTextMetrics metrics_;
    QCursor cursors_[3];
};

} // namespace chronik::ui
