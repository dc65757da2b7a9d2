/*
 * Carries the reminder program from start to end: it reads the settings, takes the folder's lock
 * and scans, and new entries pass through pending_ into current_ and one window. Start, the minute
 * timer, the file watcher and requests to show today lead to dueNow(), which records the day and
 * the file stamp that later checks compare with. Both scan() and showToday() record what they hand
 * on in shownKeys_, so a later scan on that day does not repeat it. When the queue is empty the
 * program finishes, or hides its window and watches. Ending goes through finish(), which does its
 * work once and emits finished() for run().
 */
#include "weckling/wecklingapp.h"

#include "core/reminder/duenotification.h"
#include "core/reminder/startmessages.h"
#include "core/storage/appointments.h"
#include "core/text/placement.h"
#include "ui/platform/desktopnotifier.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"
#include "ui/platform/singleinstance.h"
#include "ui/style/qttexts.h"
#include "ui/style/visualstyles.h"
#include "weckling/reminderoptionsview.h"
#include "weckling/remindersettingswindow.h"
#include "weckling/reminderwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace chronik::weckling {

namespace {

// The minute of the day check; the pause that gathers the file signals of one save.
constexpr int kDayCheckMs = 60 * 1000;
// The timer is restarted by every signal, so the pause counts from the last one: signals at 0, 100
// and 300 ms lead to one filesChanged() at 700 ms.
constexpr int kChangeDelayMs = 400;

// The program's termin icon, an installation file; empty when it is missing.
QString iconPath(const storage::DataFolder& folder) {
    const QFileInfo icon(folder.file(QStringLiteral("icons"), QStringLiteral("termin.svg")));
    return icon.exists() ? icon.absoluteFilePath() : QString();
}

// What makes an entry the same one again: its file and the four values the window shows.
QString keyOf(const reminder::DueEntry& e) {
    const reminder::EntryTexts t = reminder::entryTexts(e);
    // The separator keeps neighbouring values apart: without it "ab" and "c" would give the same
    // key as "a" and "bc". An entry changed in one of the four values gets a new key and so is
    // shown again on the same day.
    return QStringList{e.file, t.values[0], t.values[1], t.values[2], t.values[3]}.join(QChar(0x1f));
}

} // namespace

// changeData() compares the code with kStartSucceededAbove, so 42 counts as started, while the low
// codes choose the text of the failure message.
int startResultCode(ui::StartResult result) {
    switch (result) {
    case ui::StartResult::Started:
        return 42;
    case ui::StartResult::ProgramNotFound:
        return 2;
    case ui::StartResult::FolderNotFound:
        return 3;
    case ui::StartResult::NotExecutable:
        return 11;
    case ui::StartResult::OutOfMemory:
        return 8;
    // The file exists and may be run, but the system could not run it: not a program it knows.
    case ui::StartResult::Failed:
        return 11;
    }
    // Reached only by a value outside the named enumerators. The switch has no default label, so a
    // compiler can warn when a new enumerator is not handled.
    return 0;
}

// lock_ is built from the member folder_, not from the parameter, which is already moved from at
// that point. This relies on folder_ being declared before lock_ in the class. Neither timer runs
// yet: watch() starts the day timer and the watcher's signals start the other.
WecklingApp::WecklingApp(storage::DataFolder folder, ui::Platform& platform)
    : folder_(std::move(folder)), platform_(platform), lock_(folder_, storage::FolderLock::kWecklingFile) {
    dayTimer_.setInterval(kDayCheckMs);
    connect(&dayTimer_, &QTimer::timeout, this, &WecklingApp::checkDay);
    changeDelay_.setSingleShot(true);
    changeDelay_.setInterval(kChangeDelayMs);
    connect(&changeDelay_, &QTimer::timeout, this, &WecklingApp::filesChanged);
}

WecklingApp::~WecklingApp() {
    shutdown();
}

QWidget* WecklingApp::window() const {
    return window_.get();
}

