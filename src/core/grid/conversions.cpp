/*
 * Turns cell texts into numbers, money, dates, times and yes/no values, and back again. Number
 * reading tries a direct scan of the usual shape first and falls back to normalising the text and
 * letting the locale parse it. Money tries its own reader before joining that same path. Dates and
 * times share one double, whole days plus a fraction of a day, which the output functions split
 * again into a calendar date and a clock. The functions keep no state between calls.
 */
#include "core/grid/conversions.h"

#include "core/grid/separators.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace chronik::grid {
namespace {

// Works on a copy, so the caller's locale keeps its own number options.
QLocale plainLocale(const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Accepts ASCII digits only, unlike QChar::isDigit. The callers depend on this when they copy a
// digit into a char buffer or subtract '0' from it.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One or two digits, a colon, two digits, optionally a colon and two digits.
std::optional<double> readClock(const QString& s) {
    const QStringList parts = s.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) {
        return std::nullopt;
    }
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        // The hour may have one digit, while minutes and seconds need two: "8:05" is read, "8:5"
        // is not.
        const qsizetype minLen = i == 0 ? 1 : 2;
        if (p.size() < minLen || p.size() > 2) {
            return std::nullopt;
        }
        for (QChar c : p) {
            if (!isDigit(c)) {
                return std::nullopt;
            }
        }
        values[i] = p.toInt();
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59) {
        return std::nullopt;
    }
    // The result is a fraction of a day: "06:00" gives 21600 / 86400 = 0.25. As 24 hours are
    // rejected above, it stays below 1.
    return (values[0] * 3600.0 + values[1] * 60.0 + values[2]) / 86400.0;
}

struct Clock {
    int h, m, s;
};

Clock clockOf(double value) {
    const double day = std::floor(value);
    // Rounding to milliseconds before cutting to seconds absorbs the small binary error of the
    // fraction, which could otherwise show a time one second early.
    qint64 ms = std::llround((value - day) * 86400000.0);
    // A fraction just short of 1 can round up to the full day. The cap keeps it at 23:59:59
    // instead of an hour of 24.
    if (ms >= 86400000) {
        ms = 86399999;
    }
    const qint64 secs = ms / 1000;
    return Clock{static_cast<int>(secs / 3600), static_cast<int>((secs / 60) % 60),
                 static_cast<int>(secs % 60)};
}

std::optional<QDate> dateOf(double value) {
    // The finite and range tests come before the cast, since converting NaN or a far too large
    // double to an integer is undefined. NaN would pass both comparisons, hence the separate test.
    if (!std::isfinite(value) || value < -693593.0 || value > 2958465.0) { // 01.01.0001 .. 31.12.9999
        return std::nullopt;
    }
    const QDate d = text::dateOfDayNumber(static_cast<qint64>(std::floor(value)));
    if (!d.isValid() || d.year() < 1) {
        return std::nullopt;
    }
    return d;
}

} // namespace

// A number too large for 64 bits also gives 0, so a caller cannot tell a failure from a text that
// says "0".
qint64 strToInt(const QString& text, const QLocale& locale) {
    QString s = text;
    s.remove(locale.groupSeparator());
    s = text::zahlUmwandeln(s);
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    return ok ? v : 0;
}

