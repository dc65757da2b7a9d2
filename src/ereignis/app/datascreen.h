#pragma once
// The data screen: a framed panel in the main window with a title bar, the overview grid (categories
// or event reminders) or the appointment grid, and a button bar with the three overview buttons.
// The rows come from core/overview; the panel only shows them.
#include "core/overview/overview.h"

#include <QFrame>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace chronik::ui {
class FilterGrid;
struct CellCanvas;
struct CellState;
} // namespace chronik::ui

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class DataScreen : public QFrame {
    Q_OBJECT
public:
    // A double click on a row of overview 0 or 1 asks the host for the list of that category, one on
    // the appointment grid for the appointment list.
    explicit DataScreen(ProgramHost& host, QWidget* parent = nullptr);

    // Bildschirm_einlesen: style the overview grid for the screen class and fill it for overview 0
    // or 1 (Uebersicht) from the active book. A missing book file leaves the rows as they were.
    void bildschirmEinlesen();
    // Termindaten: fill the appointment grid from Termin.trm.
    void termindaten();
    // Fills the grid Uebersicht shows, showing that grid and its title.
    void fillCurrent();
    // One of the three buttons (0 "Rubriken", 1 "Ereignis-Termine", 2 "Allgemeine Termine"):
    // switches the overview, stores Uebersicht in the owner file, fills and fits.
    void switchOverview(int k);
    // After the owner file was read: the chosen button light green, the others in the panel
    // colour; overview 2 is filled at once.
    void ownerRecordRead();
    // The chosen button's font dark red, the others black.
    void markChosenButton();
    // The panel, grid colours and fonts, and the title texts (no refill).
    void applyAppearance();
    // Re-centres the three buttons on the panel's width.
    void centreButtons();
    // Fits the visible grid's column widths to their contents.
    void fitColumns();
    void fitAppointmentColumns();
    // Places the three buttons for the design width of 697 pixels (the main window's creation).
    void placeButtonsForDesignWidth();

    // The overview shown (Uebersicht of the owner record, clamped to 0..2).
    overview::Uebersicht current() const;

    QLabel* titleBar() const { return title_; }
    QPushButton* button(int k) const { return buttons_[k]; }
    ui::FilterGrid* overviewGrid() const { return overviewGrid_; }
    ui::FilterGrid* appointmentGrid() const { return appointmentGrid_; }
    QWidget* buttonBar() const { return buttonBar_; }
    // The rows shown by the visible grid (data rows only), for tests and screenshots.
    QList<QStringList> shownRows() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void styleGrid(ui::FilterGrid& grid, overview::Uebersicht which);
    void fillGrid(ui::FilterGrid& grid, overview::Uebersicht which, const QList<QStringList>& rows);
    void writeOwner();
    // The row colouring: the selected row's font colour; a highlighted date cell in the highlight
    // colours.
    void colourCell(ui::CellCanvas& canvas, ui::CellState cell, bool highlight) const;

    ProgramHost& host_;

    ProgramState& state_;
    QLabel* title_ = nullptr;
    ui::FilterGrid* overviewGrid_ = nullptr;
    ui::FilterGrid* appointmentGrid_ = nullptr;
    QWidget* buttonBar_ = nullptr;
    QPushButton* buttons_[3] = {nullptr, nullptr, nullptr};
    overview::Uebersicht filledOverview_ = overview::Uebersicht::Rubriken;
    QList<reminder::AppointmentRule> appointmentRules_; // of the appointment grid's fill
};

} // namespace chronik::ereignis
