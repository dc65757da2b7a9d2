#pragma once
// When an event reminder or a general appointment is due: from its lead days before its date up to
// and including the date itself. A yearly appointment is due so every year, on its day and month.
#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace chronik::reminder {

// A date text counts as blank when it is empty or holds nothing but blanks and points, as an empty
// date edit leaves it ("  .  .    ").
bool isBlankDateText(const QString& text);

enum class DueState {
    Blank, // no date: never due
    NotDue,
    Due,
    Unreadable, // not blank, but not a date either: ends the scan of its file
};

// How often an entry comes due: once on its date, or every year on its day and month.
enum class Recurrence { Once, Yearly };

// The date a yearly appointment dated datum comes due next on the day today: the first date on or
// after today that has datum's day and month (29 February: the last day of February of that year)
// and lies in datum's year or later.
QDate nextYearlyDate(const QDate& datum, const QDate& today);

// The date D the due rule compares for an entry dated datum: datum itself, or for a yearly entry
// nextYearlyDate.
QDate dueDate(const QDate& datum, Recurrence recurrence, const QDate& today);

// The state of an entry with the date text dateText and the lead vorlauf (days) on the day today:
// due when D - vorlauf <= today <= D, with D from dueDate. A negative lead is never due.
DueState dueState(const QString& dateText, std::int32_t vorlauf, const QDate& today,
                  Recurrence recurrence = Recurrence::Once);

// Whether a general appointment's "Datum" cell in the lists is highlighted: for a yearly one on the
// days it is due, for any other one when its date is today or earlier.
bool highlightAppointmentDate(const QString& datumCell, std::int32_t vorlauf, Recurrence recurrence,
                              const QDate& today);

// The recurrence an appointment's JedesJahr value stands for (1: yearly).
Recurrence recurrenceOf(std::int32_t jedesJahr);

// What a list keeps of each appointment beside its cells, to highlight its "Datum" cell by the due
// rule after the rows were sorted (the rows carry their record number).
struct AppointmentRule {
    std::int32_t vorlauf = 0;
    Recurrence recurrence = Recurrence::Once;
};
// The highlight of the "Datum" cell of the appointment with record number nrCell (a number with
// blanks around it) among rules (record 1 first); a number without a rule takes today's rule of
// appointments that are not yearly.
bool highlightAppointmentRow(const QString& datumCell, const QString& nrCell,
                             const QList<AppointmentRule>& rules, const QDate& today);

} // namespace chronik::reminder
