#pragma once
// When an event reminder or a general appointment is due: from its lead days before its date up to
// and including the date itself.
#include <QDate>
#include <QString>
#include <cstdint>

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

// The state of an entry with the date text dateText and the lead vorlauf (days) on the day today:
// due when date - vorlauf <= today <= date. A negative lead is never due.
DueState dueState(const QString& dateText, std::int32_t vorlauf, const QDate& today);

} // namespace chronik::reminder
