#pragma once
// Building an EventRecord from what the user typed into the capture dialog or the record editor.
#include "core/storage/eventbook.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace chronik::events {

// The fields of the capture dialog and the record editor as texts, exactly as the controls hold them.
struct EventInput {
    QString rubrik;
    QString ereignis;
    QString wo;
    QString wann;           // the event date edit's text ("  .  .    " when empty)
    QString betrag;         // the amount edit's text
    bool einnahmen = false; // "Einahmen"/"Einnahmen" checked; otherwise the amount is an expense
    QString termin;         // the reminder date edit's text
    QString vorlauf;        // the lead-days spin edit's text
    QString beschreibung;   // the description as the memo holds it (lines separated by '\n')
};

// Why a record could not be built.
enum class InputProblem {
    None,
    RequiredFieldsMissing, // "Ereignis" empty or the event date blank
    AmountInvalid,         // the amount text is no number
    LeadDaysInvalid,       // the lead-days text is no whole number
    WannNoDay,             // the event date is filled in but no day of the calendar ("31.02.2026")
    TerminNoDay,           // the same for the reminder date
};

struct BuiltEvent {
    InputProblem problem = InputProblem::None;
    storage::EventRecord record; // valid when problem == None
    QString badDate;             // the date text of WannNoDay and TerminNoDay
    bool ok() const { return problem == InputProblem::None; }
};

// The amount as stored: at most 25 characters of the text, every blank removed, then the locale's
// decimal conversion (its digit grouping accepted in place, as the editor shows amounts grouped).
// An empty text is 0; the sign is dropped, since the radio buttons say whether it is an expense.
// No value when the text is no number.
std::optional<double> amountOfText(const QString& text, const QLocale& locale);

// The lead days: blanks at both ends ignored, an empty text is 0; no value when it is no integer.
std::optional<std::int32_t> leadDaysOfText(const QString& text);

// The description as stored: empty when it holds nothing but blanks and line breaks; otherwise its
// lines joined by CR LF and cut to 10000 characters.
QString descriptionOfText(const QString& text);

// Builds the record as a new one (reserved fields empty or 0): texts cut to 20, 30 and 30
// characters, dates as their 10-character texts, the amount in Ausgaben or Einnahmen. The required
// fields are checked first, then that a filled-in event or reminder date is a real day (a stored
// "31.02.2026" would spoil the book's date order for good), then the conversions.
BuiltEvent buildEvent(const EventInput& input, const QLocale& locale);

// Whether two inputs give different records: the built records' fields compared when both can be
// built (so that "5" and "    5,00" are the same amount), else the texts as typed.
bool inputsDiffer(const EventInput& a, const EventInput& b, const QLocale& locale);

// The German message for a problem (empty for None); the required-field message is the dialogs' own.
// badDate: the date text named by the two date problems.
QString problemMessage(InputProblem problem, const QLocale& locale, const QString& badDate = QString());

} // namespace chronik::events
