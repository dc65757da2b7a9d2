// The document windows in the running program, with SANE's test backend as the scanner: the
// commands, a scan saved as a JPEG, a jammed feeder, the conversion; pictures of the three windows
// with a scan at 1280 x 1024 and 800 x 600 (in <build>/screenshots). Also: the reminder program
// does not load SANE.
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
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&w) || child->isWindow()) {
            continue;
        }
        // What a scroll area shows may be larger than the window: it scrolls.
        bool scrolled = false;
        for (QWidget* p = child->parentWidget(); p && p != &w; p = p->parentWidget()) {
            scrolled = scrolled || p->objectName() == QStringLiteral("qt_scrollarea_viewport");
        }
        if (scrolled) {
            continue;
        }
        const QRect r(child->mapTo(&w, QPoint(0, 0)), child->size());
        EXPECT_TRUE(w.rect().contains(r))
            << child->metaObject()->className() << " " << child->objectName().toStdString() << " outside "
            << w.objectName().toStdString();
    }
}

class DocumentsInProgram : public ::testing::TestWithParam<QSize> {
protected:
    void start(const QStringList& saneKeys = {}) {
        writeSaneConfig(saneKeys);
        scanner = std::make_unique<ui::sane::SaneScanner>();
        h.platform().useScanner(scanner.get());
        const QSize screen = GetParam();
        h.platform().setScreen(screen, QRect(QPoint(0, 0), screen - QSize(0, 40)), 96);
        h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
        writeOptions(h.data(), QStringLiteral("Haus"));
        writeOwner(h.data(), QStringLiteral("Haus"), 0, 1);
        addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Auto"), QStringLiteral("TÜV"),
                 QStringLiteral("01.02.2024"));
        ASSERT_TRUE(h.start());
        w = h.app().mainWindow();
        dlg = w->findChild<ereignis::ScanDialog*>();
        ASSERT_NE(dlg, nullptr);
    }
    void openScan() {
        QAction* action = w->menuAction(Command::Scannen);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        ASSERT_TRUE(dlg->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return dlg->scannerList()->count() == 2; }, 30000));
    }
    void scanAs(const QString& name) {
        dlg->nameEdit()->setText(name);
        QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg->scanRunning(); }, 30000));
    }
    void TearDown() override {
        h.shutdown();
        h.platform().useScanner(nullptr);
        scanner.reset();
    }

    std::unique_ptr<ui::sane::SaneScanner> scanner;
    AppHarness h;
    ereignis::MainWindow* w = nullptr;
    ereignis::ScanDialog* dlg = nullptr;
};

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
    EXPECT_EQ(QImageReader(docs.filePath(QStringLiteral("Quittung 1.jpg"))).size(), QSize(472, 590));

    const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    expectInside(*dlg);
    saveScreenshot(*dlg, QStringLiteral("documents-scan-") + size);
    QTest::mouseClick(dlg->viewButton(), Qt::LeftButton);
    ereignis::DocumentViewer& viewer = dlg->viewer();
    ASSERT_TRUE(viewer.isVisible());
    // It prints on the run's printer, the one the print jobs use.
    EXPECT_EQ(&viewer.printer(), &h.app().printerChoice().printer());
    EXPECT_LE(viewer.frameGeometry().bottom(), GetParam().height() - 40);
    expectInside(viewer);
    saveScreenshot(viewer, QStringLiteral("documents-viewer-") + size);

    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());

    // The conversion, on a bitmap in "Belege".
    QDir().mkpath(h.data().filePath(QStringLiteral("Belege")));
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
    conversion->bitmapList()->setCurrentRow(0);
    QTest::mouseClick(conversion->convertButton(), Qt::LeftButton);
    EXPECT_TRUE(h.data().exists(QStringLiteral("Belege/Rechnung Januar.jpg")));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Belege/Rechnung Januar.bmp")));
    QTest::mouseClick(conversion->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());
}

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
    EXPECT_TRUE(QDir(h.data().filePath(QStringLiteral("Dokumente"))).entryList(QDir::Files).isEmpty());
    h.platform().clearRecords();
}

INSTANTIATE_TEST_SUITE_P(Screens, DocumentsInProgram, ::testing::Values(QSize(1280, 1024), QSize(800, 600)));

TEST(Weckling, DoesNotLinkSane) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QStringLiteral(CHRONIK_BIN_DIR "/Weckling")});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    ASSERT_TRUE(out.contains(QStringLiteral("NEEDED"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("libsane"))) << out.toStdString();

    QProcess ereignis;
    ereignis.start(QStringLiteral("readelf"),
                   {QStringLiteral("-d"), QStringLiteral(CHRONIK_BIN_DIR "/Ereignis")});
    ASSERT_TRUE(ereignis.waitForFinished(30000));
    EXPECT_TRUE(QString::fromLocal8Bit(ereignis.readAllStandardOutput()).contains(QStringLiteral("libsane")));
}

} // namespace
