// The SANE scanner on SANE's test backend, a virtual scanner. The test entry points SANE_CONFIG_DIR
// at a folder of this process; each case writes dll.conf and test.conf there before it starts the
// scanner library.
#include "ui/platform/sane/sanescanner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace chronik::ui::sane {
namespace {

void writeConfig(const QStringList& testKeys) {
    const QString dir = qEnvironmentVariable("SANE_CONFIG_DIR");
    ASSERT_FALSE(dir.isEmpty());
    ASSERT_FALSE(dir.endsWith(QLatin1Char(':')));
    QFile dll(QDir(dir).filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dll.write("test\n");
    QFile conf(QDir(dir).filePath(QStringLiteral("test.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write("test-picture \"Color pattern\"\n");
    for (const QString& key : testKeys) {
        conf.write(key.toUtf8() + '\n');
    }
}

ScanResult scanWith(const QStringList& keys, const QString& device = QStringLiteral("test:0")) {
    writeConfig(keys);
    SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy finished(&scanner, &Scanner::scanFinished);
    scanner.scan(device);
    EXPECT_TRUE(finished.wait(30000)) << "no answer from the scanner";
    return finished.isEmpty() ? ScanResult{} : finished.first().first().value<ScanResult>();
}

bool hasColour(const QImage& img) {
    for (int y = 0; y < img.height(); y += 7) {
        for (int x = 0; x < img.width(); x += 7) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) {
                return true;
            }
        }
    }
    return false;
}

TEST(SaneScanner, ListsTheTwoTestDevicesToldApart) {
    writeConfig({});
    SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy listed(&scanner, &Scanner::devicesListed);
    scanner.listDevices();
    ASSERT_TRUE(listed.wait(30000));
    const ScannerList list = listed.first().first().value<ScannerList>();
    EXPECT_TRUE(list.installed);
    ASSERT_EQ(list.devices.size(), 2);
    EXPECT_EQ(list.devices[0].name, QStringLiteral("test:0"));
    EXPECT_EQ(list.devices[0].label, QStringLiteral("Noname frontend-tester (test:0)"));
    EXPECT_EQ(list.devices[1].label, QStringLiteral("Noname frontend-tester (test:1)"));
}

TEST(SaneScanner, ScansInColourAt150Dpi) {
    const ScanResult r = scanWith({});
    ASSERT_EQ(r.status, ScanResult::Scanned) << r.error.toStdString();
    // The test backend's page: 80 x 100 mm.
    EXPECT_EQ(r.image.size(), QSize(472, 590));
    EXPECT_TRUE(hasColour(r.image));
}

TEST(SaneScanner, FramesOfEveryKindGiveTheSamePicture) {
    const ScanResult base = scanWith({});
    ASSERT_EQ(base.status, ScanResult::Scanned) << base.error.toStdString();
    struct Case {
        const char* what;
        QStringList keys;
        QImage expected;
    };
    const QList<Case> cases{
        {"three-pass", {QStringLiteral("three-pass true")}, base.image},
        {"7-byte reads",
         {QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 7")},
         base.image},
        {"padding", {QStringLiteral("ppl-loss 5")}, base.image.copy(0, 0, 467, 590)},
    };
    for (const Case& c : cases) {
        const ScanResult r = scanWith(c.keys);
        ASSERT_EQ(r.status, ScanResult::Scanned) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(r.image.size(), c.expected.size()) << c.what;
        EXPECT_TRUE(r.image == c.expected) << c.what;
    }
}

TEST(SaneScanner, SixteenBitsReadInHostOrder) {
    // At 16 bits the test picture is a smooth red ramp from left to right in its upper left block;
    // samples read in the wrong byte order would jump up and down.
    const ScanResult r = scanWith({QStringLiteral("depth 16")});
    ASSERT_EQ(r.status, ScanResult::Scanned) << r.error.toStdString();
    ASSERT_EQ(r.image.size(), QSize(472, 590));
    const int y = 100;
    int previous = qRed(r.image.pixel(5, y));
    EXPECT_LT(previous, 30);
    for (int x = 6; x < 255; ++x) {
        const int red = qRed(r.image.pixel(x, y));
        ASSERT_GE(red, previous) << "at x = " << x;
        EXPECT_EQ(qGreen(r.image.pixel(x, y)), 0);
        previous = red;
    }
    EXPECT_GT(previous, 220);
}

TEST(SaneScanner, OneBitColourAndHandScanner) {
    const ScanResult bits = scanWith({QStringLiteral("depth 1")});
    ASSERT_EQ(bits.status, ScanResult::Scanned) << bits.error.toStdString();
    EXPECT_EQ(bits.image.size(), QSize(472, 590));
    EXPECT_TRUE(hasColour(bits.image));
    bool onlyFullChannels = true;
    for (int y = 0; y < bits.image.height(); y += 3) {
        for (int x = 0; x < bits.image.width(); x += 3) {
            const QRgb p = bits.image.pixel(x, y);
            for (int v : {qRed(p), qGreen(p), qBlue(p)}) {
                onlyFullChannels = onlyFullChannels && (v == 0 || v == 255);
            }
        }
    }
    EXPECT_TRUE(onlyFullChannels);

    // A hand scanner does not know its height before the end; its width is 11 cm.
    const ScanResult hand = scanWith({QStringLiteral("hand-scanner true")});
    ASSERT_EQ(hand.status, ScanResult::Scanned) << hand.error.toStdString();
    EXPECT_EQ(hand.image.width(), 649);
    EXPECT_GT(hand.image.height(), 0);
    EXPECT_TRUE(hasColour(hand.image));
}

// The test backend answers a jammed read at once, while the reader thread it started in sane_start
// is still starting; its sane_cancel then now and again waits for ever for that thread. The answer
// comes all the same: it goes out before the device is stopped. The second device is used, so that
// a first device left stopping does not answer "busy" to the next case of the same process.
TEST(SaneScanner, FailingReadGivesTheCallText) {
    const ScanResult r =
        scanWith({QStringLiteral("read-status-code \"SANE_STATUS_JAMMED\"")}, QStringLiteral("test:1"));
    EXPECT_EQ(r.status, ScanResult::Failed);
    EXPECT_EQ(
        r.error,
        QStringLiteral("DSM Call failed in sane_read: Code 0006\nTransfer failed because of a feeder error"));
    EXPECT_TRUE(r.image.isNull());
}

TEST(SaneScanner, FailingOpenGivesTheCallText) {
    const ScanResult r = scanWith({}, QStringLiteral("test:7"));
    EXPECT_EQ(r.status, ScanResult::Failed);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("DSM Call failed in sane_open: Code 000")))
        << r.error.toStdString();
}

TEST(SaneScanner, CancelStopsAScan) {
    writeConfig({QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 200000"),
                 QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 4096")});
    SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy finished(&scanner, &Scanner::scanFinished);
    scanner.scan(QStringLiteral("test:0"));
    QTest::qWait(300);
    ASSERT_TRUE(finished.isEmpty()) << "the slow scan ended before it was cancelled: "
                                    << finished.first().first().value<ScanResult>().status << " "
                                    << finished.first().first().value<ScanResult>().error.toStdString();
    scanner.cancel();
    ASSERT_TRUE(finished.wait(30000));
    const ScanResult r = finished.first().first().value<ScanResult>();
    EXPECT_EQ(r.status, ScanResult::Cancelled);
    EXPECT_TRUE(r.image.isNull());
}

// A device that takes long to stop (the driver's sane_cancel waits for a "release" file): the scan's
// answer comes before the device has stopped, a scan waiting behind it ends at once when cancelled,
// and that scan, when its turn comes, neither scans nor answers a second time.
// The slow driver in SANE_CONFIG_DIR, with its switch files (hanging_backend.cpp) set as given.
class SlowDriver {
public:
    explicit SlowDriver(const QStringList& switches = {})
        : config_(qEnvironmentVariable("SANE_CONFIG_DIR")), libraryPath_(qgetenv("LD_LIBRARY_PATH")) {
        QFile dll(config_.filePath(QStringLiteral("dll.conf")));
        EXPECT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dll.write("hanging\n");
        for (const char* name : {"release", "stopped", "short", "stuck-read", "opened-by"}) {
            QFile::remove(config_.filePath(QString::fromLatin1(name)));
        }
        for (const QString& name : switches) {
            create(name);
        }
        qputenv("LD_LIBRARY_PATH", CHRONIK_TEST_SANE_BACKENDS);
    }
    ~SlowDriver() {
        create(QStringLiteral("release")); // lets a driver left waiting end
        qputenv("LD_LIBRARY_PATH", libraryPath_);
    }
    void create(const QString& name) {
        QFile f(config_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void remove(const QString& name) { QFile::remove(config_.filePath(name)); }
    bool exists(const QString& name) const { return config_.exists(name); }
    // The process that last opened the device.
    qint64 openedBy() const {
        QFile f(config_.filePath(QStringLiteral("opened-by")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toLongLong() : 0;
    }

private:
    QDir config_;
    QByteArray libraryPath_;
};

bool processRuns(qint64 pid) {
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// A device that stops answering in the middle of a scan: "Abbrechen" answers at once, requests that
// follow while the service is stuck say so (it is ended), the next one starts a fresh service that
// answers, and the end of the scanner ends a stuck service too.
TEST(SaneScanner, StuckDeviceIsCancelledAtOnceAndSaysSoUntilAFreshServiceAnswers) {
    SlowDriver driver({QStringLiteral("stuck-read")});
    auto scanner = std::make_unique<SaneScanner>(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy finished(scanner.get(), &Scanner::scanFinished);
    QSignalSpy listed(scanner.get(), &Scanner::devicesListed);
    scanner->scan(QStringLiteral("hanging:dev0"));
    EXPECT_FALSE(finished.wait(500)) << "the stuck device answered";
    const qint64 stuck = driver.openedBy();
    ASSERT_TRUE(processRuns(stuck));
    scanner->cancel();
    ASSERT_TRUE(finished.wait(100)) << "Abbrechen was not answered at once";
    EXPECT_EQ(finished.first().first().value<ScanResult>().status, ScanResult::Cancelled);

    // The service is still in the device's read: a list is answered as not responding.
    scanner->listDevices();
    ASSERT_TRUE(listed.wait(SaneScanner::kBeginWait + 3000));
    const ScannerList notResponding = listed.first().first().value<ScannerList>();
    EXPECT_FALSE(notResponding.responding);
    EXPECT_TRUE(notResponding.devices.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !processRuns(stuck); }, 2000)) << "the stuck service runs on";

    // A fresh service answers; a scan that gets stuck again is not waited for at the end.
    scanner->listDevices();
    ASSERT_TRUE(listed.wait(10000));
    const ScannerList fresh = listed.at(1).first().value<ScannerList>();
    EXPECT_TRUE(fresh.responding);
    ASSERT_EQ(fresh.devices.size(), 1);
    EXPECT_EQ(fresh.devices[0].label, QStringLiteral("Hanging Slow Stopper"));
    scanner->scan(QStringLiteral("hanging:dev0"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return driver.openedBy() != stuck && processRuns(driver.openedBy()); }, 5000));
    const qint64 second = driver.openedBy();
    scanner.reset();
    EXPECT_FALSE(processRuns(second)) << "the end left the stuck service running";
    EXPECT_EQ(finished.size(), 1);
}

TEST(SaneScanner, ShortScanTellsTheAnnouncedLines) {
    SlowDriver driver({QStringLiteral("short")});
    driver.create(QStringLiteral("release"));
    SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy finished(&scanner, &Scanner::scanFinished);
    scanner.scan(QStringLiteral("hanging:dev0"));
    ASSERT_TRUE(finished.wait(10000));
    const ScanResult r = finished.first().first().value<ScanResult>();
    ASSERT_EQ(r.status, ScanResult::Scanned) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(2, 2));
    EXPECT_EQ(r.announcedLines, 4);
}

TEST(SaneScanner, AnswersBeforeTheDeviceHasStoppedAndCancelsAScanWaitingBehindIt) {
    SlowDriver driver;
    const QDir config(qEnvironmentVariable("SANE_CONFIG_DIR"));
    {
        SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
        QSignalSpy finished(&scanner, &Scanner::scanFinished);
        scanner.scan(QStringLiteral("hanging:dev0"));
        ASSERT_TRUE(finished.wait(10000));
        const ScanResult first = finished.first().first().value<ScanResult>();
        ASSERT_EQ(first.status, ScanResult::Scanned) << first.error.toStdString();
        ASSERT_EQ(first.image.size(), QSize(2, 2));
        EXPECT_EQ(first.image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(first.image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(first.image.pixel(0, 1), qRgb(0, 0, 255));
        EXPECT_EQ(first.image.pixel(1, 1), qRgb(255, 255, 255));
        EXPECT_FALSE(config.exists(QStringLiteral("stopped"))) << "the answer waited for the device to stop";

        scanner.scan(QStringLiteral("hanging:dev0"));
        EXPECT_FALSE(finished.wait(300)) << "a scan answered while the device was still stopping";
        scanner.cancel();
        ASSERT_TRUE(finished.wait(2000)) << "the waiting scan did not end when cancelled";
        ASSERT_EQ(finished.size(), 2);
        EXPECT_EQ(finished.at(1).first().value<ScanResult>().status, ScanResult::Cancelled);
        EXPECT_FALSE(config.exists(QStringLiteral("stopped")));

        QFile release(config.filePath(QStringLiteral("release")));
        ASSERT_TRUE(release.open(QIODevice::WriteOnly));
        release.close();
        for (int i = 0; i < 500 && !config.exists(QStringLiteral("stopped")); ++i) {
            QTest::qWait(10);
        }
        EXPECT_TRUE(config.exists(QStringLiteral("stopped")));
        QTest::qWait(200);
        EXPECT_EQ(finished.size(), 2);
    }
}

} // namespace
} // namespace chronik::ui::sane

namespace chronik::ui::sane {
namespace {

documents::DeviceOptions describeWith(const QStringList& keys) {
    writeConfig(keys);
    SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy described(&scanner, &Scanner::optionsDescribed);
    scanner.describe(QStringLiteral("test:0"));
    EXPECT_TRUE(described.wait(30000));
    return described.isEmpty() ? documents::DeviceOptions{}
                               : described.first().at(1).value<documents::DeviceOptions>();
}

// The test backend's options as the dialog gets them, and a scan made with settings of them: grey at
// 75 dpi gives the 80 x 100 mm page at half the pixels of 150 dpi, without colour.
TEST(SaneScanner, DescribesWhatTheDeviceAllowsAndScansWithTheSettings) {
    const documents::DeviceOptions o = describeWith({});
    EXPECT_EQ(o.resolutions, (QList<int>{75, 100, 150, 200, 300, 400, 600, 1200}));
    EXPECT_EQ(o.modes, (QStringList{QStringLiteral("Gray"), QStringLiteral("Color")}));
    EXPECT_EQ(o.sources,
              (QStringList{QStringLiteral("Flatbed"), QStringLiteral("Automatic Document Feeder")}));
    EXPECT_DOUBLE_EQ(o.widthMm, 200);
    EXPECT_DOUBLE_EQ(o.heightMm, 200);

    SaneScanner scanner(QStringLiteral(CHRONIK_BIN_DIR "/scannerdienst"));
    QSignalSpy finished(&scanner, &Scanner::scanFinished);
    documents::ScanSettings grey;
    grey.resolution = 75;
    grey.mode = QStringLiteral("Gray");
    grey.source = QStringLiteral("Flatbed");
    scanner.scan(QStringLiteral("test:0"), grey);
    ASSERT_TRUE(finished.wait(30000));
    const ScanResult r = finished.first().first().value<ScanResult>();
    ASSERT_EQ(r.status, ScanResult::Scanned) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(236, 295));
    EXPECT_FALSE(hasColour(r.image));
}

} // namespace
} // namespace chronik::ui::sane
