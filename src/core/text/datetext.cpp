/*
 * Converts between date and time texts, QDate and QTime values and day numbers. readDate takes the
 * text digit by digit with takeNumber, while readTypedDate splits it at the points and trims the
 * fields, because the edit mask leaves blanks inside them. Both leave the calendar check to
 * QDate::isValid and return no value on failure. dateFilledIn is a mere byte comparison and no
 * check of the date: "99.99.9999" counts as filled in, yet readDate rejects it.
 */
#include "core/text/datetext.h"

#include "core/text/cp1252.h"

#include <QStringList>
#include <algorithm>

namespace chronik::text {
namespace {

// Day 0 of the day numbers: 31.12.1899 is 1 and 01.01.1900 is 2; earlier dates are negative.
const QDate kDayZero(1899, 12, 30);

// Parses 1 to maxDigits ASCII digits at pos; returns -1 when there are none or too many.
int takeNumber(QStringView s, qsizetype& pos, int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < s.size() && s.at(pos) >= QChar('0') && s.at(pos) <= QChar('9')) {
        if (++digits > maxDigits) {
            return -1;
        }
        value = value * 10 + (s.at(pos).unicode() - '0');
        ++pos;
    }
    // Too few digits fail as well: with minDigits 4 the year "27" gives -1. pos has moved by then,
    // so callers give up instead of trying again.
    return digits >= minDigits ? value : -1;
}

bool isDigit(QChar c) {
    return c >= QChar('0') && c <= QChar('9');
}

} // namespace

std::optional<QTime> readTime(const QString& text) {
    const qsizetype colon = text.indexOf(QChar(':'));
    // The colon at index 1 or 2 leaves one or two characters for the hour.
    if (colon < 1 || colon > 2) {
        return std::nullopt;
    }
    int hour = 0;
    int hourDigits = 0;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            hour = hour * 10 + (c.unicode() - '0');
            ++hourDigits;
        } else if (c != QChar(' ')) {
            return std::nullopt;
        }
    }
    const QStringView rest = QStringView(text).mid(colon + 1);
    // hourDigits is tested because blanks are skipped above: "  :30" would otherwise read as
    // 00:30.
    if (hourDigits == 0 || rest.size() < 2 || !isDigit(rest.at(0)) || !isDigit(rest.at(1)) ||
        !rest.mid(2).trimmed().isEmpty()) {
        return std::nullopt;
    }
    const int minute = (rest.at(0).unicode() - '0') * 10 + (rest.at(1).unicode() - '0');
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return QTime(hour, minute);
}

bool dateFilledIn(const QString& text) {
    // Byte order of the Windows-1252 text against " . .   ", without building the bytes: the lists
    // ask this for every record.
    static constexpr char kFloor[] = " . .   ";
    constexpr qsizetype kFloorLen = sizeof(kFloor) - 1;
    const qsizetype n = std::min(text.size(), kFloorLen);
    for (qsizetype i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so that characters above 127 sort after the ASCII ones and
        // not before them.
        const auto b = static_cast<unsigned char>(charToCp1252(text.at(i)));
        const auto f = static_cast<unsigned char>(kFloor[i]);
        if (b != f) {
            return b > f;
        }
    }
    // All compared bytes were equal, so just a longer text sorts after the floor; an empty text
    // ends here with false.
    return text.size() > kFloorLen;
}

std::optional<QDate> readDate(const QString& text) {
    const QStringView s = QStringView(text).trimmed(); // no copy: the readers ask this for every record
    qsizetype pos = 0;
    const int day = takeNumber(s, pos, 1, 2);
    if (day < 0 || pos >= s.size() || s.at(pos) != QChar('.')) {
        return std::nullopt;
    }
    ++pos;
    const int month = takeNumber(s, pos, 1, 2);
    if (month < 0 || pos >= s.size() || s.at(pos) != QChar('.')) {
        return std::nullopt;
    }
    ++pos;
    const int year = takeNumber(s, pos, 4, 4);
    // Nothing may follow the four digits, so a date with a time behind it is refused.
    if (year < 0 || pos != s.size()) {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<QDate> readTypedDate(const QString& text, int currentYear) {
    const QStringList fields = text.split(QChar('.'));
    if (fields.size() != 3) {
        return std::nullopt;
    }
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString f = fields[i].trimmed();
        // all_of is true for an empty field, so the size test decides: empty passes for the year,
        // not for day or month.
        const bool digits = std::all_of(f.cbegin(), f.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool sized =
            i < 2 ? (f.size() == 1 || f.size() == 2) : (f.isEmpty() || f.size() == 2 || f.size() == 4);
        if (!digits || !sized) {
            return std::nullopt;
        }
        numbers[i] = f.isEmpty() ? currentYear : f.toInt();
        // "27" becomes 2027 and "99" becomes 2099; an empty year has size 0 and keeps currentYear.
        if (i == 2 && f.size() == 2) {
            numbers[i] += 2000;
        }
    }
    const QDate date(numbers[2], numbers[1], numbers[0]);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

QString formatDate(const QDate& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QChar('0'))
        .arg(date.month(), 2, 10, QChar('0'))
        .arg(date.year(), 4, 10, QChar('0'));
}

qint64 dayNumber(const QDate& date) {
    return kDayZero.daysTo(date);
}

QDate dateOfDayNumber(qint64 number) {
    return kDayZero.addDays(number);
}

QString formatTime(int hour, int minute, int second, bool seconds) {
    QString t = QStringLiteral("%1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
    if (seconds) {
        t += QStringLiteral(":%1").arg(second, 2, 10, QChar('0'));
    }
    return t;
}

} // namespace chronik::text
