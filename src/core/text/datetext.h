#pragma once
// Date texts "dd.mm.yyyy" as the date edits show them and the files store them.
#include <QDate>
#include <QString>
#include <QTime>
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

// A date as the user typed it into the mask "  .  .    " (the mask keeps a blank for each digit not
// typed: "1 .2 .2027", "01.02.27  ", "1 .2 .    "): three fields separated by points, blanks
// around each; day and month of one or two digits, the year of four digits, of two (2000 to 2099) or
// none (currentYear). No value when the text is no such date or no real day. Only for typed input:
// texts read from files keep readDate.
std::optional<QDate> readTypedDate(const QString& text, int currentYear);

// "dd.mm.yyyy".
QString formatDate(const QDate& date);

// Days since 30.12.1899, the day numbers the lists show and compare.
qint64 dayNumber(const QDate& date);
QDate dateOfDayNumber(qint64 number);

// The one reader of the time mask "hh:mm" as the time edit stores it: the hour is one or two digits,
// a blank standing for a missing digit (" 9:30", "9 :30" and "9:30" are 09:30); the minutes are two
// digits; blanks may follow. The blank mask, blank minutes ("12:  ", "9:7 ") or a time past the day
// ("25:00", "10:60") are no time.
std::optional<QTime> readTime(const QString& text);

// "hh:mm" (seconds == false) or "hh:mm:ss".
QString formatTime(int hour, int minute, int second = 0, bool seconds = false);

} // namespace chronik::text