QString normalizeNumber(const QString& text, int decimals, const QLocale& locale) {
    const QString dec = locale.decimalPoint();
    QString s = text.trimmed();
    s.remove(locale.groupSeparator());
    // The order of the two replacements matters for a text with both marks: with a decimal comma,
    // "-,-" first becomes "0,-" and then "0,0". "12,-" meets only the second and becomes "12,0".
    s.replace(QStringLiteral("-") + dec, QStringLiteral("0") + dec);
    s.replace(dec + QStringLiteral("-"), dec + QStringLiteral("0"));
    if (s.isEmpty() || s == dec) {
        return QStringLiteral("0");
    }
    // The first word only.
    qsizetype start = 0;
    // Dropping group separators may expose a blank at the front; without this skip the cut below
    // would leave an empty first word.
    while (start < s.size() && s.at(start) == QLatin1Char(' ')) {
        ++start;
    }
    const qsizetype blank = s.indexOf(QLatin1Char(' '), start);
    if (blank >= 0) {
        s.truncate(blank);
    }
    // After the decimal comma: the digits and the first character that is none.
    const qsizetype comma = s.indexOf(dec);
    if (comma >= 0) {
        qsizetype j = comma + dec.size();
        while (j < s.size() && isDigit(s.at(j))) {
            ++j;
        }
        if (j < s.size()) {
            s.truncate(j + 1);
        }
    }
    s = s.trimmed();
    if (s.endsWith(dec)) {
        s.chop(dec.size());
    }
    if (s.startsWith(dec)) {
        s.prepend(QLatin1Char('0'));
    }
    // With decimals of 0 or less the cleaned text is returned unchecked, so a word such as "abc"
    // comes back as it is and the caller's own parse must reject it.
    if (decimals > 0) {
        bool ok = false;
        const double v = plainLocale(locale).toDouble(s, &ok);
        if (!ok) {
            return QStringLiteral("0");
        }
        s = floatToFixed(v, decimals, locale);
    }
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// Builds a plain ASCII copy in buf, without group characters and with "." as decimal mark, because
// from_chars knows no locale. With "," and "." as dec and group, "1.234,50" becomes "1234.50" and
// gives 1234.5. The text must come trimmed, as a leading blank ends the scan without a digit.
std::optional<double> readPlainNumber(QStringView t, QChar dec, QChar group) {
    // Every character read takes at most one place, so the buffer holds the longest text read.
    constexpr qsizetype kMaxText = 255;
    if (t.size() > kMaxText) {
        return std::nullopt;
    }
    char buf[kMaxText + 1];
    int n = 0;
    qsizetype i = 0;
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        buf[n++] = '-';
        ++i;
    }
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            buf[n++] = static_cast<char>(c.unicode());
            ++digits;
        } else if (c != group) {
            break;
        }
    }
    if (digits == 0) {
        return std::nullopt; // "-,50", ",5", words: the full rules decide
    }
    if (i < t.size() && t.at(i) == dec) {
        buf[n++] = '.';
        ++i;
        int frac = 0;
        for (; i < t.size() && isDigit(t.at(i)); ++i) {
            buf[n++] = static_cast<char>(t.at(i).unicode());
            ++frac;
        }
        // "12," and "12,-" leave here, so that the price notation is handled by normalizeNumber.
        if (frac == 0) {
            return std::nullopt;
        }
    }
    if (i < t.size() && t.at(i) != QLatin1Char(' ')) {
        return std::nullopt;
    }
    double v = 0.0;
    const auto res = std::from_chars(buf, buf + n, v);
    // Besides range errors this demands that the whole buffer was consumed, so a partly read
    // number is not returned.
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

