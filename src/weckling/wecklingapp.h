#pragma once
// The reminder program: scans the program folder for what is due today and shows it entry by entry
// in the reminder window. Shared by main() and the tests.
//
// States: scanning without a window; showing an entry and waiting for the user; ended. The scan
// goes file by file: one file's due entries are collected and the file closed before the first of
// them is shown; the next file is scanned once the user has seen them all. Nothing waits in a loop:
// each button moves the state on, and the end of the last entry ends the program.
#include "core/reminder/duescan.h"
#include "core/storage/datafolder.h"
#include "core/storage/reminderoptions.h"
#include "weckling/remindersettingswindow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QWidget;

namespace chronik::ui {
class Platform;
enum class StartResult;
} // namespace chronik::ui

namespace chronik::weckling {

class ReminderWindow;

// The shell's result code for the outcome of starting a program (above 32: started).
int startResultCode(ui::StartResult result);

class WecklingApp : public QObject {
    Q_OBJECT
public:
    WecklingApp(storage::DataFolder folder, ui::Platform& platform);
    ~WecklingApp() override;
    WecklingApp(const WecklingApp&) = delete;
    WecklingApp& operator=(const WecklingApp&) = delete;

    // Reads the options, takes today's date and scans up to the first due entry, which it shows.
    // False when nothing is due: the program ends at once and no window was ever made.
    bool start();
    // start(), then the message loop until the program ends; the process's exit code.
    int run();
    // Ends the program when it still runs and destroys its windows.
    void shutdown();

    const storage::DataFolder& dataFolder() const { return folder_; }
    ui::Platform& platform() const { return platform_; }
    // The reminder window; null until the first due entry and after shutdown().
    QWidget* window() const;
    ReminderWindow* reminderWindow() const { return window_.get(); }
    // The open settings window, or null (a closed one waits only for its deletion).
    ReminderSettingsWindow* settingsWindow() const {
        return settings_ && settings_->isVisible() ? settings_.data() : nullptr;
    }

    bool isFinished() const { return finished_; }
    // The entry on show (nothing before start and at the end), and every entry shown so far.
    const std::optional<reminder::DueEntry>& current() const { return current_; }
    const QList<reminder::DueEntry>& shown() const { return shown_; }

    // The settings in memory and the active style name.
    storage::ReminderOptions& options() { return options_; }
    const QString& styleName() const { return styleName_; }

    // What the buttons of the reminder window do.
    void next();         // "Nächster": ends the wait for the entry shown
    void changeData();   // "Ändern": starts the main program; the entry stays
    void openSettings(); // "Style/Schrift"
    void quit();         // "Beenden" and the close box: ends the program at once

signals:
    void finished();

private:
    void showNextOrFinish();
    void createWindow();
    void finish();

    storage::DataFolder folder_;
    ui::Platform& platform_;
    storage::ReminderOptions options_;
    QString styleName_;
    std::unique_ptr<reminder::DueScan> scan_;
    QList<reminder::DueEntry> pending_;
    std::optional<reminder::DueEntry> current_;
    QList<reminder::DueEntry> shown_;
    std::unique_ptr<ReminderWindow> window_;
    QPointer<ReminderSettingsWindow> settings_;
    QString title_;
    bool finished_ = false;
};

} // namespace chronik::weckling
