/*
 * Owns the appointment dialog and the list for as long as this object lives, and joins them
 * through a callback, so that the list can open the dialog without knowing it.
 */
#include "ereignis/appointments/appointmentwindows.h"

#include "ereignis/appointments/appointmentdialog.h"
#include "ereignis/appointments/appointmentlistwindow.h"
#include "ereignis/state/programhost.h"

namespace chronik::ereignis {

AppointmentWindows::AppointmentWindows(ProgramHost& host, QWidget* parent) : QObject(parent), host_(host) {
    dialog_ = std::make_unique<AppointmentDialog>(host);
    list_ = std::make_unique<AppointmentListWindow>(host);
    // "Bearbeiten >>" closes the list and keeps the dialog-open state for the dialog.
    list_->setOpenEditor([this](qint64 n) { dialog_->openForEditing(n); });
}

AppointmentWindows::~AppointmentWindows() = default;

void AppointmentWindows::openEntry() {
    dialog_->openForEntry();
}

// The host is told first, because fill() itself reports windowClosed() when there is nothing to
// show.
bool AppointmentWindows::openList() {
    host_.windowOpened();
    return list_->fill();
}

} // namespace chronik::ereignis
