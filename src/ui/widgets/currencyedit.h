#pragma once
// An amount edit with the display format ",0.00;-,0.00": while it has no focus it shows a number
// that reads as one with digit grouping and two decimals in the widget's locale; while editing it
// keeps what the user typed. Only digits, the locale's separators, blanks and a minus sign can be
// typed. An empty edit stays empty. Getting the focus (by Tab, a click or the program's move) selects
// the whole text, so that typing replaces the amount instead of appending to it.
#include <QLineEdit>
#include <optional>

namespace chronik::ui {

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    // The value of the text (blanks ignored, grouping accepted), none when it is empty or no number.
    std::optional<double> value() const;
    // Shows value in the display format.
    void setValue(double value);
    // The display format of a value: "1.234,50", "-1.234,50" in de_DE.
    static QString formatValue(double value, const QLocale& locale);
    // Reformats the text when it reads as a number (done when the edit loses the focus).
    void reformat();
    // Whether the display format groups digits (on by default); off shows "-1234,50".
    void setDisplayGrouping(bool on) { grouping_ = on; }
    bool displayGrouping() const { return grouping_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateValidator();
    QString display(double value) const;

    bool grouping_ = true;
    bool selectOnRelease_ = false; // the click that gave the focus selects all when it ends
};

} // namespace chronik::ui
