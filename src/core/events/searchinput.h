#pragma once
// The search criterion as the search dialog builds it from its inputs, and what keeps it from
// being built.
#include "core/events/eventsearch.h"

#include <QLocale>
#include <QString>

namespace chronik::events {

struct SearchInput {
    SearchKind kind = SearchKind::Rubrik;
    QString text;       // kinds 1 to 3
    bool exact = false; // "Exakte Suche ?"
    QString amount;     // kind 4, as typed
    QString wann;       // kind 5, the date edit's text
    QString termin;     // kind 6
    QString opText;     // the chosen kind's operator entry ("  >=", "  <=", "  =")
};

enum class SearchInputProblem {
    None,
    Missing,   // no text (nothing after a single blank), no amount, or the blank date mask
    BadAmount, // an amount that is no number
    BadDate,   // a date that is no valid day
};

struct BuiltSearch {
    SearchCriterion criterion;
    SearchInputProblem problem = SearchInputProblem::None;
    bool ok() const { return problem == SearchInputProblem::None; }
};

// The value is cut to 80 characters. An amount is read in the locale (grouping accepted) and handed
// on as its signed value with two decimals and no grouping, so that the match reads it again.
BuiltSearch buildSearch(const SearchInput& input, const QLocale& locale);

} // namespace chronik::events
