/*
 * Passes requests from the program's windows on to the main window or to the object that owns the
 * feature concerned. The main window is used without a check, so main_ must be set before any of
 * these calls. The splash window and the event, appointment, backup, printing and calendar objects
 * may be null, and a request to one of them then does nothing and reports nothing.
 */
#include "ereignis/programwindowshost.h"

#include "ereignis/app/mainwindow.h"
#include "ereignis/app/splashwindow.h"
#include "ereignis/appointments/appointmentwindows.h"
#include "ereignis/backup/backupwindows.h"
#include "ereignis/calendar/calendarexportcommand.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "ereignis/printing/printwindows.h"
#include "ereignis/state/programstate.h"

namespace chronik::ereignis {

QWidget* ProgramWindowsHost::mainWidget() {
    return main_;
}

void ProgramWindowsHost::refreshMainWindow() {
    main_->refresh();
}

// The main window takes in the owner record first, so that the refresh after it already works with
// the new one.
void ProgramWindowsHost::ownerRecordChanged() {
    main_->ownerRecordRead();
    main_->refresh();
}

void ProgramWindowsHost::rereadDataScreen() {
    main_->fillOverview();
}

void ProgramWindowsHost::setToolButtonWidth(int width) {
    main_->setToolButtonWidth(width);
}

void ProgramWindowsHost::endProgram() {
    // Withdrawn before close(), because Qt delivers the close event within that call and its
    // handler then already finds access gone.
    state().setAccessGranted(false);
    main_->close();
}

void ProgramWindowsHost::hideSplash() {
    if (splash_) {
        splash_->hide();
    }
}

void ProgramWindowsHost::applyMainBackground() {
    main_->applyBackgroundAndMenuBar();
}

void ProgramWindowsHost::placeDataScreen() {
    main_->placeDataScreen();
}

void ProgramWindowsHost::maximiseMainWindow() {
    main_->showMaximized();
}

void ProgramWindowsHost::openCategoryList(const QString& rubrik) {
    if (events_) {
        events_->openCategory(rubrik);
    }
}

void ProgramWindowsHost::openAppointmentList() {
    if (appointments_) {
        appointments_->openList();
    }
}

void ProgramWindowsHost::showPleaseWait(bool shown) {
    main_->showPleaseWait(shown);
}

// The editor and the list are closed but not destroyed here, so events_ stays usable and can open
// a category again later.
void ProgramWindowsHost::closeEventWindows() {
    if (events_) {
        events_->editor().close();
        events_->list().close();
    }
}

void ProgramWindowsHost::runAutomaticBackup() {
    if (backup_) {
        backup_->runAutomaticBackup();
    }
}

// The print window that printCategory() returns is dropped: it runs by itself, and its end is
// counted in PrintWindows.
void ProgramWindowsHost::printCategory(const QString& rubrik) {
    if (printing_) {
        printing_->printCategory(rubrik);
    }
}

void ProgramWindowsHost::exportCalendar(QWidget* from) {
    if (calendar_) {
        calendar_->runFrom(from);
    }
}

void ProgramWindowsHost::hideMainScreen() {
    main_->hideMainScreen();
}

// Not a plain show(): what becomes visible is left to the main window's own updateVisibility().
void ProgramWindowsHost::showMainScreen() {
    main_->updateVisibility();
}

} // namespace chronik::ereignis
