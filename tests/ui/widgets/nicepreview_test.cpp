/*
 * Checks a print preview widget: its page list, zoom and column layout, hit test, mouse and wheel
 * handling, drawn pixels and printing. The tests fill a preview with recorded pages, choose a size
 * and a view, and compare the geometry with numbers worked out from a page of 816 x 1056 pixels
 * and gaps of 30. Several clicks are placed relative to pageRect(), so the layout and the hit test
 * have to agree with each other. Colours are read from the rendered buffer, not from the screen.
 */
#include "ui/widgets/nicepreview.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace chronik::ui {
namespace {

// A preview with n pages, each holding one text.
void addPages(NicePreview& p, int n) {
    // BeginPage() hands out the canvas to draw on and EndPage() finishes that page, so the two are
    // paired in each turn. With n = 0 the preview stays as it is.
    for (int i = 0; i < n; ++i) {
        printing::PageCanvas& c = p.BeginPage();
        c.drawText(100, 100, QStringLiteral("Seite %1").arg(i + 1),
                   printing::PrintFont{QStringLiteral("Tahoma"), 8, false});
        p.EndPage();
    }
}

TEST(NicePreview, StartsEmptyWithTheInitialValues) {
    NicePreview p;
    EXPECT_EQ(p.PageIndex(), -1);
    EXPECT_EQ(p.PageCount(), 0);
    // Letter paper at 96 pixels per inch: 8.5 x 96 = 816 and 11 x 96 = 1056. The margins of 96 are
    // one inch.
    EXPECT_EQ(p.PageWidth(), 816);
    EXPECT_EQ(p.PageHeight(), 1056);
    EXPECT_EQ(p.MarginLeft(), 96);
    EXPECT_EQ(p.MarginBottom(), 96);
    EXPECT_EQ(p.Title(), QStringLiteral("Printing ..."));
    EXPECT_EQ(p.zoomMode(), ZoomMode::zmFitToWidth);
    EXPECT_EQ(p.previewMode(), PreviewMode::pmNormal);
    EXPECT_EQ(p.size(), QSize(200, 200));
    EXPECT_FALSE(p.horizontalBarShown());
    EXPECT_FALSE(p.verticalBarShown());
    // Pages, then Clear: empty again, bars hidden, index -1.
    p.resize(400, 300);
    addPages(p, 3);
    p.setPageIndex(2);
    // Checked before Clear(), so that the hidden bar afterwards is a real change and not the
    // initial state.
    EXPECT_TRUE(p.verticalBarShown());
    p.Clear();
    EXPECT_EQ(p.PageCount(), 0);
    EXPECT_EQ(p.PageIndex(), -1);
    EXPECT_FALSE(p.horizontalBarShown());
    EXPECT_FALSE(p.verticalBarShown());
    EXPECT_EQ(p.vertOffset(), 0);
}

TEST(NicePreview, PagesPerRowAndRows) {
    NicePreview p;
    p.show();
    addPages(p, 3);
    // Actual size in a client narrower than one page plus 60: one page a row, a horizontal bar.
    p.resize(500 + 2, 700 + 2);
    // The extra 2 pixels in the size are for the frame, so the client is 500 wide, less than 816 +
    // 60 = 876.
    p.ViewActualSize();
    EXPECT_DOUBLE_EQ(p.Magnification(), 1.0);
    EXPECT_EQ(p.pageCol(), 1);
    EXPECT_EQ(p.pageRow(), 3);
    EXPECT_TRUE(p.horizontalBarShown());
    EXPECT_TRUE(p.verticalBarShown());
    // Room for two: W - (816 + 60) > 816 + 30 needs W > 1722; three pages in two rows.
    p.resize(1800 + 2, 700 + 2);
    EXPECT_EQ(p.pageCol(), 2);
    EXPECT_EQ(p.pageRow(), 2);
    EXPECT_FALSE(p.horizontalBarShown());
    // Centred: total width 2 x 846 + 30 = 1722, DeltaX = (1800 - 1722) / 2 = 39.
    EXPECT_EQ(p.pageRect(0), QRect(39 + 30, 30, 816, 1056));
    // The next column starts 816 + 30 = 846 further right, the next row 1056 + 30 = 1086 further
    // down.
    EXPECT_EQ(p.pageRect(1), QRect(39 + 30 + 846, 30, 816, 1056));
    EXPECT_EQ(p.pageRect(2), QRect(39 + 30, 30 + 1086, 816, 1056));
    // Whole-page view: always one a row.
    p.ViewWholePage();
    EXPECT_EQ(p.pageCol(), 1);
    EXPECT_LT(p.Magnification(), 1.0);
    // Two pages side by side: (W - sx - 90) / 2 / 816.
    p.ViewTwoPage();
    // The scroll bar's width depends on the style, so it is asked for and not assumed. With 16
    // pixels, for example, the factor is (1800 - 16 - 90) / 2 / 816 = 1.038. The 90 covers three
    // gaps of 30: left, between and right of the pages.
    const int sx = p.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &p);
    EXPECT_NEAR(p.Magnification(), (1800.0 - sx - 90) / 2 / 816, 1e-6);
    EXPECT_EQ(p.pageCol(), 2);
}