double strToFloat(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (dec.size() == 1 && group.size() <= 1) {
        // Without a group separator, U+FFFF takes its place: it is a Unicode noncharacter, so
        // ordinary text does not match it.
        if (const auto v = readPlainNumber(t, dec.at(0), group.isEmpty() ? QChar(0xFFFF) : group.at(0))) {
            return *v;
        }
    }
    if (t.isEmpty()) {
        return 0.0;
    }
    const qsizetype comma = t.indexOf(dec);
    // Counting the places in the raw text makes normalizeNumber format with at least as many as
    // were typed, so no digit is rounded away. "12,-" counts one place, normalises to "12,0" and
    // gives 12.
    const int decimals = comma < 0 ? 0 : static_cast<int>(t.size() - comma - dec.size());
    bool ok = false;
    const double v = plainLocale(locale).toDouble(normalizeNumber(t, decimals, locale), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Builds a reader on each call; a loop over many cells can make one and use the other overload.
double strToCurr(const QString& text, const QLocale& locale) {
    return strToCurr(text, locale, text::MoneyReader(locale));
}

double strToCurr(const QString& text, const QLocale& locale, const text::MoneyReader& money) {
    if (const std::optional<double> v = money.read(text)) {
        return *v;
    }
    QString kept;
    kept.reserve(text.size());
    // The filter also drops blanks, which joins number parts: "1 234,50" becomes "1234,50", where
    // strToFloat alone would stop at the blank.
    for (QChar c : text) {
        if (isDigit(c) || c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
            c == QLatin1Char('.')) {
            kept.append(c);
        }
    }
    return strToFloat(kept, locale);
}

QString currToStr(double value, const QLocale& locale) {
    if (!std::isfinite(value)) {
        return QString();
    }
    return text::formatMoney(value, locale);
}

std::optional<double> parseTime(const QString& text) {
    return readClock(text.trimmed());
}

// The result counts whole days and adds the time as a fraction. A time without a date gives the
// bare fraction, which lies on day 0.
std::optional<double> parseDateTime(const QString& text) {
    const QString s = text.trimmed();
    // "dd.mm.yyyy", the usual cell, without the general scan.
    if (s.size() == 10 && s.at(2) == QLatin1Char('.') && s.at(5) == QLatin1Char('.')) {
        int v[8];
        const int pos[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool ok = true;
        for (int k = 0; k < 8 && ok; ++k) {
            const QChar c = s.at(pos[k]);
            ok = isDigit(c);
            v[k] = c.unicode() - '0';
        }
        // Eight digits in this shape settle the matter: "31.02.2024" fails here and is not passed
        // to the general reading. A non-digit falls through to it.
        if (ok) {
            const QDate date(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
            if (!date.isValid()) {
                return std::nullopt;
            }
            return static_cast<double>(text::dayNumber(date));
        }
    }
    if (s.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? s : s.left(blank);
    if (blank < 0 && s.contains(QLatin1Char(':'))) {
        return readClock(s);
    }
    const auto date = text::readDate(datePart);
    if (!date) {
        return std::nullopt;
    }
    double v = static_cast<double>(text::dayNumber(*date));
    if (blank >= 0) {
        const auto clock = readClock(s.mid(blank + 1).trimmed());
        if (!clock) {
            return std::nullopt;
        }
        // For days before day 0 the time is subtracted, so day -1 at 06:00 is -1.25. That keeps
        // the day in the integer part for strToDate's truncation, and the time in the fraction of
        // the absolute value.
        v += v < 0 ? -*clock : *clock;
    }
    return v;
}

double strToDate(const QString& text) {
    const auto v = parseDateTime(text);
    if (!v) {
        return kNoDate;
    }
    // Truncation, not floor, undoes the way parseDateTime adds the time: -1.25 gives -1, where
    // floor would give -2.
    return std::trunc(*v);
}

QString dateToText(double value) {
    const auto d = dateOf(value);
    return d ? text::formatDate(*d) : QString();
}

QString timeToText(double value) {
    if (!std::isfinite(value)) {
        return QString();
    }
    // The sign is dropped because a negative value carries its time as a distance from zero: -1.25
    // shows as 06:00.
    const Clock c = clockOf(std::fabs(value));
    return text::formatTime(c.h, c.m, c.s, c.s != 0);
}

QString dateTimeToText(double value) {
    const QString date = dateToText(value);
    if (date.isEmpty()) {
        return date;
    }
    const Clock c = clockOf(std::fabs(value));
    if (c.h == 0 && c.m == 0 && c.s == 0) {
        return date;
    }
    return date + QLatin1Char(' ') + text::formatTime(c.h, c.m, c.s, c.s != 0);
}

std::optional<QString> dateTimeKey(double value) {
    const auto d = dateOf(value);
    if (!d) {
        return std::nullopt;
    }
    const Clock c = clockOf(std::fabs(value));
    const int parts[6] = {d->year(), d->month(), d->day(), c.h, c.m, c.s};
    // Each part has a fixed width and is padded with zeros, the largest unit first, so keys
    // compare as text by date and then by time. 24.12.2023 06:05 gives "20231224060500". dateOf
    // limits the year to 1..9999, so four places are enough.
    QString key(14, QLatin1Char('0'));
    QChar* out = key.data();
    int at = 0;
    for (int k = 0; k < 6; ++k) {
        const int width = k == 0 ? 4 : 2;
        int v = parts[k];
        // Digits are written from the right, as v % 10 yields the last one first.
        for (int j = width - 1; j >= 0; --j) {
            out[at + j] = QChar(u'0' + v % 10);
            v /= 10;
        }
        at += width;
    }
    return key;
}

bool strToBool(const QString& text) {
    const QString t = text.trimmed();
    // Without this test an empty text would search for ";" alone, which the list contains, and
    // count as yes.
    if (t.isEmpty()) {
        return false;
    }
    return QStringLiteral("J;JA;T;TRUE;1;").contains(t + QLatin1Char(';'), Qt::CaseInsensitive);
}

QString boolToStr(bool value) {
    return value ? QStringLiteral("J") : QStringLiteral("N");
}

QString floatToFixed(double value, int decimals, const QLocale& locale) {
    // When the shortest exact text of the value has no more decimals than asked, fixed notation only
    // pads zeros: that is built directly; everything else goes through the locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    const QString dec = locale.decimalPoint();
    if (res.ec == std::errc() && dec.size() == 1 && decimals >= 0 && decimals < 20) {
        const std::string_view sv(buf, static_cast<std::size_t>(res.ptr - buf));
        // Exponent forms and negative values are left to the locale.
        if (sv.find_first_of("eE") == std::string_view::npos && sv.find('-') == std::string_view::npos) {
            const std::size_t point = sv.find('.');
            const std::size_t frac = point == std::string_view::npos ? 0 : sv.size() - point - 1;
            // 12.5 with two decimals has one place and is padded to "12,50" under a decimal comma.
            // 12.345 has three and needs rounding, so it takes the locale path below.
            if (static_cast<int>(frac) <= decimals) {
                QString out;
                out.reserve(static_cast<qsizetype>(sv.size() + static_cast<std::size_t>(decimals) + 2));
                for (char ch : sv.substr(0, point)) {
                    out.append(QLatin1Char(ch));
                }
                if (decimals > 0) {
                    out.append(dec.at(0));
                    if (point != std::string_view::npos) {
                        for (char ch : sv.substr(point + 1)) {
                            out.append(QLatin1Char(ch));
                        }
                    }
                    out.append(QString(decimals - static_cast<int>(frac), QLatin1Char('0')));
                }
                return out;
            }
        }
    }
    return plainLocale(locale).toString(value, 'f', decimals);
}

// Fifteen digits hide the binary tail of a double: 0.1 + 0.2 shows as 0.3, with the locale's
// decimal mark.
QString floatToText(double value, const QLocale& locale) {
    return plainLocale(locale).toString(value, 'g', 15);
}

// QRect::right() is left + width - 1, so a rectangle at 10 with width 5 holds x from 10 to 14.
bool pointInRect(QPoint p, QRect r) {
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

} // namespace chronik::grid
