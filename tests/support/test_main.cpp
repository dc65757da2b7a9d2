// Test entry: a QApplication (offscreen) for the widget tests, a QCoreApplication for the core.
#ifdef CHRONIK_TEST_GUI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Scanner tests write their own SANE configuration (dll.conf, test.conf) into this folder; no
    // test reads the system's. No trailing colon: SANE would then read the system folders too.
    QTemporaryDir saneConfig(QDir::tempPath() + QStringLiteral("/chronik-sane-XXXXXX"));
    qputenv("SANE_CONFIG_DIR", QDir::toNativeSeparators(saneConfig.path()).toLocal8Bit());
    TestApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
