#pragma once
// A masked date edit "dd.mm.yyyy" with a calendar button and a clear button. An empty edit shows
// and returns the blank mask "  .  .    ". A short date the user typed ("1.2.2027", "01.02.27",
// "1.2.") reads as that day and is shown as "dd.mm.yyyy" once the focus leaves; any other partly
// typed date is returned as typed. A text the program sets is returned as set.
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QLabel;
class QToolButton;

namespace chronik::ui {

// A line edit with an input mask whose caret goes to the first position while nothing is typed, so
// that typing into an empty mask always starts at the beginning (also after a click into it).
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    MaskedLineEdit(const QString& mask, QWidget* parent = nullptr);
    // Whether no digit has been typed.
    bool isBlank() const;
    void setMaskedText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The text as shown: "dd.mm.yyyy", the blank mask, or what was typed so far.
    QString text() const;
    // The day a typed short date stands for (the year of today when none was typed).
    std::optional<QDate> typedDate() const;
    // Sets a stored date text; the blank mask or an empty text empties the edit.
    void setText(const QString& text);
    void clear();
    // The date, when the text reads as one.
    std::optional<QDate> date() const;
    void setDate(const QDate& date);
    bool isBlank() const;

    // Steps the date by days. A blank (or unreadable) edit is first set to today, then stepped.
    void stepDays(int days, const QDate& today);

    // Today, for the calendar's preset when the edit is blank (the Platform's clock).
    void setTodayProvider(std::function<QDate()> today) { today_ = std::move(today); }
    void setClearButtonVisible(bool visible);
    // A title shown above the calendar (none when empty).
    void setCalendarTitle(const QString& title) { calendarTitle_ = title; }
    QString calendarTitle() const { return calendarTitle_; }

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return calendarButton_; }
    QToolButton* clearButton() const { return clearButton_; }
    // The calendar popup while it is open (null otherwise).
    QCalendarWidget* calendar() const { return calendar_; }
    // The title label of the open calendar (null without a title or before the calendar opened).
    QLabel* calendarTitleLabel() const { return calendarTitleLabel_; }
    // Opens the calendar below the edit, preset to the edit's date or today.
    void showCalendar();

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows a typed short date as "dd.mm.yyyy".
    void normalise();

    MaskedLineEdit* edit_;
    QToolButton* calendarButton_;
    QToolButton* clearButton_;
    QCalendarWidget* calendar_ = nullptr;
    QWidget* popup_ = nullptr;
    QLabel* calendarTitleLabel_ = nullptr;
    QString calendarTitle_;
    std::function<QDate()> today_;
    bool typed_ = false; // the text comes from the user's keys, not from setText
};

} // namespace chronik::ui
