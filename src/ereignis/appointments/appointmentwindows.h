#pragma once
// The appointment windows of Ereignis and the commands that open them. One object for the program's
// run, created with the main window, which wires its commands to these entry points:
//
//   "Allgemeinen Termin erfassen" / "Termin"                        -> openEntry()
//   "Termin anzeigen/bearbeiten ", data screen appointment grid     -> openList()
//
// The list hands an appointment to the dialog ("Bearbeiten >>"); the dialog never reopens the list.
#include <QObject>
#include <memory>

class QWidget;

namespace chronik::ereignis {

class AppointmentDialog;
class AppointmentListWindow;
class ProgramHost;

class AppointmentWindows : public QObject {
    Q_OBJECT
public:
    // host: how the windows reach the program. parent: the main window (the windows stay top-level).
    explicit AppointmentWindows(ProgramHost& host, QWidget* parent = nullptr);
    ~AppointmentWindows() override;

    // The dialog on its entry page.
    void openEntry();
    // The list, refilled; false when there is no appointment (the list says so and stays closed).
    bool openList();

    AppointmentDialog& dialog() const { return *dialog_; }
    AppointmentListWindow& list() const { return *list_; }

private:
    ProgramHost& host_;
    std::unique_ptr<AppointmentDialog> dialog_;
    std::unique_ptr<AppointmentListWindow> list_;
};

} // namespace chronik::ereignis
