#pragma once
// The search criterion and the matching of one record, used by the list's search mode.
#include "core/storage/eventbook.h"

#include <QLocale>
#include <QString>

namespace chronik::events {

enum class SearchKind {
    Rubrik = 1,   // "Rubrik"
    Ereignis = 2, // "Ereignis"
    Wo = 3,       // "Ort des Ereignisses"
    Summe = 4,    // amount
    Wann = 5,     // "Datum des Ereignisses"
    Termin = 6,   // "Termindatum"
};

enum class SearchOp { GreaterEqual, LessEqual, Equal };

struct SearchCriterion {
    SearchKind kind = SearchKind::Rubrik;
    SearchOp op = SearchOp::GreaterEqual; // kinds 4 to 6
    QString value;                        // the search text, amount text or date text
    bool exact = false;                   // "Exakte Suche ?" (kinds 1 to 3)
};

// The operator of an operator list entry ("  >=", "  <=", "  =" with or without blanks).
SearchOp searchOpOfText(const QString& text);

enum class SearchMatch {
    No,
    Yes,
    Stop, // the criterion cannot be evaluated (an amount that is no number, a date that is none):
          // the search ends with the rows found so far
};

// Whether rec meets the criterion.
// Texts: a to z folded to upper case (nothing else), blanks removed at both ends; exact: equal,
// otherwise the search text occurs in the field (an empty search text then matches nothing).
// Amount: A > 0 compares Einnahmen, A < 0 the negative Ausgaben, A = 0 the value 0; the text is
// converted strictly (no digit grouping). Dates: a record whose field is no date does not match.
SearchMatch matchEvent(const SearchCriterion& criterion, const storage::EventLeading& rec,
                       const QLocale& locale);

} // namespace chronik::events
