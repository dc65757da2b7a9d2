/*
 * Turns the print commands into print windows and keeps the main window's dialog state in step
 * with them. The book and appointment commands first count what there is to print and stop with a
 * message at zero, while the record and category commands go straight on. All four end in start(),
 * which makes the window, counts it in open_ and starts its layout. That count ties the windows
 * together: the host hears only of the first one opening and the last one finishing.
 */
#include "ereignis/printing/printwindows.h"

#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/printersettings.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ereignis/printing/printwindow.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"

namespace chronik::ereignis {

PrintWindows::PrintWindows(ProgramHost& host, PrinterChoice& printer, QWidget* parent)
    : QObject(parent), host_(host), state_(host.state()), printer_(printer), parent_(parent) {
    // Drucker.drk as the print jobs' settings; a missing one is written with the defaults.
    reportFailure(state_.platform(),
                  storage::drucker_einrichten(state_.dataFolder(), state_.printerSettings));
    settings_ = std::make_unique<PrinterSettingsDialog>(host_, parent_);
}

// Defined here because the header only forward-declares PrinterSettingsDialog, and the unique_ptr
// needs the complete type to delete it.
PrintWindows::~PrintWindows() = default;

PrintWindow* PrintWindows::printBook() {
    ui::Platform& platform = state_.platform();
    state_.readSummary();
    if (state_.summary.recordCount == 0) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                        "                                        "),
                         ui::Buttons::Ok);
        return nullptr;
    }
    return start(PrintWindow::Job::Book, 0, QString());
}

PrintWindow* PrintWindows::printAppointments() {
    ui::Platform& platform = state_.platform();
    const storage::AppointmentCount count = storage::termine_zaehlen(state_.dataFolder());
    // A failed count is reported first; the number returned with it still decides whether a window
    // opens.
    reportFailure(platform, count.io);
    if (count.count == 0) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral("   Noch keine Termine vorhanden. \n"
                                        "                                        "),
                         ui::Buttons::Ok);
        return nullptr;
    }
    return start(PrintWindow::Job::Appointments, 0, QString());
}

PrintWindow* PrintWindows::printRecord(qint64 number) {
    return start(PrintWindow::Job::Record, number, QString());
}

PrintWindow* PrintWindows::printCategory(const QString& category) {
    return start(PrintWindow::Job::Category, 0, category);
}

void PrintWindows::openSettings() {
    settings_->openFromMainWindow();
}

PrintWindow* PrintWindows::start(PrintWindow::Job job, qint64 record, const QString& category) {
    auto* window = new PrintWindow(host_, printer_, job, parent_);
    // Tests the old value: the first window takes open_ from 0 to 1 and tells the host, a second
    // one takes it from 1 to 2 silently.
    if (open_++ == 0) {
        host_.windowOpened();
    }
    // Connected before run(), so that a window finishing at any point from there on is still
    // counted down. With two windows open, the first to finish leaves 1 and nothing happens; the
    // second leaves 0, which releases the main window and refreshes it.
    connect(window, &PrintWindow::finished, this, [this] {
        if (--open_ == 0) {
            host_.windowClosed();
            host_.refreshMainWindow();
        }
    });
    window->run(record, category);
    return window;
}

} // namespace chronik::ereignis
