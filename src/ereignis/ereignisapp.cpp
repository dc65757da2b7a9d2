#include "ereignis/ereignisapp.h"

#include "ereignis/programwindowshost.h"

#include "core/backup/restoremarker.h"
#include "core/storage/appearance.h"
#include "core/storage/eventbook.h"
#include "core/storage/interruptedwrites.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/geometrydialog.h"
#include "ereignis/app/mainwindow.h"
#include "ereignis/app/splashwindow.h"
#include "ereignis/appearance/colourfontdialog.h"
#include "ereignis/appointments/appointmentwindows.h"
#include "ereignis/backup/backupwindows.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/calendar/calendarexportcommand.h"
#include "ereignis/calendar/calendarimportcommand.h"
#include "ereignis/documents/documentwindows.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/import/statementimportcommand.h"
#include "ereignis/printing/printwindows.h"
#include "ereignis/state/folderguard.h"
#include "ereignis/state/folderwatch.h"
#include "ereignis/state/printerchoice.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"
#include "ui/style/qttexts.h"
#include "ui/style/visualstyles.h"

#include <QAction>
#include <QApplication>

namespace chronik::ereignis {

EreignisApp::EreignisApp(storage::DataFolder folder, ui::Platform& platform)
    : state_(std::make_unique<ProgramState>(std::move(folder), platform)),
      host_(std::make_unique<ProgramWindowsHost>(*state_)),
      printerChoice_(std::make_unique<PrinterChoice>()) {}

EreignisApp::~EreignisApp() {
    shutdown();
}

bool EreignisApp::readProgramState() {
    ProgramState& s = *state_;
    ui::Platform& platform = s.platform();
    const storage::DataFolder& folder = s.dataFolder();

    // The folder's lock first: a second program must never clean up the temporary file of a save
    // the first has not finished.
    guard_ = std::make_unique<FolderGuard>(folder, platform, [this] { comeForward(); });
    if (!guard_->takeAtStart()) {
        return false;
    }
    // File dialogs open in the folder last used for their kind, kept in the folder's settings file.
    platform.keepFoldersIn(folder);
    // Temporary files that interrupted writes of an earlier run left beside the data files.
    storage::removeInterruptedWrites(folder, platform.now());
    // A restore that did not end leaves its marker: the folder holds restored and current files.
    if (const std::optional<QString> from = backup::interruptedRestore(folder)) {
        platform.message(ui::MessageType::Warning, QStringLiteral("Norvik-Chronik Datenwiederherstellung"),
                         backup::interruptedRestoreText(*from), ui::Buttons::Ok);
    }
    // Version.ver as the last run left it; a missing one reads as 0.
    storage::version_lesen(folder, s.version);
    // No one is let in yet.
    s.setAccessGranted(false);
    // Colours and fonts; a missing farben.frb is written with the defaults.
    reportFailure(platform, storage::farben_lesen(folder, s.appearance));
    // The option file with the active book; a missing one is created without a message.
    const storage::OptionsReadResult opt = storage::optionen_lesen(folder, s.options);
    reportFailure(platform, opt.io);
    if (opt.noActiveBook) {
        tellNoActiveBookAtStart(s);
    }
    // The data screen's sizes.
    reportFailure(platform, storage::datenbild_lesen(folder, s.layout));
    // The active book's summary; a missing book file clears the active book.
    s.readSummaryOfOptions();
    if (s.summary.fileMissing) {
        tellNoActiveBookAtStart(s);
    }
    reportFailure(platform, s.summary.io);
    s.setActiveBook(s.options.Ereignisbuch);
    s.recordKnownFiles();
    return true;
}

void EreignisApp::changedFromOutside(const QStringList& files) {
    ProgramState& s = *state_;
    if (!mainWindow_) {
        return;
    }
    if (s.hasActiveBook()) {
        s.readSummary();
    }
    // The owner record as the other program left it, so that the program's next write of it does
    // not undo that change. A damaged file stays unread, and an open dialog reads it itself.
    if (files.contains(s.ownerFile()) && !s.ownerFileDamaged() && !s.dialogOpen()) {
        storage::OwnerRecord owner;
        if (storage::stamm_lesen(s.dataFolder(), s.activeBook(), owner).ok()) {
            s.owner = owner;
            host_->ownerRecordChanged();
        }
    }
    host_->rereadDataScreen();
    host_->refreshMainWindow();
    // The refresh may store the owner's overview choice: that write is the program's own, not
    // another change to answer.
    if (s.hasActiveBook()) {
        s.knownFiles.record(s.ownerFile());
    }
}

void EreignisApp::comeForward() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) {
        window = mainWindow_.get();
    }
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->raise();
    window->activateWindow();
}

