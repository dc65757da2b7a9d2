#pragma once
// How the windows of a subsystem reach the rest of the program.
//
// Every subsystem of Ereignis (the main window and its data screen, books, events, and every window
// set added later: search, totals, appointments, printing, backup, documents, appearance) is handed
// one ProgramHost& and reaches the program only through it:
//   - the program state through state();
//   - the main window through the services below (its widget as the parent of dialogs, refreshing,
//     re-reading the data screen, the tool-bar width, ending the program);
//   - another subsystem through a request named for what it asks (openCategoryList, ...), which the
//     application routes to the subsystem that owns the window.
// A window that opens calls windowOpened(), the last window of a subsystem that closes calls
// windowClosed(); these two are the only writers of the dialog-open flag. The application
// implements the virtual part over the main window (ProgramWindowsHost), tests with a recorder.
// Subsystems never include each other's windows, and nothing below the top of src/ereignis
// includes a header of the top.
#include <QString>

class QWidget;

namespace chronik::ereignis {

class ProgramState;

class ProgramHost {
public:
    explicit ProgramHost(ProgramState& state) : state_(state) {}
    virtual ~ProgramHost() = default;
    ProgramHost(const ProgramHost&) = delete;
    ProgramHost& operator=(const ProgramHost&) = delete;

    ProgramState& state() const { return state_; }

    // A window opens: dialog open is set, the data screen and the title labels are hidden.
    void windowOpened();
    // The window closed: dialog open is cleared, the data screen or the title labels are shown.
    void windowClosed();

    // --- the main window ------------------------------------------------------------------------
    // The main window, parent of the dialogs (may be hidden during start-up).
    virtual QWidget* mainWidget() = 0;
    // hauptfenster_auffrischen: colours, status bar, caption, the chosen overview, visibility.
    virtual void refreshMainWindow() = 0;
    // The owner record or the active book changed: the main window takes the owner's choices (overview
    // button, data-screen switch), refills the overviews and refreshes.
    virtual void ownerRecordChanged() = 0;
    // The book changed (or a save was tried): the visible overview is read again.
    virtual void rereadDataScreen() = 0;
    // Every tool-bar button (but the offer button) gets this width at once.
    virtual void setToolButtonWidth(int width) = 0;
    // Ends the program at once, without the exit steps of "Beenden".
    virtual void endProgram() = 0;
    // A window or message of the start-up is about to be shown: the splash goes first, so that
    // nothing opens beneath it. Nothing happens once the splash is gone.
    virtual void hideSplash() = 0;
    // The colour dialog's immediate changes: the main window's background (colour, or the picture
    // read again) and its menu bar colour, nothing else.
    virtual void applyMainBackground() = 0;
    // Datenbild_setzen: the data screen to its slot's place for the current screen.
    virtual void placeDataScreen() = 0;
    // A visual style was applied: the main window is maximised (and resizable again).
    virtual void maximiseMainWindow() = 0;
    // Shows or hides the main window's notice "Bitte warten . . .", centred on it.
    virtual void showPleaseWait(bool shown) = 0;

    // --- requests to other subsystems -----------------------------------------------------------
    // The event list in category mode (the data screen's category overview, the category chooser).
    virtual void openCategoryList(const QString& rubrik) = 0;
    // The list of the general appointments (the data screen's appointment overview); nothing
    // happens while that window does not exist.
    virtual void openAppointmentList() = 0;
    // The print of one category (the category chooser's print mode, after "Weiter >>"): the print
    // window takes over from the chooser, which leaves the dialog-open flag set.
    virtual void printCategory(const QString& rubrik) = 0;
    // Files were restored over the data files: the event list and the record editor close, so that
    // none of them writes records read before.
    virtual void closeEventWindows() = 0;
    // The automatic backup at program end ("Beenden"), when it is switched on; returns when it is done
    // or given up.
    virtual void runAutomaticBackup() = 0;
    // The calendar file of the appointments and the active book's reminders, asked for from the
    // window from (the appointment list's "Kalender"), which stays open; nothing happens while the
    // export does not exist.
    virtual void exportCalendar(QWidget* from) = 0;

protected:
    // What windowOpened() and windowClosed() do to the main window after the flag is written.
    virtual void hideMainScreen() = 0;
    virtual void showMainScreen() = 0;

private:
    ProgramState& state_;
};

} // namespace chronik::ereignis
