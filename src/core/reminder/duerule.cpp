/*
 * Decides whether a stored date text is due today and whether its list cell is highlighted.
 * dueState sorts out blank and unreadable texts first, then counts the days from today to the date
 * that dueDate picks. The list highlight shares this rule for yearly appointments but uses a plain
 * date comparison for the others.
 */
#include "core/reminder/duerule.h"

#include "core/text/datetext.h"

#include <algorithm>

namespace chronik::reminder {

namespace {

// datum's day and month in year; 29 February falls on the last day of February.
QDate sameDayIn(const QDate& datum, int year) {
    // The month's length is asked of its first day, which exists in any year; 29 February 2023
    // would be an invalid date.
    const int days = QDate(year, datum.month(), 1).daysInMonth();
    return QDate(year, datum.month(), std::min(datum.day(), days));
}

} // namespace

bool isBlankDateText(const QString& text) {
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

// An appointment first dated in a later year waits for that year. For 29 February 2020 seen on 1
// March 2023, the candidate 28 February 2023 has passed, so the result is 29 February 2024. In
// 9999 no further year is tried, so the result may lie before today.
QDate nextYearlyDate(const QDate& datum, const QDate& today) {
    const int from = std::max(datum.year(), today.year());
    const QDate candidate = sameDayIn(datum, from);
    if (candidate >= today || from == 9999) {
        return candidate;
    }
    return sameDayIn(datum, from + 1);
}

QDate dueDate(const QDate& datum, Recurrence recurrence, const QDate& today) {
    return recurrence == Recurrence::Yearly ? nextYearlyDate(datum, today) : datum;
}

DueState dueState(const QString& dateText, std::int32_t vorlauf, const QDate& today, Recurrence recurrence) {
    if (isBlankDateText(dateText)) {
        return DueState::Blank;
    }
    const std::optional<QDate> date = text::readDate(dateText);
    if (!date) {
        return DueState::Unreadable;
    }
    // Day differences in 64 bits: a lead of two billion days must not wrap.
    const qint64 daysAhead = today.daysTo(dueDate(*date, recurrence, today)); // D - today
    // With a lead of 3 and a date of 10 May, 7 May gives 3 and is due, 6 May gives 4 and 11 May
    // gives -1, which are not.
    return daysAhead >= 0 && daysAhead <= qint64(vorlauf) ? DueState::Due : DueState::NotDue;
}

bool highlightAppointmentDate(const QString& datumCell, std::int32_t vorlauf, Recurrence recurrence,
                              const QDate& today) {
    if (recurrence == Recurrence::Yearly) {
        return dueState(datumCell, vorlauf, today, recurrence) == DueState::Due;
    }
    // The lead plays no part here, and past dates stay highlighted.
    const std::optional<QDate> date = text::readDate(datumCell);
    return date && *date <= today;
}

bool highlightAppointmentRow(const QString& datumCell, const QString& nrCell,
                             const QList<AppointmentRule>& rules, const QDate& today) {
    bool ok = false;
    const qsizetype nr = nrCell.trimmed().toLongLong(&ok);
    // Record 1 takes the rule at index 0. Text that is no number, or a number out of range, falls
    // back to a lead of 0 without recurrence.
    const AppointmentRule rule = ok && nr >= 1 && nr <= rules.size() ? rules.at(nr - 1) : AppointmentRule{};
    return highlightAppointmentDate(datumCell, rule.vorlauf, rule.recurrence, today);
}

// Any value other than 1 counts as not yearly.
Recurrence recurrenceOf(std::int32_t jedesJahr) {
    return jedesJahr == 1 ? Recurrence::Yearly : Recurrence::Once;
}

} // namespace chronik::reminder
