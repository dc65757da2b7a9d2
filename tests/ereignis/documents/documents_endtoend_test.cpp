// The document windows in the running program, with SANE's test backend as the scanner: the
// commands, a scan saved as a JPEG, a jammed feeder, the conversion; pictures of the three windows
// with a scan at 1280 x 1024 and 800 x 600 (in <build>/screenshots). Also: only the scanner service
// loads SANE.
#include "ereignis/app/frame_support.h"
#include "ereignis/documents/conversiondialog.h"
#include "ereignis/documents/documentviewer.h"
#include "ereignis/documents/scandialog.h"
#include "ereignis/state/printerchoice.h"
#include "ui/platform/sane/sanescanner.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;
using ereignis::Command;

namespace {

void writeSaneConfig(const QStringList& keys) {
    const QDir dir(qEnvironmentVariable("SANE_CONFIG_DIR"));
    QFile dll(dir.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dll.write("test\n");
    QFile conf(dir.filePath(QStringLiteral("test.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write("test-picture \"Color pattern\"\n");
    for (const QString& k : keys) {
        conf.write(k.toUtf8() + '\n');
    }
}

// Every visible child widget of w lies inside it.
void expectInside(QWidget& w) {
    // findChildren() goes through all levels, not just the direct children. Hidden widgets have no
    // place on the screen, and child windows have a position of their own, so both are passed
    // over.
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&w) || child->isWindow()) {
            continue;
        }
        // What a scroll area shows may be larger than the window: it scrolls.
        bool scrolled = false;
        // Climbs from the child up to w and looks for the object name that Qt gives the viewport
        // of a scroll area. The viewport itself is still checked, because the search begins at the
        // parent.
        for (QWidget* p = child->parentWidget(); p && p != &w; p = p->parentWidget()) {
            scrolled = scrolled || p->objectName() == QStringLiteral("qt_scrollarea_viewport");
        }
        if (scrolled) {
            continue;
        }
        // A nested child's position is relative to its own parent; mapTo() brings it into the
        // coordinates of w, where the two rectangles can be compared.
        const QRect r(child->mapTo(&w, QPoint(0, 0)), child->size());
        EXPECT_TRUE(w.rect().contains(r))
            << child->metaObject()->className() << " " << child->objectName().toStdString() << " outside "
            << w.objectName().toStdString();
    }
}

// Runs the real program with the real scanner service, once for each screen size. A test calls
// start() first, then openScan() and scanAs(), since each relies on what the one before has set
// up.
class DocumentsInProgram : public ::testing::TestWithParam<QSize> {
protected:
    void start(const QStringList& saneKeys = {}) {
        // The configuration comes first, so that it is in place whenever the service is started.
        writeSaneConfig(saneKeys);
        scanner = std::make_unique<ui::sane::SaneScanner>(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
        h.platform().useScanner(scanner.get());
        const QSize screen = GetParam();
        // The work area is 40 pixels lower than the screen, which leaves 984 of 1024 and 560 of
        // 600.
        h.platform().setScreen(screen, QRect(QPoint(0, 0), screen - QSize(0, 40)), 96);
        h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
        writeOptions(h.data(), QStringLiteral("Haus"));
        writeOwner(h.data(), QStringLiteral("Haus"), 0, 1);
        addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Auto"), QStringLiteral("TÜV"),
                 QStringLiteral("01.02.2024"));
        ASSERT_TRUE(h.start());
        w = h.app().mainWindow();
        // The scan dialog already exists as a child of the main window after the start; the menu
        // command merely shows it.
        dlg = w->findChild<ereignis::ScanDialog*>();
        ASSERT_NE(dlg, nullptr);
    }
    void openScan() {
        QAction* action = w->menuAction(Command::Scannen);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        ASSERT_TRUE(dlg->isVisible());
        // The list fills after the dialog has opened, so it has to be waited for. The test backend
        // offers two devices, and the wait ends as soon as both are there.
        ASSERT_TRUE(QTest::qWaitFor([this] { return dlg->scannerList()->count() == 2; }, 30000));
    }
    // Waits for the end of the scan, whether it worked or not. The caller tells the two apart by
    // the messages and the scanned image.
    void scanAs(const QString& name) {
        dlg->nameEdit()->setText(name);
        QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg->scanRunning(); }, 30000));
    }
    // The program is shut down while the scanner still exists, then the platform lets go of its
    // plain pointer, and only then is the scanner destroyed. In another order the program or the
    // platform could be left with a dangling pointer.
    void TearDown() override {
        h.shutdown();
        h.platform().useScanner(nullptr);
        scanner.reset();
    }

    // Declared before the harness and so destroyed after it, which keeps the scanner alive for as
    // long as the harness.
    std::unique_ptr<ui::sane::SaneScanner> scanner;
    AppHarness h;
    ereignis::MainWindow* w = nullptr;
    ereignis::ScanDialog* dlg = nullptr;
};

