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

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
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