void EreignisApp::setVisualStyle() {
    ProgramState& s = *state_;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        return;
    }
    if (!ui::applyVisualStyle(*app, ui::kStartStyleName)) {
        s.platform().message(
            ui::MessageType::Error, QStringLiteral("Norvik-Chronik"),
            QStringLiteral("Der Stil „%1“ kann nicht gesetzt werden.").arg(ui::kStartStyleName),
            ui::Buttons::Ok);
    }
    // Styledat.txt names the user's style; empty or missing is the system look. An unknown name
    // keeps the look set so far.
    const QString name = storage::styledat_lesen(s.dataFolder());
    s.styleName = name.isEmpty() ? ui::kDefaultStyleName : name;
    ui::applyVisualStyle(*app, s.styleName);
}

bool EreignisApp::passwordGate() {
    // The gate of the active book; "Datei wechseln" in it may make another book active.
    books_ = std::make_unique<BookWindows>(*host_);
    const bool granted = books_->passGateAtStart();
    mainWindow_->ownerRecordRead();
    return granted;
}

void EreignisApp::createWindows() {
    // Every window exists once for the run. After the password gate let the user in, each
    // subsystem's windows are made here and owned by the main window, and the main window's
    // commands are wired to them.
    if (!passwordGate()) {
        return;
    }
    geometryDialog_ = new GeometryDialog(*state_, *mainWindow_);
    mainWindow_->wireCommand(Command::DatenbildGeometrie, [this] { geometryDialog_->openFromMainWindow(); });
    BookWindows* books = books_.get();
    mainWindow_->wireCommand(Command::BuchAnlegen, [books] { books->newBook(); });
    mainWindow_->wireCommand(Command::BuchWechseln, [books] { books->switchBook(); });
    mainWindow_->wireCommand(Command::BuchLoeschen, [books] { books->deleteBook(); });
    mainWindow_->wireCommand(Command::Stammdaten, [books] { books->ownerData(); });

    // The event windows (capture, list, record editor), owned by the main window.
    MainWindow* mw = mainWindow_.get();
    auto* events = new EventWindows(*host_, mw);
    host_->attach(events);
    mw->wireCommand(Command::Erfassen, [events] { events->openCapture(); });
    mw->wireCommand(Command::Bearbeiten, [events] { events->openWholeBook(); });
    mw->wireCommand(Command::DatensatzDrucken, [events] { events->openWholeBook(); });
    // Category chooser, search and totals.
    mw->wireCommand(Command::RubrikAnsehen, [events] { events->openCategoryChooser(ChooserMode::View); });
    mw->wireCommand(Command::RubrikDrucken, [events] { events->openCategoryChooser(ChooserMode::Print); });
    mw->wireCommand(Command::Suchen, [events] { events->openSearchDialog(); });
    mw->wireCommand(Command::Berechnen, [events] { events->openTotals(); });

    // Colours and fonts with the main screen background chooser, owned by the main window.
    colourDialog_ = new ColourFontDialog(*host_, mw);
    ColourFontDialog* colours = colourDialog_;
    mw->wireCommand(Command::Farben, [colours] { colours->openFromMainWindow(); });

    // The appointment windows (entry and editing, the list), owned by the main window.
    auto* appointments = new AppointmentWindows(*host_, mw);
    host_->attach(appointments);
    mw->wireCommand(Command::TerminErfassen, [appointments] { appointments->openEntry(); });
    mw->wireCommand(Command::TermineAnzeigen, [appointments] { appointments->openList(); });
    // The backup dialog and the automatic backup at program end, owned by the main window.
    auto* backup = new BackupWindows(*host_, mw);
    host_->attach(backup);
    mw->wireCommand(Command::Datensicherung, [backup] { backup->openBackup(); });

    // The print jobs and the printer settings (which write a missing Drucker.drk), owned by the
    // main window; every job prints on the run's printer.
    auto* printing = new PrintWindows(*host_, *printerChoice_, mw);
    printing_ = printing;
    host_->attach(printing);
    mw->wireCommand(Command::DateiDrucken, [printing] { printing->printBook(); });
    mw->wireCommand(Command::TermineDrucken, [printing] { printing->printAppointments(); });
    mw->wireCommand(Command::Druckereinstellungen, [printing] { printing->openSettings(); });
    events->setPrintRecord([printing](qint64 n) { printing->printRecord(n); });

    // The calendar file of the appointments and the active book's reminders, owned by the main window.
    auto* calendar = new CalendarExportCommand(*host_, mw);
    host_->attach(calendar);
    mw->wireCommand(Command::KalenderExport, [calendar] { calendar->run(); });
    // The bank statement import into the active book, owned by the main window.
    auto* statements = new StatementImportCommand(*host_, mw);
    mw->wireCommand(Command::KontoImport, [statements] { statements->run(); });
    auto* calendarImport = new CalendarImportCommand(*host_, mw);
    mw->wireCommand(Command::KalenderImport, [calendarImport] { calendarImport->run(); });

    // Scanning with the document viewer (which prints on the run's printer), and the bitmap
    // conversion, owned by the main window.
    auto* documents = new DocumentWindows(*host_, *printerChoice_, mw);
    mw->wireCommand(Command::Scannen, [documents] { documents->openScanDialog(); });
    mw->wireCommand(Command::Konvertieren, [documents] { documents->openConversion(); });
}

