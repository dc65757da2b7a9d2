#pragma once
// "Termine aus Kalenderdatei importieren …": asks for the calendar file, shows what it offers in the
// preview and adds the ticked entries to the general appointments in one rewrite of Termin.trm.
#include <QObject>
#include <memory>

class QWidget;

namespace chronik::ereignis {

class CalendarImportWindow;
class ProgramHost;

class CalendarImportCommand : public QObject {
    Q_OBJECT
public:
    explicit CalendarImportCommand(ProgramHost& host, QWidget* parent = nullptr);
    ~CalendarImportCommand() override;

    // From the main window's menu: the main window is in its dialog-open state meanwhile.
    void run();

    CalendarImportWindow& window() const { return *window_; }

private:
    void importFrom(QWidget* parent);

    ProgramHost& host_;
    std::unique_ptr<CalendarImportWindow> window_;
};

} // namespace chronik::ereignis