bool WecklingApp::start() {
    // A missing quorin.cfg gives the defaults; one that cannot be read too (the program still shows
    // what is due).
    storage::weckoptionen_lesen(folder_, options_);
    settings_ = storage::readWecklingSettings(folder_);
    const QString server = ui::instanceServerName(folder_.path(), ui::kWecklingInstancePrefix);
    switch (lock_.tryLock(0)) {
    case storage::FolderLock::Result::Held:
        // Another Weckling keeps this folder: it shows what is due, and this one ends.
        ui::askToShow(server);
        // finish() here emits finished() before run() has connected to it; run() goes by the
        // return value instead.
        finish();
        return false;
    case storage::FolderLock::Result::Taken:
        instance_ = std::make_unique<ui::InstanceServer>(server, [this] { showToday(); });
        instance_->listen();
        break;
    case storage::FolderLock::Result::Unusable:
        break; // a folder without working locks: this Weckling runs without the guard
    }
    // Connected before the scan, because the scan may already send a notification with actions to
    // answer.
    connect(&platform_.notifier(), &ui::DesktopNotifier::actionInvoked, this,
            &WecklingApp::notificationAction);
    scan();
    // scan() works synchronously: when it found something, present() has already set current_ and
    // opened the window. An empty current_ therefore means that nothing is due.
    if (!current_ && !settings_.hintergrund) {
        finish();
        return false;
    }
    // With an entry on show the watch starts later, when showNextOrEndBatch() finds the queue
    // empty.
    if (!current_) {
        watch();
    }
    return true;
}

bool WecklingApp::startSettings() {
    // The flag makes scan() and showToday() return at once. This way of starting takes no lock and
    // opens no instance server, so a Weckling that holds the folder does not stop it.
    settingsAlone_ = true;
    storage::weckoptionen_lesen(folder_, options_);
    settings_ = storage::readWecklingSettings(folder_);
    prepareLook();
    settingsWindow_ =
        new ReminderSettingsWindow(platform_, folder_, options_, settings_, styleName_, nullptr);
    // Whichever way it is left (it deletes itself when closed), the program ends with it.
    // The window is half destroyed when it says so: forget it before finish() looks at it.
    connect(settingsWindow_, &QObject::destroyed, this, [this] {
        settingsWindow_.clear();
        finish();
    });
    settingsWindow_->open();
    return true;
}

