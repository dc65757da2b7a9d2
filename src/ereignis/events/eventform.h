#pragma once
// The fields that the capture dialog and the record editor share: category, event name, place,
// event date, amount with its currency and the two radio buttons, reminder date, lead days, the
// description with its enlarge button, and the pick lists on the right. The form also wires what
// both windows do alike: the pick-list clicks and focus moves, the arrow keys, the radio colours.
#include "core/events/eventinput.h"
#include "core/storage/appearance.h"
#include "ereignis/events/picklistpanel.h"

#include <QObject>
#include <QSize>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace chronik::ui {
class CurrencyEdit;
class DateEdit;
class FormKeys;
class LimitedEdit;
class Platform;
class SpinEdit;
} // namespace chronik::ui

namespace chronik::ereignis {

struct EventFormTexts {
    QString stammTitle;     // the group of the fields
    QString einnahmenLabel; // "Einahmen" in capture, "Einnahmen" in the editor
    QString terminLabel;    // "An das Ereignis erinnern am?" / "An das Ereignis erinnern?"
    bool einnahmenFirst;    // the editor shows "Einnahmen" before "Ausgaben"
    bool terminArrows;      // Up and Down move in the reminder date too (editor)
    bool keypadStepping;    // numpad "-" and "+" step the event date (capture)
};

class EventForm : public QObject {
    Q_OBJECT
public:
    EventForm(QWidget* window, ui::Platform& platform, const EventFormTexts& texts);

    // Watches the keys of every widget of the window; call once the window is built.
    void attachKeys();

    ui::LimitedEdit* rubrik;
    ui::LimitedEdit* ereignis;
    ui::LimitedEdit* wo;
    ui::DateEdit* wann;
    ui::CurrencyEdit* betrag;
    QLabel* waehrung;
    QRadioButton* ausgaben;
    QRadioButton* einnahmen;
    ui::DateEdit* termin;
    ui::SpinEdit* vorlauf;
    QPlainTextEdit* beschreibung;
    QGroupBox* stammGroup;       // holds the fields from "Rubrik" to "Anz. Tage Terminvorlauf"
    QGroupBox* descriptionGroup; // "Beschreibung bis 5000 Zeichen"
    QPushButton* enlarge;        // "Beschreibung vergrößern"
    QPushButton* back;           // "Zurück"
    PickListPanel* picks;
    ui::FormKeys* keys;

    // The form's two columns: on the left top (when given), the fields and the description with its
    // enlarge row, on the right the pick lists.
    QHBoxLayout* columnsLayout(QWidget* top = nullptr) const;

    // The texts of the fields, for building the record.
    events::EventInput input() const;
    // After a refused Speichern: the focus goes to the field of the problem (the empty required
    // field, the date field that is no real day).
    void focusProblem(events::InputProblem problem);
    // The check at "Speichern" that every text field can be written in Windows-1252; a refused field
    // gets the focus (the fields group shown again when the description is enlarged). False when
    // refused.
    bool checkStorable();
    // Checks the radio button and colours the currency label and the amount: red for an expense,
    // black for an income. The "Ausgaben" caption is always red.
    void setExpense(bool expense);
    // The enlarged description: the fields group hidden, the description taking its place.
    void setEnlarged(bool enlarged);
    bool enlarged() const;
    // The description as the memo shows it (stored CR LF become line breaks).
    void setDescription(const QString& stored);

    // Panels, groups, edits and the pick lists in the appearance settings. outputLists: the pick
    // lists take the output-list font and colours (editor) instead of the list settings (capture).
    void applyLook(const storage::AppearanceSettings& s, bool outputLists, QSize screen, int dpi);

signals:
    // The user chose a radio button by clicking it.
    void radioChosen(bool expense);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickEntry(PickKind kind, const QString& text);
    void arrowMoved(QWidget* field, bool down);

    QWidget* window_;
    ui::Platform& platform_;
    QLabel* rubrikLabel_ = nullptr;
    QLabel* ereignisLabel_ = nullptr;
    QLabel* woLabel_ = nullptr;
};

} // namespace chronik::ereignis
