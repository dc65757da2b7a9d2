#include "core/text/numbers.h"

#include <charconv>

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

MoneyReader::MoneyReader(const QLocale& locale) {
    // The two templates the writer gives: the number of 1234.5 (grouped, two decimals) with what
    // stands before and after it for a positive and for a negative amount.
    const QString number = formatGrouped(1234.5, locale, 0);
    const QString decimal = plainBlanks(locale.decimalPoint());
    const QString group = plainBlanks(locale.groupSeparator());
    if (decimal.size() != 1 || group.size() > 1) {
        return; // no such locale among Qt's; such texts are left to the tolerant reading
    }
    decimal_ = decimal.at(0);
    group_ = group.isEmpty() ? QChar() : group.at(0);
    for (const auto& [value, affixes] : {std::pair{1234.5, &positive_}, std::pair{-1234.5, &negative_}}) {
        const QString money = formatMoney(value, locale);
        const qsizetype at = money.indexOf(number);
        if (at < 0) {
            return;
        }
        affixes->prefix = money.left(at);
        affixes->suffix = money.mid(at + number.size());
    }
    valid_ = negative_.prefix != positive_.prefix || negative_.suffix != positive_.suffix;
}

std::optional<double> MoneyReader::read(QStringView text) const {
    if (!valid_) {
        return std::nullopt;
    }
    QStringView t = text.trimmed();
    QString plain; // only for a text with no-break spaces, which the writer never leaves
    if (t.contains(QChar(0x00A0)) || t.contains(QChar(0x202F))) {
        plain = plainBlanks(t.toString());
        t = plain;
    }
    // The negative template first: in every locale it is the positive one with a sign added.
    for (const auto& [affixes, sign] : {std::pair{&negative_, -1.0}, std::pair{&positive_, 1.0}}) {
        const qsizetype inner = t.size() - affixes->prefix.size() - affixes->suffix.size();
        if (inner > 0 && t.startsWith(affixes->prefix) && t.endsWith(affixes->suffix)) {
            if (const std::optional<double> v = readNumber(t.mid(affixes->prefix.size(), inner))) {
                return sign * *v;
            }
        }
    }
    return std::nullopt;
}

std::optional<double> MoneyReader::readNumber(QStringView number) const {
    // Digits with the group separator between groups of three (or none at all), then the decimal
    // separator and at least one digit; read from the plain digits, without any locale.
    char buf[64];
    int n = 0;
    int groupDigits = -1; // digits since the last group separator, -1 before the first one
    int wholeDigits = 0;
    bool inFraction = false;
    int fractionDigits = 0;
    for (const QChar c : number) {
        if (n >= int(sizeof buf) - 2) {
            return std::nullopt;
        }
        if (c >= u'0' && c <= u'9') {
            buf[n++] = static_cast<char>(c.unicode());
            if (inFraction) {
                ++fractionDigits;
            } else {
                ++wholeDigits;
                if (groupDigits >= 0 && ++groupDigits > 3) {
                    return std::nullopt;
                }
            }
        } else if (!inFraction && !group_.isNull() && c == group_) {
            // A group follows one to three digits, or a group of three.
            if (wholeDigits == 0 || (groupDigits < 0 ? wholeDigits > 3 : groupDigits != 3)) {
                return std::nullopt;
            }
            groupDigits = 0;
        } else if (!inFraction && c == decimal_) {
            inFraction = true;
            buf[n++] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (wholeDigits == 0 || (groupDigits >= 0 && groupDigits != 3) || (inFraction && fractionDigits == 0)) {
        return std::nullopt;
    }
    double value = 0;
    const auto res = std::from_chars(buf, buf + n, value);
    if (res.ec != std::errc() || res.ptr != buf + n) {
        return std::nullopt;
    }
    return value;
}

QString formatMoneyWidth(double value, const QLocale& locale, int width) {
    return padText(formatMoney(value, locale), width);
}

QString formatGrouped(double value, const QLocale& locale, int width) {
    QLocale l = locale;
    // Works on a copy, so grouping is switched on even if the caller's locale omits it, and that
    // locale stays unchanged.
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return padText(plainBlanks(l.toString(value, 'f', 2)), width);
}

QString zahlUmwandeln(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // isSpace() also covers no-break blanks, so "1 234,50" becomes "1234,50" with either kind.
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
    // Lets grouped input through: "1.234,50" reads as 1234.5 in a German locale.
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
        // Width 5 makes "12" into "   12", width -5 into "12   ". The false keeps longer text
        // whole instead of cutting it.
        return text.rightJustified(width, QChar(' '), false);
    }
    return text.leftJustified(-width, QChar(' '), false);
}

QString padInt(qint64 value, int width) {
    return padText(QString::number(value), width);
}

QString zeroPadInt(qint64 value, int digits) {
    // The sign is added after padding and not counted in digits: -7 with 3 digits gives "-007".
    QString s = QString::number(value < 0 ? -value : value).rightJustified(digits, QChar('0'), false);
    return value < 0 ? QStringLiteral("-") + s : s;
}

QString cutText(const QString& text, int n) {
    // left() returns the whole text for a negative count, hence the 0.
    return text.left(n < 0 ? 0 : n);
}

} // namespace chronik::text
