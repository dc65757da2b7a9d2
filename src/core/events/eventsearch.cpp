/*
 * Decides for one record at a time whether it meets a search criterion. matchEvent picks the field
 * by the criterion's kind, brings both sides to a common form (folded text, number or date) and
 * compares them. Nothing is kept between calls, so the criterion is converted again for each
 * record.
 */
#include "core/events/eventsearch.h"

#include "core/text/datetext.h"

namespace chronik::events {

namespace {

// Umlauts keep their case: "für" becomes "FüR" and so does not match "FÜR".
QString foldAsciiUpper(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        if (c >= QChar('a') && c <= QChar('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return out.trimmed();
}

// The record's value stands on the left: GreaterEqual with 5 as the search value accepts a record
// with 10.
template <typename T> bool compare(const T& recordValue, const T& searchValue, SearchOp op) {
    switch (op) {
    case SearchOp::GreaterEqual:
        return recordValue >= searchValue;
    case SearchOp::LessEqual:
        return recordValue <= searchValue;
    case SearchOp::Equal:
        return recordValue == searchValue;
    }
    return false;
}

SearchMatch yesNo(bool b) {
    return b ? SearchMatch::Yes : SearchMatch::No;
}

} // namespace

SearchOp searchOpOfText(const QString& text) {
    const QString t = text.trimmed();
    if (t == QStringLiteral("<=")) {
        return SearchOp::LessEqual;
    }
    if (t == QStringLiteral("=")) {
        return SearchOp::Equal;
    }
    // Any other text, including an empty one, ends here; it is also the default of
    // SearchCriterion.
    return SearchOp::GreaterEqual;
}

SearchMatch matchEvent(const SearchCriterion& criterion, const storage::EventLeading& rec,
                       const QLocale& locale) {
    switch (criterion.kind) {
    case SearchKind::Rubrik:
    case SearchKind::Ereignis:
    case SearchKind::Wo: {
        const QString& field = criterion.kind == SearchKind::Rubrik     ? rec.Rubrik
                               : criterion.kind == SearchKind::Ereignis ? rec.Ereignis
                                                                        : rec.Wo;
        const QString needle = foldAsciiUpper(criterion.value);
        const QString hay = foldAsciiUpper(field);
        if (criterion.exact) {
            return yesNo(hay == needle);
        }
        return yesNo(!needle.isEmpty() && hay.contains(needle));
    }
    case SearchKind::Summe: {
        QLocale strict = locale;
        strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double a = strict.toDouble(criterion.value.trimmed(), &ok);
        if (!ok) {
            return SearchMatch::Stop;
        }
        // Expenses are compared as negative numbers: searching -50 with LessEqual finds an expense
        // of 80, as -80 <= -50. For a positive amount, a record without income counts as 0 and so
        // meets "<= 100". An amount of 0 compares 0 with 0, which every operator accepts, so all
        // records match.
        const double value = a > 0 ? rec.Einnahmen : a < 0 ? -rec.Ausgaben : 0.0;
        return yesNo(compare(value, a, criterion.op));
    }
    case SearchKind::Wann:
    case SearchKind::Termin: {
        const std::optional<QDate> wanted = text::readDate(criterion.value);
        if (!wanted) {
            return SearchMatch::Stop;
        }
        const std::optional<QDate> d =
            text::readDate(criterion.kind == SearchKind::Wann ? rec.Wann : rec.Termin);
        if (!d) {
            return SearchMatch::No;
        }
        return yesNo(compare(*d, *wanted, criterion.op));
    }
    }
    return SearchMatch::No;
}

} // namespace chronik::events