int WecklingApp::run(const QStringList& arguments) {
    // Qt would otherwise end the loop when the last window closes, and the background watch has no
    // visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    const bool running = arguments.contains(QStringLiteral("--einstellungen")) ? startSettings() : start();
    if (!running || finished_) {
        return 0;
    }
    // Queued, so quit() runs from the event loop after the handler that called finish() has
    // returned. A finish() before this line is caught by the finished_ test above, since its
    // signal had no receiver.
    connect(this, &WecklingApp::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}

QList<reminder::DueEntry> WecklingApp::dueNow() {
    const QDate today = platform_.today();
    lastScanDay_ = today;
    // shownDay_ starts as a null date, so the first call also takes this branch.
    if (today != shownDay_) {
        shownKeys_.clear(); // a new day shows everything that is due again
        shownDay_ = today;
    }
    // Taken before the files are read: a file saved during the scan then differs from the stamp,
    // and filesChanged() scans again. Taken afterwards, the stamp would hide that save.
    stamp_ = filesStamp();
    return reminder::DueScan(folder_, today).rest();
}

void WecklingApp::scan() {
    if (finished_ || settingsAlone_) {
        return;
    }
    QList<reminder::DueEntry> fresh;
    for (reminder::DueEntry& e : dueNow()) {
        // The key is made before the entry is moved into the list. Two entries of one scan that
        // agree in file and all four values share a key, so the second is dropped.
        const QString key = keyOf(e);
        if (!shownKeys_.contains(key)) {
            shownKeys_.insert(key);
            fresh.append(std::move(e));
        }
    }
    if (watching_) {
        watchFiles(); // a file replaced by a save is a new file to watch
    }
    if (!fresh.isEmpty()) {
        present(std::move(fresh));
    }
}

void WecklingApp::checkDay() {
    // dueNow() sets lastScanDay_, so a showToday() that looked for due entries on the new day
    // counts as well, and the timer then does nothing.
    if (platform_.today() != lastScanDay_) {
        scan();
    }
}

void WecklingApp::showToday() {
    if (finished_ || settingsAlone_) {
        return;
    }
    if (current_) {
        openWindow();
        return;
    }
    // Not filtered through shownKeys_, so entries already read today come back on request. Their
    // keys are still recorded below, which keeps the next scan from queueing them once more.
    QList<reminder::DueEntry> due = dueNow();
    if (!due.isEmpty()) {
        for (const reminder::DueEntry& e : due) {
            shownKeys_.insert(keyOf(e));
        }
        present(std::move(due));
        return;
    }
    ui::DesktopNotification n;
    n.summary = reminder::nothingDueSummary();
    n.iconPath = iconPath(folder_);
    notified_ = true;
    platform_.notifier().show(n);
}

void WecklingApp::present(QList<reminder::DueEntry> fresh) {
    if (settings_.meldung) {
        notify(fresh);
    }
    // Read before the queue grows. With A on show and B pending, a scan that finds C makes the
    // queue B, C and leaves window, title and melody alone; C comes up through next().
    const bool opening = !current_;
    pending_.append(std::move(fresh));
    if (opening) {
        // The day of the scan, not a fresh today: the title must name the day these entries were
        // found for, even when midnight passes in between.
        const QDate today = lastScanDay_;
        title_ = reminder::reminderTitle(platform_.locale().dayName(today.dayOfWeek(), QLocale::LongFormat),
                                         today);
        showNextOrEndBatch();
        if (window_ && options_.Melodie == 1 && folder_.exists(QStringLiteral("termin.wav"))) {
            platform_.playSound(folder_.file(QStringLiteral("termin.wav"))); // does not wait for the end
        }
    }
}

void WecklingApp::notify(const QList<reminder::DueEntry>& entries) {
    const reminder::NotificationText text = reminder::dueNotification(entries);
    ui::DesktopNotification n;
    n.summary = text.summary;
    n.bodyLines = text.bodyLines;
    n.iconPath = iconPath(folder_);
    // "default" is the key desktop notification services send for a click on the notification
    // itself; notificationAction() treats it like the "Anzeigen" button.
    n.actions = {{QStringLiteral("default"), QStringLiteral("Anzeigen")},
                 {kShowAction, QStringLiteral("Anzeigen")},
                 {kOpenAction, QStringLiteral("Ereignis öffnen")}};
    notified_ = true;
    platform_.notifier().show(n);
}

void WecklingApp::notificationAction(const QString& key) {
    if (key == kOpenAction) {
        changeData();
    } else if (key == kShowAction || key == QLatin1String("default")) {
        showToday();
    }
}

void WecklingApp::showNextOrEndBatch() {
    // Called for the first entry of a batch and for every step after it. An empty queue means that
    // the entry on show was the last one.
    if (pending_.isEmpty()) {
        // The empty current_ marks the time between batches: present() then opens a new batch, and
        // showToday() looks for due entries instead of raising the window.
        current_.reset();
        if (!settings_.hintergrund) {
            finish();
            return;
        }
        // The batch is read: the window goes, its notification too, and the watch goes on.
        if (window_) {
            window_->hide();
        }
        if (settingsWindow_) {
            settingsWindow_->closeWithoutEffect();
        }
        if (notified_) {
            platform_.notifier().withdraw();
        }
        watch();
        return;
    }
    current_ = pending_.takeFirst();
    shown_.append(*current_);
    openWindow();
}

void WecklingApp::prepareLook() {
    ui::installFontSubstitutions();
    ui::installGermanQtTexts(*QCoreApplication::instance());
    platform_.setHelpFile(folder_.file(QStringLiteral("Velamin.html")));
    // The cast fails when the application object is not a QApplication; styleName_ then stays as
    // it is and no style is applied.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        styleName_ = storage::styledat1_lesen(folder_);
        if (styleName_.isEmpty()) {
            styleName_ = ui::kDefaultStyleName;
        }
        // A name that is not one of our styles leaves the current style.
        ui::applyVisualStyle(*app, styleName_);
    }
}

