/*
 * Keeps a pointer to each main part of the program and serves the ProgramHost requests through
 * them. Each pointer starts null and is set by attach(), whose overloads choose the slot by the
 * argument's type. Nothing attached is owned or deleted here, so whoever destroys an attached
 * object while requests can still come must clear its slot first.
 */
#pragma once
// The ProgramHost of the running program: the main window's services and the routing of requests
// between the subsystems. The application creates it before the main window and attaches the
// windows as they are made.
#include "ereignis/state/programhost.h"

namespace chronik::ereignis {

class AppointmentWindows;
class BackupWindows;
class CalendarExportCommand;
class EventWindows;
class MainWindow;
class PrintWindows;
class SplashWindow;

class ProgramWindowsHost : public ProgramHost {
public:
    // The base class keeps a reference to the state, so the state must outlive this host.
    explicit ProgramWindowsHost(ProgramState& state) : ProgramHost(state) {}

    // Attaching again replaces the earlier pointer. To clear a slot, pass a typed null such as
    // static_cast<SplashWindow*>(nullptr); a bare nullptr fits every overload and does not
    // compile.
    void attach(MainWindow* mainWindow) { main_ = mainWindow; }
    void attach(EventWindows* events) { events_ = events; }
    void attach(SplashWindow* splash) { splash_ = splash; }
    void attach(AppointmentWindows* appointments) { appointments_ = appointments; }
    void attach(BackupWindows* backup) { backup_ = backup; }
    void attach(PrintWindows* printing) { printing_ = printing; }
    void attach(CalendarExportCommand* calendar) { calendar_ = calendar; }

    QWidget* mainWidget() override;
    void refreshMainWindow() override;
    void ownerRecordChanged() override;
    void rereadDataScreen() override;
    void setToolButtonWidth(int width) override;
    void endProgram() override;
    void hideSplash() override;
    void applyMainBackground() override;
    void placeDataScreen() override;
    void maximiseMainWindow() override;
    void openCategoryList(const QString& rubrik) override;
    void openAppointmentList() override;
    void printCategory(const QString& rubrik) override;
    void showPleaseWait(bool shown) override;
    void closeEventWindows() override;
    void runAutomaticBackup() override;
    void exportCalendar(QWidget* from) override;

protected:
    void hideMainScreen() override;
    void showMainScreen() override;

private:
    // Unlike the pointers below, this one is used without a null check.
    MainWindow* main_ = nullptr;
    EventWindows* events_ = nullptr;
    SplashWindow* splash_ = nullptr;
    AppointmentWindows* appointments_ = nullptr;
    BackupWindows* backup_ = nullptr;
    PrintWindows* printing_ = nullptr;
    CalendarExportCommand* calendar_ = nullptr;
};

} // namespace chronik::ereignis
