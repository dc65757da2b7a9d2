// Pictures of the print window and the printer settings dialog, for looking at (build/screenshots).
#include "core/storage/printersettings.h"
#include "ereignis/events/events_fixture.h"
#include "ereignis/printing/pageprogressdialog.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ereignis/printing/printwindow.h"
#include "ereignis/printing/printwindows.h"
#include "ereignis/state/printerchoice.h"
#include "support/program_harness.h"
#include "ui/platform/fonts.h"
#include "ui/widgets/nicepreview.h"
#include "ui/widgets/pageoutput.h"

#include <QDir>
#include <QLabel>
#include <QPainter>

#include <QPushButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

// Drives the print windows and the printer settings dialog on screen, checks that captions and
// sizes fit, and saves a picture of each state. The fixture builds a PrintWindows on the host in
// SetUp, and the tests get their windows and the dialog from it. Event-driven work such as layout
// runs only while a test calls processEvents(), so each test does that before it measures or takes
// a picture.
class PrintScreenshots : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        ui::installFontSubstitutions();
        printing = std::make_unique<ereignis::PrintWindows>(*host, printer, host->mainWidget());
    }
    void TearDown() override {
        // Must go before the base TearDown, while the host and main widget it was built on still
        // stand; left to the member destructors, it would outlive that call.
        printing.reset();
        EventsFixture::TearDown();
    }
    ereignis::PrinterChoice printer;
    std::unique_ptr<ereignis::PrintWindows> printing;
};

TEST_F(PrintScreenshots, PrintWindowWithOneAndTwoPages) {
    addEvent(QStringLiteral("Dachrinne"), QStringLiteral("01.05.2024"), 1234.5, 0, QStringLiteral("Haus"),
             QStringLiteral("Neue Rinne am Giebel,\r\nalte abgebaut"));
    for (const QSize size : {QSize(1280, 1024), QSize(800, 600)}) {
        // The width in the name ("_1280", "_800") keeps the second size from overwriting the first
        // picture.
        const QString suffix = QStringLiteral("_%1").arg(size.width());
        ereignis::PrintWindow* one = printing->printRecord(1);
        ASSERT_TRUE(one);
        // A maximized window would not keep the size given next, so it is put in the normal state
        // first.
        one->showNormal();
        one->resize(size);
        QApplication::processEvents();
        // Every button is wide enough for its caption.
        for (QPushButton* b : one->findChildren<QPushButton*>()) {
            // Hidden buttons are skipped, as a layout gives them no proper width.
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
        }
        test::saveScreenshot(*one, QStringLiteral("print_window_one_page") + suffix);
        one->close();
    }
    // With the event added above, the book now holds 31, enough for the two pages expected below.
    for (int i = 0; i < 30; ++i) {
        addEvent(QStringLiteral("Ereignis %1").arg(i), QStringLiteral("02.05.2024"), i, 0,
                 QStringLiteral("Garten"));
    }
    for (const QSize size : {QSize(1280, 1024), QSize(800, 600)}) {
        const QString suffix = QStringLiteral("_%1").arg(size.width());
        ereignis::PrintWindow* two = printing->printBook();
        ASSERT_TRUE(two);
        two->showNormal();
        two->resize(size);
        two->twoPagesButton()->click();
        QApplication::processEvents();
        EXPECT_GE(two->preview().PageCount(), 2);
        EXPECT_EQ(two->preview().pageCol(), 2);
        test::saveScreenshot(*two, QStringLiteral("print_window_two_pages") + suffix);
        two->close();
    }
}

// The progress window of a PDF being written, over its print window.
TEST_F(PrintScreenshots, PdfProgressWindow) {
    storage::PrinterSettings s;
    s.block(storage::PrintJob::Datendatei).AnzahlZeilen = 1;
    ASSERT_TRUE(storage::drucker_speichern(data.folder(), s));
    for (int i = 0; i < 200; ++i) {
        addEvent(QStringLiteral("Ereignis %1").arg(i), QStringLiteral("02.05.2024"), i, 0,
                 QStringLiteral("Garten"));
    }
    for (const QSize size : {QSize(1280, 1024), QSize(800, 600)}) {
        ereignis::PrintWindow* w = printing->printBook();
        ASSERT_TRUE(w);
        w->showNormal();
        w->resize(size);
        // Each pass handles events for at most 20 ms, then asks again whether the layout still
        // runs.
        while (w->layoutRunning()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // The answer has to be ready before the click, which asks for the file name; the output is
        // expected right after it.
        platform.answerFileDialog(data.filePath(QStringLiteral("Bild.pdf")));
        w->pdfButton()->click();
        ASSERT_TRUE(w->output());
        ereignis::PageProgressDialog* d = w->progressDialog();
        // Sent by hand, so the label does not depend on how far the real output is: 811 pages done
        // shows as page 812, and 4142 gets the German thousands point.
        emit w->output()->progress(811, 4142);
        QApplication::processEvents();
        EXPECT_EQ(d->pageLabel()->text(), QStringLiteral("Seite 812 von 4.142"));
        EXPECT_GE(d->cancelButton()->width(), d->cancelButton()->sizeHint().width());
        EXPECT_GE(d->pageLabel()->width(), d->pageLabel()->sizeHint().width());
        // The dialog painted into the picture of its window where it stands on the screen.
        QPixmap shot = w->grab();
        {
            // The block ends the painter before the pixmap is saved.
            QPainter p(&shot);
            // Both positions are screen coordinates, so their difference is the place inside the
            // window: a dialog at (400, 300) over a window at (100, 50) is drawn at (300, 250).
            p.drawPixmap(d->geometry().topLeft() - w->geometry().topLeft(), d->grab());
        }
        const QString dir = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/print_pdf_progress_%1.png").arg(size.width())));
        // Cancelling ends the output only after further events, so the loop waits for it to be
        // gone before the window closes and the next size begins.
        d->cancelButton()->click();
        while (w->output()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        w->close();
    }
}

TEST_F(PrintScreenshots, SettingsDialog) {
    ereignis::PrinterSettingsDialog& d = printing->settings();
    d.show();
    // Shrinks or grows the dialog to its own size hint, so the limits below test the room it
    // really needs against an 800 x 600 screen.
    d.adjustSize();
    QApplication::processEvents();
    EXPECT_LE(d.width(), 800);
    EXPECT_LE(d.height(), 600);
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    test::saveScreenshot(d, QStringLiteral("printer_settings_dialog"));
    d.close();
}

} // namespace