void WecklingApp::createWindow() {
    prepareLook();
    window_ = std::make_unique<ReminderWindow>();
    applyOptionsToWindow(*window_, options_);
    connect(window_.get(), &ReminderWindow::nextClicked, this, &WecklingApp::next);
    connect(window_.get(), &ReminderWindow::changeClicked, this, &WecklingApp::changeData);
    connect(window_.get(), &ReminderWindow::settingsClicked, this, &WecklingApp::openSettings);
    connect(window_.get(), &ReminderWindow::quitClicked, this, &WecklingApp::quit);
    connect(window_.get(), &ReminderWindow::closeBoxClicked, this, [this] {
        // Without the background setting the close box ends the program like "Beenden"; with it,
        // only the batch ends and the watch goes on.
        if (!settings_.hintergrund) {
            quit();
            return;
        }
        pending_.clear(); // the rest of this batch was counted as shown; a second start shows it
        showNextOrEndBatch();
    });
}

void WecklingApp::openWindow() {
    if (!current_) {
        return;
    }
    const bool created = !window_;
    if (created) {
        createWindow();
    }
    window_->setWindowTitle(title_);
    window_->showEntry(*current_);
    // Sized and centred only when it is hidden, so stepping to the next entry leaves the window
    // where the user put it. adjustSize() comes first because the centre depends on the final
    // size.
    if (!window_->isVisible()) {
        window_->adjustSize();
        window_->move(text::centredPosition(platform_.screenSize(), window_->size()));
    }
    // Clears just the minimized bit, so a maximized window stays maximized when it comes forward.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void WecklingApp::watch() {
    // showNextOrEndBatch() calls this after every batch in the background; the flag keeps timer,
    // watcher and tray from being made twice.
    if (watching_ || finished_) {
        return;
    }
    watching_ = true;
    dayTimer_.start();
    watcher_ = std::make_unique<QFileSystemWatcher>();
    connect(watcher_.get(), &QFileSystemWatcher::fileChanged, this, [this] { changeDelay_.start(); });
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, [this] { changeDelay_.start(); });
    watchFiles();

    trayMenu_ = std::make_unique<QMenu>();
    trayMenu_->setObjectName(QStringLiteral("WecklingTrayMenu"));
    connect(trayMenu_->addAction(QStringLiteral("Jetzt prüfen")), &QAction::triggered, this,
            &WecklingApp::showToday);
    connect(trayMenu_->addAction(QStringLiteral("Einstellungen")), &QAction::triggered, this,
            &WecklingApp::openSettings);
    connect(trayMenu_->addAction(QStringLiteral("Ereignis öffnen")), &QAction::triggered, this,
            &WecklingApp::changeData);
    trayMenu_->addSeparator();
    connect(trayMenu_->addAction(QStringLiteral("Beenden")), &QAction::triggered, this, &WecklingApp::quit);
    if (platform_.hasSystemTray()) {
        tray_ = std::make_unique<QSystemTrayIcon>(QIcon(iconPath(folder_)));
        tray_->setToolTip(QStringLiteral("Weckling – Norvik-Chronik"));
        // The tray icon does not take ownership of the menu. trayMenu_ owns it, so shutdown()
        // destroys the icon first.
        tray_->setContextMenu(trayMenu_.get());
        connect(tray_.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason why) {
                    if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) {
                        showToday();
                    }
                });
        tray_->show();
    }
}

void WecklingApp::watchFiles() {
    if (!watcher_) {
        return;
    }
    // QFileSystemWatcher drops a file that was removed or renamed over, as many programs do when
    // they save. Taking every path out and adding the present ones covers replaced, new and
    // deleted books alike.
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty()) {
        watcher_->removePaths(watched);
    }
    // The folder itself is watched too, so a new book or a Termin.trm that did not exist before is
    // noticed.
    QStringList paths{QFileInfo(folder_.path()).absoluteFilePath()};
    for (const QString& book : folder_.filesWithSuffix(QStringLiteral(".was"))) {
        paths.append(folder_.file(book));
    }
    if (folder_.exists(storage::kAppointmentsFile)) {
        paths.append(folder_.file(storage::kAppointmentsFile));
    }
    watcher_->addPaths(paths);
}

