#pragma once
// Runs a program's start-up in-process against a fresh data folder and a ScriptedPlatform, lets the
// test drive it, and shuts it down. At the end it fails the test when the platform saw anything the
// script did not expect, or when queued answers were left over.
//
//   AppHarness h;                         // Ereignis; WecklingHarness for Weckling
//   h.data().write("Haus.was", bytes);    // prepare files before the start
//   h.platform().answerMessage(ui::Button::Yes);
//   ASSERT_TRUE(h.start());
//   ... drive h.app(), h.app().mainWindow() with QTest ...
//   h.shutdown();                         // or let the destructor do it
//   EXPECT_EQ(h.data().read("Haus.was"), expected);
#include "support/datafolder_fixture.h"
#include "support/scriptedplatform.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace chronik::test {

template <class App> class ProgramHarness {
public:
    ProgramHarness() = default;
    // The data folder is the subfolder sub of the temporary folder (TempDataFolder(sub)).
    explicit ProgramHarness(const QString& dataSubfolder) : data_(dataSubfolder) {}
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;
    ~ProgramHarness() {
        shutdown();
        if (checkScript_) {
            expectScriptFollowed();
        }
    }

    TempDataFolder& data() { return data_; }
    ui::ScriptedPlatform& platform() { return platform_; }

    // Creates the program on the data folder and runs its start-up; the result of its start().
    bool start() {
        EXPECT_FALSE(app_) << "program already started";
        app_ = std::make_unique<App>(data_.folder(), platform_);
        const bool running = app_->start();
        QApplication::processEvents();
        return running;
    }
    bool started() const { return bool(app_); }
    App& app() {
        EXPECT_TRUE(app_) << "program not started";
        return *app_;
    }

    // Lets queued events and timers that are due run.
    void processEvents() { QApplication::processEvents(); }

    // Shuts the program down and destroys it; the data folder stays for reading back.
    void shutdown() {
        if (app_) {
            app_->shutdown();
            app_.reset();
            QApplication::processEvents();
        }
    }

    // Adds a failure for every unexpected platform call and every unused answer; then forgets them.
    void expectScriptFollowed() {
        for (const QString& line : platform_.unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
        for (const QString& line : platform_.unusedAnswers()) {
            ADD_FAILURE() << line.toStdString();
        }
    }
    // For tests that provoke unexpected calls on purpose.
    void skipScriptCheck() { checkScript_ = false; }

private:
    TempDataFolder data_;
    ui::ScriptedPlatform platform_;
    std::unique_ptr<App> app_;
    bool checkScript_ = true;
};

// Saves a picture of widget to <build>/screenshots/<name>.png for looking at; returns its path.
inline QString saveScreenshot(QWidget& widget, const QString& name) {
    const QString dir = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
    QDir().mkpath(dir);
    const QString path = QDir(dir).absoluteFilePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    return path;
}

} // namespace chronik::test
