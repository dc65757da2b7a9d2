#pragma once
// The document windows on a temporary data folder with a ScriptedPlatform and a recording host.
#include "ereignis/documents/documentwindows.h"
#include "ereignis/state/printerchoice.h"
#include "ereignis/state/programstate.h"
#include "support/datafolder_fixture.h"
#include "support/recording_host.h"
#include "support/scriptedplatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace chronik::test {

// A picture of w x h pixels in four coloured quarters, so that a saved copy can be told apart.
inline QImage testPicture(int w, int h, QColor first = Qt::red) {
    // Only the upper left quarter takes the colour; the rest stays white. Halves round down, so 5
    // x 5 colours 2 x 2 pixels.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            img.setPixelColor(x, y, first);
        }
    }
    return img;
}

inline QSize pictureSize(const QString& path) {
    return QImageReader(path).size();
}

inline ui::ScanResult scanned(const QImage& image) {
    ui::ScanResult r;
    r.status = ui::ScanResult::Scanned;
    r.image = image;
    return r;
}

// A base class, so that programState exists before DocumentsTest builds its host from it. data and
// platform come first because programState's constructor takes both.
struct DocumentsParts {
    DocumentsParts() : programState(data.folder(), platform) {
        platform.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    }
    TempDataFolder data;
    ui::ScriptedPlatform platform;
    ereignis::ProgramState programState;
};

class DocumentsTest : public ::testing::Test, protected DocumentsParts {
protected:
    DocumentsTest() : host(programState) {}
    ~DocumentsTest() override {
        // Released by hand, so that anything the windows ask of the platform while closing is
        // still caught by the loop below.
        windows.reset();
        for (const QString& line : platform.unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
    }

    void makeWindows() {
        windows = std::make_unique<ereignis::DocumentWindows>(host, printer, host.mainWidget());
    }
    // The entries of the documents folder, sorted.
    QStringList documentsFolder() const {
        return QDir(data.filePath(QStringLiteral("Dokumente"))).entryList(QDir::Files, QDir::Name);
    }
    QStringList messageTexts() const { return platform.messageTexts(); }
    static void waitFor(const std::function<bool()>& done) {
        EXPECT_TRUE(QTest::qWaitFor(done, 30000)) << "timed out";
    }

    RecordingHost host;
    ereignis::PrinterChoice printer;
    std::unique_ptr<ereignis::DocumentWindows> windows;
};

} // namespace chronik::test
