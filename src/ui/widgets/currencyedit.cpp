#include "ui/widgets/currencyedit.h"

#include "core/text/numbers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace chronik::ui {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
}

void CurrencyEdit::updateValidator() {
    const QLocale l = locale();
    const QString chars =
        QRegularExpression::escape(l.decimalPoint() + l.groupSeparator() + l.negativeSign());
    // Blanks of every kind are allowed: the amount is taken without them.
    auto* validator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\s%1.,-]*").arg(chars)), this);
    delete QLineEdit::validator();
    setValidator(validator);
}

std::optional<double> CurrencyEdit::value() const {
    const QString t = chronik::text::zahlUmwandeln(text());
    if (t.isEmpty()) {
        return std::nullopt;
    }
    return chronik::text::localeToDouble(t, locale());
}

QString CurrencyEdit::formatValue(double value, const QLocale& locale) {
    return chronik::text::formatGrouped(value, locale, 0);
}

QString CurrencyEdit::display(double value) const {
    if (grouping_) {
        return formatValue(value, locale());
    }
    QLocale l = locale();
    // Adds to the options the locale already has instead of replacing them; 1234.5 then gives
    // "1234,50" in de_DE.
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', 2);
}

void CurrencyEdit::setValue(double value) {
    setText(display(value));
}

void CurrencyEdit::reformat() {
    const std::optional<double> v = value();
    if (v) {
        setText(display(*v));
    }
}

void CurrencyEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Back from a message box or a menu the user goes on where the caret was.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    selectAll();
    // The press of the click that gives the focus places the caret after this; its release selects.
    selectOnRelease_ = reason == Qt::MouseFocusReason;
}

void CurrencyEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && !hasSelectedText()) {
        selectAll(); // a drag that selected part of the text keeps its selection
    }
    selectOnRelease_ = false;
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening the context menu only interrupts the typing, so the text stays
    // as it was typed.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        reformat();
    }
}

void CurrencyEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        updateValidator();
    }
}

} // namespace chronik::ui
