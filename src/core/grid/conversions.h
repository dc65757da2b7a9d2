#pragma once
// The grid's text conversions: tolerant German number reading (with price notation such as 12,-
// and -,50), currency, dates and times in the "dd.mm.yyyy" / "hh:mm[:ss]" texts, and yes/no.
// None of them throws: unreadable numbers give 0, unreadable dates the no-date value.
#include "core/text/numbers.h"

#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringView>
#include <optional>

namespace chronik::grid {

// Integer from text: blanks and the locale's group separator removed; invalid text gives 0.
qint64 strToInt(const QString& text, const QLocale& locale);
// The number normalisation: trims, drops group separators, reads "-," as "0," and ",-" as ",0",
// keeps the first word and the number part; re-formats with decimals places when decimals > 0.
QString normalizeNumber(const QString& text, int decimals, const QLocale& locale);
// Float from text (normalised first); 0 when it cannot be read.
double strToFloat(const QString& text, const QLocale& locale);
// The usual number shape read directly: an optional "-", digits (group characters among them),
// optionally dec and at least one digit, then the end or a blank and anything. Gives the value the
// float conversion gives such a text, or nothing for every other shape and for texts longer than
// 255 characters, the longest the normalisation reads (the float conversion decides those).
std::optional<double> readPlainNumber(QStringView t, QChar dec, QChar group);
// Currency from text: a text in the locale's money format is read as the exact inverse of the way
// the program writes money (see text::MoneyReader); any other text keeps only digits, "+", ",", "-"
// and ".", then is read as a float. money is the reader of locale; without it one is made.
double strToCurr(const QString& text, const QLocale& locale, const text::MoneyReader& money);
double strToCurr(const QString& text, const QLocale& locale);
// Currency text in the locale's money format with two decimals.
QString currToStr(double value, const QLocale& locale);

// Date-time values are days since 30.12.1899 with the time of day as fraction.
// Strict reading of "dd.mm.yyyy", "hh:mm", "hh:mm:ss" and "dd.mm.yyyy hh:mm[:ss]".
std::optional<double> parseDateTime(const QString& text);
// Strict reading of a time "hh:mm" or "hh:mm:ss" (hours of one or two digits).
std::optional<double> parseTime(const QString& text);
// Date from text: the date-time read with the time of day dropped; kNoDate on failure.
double strToDate(const QString& text);
// "dd.mm.yyyy"; "hh:mm" (or "hh:mm:ss" when seconds are set); the date, a blank and the time,
// or the date alone at midnight. Empty texts for values that are no calendar day.
QString dateToText(double value);
QString timeToText(double value);
QString dateTimeToText(double value);
// "yyyymmddhhnnss" of a date-time value; no value when it is no calendar day.
std::optional<QString> dateTimeKey(double value);

// Yes when the trimmed text followed by ";" occurs, ignoring case, in "J;JA;T;TRUE;1;".
bool strToBool(const QString& text);
// "J" or "N".
QString boolToStr(bool value);

// Fixed notation with decimals places, no grouping.
QString floatToFixed(double value, int decimals, const QLocale& locale);
// The general float text (up to 15 significant digits, no grouping).
QString floatToText(double value, const QLocale& locale);

// Point in rectangle with all four edges inclusive.
bool pointInRect(QPoint p, QRect r);

} // namespace chronik::grid
