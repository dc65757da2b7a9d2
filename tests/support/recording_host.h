/*
 * Stands in for the program behind the windows under test: an override adds to a public counter,
 * flag or list, and the test reads these directly afterwards. Lists keep the order and arguments
 * of the calls, counters only their number. Nothing is reset between calls, so a test that checks
 * a single step compares with the value before it.
 */
#pragma once
// A ProgramHost for testing a subsystem's windows without the main window: it records what the
// windows asked of the program. The dialog-open flag is the real one of the state.
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"

#include <QStringList>
#include <QWidget>

namespace chronik::test {

class RecordingHost : public ereignis::ProgramHost {
public:
    // main_ is a real QWidget, so a QApplication must exist before the host is built.
    explicit RecordingHost(ereignis::ProgramState& state) : ProgramHost(state) { main_.resize(800, 600); }

    // --- what happened
    int opened = 0;       // windowOpened()
    int closed = 0;       // windowClosed()
    int refreshes = 0;    // refreshMainWindow()
    int ownerChanges = 0; // ownerRecordChanged()
    int rereads = 0;      // rereadDataScreen()
    int toolWidth = 0;
    int toolWidthChanges = 0;
    bool ended = false;
    QStringList categoryLists; // openCategoryList(rubrik)
    int appointmentLists = 0;
    QStringList categoryPrints;      // printCategory(rubrik)
    // Pointers as passed in, not owned: compare them, but do not follow one after its widget is
    // gone.
    QList<QWidget*> calendarExports; // exportCalendar(from)
    int splashHidden = 0;
    int mainBackgrounds = 0; // applyMainBackground()
    int dataScreenPlacements = 0;
    int maximised = 0;
    // Showing and then hiding leaves true, false; a last entry of true means the notice was not
    // taken back.
    QList<bool> pleaseWait;     // showPleaseWait(shown)
    int eventWindowsClosed = 0; // closeEventWindows()
    int automaticBackups = 0;   // runAutomaticBackup()

    // Owned by the host, so the pointer is valid only as long as the host lives.
    QWidget* mainWidget() override { return &main_; }
    void refreshMainWindow() override { ++refreshes; }
    void ownerRecordChanged() override { ++ownerChanges; }
    void rereadDataScreen() override { ++rereads; }
    // Keeps the last width but counts each call, also one that repeats it: 30, 30 gives toolWidth
    // 30 and toolWidthChanges 2.
    void setToolButtonWidth(int width) override {
        toolWidth = width;
        ++toolWidthChanges;
    }
    void endProgram() override {
        // Unlike the other overrides this one also changes the shared ProgramState, so code that
        // asks the state afterwards finds access withdrawn.
        state().setAccessGranted(false);
        ended = true;
    }
    void hideSplash() override { ++splashHidden; }
    void applyMainBackground() override { ++mainBackgrounds; }
    void placeDataScreen() override { ++dataScreenPlacements; }
    void maximiseMainWindow() override { ++maximised; }
    void openCategoryList(const QString& rubrik) override { categoryLists << rubrik; }
    void openAppointmentList() override { ++appointmentLists; }
    void printCategory(const QString& rubrik) override { categoryPrints << rubrik; }
    void showPleaseWait(bool shown) override { pleaseWait << shown; }
    void closeEventWindows() override { ++eventWindowsClosed; }
    void runAutomaticBackup() override { ++automaticBackups; }
    void exportCalendar(QWidget* from) override { calendarExports << from; }

protected:
    // Only counts: main_ is neither hidden here nor shown again below, so its visibility tells a
    // test nothing.
    void hideMainScreen() override { ++opened; }
    void showMainScreen() override { ++closed; }

private:
    QWidget main_;
};

} // namespace chronik::test