TEST(NicePreview, HitTestAndSelection) {
    NicePreview p;
    addPages(p, 3);
    p.resize(1800 + 2, 700 + 2);
    p.ViewActualSize();
    p.show();
    QSignalSpy spy(&p, &NicePreview::changed);
    const QRect r1 = p.pageRect(1);
    // At actual size the offsets in the anchor are plain pixels from the page's top left corner.
    EXPECT_EQ(p.hitTest(r1.left() + 10, r1.top() + 20), (PageAnchor{1, 10, 20}));
    // Between the pages and above them: nothing.
    EXPECT_EQ(p.hitTest(r1.left() - 10, r1.top() + 20), PageAnchor{});
    // y = 10 lies in the 30-pixel strip above the first row. A default PageAnchor is the answer
    // for no page.
    EXPECT_EQ(p.hitTest(r1.left() + 10, 10), PageAnchor{});
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, QPoint(r1.left() + 10, r1.top() + 20));
    EXPECT_EQ(p.PageIndex(), 1);
    // A lower bound only: the selection has to be announced, but the test does not fix how many
    // signals that takes.
    EXPECT_GE(spy.count(), 1);
    // The selected page's frame is red, the others black; a 4-pixel black shadow right and below.
    const QImage& img = p.renderBuffer();
    const QRgb grey = p.palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(img.pixel(r1.left(), r1.top() + 50), qRgb(255, 0, 0));
    const QRect r0 = p.pageRect(0);
    EXPECT_EQ(img.pixel(r0.left(), r0.top() + 50), qRgb(0, 0, 0));
    // 400 pixels right and 50 down is bare paper, away from the text that addPages() draws at 100,
    // 100.
    EXPECT_EQ(img.pixel(r0.left() + 400, r0.top() + 50), qRgb(255, 255, 255));
    // QRect::right() is the last column of the page itself, so + 3 falls inside the 4-pixel shadow
    // and + 5 just past it. Near the top corner + 3 is still background, because the shadow starts
    // a little lower than the page.
    EXPECT_EQ(img.pixel(r0.right() + 3, r0.top() + 50), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(r0.right() + 3, r0.top() + 2), grey);
    EXPECT_EQ(img.pixel(r0.right() + 5, r0.top() + 50), grey);
    // The shadow below, seen in whole-page view.
    p.ViewWholePage();
    // At actual size the page ends at 30 + 1056 = 1086, below the 700-pixel client, so its lower
    // shadow could not be sampled there.
    const QRect w0 = p.pageRect(0);
    const QImage& whole = p.renderBuffer();
    EXPECT_EQ(whole.pixel(w0.left() + 10, w0.bottom() + 2), qRgb(0, 0, 0));
    EXPECT_EQ(whole.pixel(w0.left() + 2, w0.bottom() + 2), grey);
    p.ViewActualSize();
    // A click between pages selects nothing.
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, QPoint(r1.left() - 10, r1.top() + 20));
    EXPECT_EQ(p.PageIndex(), 1);
}

TEST(NicePreview, ZoomingByClicks) {
    NicePreview p;
    addPages(p, 2);
    p.resize(900, 700);
    p.show();
    p.setPreviewMode(PreviewMode::pmZoomIn);
    EXPECT_EQ(p.zoomMode(), ZoomMode::zmCustom);
    // Two cursors are taken as the same when their pixmaps share one cache key, which avoids
    // comparing pictures pixel by pixel.
    EXPECT_EQ(p.viewport()->cursor().pixmap().cacheKey(), p.zoomInCursor().pixmap().cacheKey());
    const double start = p.Magnification();
    const QRect r = p.pageRect(0);
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_NEAR(p.Magnification(), start + 0.1, 1e-5);
    EXPECT_EQ(p.PageIndex(), 0);
    // A click beside the pages neither zooms nor selects.
    p.setPageIndex(-1);
    const double before = p.Magnification();
    // Five pixels left of the first page and five below the top edge, so the point misses the page
    // in both directions.
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, QPoint(p.pageRect(0).left() - 5, 5));
    EXPECT_DOUBLE_EQ(p.Magnification(), before);
    EXPECT_EQ(p.PageIndex(), -1);
    // At 4.95 a zoom-in would give 5.05, limited to 5, which is refused.
    p.setMagnification(4.95);
    EXPECT_NEAR(p.Magnification(), 4.95, 1e-5);
    // At 4.95 a page is about 816 x 4.95 = 4039 pixels wide, far more than the 900-pixel view, so
    // the click is aimed at the middle of the widget and no longer derived from pageRect().
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, QPoint(p.width() / 2, p.height() / 2));
    EXPECT_NEAR(p.Magnification(), 4.95, 1e-5);
    // Zooming out anchored at the clicked point.
    p.setPreviewMode(PreviewMode::pmZoomOut);
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, QPoint(p.width() / 2, p.height() / 2));
    EXPECT_NEAR(p.Magnification(), 4.85, 1e-5);
    // Refused values: not strictly between 0.1 and 5.
    for (double v : {0.1, 5.0, 0.05, 7.0, -1.0}) {
        p.setMagnification(v);
        EXPECT_NEAR(p.Magnification(), 4.85, 1e-5) << v;
    }
}

