/*
 * Turns the raw inputs of a search into a criterion, or into the reason why there is none. The
 * kind decides which input is read: the text, the amount or one of the two dates. On a problem the
 * function returns before it sets the value, so callers need to ask ok() first.
 */
#include "core/events/searchinput.h"

#include "core/text/datetext.h"
#include "core/text/numbers.h"

namespace chronik::events {

BuiltSearch buildSearch(const SearchInput& input, const QLocale& locale) {
    BuiltSearch out;
    SearchCriterion& c = out.criterion;
    c.kind = input.kind;
    c.exact = input.exact;
    switch (input.kind) {
    case SearchKind::Rubrik:
    case SearchKind::Ereignis:
    case SearchKind::Wo:
        // Compared as strings: "" and " " fail, while " a" passes because it is longer than the
        // blank it starts with.
        if (!(input.text > QStringLiteral(" "))) {
            out.problem = SearchInputProblem::Missing;
            return out;
        }
        c.value = input.text.left(80);
        return out;
    case SearchKind::Summe: {
        c.op = searchOpOfText(input.opText);
        const QString typed = text::zahlUmwandeln(input.amount);
        if (typed.isEmpty()) {
            out.problem = SearchInputProblem::Missing;
            return out;
        }
        const std::optional<double> v = text::localeToDouble(typed, locale);
        if (!v) {
            out.problem = SearchInputProblem::BadAmount;
            return out;
        }
        // Without this option 1234.5 would become "1.234,50" in a German locale; with it the value
        // is "1234,50".
        QLocale plain = locale;
        plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
        c.value = plain.toString(*v, 'f', 2).left(80);
        return out;
    }
    case SearchKind::Wann:
    case SearchKind::Termin: {
        c.op = searchOpOfText(input.opText);
        const QString& date = input.kind == SearchKind::Wann ? input.wann : input.termin;
        // Tested before readDate(), so that an untouched date mask is reported as Missing and not
        // as BadDate.
        if (!text::dateFilledIn(date)) {
            out.problem = SearchInputProblem::Missing;
            return out;
        }
        if (!text::readDate(date)) {
            out.problem = SearchInputProblem::BadDate;
            return out;
        }
        c.value = date.left(80);
        return out;
    }
    }
    return out;
}

} // namespace chronik::events
