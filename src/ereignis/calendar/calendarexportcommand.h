#pragma once
// "Termine als Kalenderdatei exportieren" and the appointment list's "Kalender": asks for the file
// and what goes into it, writes the calendar file atomically and tells what was written.
#include <QObject>
#include <memory>

class QWidget;

namespace chronik::ereignis {

class CalendarChoiceDialog;
class ProgramHost;

class CalendarExportCommand : public QObject {
    Q_OBJECT
public:
    explicit CalendarExportCommand(ProgramHost& host, QWidget* parent = nullptr);
    ~CalendarExportCommand() override;

    // From the main window's menu: the main window is in its dialog-open state meanwhile.
    void run();
    // From an open window (it stays open and keeps the dialog-open state); nullptr: as run().
    void runFrom(QWidget* from);

    CalendarChoiceDialog& choiceDialog() const { return *choice_; }

private:
    void exportFrom(QWidget* parent);

    ProgramHost& host_;
    std::unique_ptr<CalendarChoiceDialog> choice_;
};

} // namespace chronik::ereignis
