#pragma once
// The choice of what goes into a calendar file: the general appointments, the reminders of the
// active book, or both. Modal; the program keeps one and it remembers the last choice for the run.
#include <QDialog>
#include <optional>

class QRadioButton;
class QLabel;
class QPushButton;

namespace chronik::ereignis {

class ProgramState;

class CalendarChoiceDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Termine, Buch, Beide };

    explicit CalendarChoiceDialog(ProgramState& state, QWidget* parent = nullptr);

    // Shows the dialog for book (empty: no active book, only the appointments can be chosen) over
    // the window over (none: over its own parent); the choice, or nothing when the user cancelled.
    std::optional<Choice> ask(const QString& book, QWidget* over = nullptr);
    Choice choice() const { return choice_; }

    QRadioButton* termineButton() const { return termine_; }
    QRadioButton* buchButton() const { return buch_; }
    QRadioButton* beideButton() const { return beide_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    std::optional<Choice> askOver(const QString& book);

    ProgramState& state_;
    Choice choice_ = Choice::Beide;
    QLabel* question_;
    QRadioButton* termine_;
    QRadioButton* buch_;
    QRadioButton* beide_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
};

} // namespace chronik::ereignis
