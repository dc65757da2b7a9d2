#pragma once
// "Daten berechnen": the result of a calculation, the records taken with their signed amounts and
// the grand total in a FilterGrid, and below it a chart of the sums. Not modal; covers the work
// area.
#include "core/events/totals.h"
#include "ereignis/state/programhost.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QPushButton;

namespace chronik::ui {
class FilterGrid;
}

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;
class TotalsChartWidget;

class TotalsResultWindow : public QWidget {
    Q_OBJECT
public:
    explicit TotalsResultWindow(ProgramHost& host, QWidget* parent = nullptr);
    ~TotalsResultWindow() override;

    // Fills the table from the book and shows the window; records without a valid date are named.
    void calculate(const events::TotalsCriteria& criteria);
    // "Neue Berechnung": the criteria dialog again.
    void setNewCalculation(std::function<void()> again) { again_ = std::move(again); }

    ui::FilterGrid& grid() const { return *grid_; }
    TotalsChartWidget& chart() const { return *chart_; }
    QCheckBox* chartToggle() const { return grafik_; }
    QPushButton* neuButton() const { return neu_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* exportButton() const { return export_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape is "Beenden".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyLook();
    void exportFile();

    ProgramHost& host_;
    ProgramState& state_;
    std::function<void()> again_;
    ui::FilterGrid* grid_;
    TotalsChartWidget* chart_;
    QCheckBox* grafik_;
    QPushButton* neu_;
    QPushButton* quit_;
    QPushButton* help_;
    QPushButton* export_;
    bool handingOver_ = false;
};

} // namespace chronik::ereignis
