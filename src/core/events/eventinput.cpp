/*
 * Turns the texts of an input form into a storage record, or into a message when that fails.
 * buildEvent runs its checks in a fixed order and returns at the first problem, so the record is
 * filled only after every check has passed. The converters amountOfText and leadDaysOfText report
 * bad text by an empty optional, which stays distinct from the 0 they give for an empty text.
 * inputsDiffer sends both sides through buildEvent, so it compares what would be stored rather
 * than what was typed, as long as both can be built.
 */
#include "core/events/eventinput.h"

#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <cmath>
#include <limits>

namespace chronik::events {

namespace {
constexpr int kAmountChars = 25;
constexpr int kRubrikChars = 20;
constexpr int kTextChars = 30;
constexpr int kDateChars = 10;
// Counted after each line break has become CR LF, so a break uses two of these characters.
constexpr int kDescriptionChars = 10000;
} // namespace

std::optional<double> amountOfText(const QString& text, const QLocale& locale) {
    if (text.isEmpty()) {
        return 0.0;
    }
    // The cut comes first, so characters that the cleaning drops still count towards the 25.
    const QString cleaned = text::zahlUmwandeln(text::cutText(text, kAmountChars));
    if (cleaned.isEmpty()) {
        return 0.0;
    }
    const std::optional<double> value = text::localeToDouble(cleaned, locale);
    // A conversion can succeed and still give infinity or NaN; neither may reach the record as an
    // amount.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return std::fabs(*value);
}

std::optional<std::int32_t> leadDaysOfText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return 0;
    }
    bool ok = false;
    // Read as 64 bits first so that the range can be tested: "3000000000" converts, but exceeds
    // 2147483647 and gives no value instead of a wrapped number. Negative numbers such as "-3" are
    // accepted.
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

QString descriptionOfText(const QString& text) {
    // Only blanks and line breaks count as no description. (Comparing the text with a single blank
    // would also drop every description that begins with a line break, and the memo inserts one
    // each time it receives the focus.)
    if (text.trimmed().isEmpty()) {
        return QString();
    }
    QString joined = text;
    // The order matters. Pairs shrink to one '\n' first, otherwise the next step would turn "\r\n"
    // into two breaks; then single '\r' follow, and only then is each break widened. "a\r\nb\rc"
    // becomes "a\nb\nc" and finally "a\r\nb\r\nc". A text that already has CR LF comes out
    // unchanged.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    joined.replace(QChar('\r'), QChar('\n'));
    joined.replace(QChar('\n'), QStringLiteral("\r\n"));
    return text::cutText(joined, kDescriptionChars);
}

BuiltEvent buildEvent(const EventInput& input, const QLocale& locale) {
    BuiltEvent out;
    if (input.ereignis.isEmpty() || !text::dateFilledIn(input.wann)) {
        out.problem = InputProblem::RequiredFieldsMissing;
        return out;
    }
    // The event date is tested first, so when both dates are bad the result names WannNoDay. The
    // pairs hold pointers to avoid copying the texts.
    for (const auto& [date, problem] : {std::pair{&input.wann, InputProblem::WannNoDay},
                                        std::pair{&input.termin, InputProblem::TerminNoDay}}) {
        // Tests the same ten characters that are stored below, so anything typed after them has no
        // influence. A blank reminder date passes, as it is optional.
        const QString stored = text::cutText(*date, kDateChars);
        if (text::dateFilledIn(stored) && !text::readsAsDate(stored)) {
            out.problem = problem;
            out.badDate = stored.trimmed();
            return out;
        }
    }
    const std::optional<double> amount = amountOfText(input.betrag, locale);
    if (!amount) {
        out.problem = InputProblem::AmountInvalid;
        return out;
    }
    const std::optional<std::int32_t> lead = leadDaysOfText(input.vorlauf);
    if (!lead) {
        out.problem = InputProblem::LeadDaysInvalid;
        return out;
    }
    storage::EventRecord& rec = out.record;
    // amountOfText has dropped the sign, so the direction lives only in which field is set. An
    // amount of 12.5 with einnahmen false gives Ausgaben 12.5 and Einnahmen 0.
    if (input.einnahmen) {
        rec.Einnahmen = *amount;
        rec.Ausgaben = 0;
    } else {
        rec.Ausgaben = *amount;
        rec.Einnahmen = 0;
    }
    rec.Rubrik = text::cutText(input.rubrik, kRubrikChars);
    rec.Ereignis = text::cutText(input.ereignis, kTextChars);
    rec.Wo = text::cutText(input.wo, kTextChars);
    rec.Wann = text::cutText(input.wann, kDateChars);
    rec.Termin = text::cutText(input.termin, kDateChars);
    rec.Vorlauf = *lead;
    rec.Beschreibung = descriptionOfText(input.beschreibung);
    return out;
}

bool inputsDiffer(const EventInput& a, const EventInput& b, const QLocale& locale) {
    const BuiltEvent x = buildEvent(a, locale);
    const BuiltEvent y = buildEvent(b, locale);
    // Fields that buildEvent does not set are left out, since they hold the same defaults on both
    // sides.
    if (x.ok() && y.ok()) {
        const storage::EventRecord& r = x.record;
        const storage::EventRecord& s = y.record;
        return r.Rubrik != s.Rubrik || r.Ereignis != s.Ereignis || r.Wo != s.Wo || r.Wann != s.Wann ||
               r.Termin != s.Termin || r.Vorlauf != s.Vorlauf || r.Ausgaben != s.Ausgaben ||
               r.Einnahmen != s.Einnahmen || r.Beschreibung != s.Beschreibung;
    }
    return a.rubrik != b.rubrik || a.ereignis != b.ereignis || a.wo != b.wo || a.wann != b.wann ||
           a.betrag != b.betrag || a.einnahmen != b.einnahmen || a.termin != b.termin ||
           a.vorlauf != b.vorlauf || a.beschreibung != b.beschreibung;
}

QString problemMessage(InputProblem problem, const QLocale& locale, const QString& badDate) {
    switch (problem) {
    case InputProblem::None:
        return QString();
    case InputProblem::RequiredFieldsMissing:
        return QStringLiteral("           Zum abspeichern der Daten müssen wenigstens die Felder          \n"
                              ">Ereignis< und >Wann fand das Ereignis statt?> einen Wert aufweisen.      ");
    case InputProblem::AmountInvalid:
        return QStringLiteral("  Der Betrag im Feld >Kosten für das Ereignis ?\?< ist keine gültige Zahl.  \n"
                              "  Bitte geben Sie den Betrag zum Beispiel als %1 ein.  \n"
                              "  Der Datensatz wurde nicht gespeichert.  ")
            .arg(locale.toString(1234.5, 'f', 2));
    case InputProblem::LeadDaysInvalid:
        return QStringLiteral("  Das Feld >Anz. Tage Terminvorlauf< enthält keine ganze Zahl.  \n"
                              "  Der Datensatz wurde nicht gespeichert.  ");
    case InputProblem::WannNoDay:
    case InputProblem::TerminNoDay:
        return QStringLiteral("\n  Das Datum %1 gibt es nicht.  \n  Bitte korrigieren Sie das Datum.  \n")
            .arg(badDate);
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets the
    // compiler warn when a new problem gets no message.
    return QString();
}

} // namespace chronik::events
