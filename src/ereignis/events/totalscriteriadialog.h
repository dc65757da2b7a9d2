#pragma once
// "Daten berechnen": the modal dialog of the totals' criteria, a period (month and year, a range of
// years or a range of dates) and one category or all of them.
#include "core/events/totals.h"
#include "ereignis/state/programhost.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace chronik::events {
struct EventPickLists;
}
namespace chronik::ui {
class DateEdit;
class SpinEdit;
} // namespace chronik::ui

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class TotalsCriteriaDialog : public QWidget {
    Q_OBJECT
public:
    TotalsCriteriaDialog(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent = nullptr);

    // Reads the book summary and the pick lists, presets the inputs and shows the dialog.
    void openFor();
    // The hand-over of "Berechnen" to the result window.
    void setCalculate(std::function<void(const events::TotalsCriteria&)> calc) {
        calculate_ = std::move(calc);
    }

    // Checks a period box as its click does.
    void checkPeriod(events::TotalsPeriod period);
    events::TotalsPeriod period() const { return period_; }
    // The criteria as the inputs stand.
    events::TotalsCriteria criteria() const;
    // A click on the entry of row of the category list.
    void clickCategory(int row);
    // "Berechnen".
    void calculate();

    QCheckBox* periodBox(events::TotalsPeriod period) const;
    QComboBox* monthList() const { return month_; }
    ui::SpinEdit* yearSpin() const { return year_; }
    ui::SpinEdit* yearFromSpin() const { return yearFrom_; }
    ui::SpinEdit* yearToSpin() const { return yearTo_; }
    ui::DateEdit* dateFromEdit() const { return dateFrom_; }
    ui::DateEdit* dateToEdit() const { return dateTo_; }
    QGroupBox* categoryGroup() const { return rubriken_; }
    QListView* categoryList() const { return categoryList_; }
    QRadioButton* allCategories() const { return all_; }
    QLineEdit* categoryEdit() const { return category_; }
    QPushButton* calculateButton() const { return calculateButton_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyLook();
    void setAll();
    void handOver();

    ProgramHost& host_;
    ProgramState& state_;
    events::EventPickLists& pickLists_;
    std::function<void(const events::TotalsCriteria&)> calculate_;
    events::TotalsPeriod period_ = events::TotalsPeriod::YearRange;
    bool handingOver_ = false;
    QGroupBox* periodGroup_;
    QCheckBox* monthBox_;
    QCheckBox* yearsBox_;
    QCheckBox* datesBox_;
    QComboBox* month_;
    ui::SpinEdit* year_;
    ui::SpinEdit* yearFrom_;
    ui::SpinEdit* yearTo_;
    ui::DateEdit* dateFrom_;
    ui::DateEdit* dateTo_;
    QGroupBox* rubriken_;
    QListView* categoryList_;
    QStringListModel* categoryModel_;
    QRadioButton* all_;
    QLineEdit* category_;
    QPushButton* calculateButton_;
    QPushButton* quit_;
    QPushButton* help_;
    bool picked_ = false; // the category text comes from a click into the list
};

} // namespace chronik::ereignis
