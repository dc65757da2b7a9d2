#pragma once
// The reminder program: scans the program folder for what is due today and shows it entry by entry
// in the reminder window, and tells the desktop's notification service. Shared by main() and the
// tests.
//
// States: scanning without a window; showing an entry and waiting for the user; watching in the
// background (with "Im Hintergrund bleiben"); ended. A scan reads every file once, each opened and
// closed again before anything is shown. What it finds that was not shown today goes into the queue
// the window steps through; the first of a batch opens the window (melody once) and sends one
// notification. After the last entry the program ends, or in the background keeps watch: a day
// that changes (checked every minute against the Platform's today, which also catches a wake from
// suspend) and a changed book or Termin.trm scan again. One Weckling runs per data folder
// (Weckling.lock); a second start asks the first to show what is due and ends.
#include "core/reminder/duescan.h"
#include "core/storage/datafolder.h"
#include "core/storage/folderlock.h"
#include "core/storage/reminderoptions.h"
#include "core/storage/wecklingsettings.h"
#include "weckling/remindersettingswindow.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>
#include <optional>

class QFileSystemWatcher;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace chronik::ui {
class InstanceServer;
class Platform;
enum class StartResult;
} // namespace chronik::ui

namespace chronik::weckling {

class ReminderWindow;

// The shell's result code for the outcome of starting a program (above 32: started).
int startResultCode(ui::StartResult result);

// The actions of the notification: "Anzeigen" (also what a click on it does) and "Ereignis öffnen".
inline const QString kShowAction = QStringLiteral("anzeigen");
inline const QString kOpenAction = QStringLiteral("ereignis-oeffnen");

class WecklingApp : public QObject {
    Q_OBJECT
public:
    WecklingApp(storage::DataFolder folder, ui::Platform& platform);
    ~WecklingApp() override;
    WecklingApp(const WecklingApp&) = delete;
    WecklingApp& operator=(const WecklingApp&) = delete;

    // Reads the settings, takes the folder's Weckling lock, scans and shows the first due entry.
    // False when the program ends at once: nothing is due (and it does not stay in the background;
    // no window was ever made), or another Weckling holds the folder (it was asked to show itself).
    bool start();
    // The settings window alone ("--einstellungen"); the program ends when it is left.
    bool startSettings();
    // start() (or startSettings() for "--einstellungen"), then the message loop until the program
    // ends; the process's exit code.
    int run(const QStringList& arguments = {});
    // Ends the program when it still runs and destroys its windows.
    void shutdown();

    const storage::DataFolder& dataFolder() const { return folder_; }
    ui::Platform& platform() const { return platform_; }
    // The reminder window; null until the first due entry and after shutdown().
    QWidget* window() const;
    ReminderWindow* reminderWindow() const { return window_.get(); }
    // The open settings window, or null (a closed one waits only for its deletion).
    ReminderSettingsWindow* settingsWindow() const {
        return settingsWindow_ && settingsWindow_->isVisible() ? settingsWindow_.data() : nullptr;
    }
    // The menu of the tray icon, made when the program keeps watch (also without a tray, where it
    // is not shown); null before.
    QMenu* trayMenu() const { return trayMenu_.get(); }
    const QTimer& dayTimer() const { return dayTimer_; }
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    bool isWatching() const { return watching_; }

    bool isFinished() const { return finished_; }
    // The entry on show (nothing before start, between batches and at the end), and every entry
    // shown so far.
    const std::optional<reminder::DueEntry>& current() const { return current_; }
    const QList<reminder::DueEntry>& shown() const { return shown_; }

    // The settings in memory and the active style name.
    storage::ReminderOptions& options() { return options_; }
    storage::WecklingSettings& settings() { return settings_; }
    const QString& styleName() const { return styleName_; }

    // What the buttons of the reminder window do.
    void next();         // "Nächster": ends the wait for the entry shown
    void changeData();   // "Ändern": starts the main program; the entry stays
    void openSettings(); // "Style/Schrift"
    void quit();         // "Beenden": ends the program at once

    // Scans now and shows what was not shown today.
    void scan();
    // What a second start, "Jetzt prüfen" and "Anzeigen" ask for: the window with what is on show,
    // else with every entry due today, else the notification that nothing is due.
    void showToday();
    // The minute's check: a scan when the Platform's today is not the day of the last scan.
    void checkDay();

signals:
    void finished();

private:
    void present(QList<reminder::DueEntry> fresh);
    void showNextOrEndBatch();
    void prepareLook();
    void createWindow();
    void openWindow();
    void watch();
    void watchFiles();
    void notify(const QList<reminder::DueEntry>& entries);
    void notificationAction(const QString& key);
    QList<reminder::DueEntry> dueNow();
    QStringList filesStamp() const;
    void filesChanged();
    void finish();

    storage::DataFolder folder_;
    ui::Platform& platform_;
    storage::ReminderOptions options_;
    storage::WecklingSettings settings_;
    QString styleName_;
    QList<reminder::DueEntry> pending_;
    std::optional<reminder::DueEntry> current_;
    QList<reminder::DueEntry> shown_;
    std::unique_ptr<ReminderWindow> window_;
    QPointer<ReminderSettingsWindow> settingsWindow_;
    QString title_;
    bool finished_ = false;
    bool settingsAlone_ = false;
    bool notified_ = false; // a notification went out that may still be on show

    // What was shown on shownDay_ (file and the four values of each entry), and the last scan's day.
    QSet<QString> shownKeys_;
    QDate shownDay_;
    QDate lastScanDay_;

    storage::FolderLock lock_;
    std::unique_ptr<ui::InstanceServer> instance_;
    bool watching_ = false;
    QTimer dayTimer_;
    QTimer changeDelay_; // gathers the signals of one save into one scan
    std::unique_ptr<QFileSystemWatcher> watcher_;
    QStringList stamp_; // the books and Termin.trm with size and time, at the last scan
    std::unique_ptr<QMenu> trayMenu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

} // namespace chronik::weckling
