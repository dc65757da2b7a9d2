#include "core/text/numbers.h"

namespace chronik::text {

QLocale localeOrGerman(const QLocale& system) {
    if (system.language() == QLocale::C || system.name() == QLatin1String("C")) {
        return QLocale(QLocale::German, QLocale::Germany);
    }
    return system;
}

namespace {

QString plainBlanks(QString s) {
    s.replace(QChar(0x00A0), QChar(' '));
    s.replace(QChar(0x202F), QChar(' '));
    return s;
}

} // namespace

QString formatMoney(double value, const QLocale& locale) {
    return plainBlanks(locale.toCurrencyString(value, locale.currencySymbol(QLocale::CurrencySymbol), 2));
}

QString formatMoneyWidth(double value, const QLocale& locale, int width) {
    return padText(formatMoney(value, locale), width);
}

QString formatGrouped(double value, const QLocale& locale, int width) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return padText(plainBlanks(l.toString(value, 'f', 2)), width);
}

QString zahlUmwandeln(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace()) {
            out.append(c);
        }
    }
    return out;
}

std::optional<double> localeToDouble(const QString& text, const QLocale& locale) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() & ~QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = l.toDouble(text, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return v;
}

QString padText(const QString& text, int width) {
    if (width >= 0) {
        return text.rightJustified(width, QChar(' '), false);
    }
    return text.leftJustified(-width, QChar(' '), false);
}

QString padInt(qint64 value, int width) {
    return padText(QString::number(value), width);
}

QString zeroPadInt(qint64 value, int digits) {
    QString s = QString::number(value < 0 ? -value : value).rightJustified(digits, QChar('0'), false);
    return value < 0 ? QStringLiteral("-") + s : s;
}

QString cutText(const QString& text, int n) {
    return text.left(n < 0 ? 0 : n);
}

} // namespace chronik::text
