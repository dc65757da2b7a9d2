// Pictures of the print window and the printer settings dialog, for looking at (build/screenshots).
#include "ereignis/events/events_fixture.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ereignis/printing/printwindow.h"
#include "ereignis/printing/printwindows.h"
#include "ereignis/state/printerchoice.h"
#include "support/program_harness.h"
#include "ui/platform/fonts.h"
#include "ui/widgets/nicepreview.h"

#include <QPushButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

class PrintScreenshots : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        ui::installFontSubstitutions();
        printing = std::make_unique<ereignis::PrintWindows>(*host, printer, host->mainWidget());
    }
    void TearDown() override {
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
        const QString suffix = QStringLiteral("_%1").arg(size.width());
        ereignis::PrintWindow* one = printing->printRecord(1);
        ASSERT_TRUE(one);
        one->showNormal();
        one->resize(size);
        QApplication::processEvents();
        // Every button is wide enough for its caption.
        for (QPushButton* b : one->findChildren<QPushButton*>()) {
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
        }
        test::saveScreenshot(*one, QStringLiteral("print_window_one_page") + suffix);
        one->close();
    }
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

TEST_F(PrintScreenshots, SettingsDialog) {
    ereignis::PrinterSettingsDialog& d = printing->settings();
    d.show();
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
