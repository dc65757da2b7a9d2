#pragma once
// The edit behaviour shared by the event dialogs: line edits with a typing limit that say so, and
// the keys of a form (Enter and the arrow keys move between the fields, the description receives a
// line break each time the user moves into it).
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>

class QPlainTextEdit;

namespace chronik::ui {

class Platform;

// The message for a refused character: "\n  Es sind nur 20 Zeichen möglich.  \n".
QString limitMessage(int limit);

// A line edit that refuses a typed character which would make its text longer than limit and shows
// limitMessage(limit). Backspace and the other editing keys always pass. Pasted text is cut to limit.
class LimitedEdit : public QLineEdit {
    Q_OBJECT
public:
    LimitedEdit(int limit, Platform& platform, QWidget* parent = nullptr);
    int limit() const { return limit_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int limit_;
    Platform& platform_;
};

// The keys of a form, seen before its controls. Enter moves to the next field and is swallowed until
// the description has received the focus once since reset(); from then on Enter is left to the
// focused control. On a push button Enter presses it. The arrow keys act on release in the fields
// given to addArrowField: Up moves to the previous field and Down to the next, and arrowMoved tells
// the form which field was left. The numeric keypad's "-" and "+" in the step field emit stepped.
// Every time the description receives the focus from the user (Tab, Enter, an arrow key, a click; not
// when the window becomes active again) a line break is inserted at the caret; when the focus leaves
// again with nothing changed, that line break is taken out, so that merely passing through the
// description changes nothing.
class FormKeys : public QObject {
    Q_OBJECT
public:
    FormKeys(QWidget* form, QPlainTextEdit* description);

    // Watches the keys of every widget of the form; call after the form is built.
    void attach();
    // Opening the form: the description has not been entered.
    void reset() { descriptionEntered_ = false; }
    bool descriptionEntered() const { return descriptionEntered_; }
    // The description's text without the line break the focus inserted while nothing has been
    // changed after it.
    QString descriptionText() const;

    // A field in which Up (up) and Down (down) move the focus when released.
    void addArrowField(QWidget* field, bool up, bool down) { arrowFields_.append({field, up, down}); }
    void setStepField(QWidget* field) { stepField_ = field; }

    // Moves the focus as Tab (forward) or Shift+Tab would.
    static void moveFocus(QWidget* from, bool forward);

signals:
    void arrowMoved(QWidget* field, bool down);
    void stepped(int days);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ArrowField {
        QWidget* field;
        bool up;
        bool down;
    };
    const ArrowField* fieldOf(QObject* watched) const;
    // Whether the line break the focus inserted is still the last change of the description.
    bool focusBreakPending() const;
    void dropFocusBreak();

    QWidget* form_;
    QPlainTextEdit* description_;
    QList<ArrowField> arrowFields_;
    QWidget* stepField_ = nullptr;
    bool descriptionEntered_ = false;
    int focusBreakAt_ = -1;       // where the focus inserted its line break, -1 for none
    int focusBreakRevision_ = -1; // the document's revision right after that insertion
};

} // namespace chronik::ui
