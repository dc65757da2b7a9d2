#pragma once
// Date texts "dd.mm.yyyy" as the date edits show them and the files store them.
#include <QDate>
#include <QString>
#include <optional>

namespace chronik::text {

// What an empty date edit shows and returns.
inline const QString kBlankDate = QStringLiteral("  .  .    ");
// What an empty time edit returns.
inline const QString kBlankTime = QStringLiteral("  :  ");

// A date counts as filled in when its text sorts after " . .   " byte by byte.
bool dateFilledIn(const QString& text);

// The one rule for "reads as a date": day and month of one or two digits, a four-digit year,
// separated by points, a real calendar day; blanks only before and after the whole text.
std::optional<QDate> readDate(const QString& text);
inline bool readsAsDate(const QString& text) {
    return readDate(text).has_value();
}

// "dd.mm.yyyy".
QString formatDate(const QDate& date);

// Days since 30.12.1899, the day numbers the lists show and compare.
qint64 dayNumber(const QDate& date);
QDate dateOfDayNumber(qint64 number);

// "hh:mm" (seconds == false) or "hh:mm:ss".
QString formatTime(int hour, int minute, int second = 0, bool seconds = false);

} // namespace chronik::text