TEST(NicePreview, DraggingAndTheWheelScroll) {
    NicePreview p;
    addPages(p, 4);
    p.resize(600, 500);
    p.ViewActualSize();
    p.show();
    p.setPreviewMode(PreviewMode::pmDrag);
    EXPECT_EQ(p.viewport()->cursor().pixmap().cacheKey(), p.dragCursor().pixmap().cacheKey());
    const QPoint start = p.pageRect(0).center();
    QTest::mousePress(p.viewport(), Qt::LeftButton, {}, start);
    // Built by hand so that the left button counts as held while no button is the cause of the
    // event, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(40, 70)),
                     QPointF(p.viewport()->mapToGlobal(start - QPoint(40, 70))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(p.viewport(), &move);
    // The paper follows the pointer: 40 pixels to the left and 70 up scroll the view by +40 and
    // +70.
    EXPECT_EQ(p.horzOffset(), 40);
    EXPECT_EQ(p.vertOffset(), 70);
    QTest::mouseRelease(p.viewport(), Qt::LeftButton, {}, start - QPoint(40, 70));
    // One notch down of the wheel: 120 pixels; limited at the ends.
    QWheelEvent wheel(QPointF(50, 50), p.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.viewport(), &wheel);
    // 70 from the drag plus 120 from the wheel.
    EXPECT_EQ(p.vertOffset(), 190);
    QWheelEvent up(QPointF(50, 50), p.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 1200),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.viewport(), &up);
    // Ten notches up would lead to 190 - 1200 = -1010; the offset stops at 0.
    EXPECT_EQ(p.vertOffset(), 0);
}

TEST(NicePreview, TinyClientNeitherHangsNorCrashes) {
    NicePreview p;
    addPages(p, 5);
    p.resize(50, 50);
    p.show();
    for (auto view : {&NicePreview::ViewFitToWidth, &NicePreview::ViewActualSize, &NicePreview::ViewWholePage,
                      &NicePreview::ViewTwoPage, &NicePreview::ViewFourPage}) {
        (p.*view)();
        // In a 50-pixel widget the two-page formula turns negative, (50 - 90) / 2 / 816 even
        // without a scroll bar, so a lower limit has to step in. The 1e-6 allows for rounding at
        // that limit.
        EXPECT_GE(p.Magnification(), 0.1 - 1e-6);
        EXPECT_LE(p.Magnification(), 5.0);
        EXPECT_GE(p.pageCol(), 1);
        // The results of this call and the next are ignored; they only have to return.
        p.renderBuffer();
        p.hitTest(10, 10);
    }
    p.resize(1, 1);
    p.renderBuffer();
}

TEST(NicePreview, PrintPageAndPrintAllNameTheJob) {
    QTemporaryDir dir;
    NicePreview p;
    QPrinter printer(QPrinter::HighResolution);
    // PDF output needs no installed printer, and the file shows whether anything was printed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("a.pdf")));
    // Without pages nothing is printed.
    EXPECT_TRUE(p.PrintAll(printer));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.pdf"))));
    addPages(p, 2);
    ASSERT_TRUE(p.PrintPage(printer, 0));
    // PrintPage() counts pages from 0, the job name from 1. PrintAll() uses the title alone.
    EXPECT_EQ(printer.docName(), QStringLiteral("Printing ... - Page 1"));
    p.setTitle(QStringLiteral("Datendatei gesamt"));
    ASSERT_TRUE(p.PrintAll(printer));
    EXPECT_EQ(printer.docName(), QStringLiteral("Datendatei gesamt"));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size(), 0);
}

TEST(NicePreview, ReadPrinterConfigTakesThePaper) {
    NicePreview p;
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    p.ReadPrinterConfig(printer);
    // The pixel numbers below hold only at 96 per inch: 8.27 x 96 = 793.9, rounded to 794, and
    // 11.69 x 96 = 1122.2, rounded to 1122.
    ASSERT_EQ(p.logicalDpiX(), 96);
    EXPECT_EQ(p.PageWidth(), 794);   // 8.27 inches
    EXPECT_EQ(p.PageHeight(), 1122); // 11.69 inches
}

} // namespace
} // namespace chronik::ui
