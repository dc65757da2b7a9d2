#pragma once
// "Termine bearbeiten": every general appointment of Termin.trm in a FilterGrid, in file order until
// the user sorts. From here an appointment goes to the appointment dialog, and the rows are exported
// as "#" text. Not modal; covers the work area; refilled at every opening.
#include "core/appointments/appointmentlist.h"
#include "core/storage/bookdateindex.h"

#include <QWidget>
#include <functional>

class QPushButton;

namespace chronik::ui {
class FilterGrid;
}

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class AppointmentListWindow : public QWidget {
    Q_OBJECT
public:
    explicit AppointmentListWindow(ProgramHost& host, QWidget* parent = nullptr);
    ~AppointmentListWindow() override;

    // Reads Termin.trm and shows the list; with no appointment says so, restores the main window and
    // stays closed. Returns whether the list is shown.
    bool fill();

    // The chosen appointment (1-based; 0 = none since the fill).
    qint64 currentNumber() const { return current_; }
    // A click on a data row (grid row; the title row is 0).
    void selectRow(int gridRow);
    // "Bearbeiten >>": the chosen appointment, or the first row's, goes to the dialog.
    void edit();
    // "Export".
    void exportFile();
    // The hand-over to the appointment dialog with the appointment number.
    void setOpenEditor(std::function<void(qint64 n)> open) { openEditor_ = std::move(open); }

    ui::FilterGrid& grid() const { return *grid_; }
    QWidget* buttonBar() const { return buttonBar_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* exportButton() const { return export_; }
    // "Kalender": the calendar file, through the program.
    QPushButton* kalenderButton() const { return kalender_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void placeButtons();
    // The appointment a row stands for becomes the chosen one.
    void chooseRow(int gridRow);
    // Whether Termin.trm changed since the fill, by anyone (then the caller refills); a change from
    // outside counts as told.
    bool fileChanged();
    void handOver();

    ProgramHost& host_;
    ProgramState& state_;
    std::function<void(qint64)> openEditor_;
    ui::FilterGrid* grid_;
    QWidget* buttonBar_;
    QPushButton* edit_;
    QPushButton* quit_;
    QPushButton* export_;
    QPushButton* kalender_;
    QPushButton* help_;
    std::optional<storage::FileIdentity> filled_; // Termin.trm as the fill read it
    qint64 current_ = 0;
    QList<reminder::AppointmentRule> rules_; // of the last fill, by record number
    bool handingOver_ = false;
    bool filling_ = false; // rows put in by fill(), no choice of the user
};

} // namespace chronik::ereignis