// Follows one page through scan, save, viewer and conversion. dialogOpen() is checked along the
// way: it must be set while the scan window is open and cleared after each window closes.
TEST_P(DocumentsInProgram, ScanSavedAsQuittung1ViewedAndShown) {
    start();
    openScan();
    EXPECT_TRUE(h.app().state().dialogOpen());
    EXPECT_EQ(dlg->scannerList()->item(0)->text(), QStringLiteral("Noname frontend-tester (test:0)"));
    EXPECT_EQ(dlg->scannerList()->item(1)->text(), QStringLiteral("Noname frontend-tester (test:1)"));
    EXPECT_EQ(dlg->scannerList()->currentRow(), 0);
    scanAs(QStringLiteral("Quittung 1"));
    ASSERT_TRUE(h.platform().messages().isEmpty()) << h.platform().messages().first().text.toStdString();
    EXPECT_EQ(dlg->scannedImage().size(), QSize(472, 590));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    const QDir docs(h.data().filePath(QStringLiteral("Dokumente")));
    EXPECT_EQ(docs.entryList(QDir::Files), QStringList{QStringLiteral("Quittung 1.jpg")});
    // The saved JPEG has the same size in pixels as the scan, so saving does not scale.
    EXPECT_EQ(QImageReader(docs.filePath(QStringLiteral("Quittung 1.jpg"))).size(), QSize(472, 590));

    // Makes the names of the pictures differ for each screen, as in "documents-scan-800x600", so
    // the second run does not overwrite those of the first.
    const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    expectInside(*dlg);
    saveScreenshot(*dlg, QStringLiteral("documents-scan-") + size);
    QTest::mouseClick(dlg->viewButton(), Qt::LeftButton);
    ereignis::DocumentViewer& viewer = dlg->viewer();
    ASSERT_TRUE(viewer.isVisible());
    // It prints on the run's printer, the one the print jobs use.
    EXPECT_EQ(&viewer.printer(), &h.app().printerChoice().printer());
    // Measures the frame with its title bar. The 40 pixels are the ones start() takes off the work
    // area.
    EXPECT_LE(viewer.frameGeometry().bottom(), GetParam().height() - 40);
    expectInside(viewer);
    saveScreenshot(viewer, QStringLiteral("documents-viewer-") + size);

    // Leaving the scan window must take the viewer along with it.
    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());

    // The conversion, on a bitmap in "Belege".
    QDir().mkpath(h.data().filePath(QStringLiteral("Belege")));
    // Makes one bitmap and one JPEG from the saved scan. The JPEG is there to show that the
    // conversion leaves it out: the list below must have a single entry.
    ASSERT_TRUE(QImage(docs.filePath(QStringLiteral("Quittung 1.jpg")))
                    .save(h.data().filePath(QStringLiteral("Belege/Rechnung Januar.bmp")), "BMP"));
    ASSERT_TRUE(QImage(docs.filePath(QStringLiteral("Quittung 1.jpg")))
                    .save(h.data().filePath(QStringLiteral("Belege/Beleg 2023.jpg")), "JPEG"));
    w->menuAction(Command::Konvertieren)->trigger();
    auto* conversion = w->findChild<ereignis::ConversionDialog*>();
    ASSERT_TRUE(conversion && conversion->isVisible());
    EXPECT_EQ(conversion->bitmapList()->count(), 1);
    expectInside(*conversion);
    saveScreenshot(*conversion, QStringLiteral("documents-conversion-") + size);
    // The conversion works on the selected entry, so a row is chosen before the button is clicked.
    conversion->bitmapList()->setCurrentRow(0);
    QTest::mouseClick(conversion->convertButton(), Qt::LeftButton);
    // The new JPEG takes the place of the bitmap, which is removed.
    EXPECT_TRUE(h.data().exists(QStringLiteral("Belege/Rechnung Januar.jpg")));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Belege/Rechnung Januar.bmp")));
    QTest::mouseClick(conversion->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());
}

// The key makes the test backend answer reads with the jammed status, which reaches the user as
// code 0006. No picture may be left to save after that.
TEST_P(DocumentsInProgram, JammedFeederSaysSoAndSavesNothing) {
    start({QStringLiteral("read-status-code \"SANE_STATUS_JAMMED\"")});
    openScan();
    scanAs(QStringLiteral("Quittung 2"));
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages()[0].type, ui::MessageType::Error);
    EXPECT_EQ(
        h.platform().messages()[0].text,
        QStringLiteral("DSM Call failed in sane_read: Code 0006\nTransfer failed because of a feeder error"));
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
    // The list is also empty if the folder was never created, so both outcomes pass.
    EXPECT_TRUE(QDir(h.data().filePath(QStringLiteral("Dokumente"))).entryList(QDir::Files).isEmpty());
    h.platform().clearRecords();
}

