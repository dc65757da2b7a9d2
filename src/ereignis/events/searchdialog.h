#pragma once
// "Daten suchen": the modal dialog that finds the records of the active book by one criterion
// (category, event name, place, amount, event date or reminder date) and hands it to the list.
#include "core/events/searchinput.h"
#include "ereignis/state/programhost.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace chronik::events {
struct EventPickLists;
}
namespace chronik::ui {
class CurrencyEdit;
class DateEdit;
} // namespace chronik::ui

namespace chronik::ereignis {

class PickListPanel;
class ProgramHost;
class ProgramState;

class SearchDialog : public QWidget {
    Q_OBJECT
public:
    SearchDialog(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent = nullptr);

    // Resets the inputs and shows the dialog (the caller refilled the pick lists and checked that
    // the book has records).
    void openFor();
    // The hand-over of "Suchen >>" to the list.
    void setOpenSearch(std::function<void(const events::SearchCriterion&)> open) {
        openSearch_ = std::move(open);
    }

    // Chooses a kind as its radio button's click does.
    void chooseKind(events::SearchKind kind);
    events::SearchKind kind() const { return kind_; }
    // The inputs as they stand.
    events::SearchInput input() const;
    // "Suchen >>".
    void search();

    QGroupBox* selectionGroup() const { return selection_; }
    QGroupBox* criteriaGroup() const { return criteria_; }
    QRadioButton* radio(events::SearchKind kind) const { return radios_[index(kind)]; }
    QComboBox* opList(events::SearchKind kind) const;
    QLabel* prompt() const { return prompt_; }
    QLineEdit* textEdit() const { return text_; }
    QCheckBox* exactBox() const { return exact_; }
    ui::CurrencyEdit* amountEdit() const { return amount_; }
    QLabel* currencyLabel() const { return waehrung_; }
    ui::DateEdit* wannEdit() const { return wann_; }
    ui::DateEdit* terminEdit() const { return termin_; }
    PickListPanel* picks() const { return picks_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static int index(events::SearchKind kind) { return static_cast<int>(kind) - 1; }
    void applyLook();
    void restoreMain();
    void handOver();

    ProgramHost& host_;
    ProgramState& state_;
    events::EventPickLists& pickLists_;
    std::function<void(const events::SearchCriterion&)> openSearch_;
    events::SearchKind kind_ = events::SearchKind::Rubrik;
    bool handingOver_ = false;
    QGroupBox* selection_;
    QGroupBox* criteria_;
    std::array<QRadioButton*, 6> radios_{};
    QComboBox* opSum_;
    QComboBox* opWann_;
    QComboBox* opTermin_;
    QLabel* prompt_;
    QLineEdit* text_;
    QCheckBox* exact_;
    ui::CurrencyEdit* amount_;
    QLabel* waehrung_;
    ui::DateEdit* wann_;
    ui::DateEdit* termin_;
    PickListPanel* picks_;
    QPushButton* search_;
    QPushButton* quit_;
    QPushButton* help_;
};

} // namespace chronik::ereignis