bool EreignisApp::start() {
    ui::installFontSubstitutions();
    ui::installGermanQtTexts(*QCoreApplication::instance());
    if (!readProgramState()) {
        exitCode_ = 0;
        return false;
    }
    setVisualStyle();

    // The main window, hidden while the rest is made.
    mainWindow_ = std::make_unique<MainWindow>(*host_);
    host_->attach(mainWindow_.get());
    mainWindow_->runCreationSteps();

    // The splash, painted before the windows are created.
    splash_ = std::make_unique<SplashWindow>(state_->platform().screenSize());
    splash_->show();
    splash_->repaint();
    QApplication::processEvents();
    host_->attach(splash_.get());

    createWindows();

    host_->attach(static_cast<SplashWindow*>(nullptr));
    splash_->hide();
    splash_.reset();
    QApplication::processEvents();

    if (!state_->accessGranted()) {
        exitCode_ = 0;
        return false;
    }
    // The gate was a dialog of the main window; it is closed now, so nothing keeps the data screen
    // or the title labels hidden.
    mainWindow_->restoreAfterDialog();
    // From now on a change from outside refreshes the data screen.
    watch_ = std::make_unique<FolderWatch>(*state_,
                                           [this](const QStringList& files) { changedFromOutside(files); });
    watch_->followActiveBook();
    mainWindow_->refresh();
    mainWindow_->show();
    mainWindow_->updateVisibility();
    if (state_->newBookAskedAtStart) {
        // The start's message offered a new book: its dialog opens over the main window once the
        // program runs, as the menu entry opens it.
        state_->newBookAskedAtStart = false;
        QMetaObject::invokeMethod(
            mainWindow_.get(),
            [this] {
                if (QAction* create = mainWindow_->menuAction(Command::BuchAnlegen)) {
                    create->trigger();
                }
            },
            Qt::QueuedConnection);
    }
    return true;
}

int EreignisApp::run() {
    if (!start()) {
        return exitCode_;
    }
    QObject::connect(mainWindow_.get(), &MainWindow::closed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    mainWindow_->showMaximized();
    exitCode_ = QApplication::exec();
    return exitCode_;
}

void EreignisApp::shutdown() {
    watch_.reset();
    books_.reset();
    if (mainWindow_) {
        mainWindow_->close();
        geometryDialog_ = nullptr;
        colourDialog_ = nullptr;
        mainWindow_.reset();
        host_->attach(static_cast<EventWindows*>(nullptr));
        host_->attach(static_cast<AppointmentWindows*>(nullptr));
        host_->attach(static_cast<BackupWindows*>(nullptr));
        host_->attach(static_cast<PrintWindows*>(nullptr));
        printing_ = nullptr;
        host_->attach(static_cast<CalendarExportCommand*>(nullptr));
        host_->attach(static_cast<MainWindow*>(nullptr));
    }
    host_->attach(static_cast<SplashWindow*>(nullptr));
    splash_.reset();
    state_->platform().closeHelp();
    QApplication::sendPostedEvents();
}

} // namespace chronik::ereignis