// The tests' slow driver (hanging_backend.cpp) in the running program: a scan that ended early is
// asked about, and a device that stops answering is cancelled at once, after which the dialog says
// that the scanner does not answer and the window closes.
TEST_P(DocumentsInProgram, ShortScanAsksAndAStuckDeviceIsCancelledAtOnce) {
    start();
    const QDir config(qEnvironmentVariable("SANE_CONFIG_DIR"));
    // Creates an empty marker file in the configuration folder; that it exists is what matters,
    // not what is in it.
    auto touch = [&config](const char* name) {
        QFile f(config.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // The test runs once per screen size and leaves markers behind, among them "stuck-read". They
    // must go before the next run, or its first scan would begin with them in place.
    for (const char* name : {"release", "stopped", "stuck-read"}) {
        QFile::remove(config.filePath(QString::fromLatin1(name)));
    }
    touch("short");
    touch("release");
    QFile dll(config.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dll.write("hanging\n");
    // The file object lives until the end of the test, so it is closed by hand; otherwise the line
    // could still be in the buffer when the driver list is read.
    dll.close();
    // A process gets its library path when it starts, so this has to be set before the scan window
    // brings up the service. The old value is kept and put back at the end.
    const QByteArray libraryPath = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", CHRONIK_TEST_SANE_BACKENDS);

    w->menuAction(Command::Scannen)->trigger();
    // openScan() cannot be used here because it waits for two devices, and this driver has one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return dlg->scannerList()->count() == 1; }, 30000));
    // The question comes up while scanAs() is still waiting, so the answer has to be ready
    // beforehand.
    h.platform().answerMessage(ui::Button::Yes);
    scanAs(QStringLiteral("Kurz"));
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages()[0].text,
              QStringLiteral("Der Scan endete vorzeitig (2 von 4 Zeilen).\n"
                             "Möchten Sie das unvollständige Bild behalten?"));
    // Two of four lines arrived, and the picture is cut to those two instead of being filled up to
    // four.
    EXPECT_EQ(dlg->scannedImage().size(), QSize(2, 2));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(h.data().exists(QStringLiteral("Dokumente/Kurz.jpg")));

    h.platform().clearRecords();
    QFile::remove(config.filePath(QStringLiteral("short")));
    QFile::remove(config.filePath(QStringLiteral("release")));
    touch("stuck-read");
    dlg->nameEdit()->setText(QStringLiteral("Hängt"));
    // Clicked directly and not through scanAs(), which would wait for the end of a scan that does
    // not end.
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    ASSERT_TRUE(dlg->progress()->isVisible());
    // Gives the scan time to finish by itself. Only if it is still running afterwards does the
    // quick end below prove anything about cancelling.
    QTest::qWait(300);
    ASSERT_TRUE(dlg->scanRunning()) << "the stuck device answered";
    QTest::mouseClick(dlg->progress()->cancelButton(), Qt::LeftButton);
    // The limit of 100 ms is far below any wait for the device, so cancelling must not depend on
    // its answer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dlg->scanRunning(); }, 100)) << "Abbrechen waited";
    EXPECT_FALSE(dlg->progress()->isVisible());
    EXPECT_TRUE(h.platform().messages().isEmpty());

    // The device is still stuck. This time nobody cancels, and the program has to give up by
    // itself after kBeginWait; the 5000 ms on top are leeway for a slow machine.
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !dlg->scanRunning(); }, ui::sane::SaneScanner::kBeginWait + 5000));
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(
        h.platform().messages()[0].text,
        QStringLiteral("Der Scanner antwortet nicht mehr. Bitte schalten Sie ihn aus und wieder ein und "
                       "öffnen Sie dieses Fenster erneut."));
    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());
    h.platform().clearRecords();
    touch("release");
    // Later tests in this process start their scanner service with the usual library path again.
    qputenv("LD_LIBRARY_PATH", libraryPath);
}

// A large screen and the small one of 800 x 600, where windows are most likely to run out of room.
INSTANTIATE_TEST_SUITE_P(Screens, DocumentsInProgram, ::testing::Values(QSize(1280, 1024), QSize(800, 600)));

// SANE is loaded only by the scanner service: neither program links it.
TEST(ScannerService, IsTheOnlyProgramThatLinksSane) {
    // Looks for libsane among the libraries a program names in its dynamic section. That list
    // holds direct dependencies only, not those of other libraries.
    auto needed = [](const char* program) {
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QString::fromUtf8(program)});
        EXPECT_TRUE(readelf.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
        // A missing program or a failed readelf would print no NEEDED entry and could pass for a
        // program without SANE, so at least one such entry is required.
        EXPECT_TRUE(out.contains(QStringLiteral("NEEDED"))) << program;
        return out.contains(QStringLiteral("libsane"));
    };
    EXPECT_FALSE(needed(CHRONIK_BIN_DIR "/Weckling"));
    EXPECT_FALSE(needed(CHRONIK_BIN_DIR "/Ereignis"));
    // The counter-check: it shows that the search does find libsane where it is linked.
    EXPECT_TRUE(needed(CHRONIK_BIN_DIR "/scannerdienst"));
}

} // namespace
