#pragma once
// The start-up and shutdown of Ereignis, shared by main() and the end-to-end tests: main() passes the
// program's folder and a QtPlatform, tests a temporary folder and a ScriptedPlatform.
#include "core/storage/datafolder.h"

#include <memory>

namespace chronik::ui {
class Platform;
}

namespace chronik::ereignis {

class BookWindows;
class FolderGuard;
class FolderWatch;
class ColourFontDialog;
class PrinterChoice;
class PrintWindows;
class GeometryDialog;
class MainWindow;
class ProgramState;
class ProgramWindowsHost;
class SplashWindow;

class EreignisApp {
public:
    EreignisApp(storage::DataFolder folder, ui::Platform& platform);
    ~EreignisApp();
    EreignisApp(const EreignisApp&) = delete;
    EreignisApp& operator=(const EreignisApp&) = delete;

    // Runs the start-up: reads the program state, creates the windows and shows the main window.
    // Returns false when the program is to end without a message loop (exitCode() tells how).
    bool start();
    // start(), then the message loop until the main window closes; the process's exit code.
    int run();
    // Closes the windows and lets pending events run; the state stays readable afterwards.
    void shutdown();

    int exitCode() const { return exitCode_; }
    // The folder lock of the run and the server a second start asks; null before start().
    FolderGuard* folderGuard() const { return guard_.get(); }
    // The watch for changes from outside; null until the main window shows.
    FolderWatch* folderWatch() const { return watch_.get(); }
    // What a second start's "zeigen" does: raises the active modal dialog, else the main window.
    void comeForward();
    ProgramState& state() const { return *state_; }
    // Null before start() and after shutdown().
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    GeometryDialog* geometryDialog() const { return geometryDialog_; }
    // The colour and font dialog with its background chooser; null before the gate let the user in.
    ColourFontDialog* colourDialog() const { return colourDialog_; }
    // The splash while the windows are created (null before and after).
    SplashWindow* splash() const { return splash_.get(); }
    // The book windows (create, switch, delete, owner data, password gate); null before the gate.
    BookWindows* books() const { return books_.get(); }
    // The print jobs and the printer settings; null before the windows are made.
    PrintWindows* printing() const { return printing_; }
    // The printer of the run.
    PrinterChoice& printerChoice() const { return *printerChoice_; }

private:
    // false: another program holds the folder and the user ended this start.
    bool readProgramState();
    // A change from outside was seen: the owner record (while no dialog works with it), the book's
    // summary and the data screen are read again.
    void changedFromOutside(const QStringList& files);
    void setVisualStyle();
    void createWindows();
    // The password gate: reads the active book's owner file and decides whether the program runs.
    bool passwordGate();

    std::unique_ptr<ProgramState> state_;
    std::unique_ptr<FolderGuard> guard_;
    std::unique_ptr<FolderWatch> watch_;
    std::unique_ptr<ProgramWindowsHost> host_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<BookWindows> books_;
    GeometryDialog* geometryDialog_ = nullptr; // owned by the main window
    ColourFontDialog* colourDialog_ = nullptr; // owned by the main window
    std::unique_ptr<PrinterChoice> printerChoice_;
    PrintWindows* printing_ = nullptr; // owned by the main window
    int exitCode_ = 0;
};

} // namespace chronik::ereignis