QStringList WecklingApp::filesStamp() const {
    QStringList files = folder_.filesWithSuffix(QStringLiteral(".was"));
    // Added even when the file is missing: its exists field then changes from 0 to 1 when the file
    // appears, and the stamp with it.
    files.append(storage::kAppointmentsFile);
    QStringList stamp;
    for (const QString& name : files) {
        const QFileInfo fi(folder_.file(name));
        stamp.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(name)
                         .arg(fi.exists())
                         .arg(fi.size())
                         .arg(fi.lastModified().toMSecsSinceEpoch()));
    }
    return stamp;
}

void WecklingApp::filesChanged() {
    // The folder also changes for files of no interest here (settings, documents, temporary files).
    if (filesStamp() != stamp_) {
        scan();
    } else {
        // The signal may come from a file replaced with equal size and time, so the paths are set
        // again even without a scan; scan() does this itself.
        watchFiles();
    }
}

void WecklingApp::next() {
    // The settings window's waitEnded arrives here too, and that window can be opened from the
    // tray with no entry on show. Without this test such a signal would run the end of a batch.
    if (finished_ || !current_) {
        return;
    }
    showNextOrEndBatch();
}

void WecklingApp::changeData() {
    if (finished_) {
        return;
    }
    // An Ereignis already running on this folder comes forward instead of a second one.
    if (ui::askToShow(ui::instanceServerName(folder_.path()))) {
        return;
    }
    // Always the main program of this installation, by its absolute path: never one found on PATH.
    const QString program =
        QFileInfo(folder_.file(ui::programFileName(QStringLiteral("Ereignis")))).absoluteFilePath();
    const int code =
        startResultCode(platform_.startProgram(program, QFileInfo(folder_.path()).absoluteFilePath()));
    // A success ends here in silence. FolderNotFound, for example, gives 3, which goes on to the
    // message box with the text for that code.
    if (code > reminder::kStartSucceededAbove) {
        return;
    }
    platform_.message(ui::MessageType::Plain, QStringLiteral("Weckling"), reminder::startFailureText(code),
                      ui::Buttons::Ok, window_.get());
}

void WecklingApp::openSettings() {
    if (finished_) {
        return;
    }
    // settingsWindow() is null for a window that is closed but not yet deleted, so a new one is
    // made instead of raising one about to go.
    if (settingsWindow()) {
        settingsWindow_->show();
        settingsWindow_->raise();
        settingsWindow_->activateWindow();
        return;
    }
    if (!window_) {
        prepareLook(); // opened from the tray before any entry was shown
    }
    settingsWindow_ =
        new ReminderSettingsWindow(platform_, folder_, options_, settings_, styleName_, window_.get());
    connect(settingsWindow_, &ReminderSettingsWindow::waitEnded, this, &WecklingApp::next);
    settingsWindow_->open();
}

void WecklingApp::quit() {
    finish();
}

void WecklingApp::finish() {
    if (finished_) {
        return;
    }
    // Set before anything is closed: a window closed below can lead back here, and the nested call
    // must return at once.
    finished_ = true;
    current_.reset();
    pending_.clear();
    dayTimer_.stop();
    changeDelay_.stop();
    watcher_.reset();
    if (tray_) {
        tray_->hide();
    }
    if (settingsWindow_) {
        settingsWindow_->closeWithoutEffect();
    }
    if (window_) {
        window_->closeForGood();
    }
    platform_.closeHelp();
    // No notification stays behind with actions nobody answers.
    if (notified_) {
        platform_.notifier().withdraw();
    }
    // The server goes before the lock is free, because the next Weckling to take the lock opens a
    // server under the same name.
    instance_.reset();
    lock_.unlock();
    emit finished();
}

void WecklingApp::shutdown() {
    finish();
    if (settingsWindow_) {
        // Deleted now, not when the event loop next runs, and before window_, which may be its
        // parent. In the settings-only run its destroyed handler calls finish() again, which
        // returns at once.
        delete settingsWindow_.data();
    }
    tray_.reset();
    trayMenu_.reset();
    window_.reset();
    // Delivers the deletions still posted by deleteLater(), since no event loop may run after this
    // to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace chronik::weckling
