/*
 * Splits one filter condition into title, operator and value, and tests a converted cell value
 * against a converted comparison value. The grid resolves the title with sameTitle and converts
 * both values by column type before testCondition sees them. Negation is only recorded here; the
 * caller applies it to the result. The functions share no changing state.
 */
#include "core/grid/filter.h"

#include "core/grid/conversions.h"

#include <array>
#include <utility>

namespace chronik::grid {
namespace {

QString valueText(const CellValue& v, const QLocale& locale) {
    return v.kind == CellValue::Kind::Number ? floatToText(v.number, locale) : v.text;
}

// Moves a to z onto A to Z by their fixed distance (97 becomes 65); umlauts stay as they are, so
// sameTitle still tells their case apart.
char16_t foldAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

} // namespace

std::optional<ConditionText> splitCondition(const QString& condition) {
    ConditionText out;
    QString c = condition;
    if (c.contains(QStringLiteral("not"))) {
        out.negated = true;
        c.remove(QStringLiteral("not"), Qt::CaseInsensitive);
    }
    // The order matters: with "=" ahead of ">=", "Preis>=10" would be split into the title
    // "Preis>" and "10". As it stands it gives "Preis", GrGleich and "10".
    static const std::array<std::pair<const char*, FiltOp>, 7> kOps{{{"<>", FiltOp::Ungleich},
                                                                     {">=", FiltOp::GrGleich},
                                                                     {"<=", FiltOp::KlGleich},
                                                                     {"=", FiltOp::Gleich},
                                                                     {"~", FiltOp::Pos},
                                                                     {">", FiltOp::Groesser},
                                                                     {"<", FiltOp::Kleiner}}};
    for (const auto& [text, op] : kOps) {
        const QString o = QLatin1String(text);
        const qsizetype at = c.indexOf(o);
        if (at >= 0) {
            out.op = op;
            out.title = c.left(at).trimmed();
            out.value = c.mid(at + o.size());
            return out;
        }
    }
    return std::nullopt;
}

bool testCondition(const CellValue& v, FiltOp op, const CellValue& w, const QLocale& locale) {
    // An unreadable value matches no operator, not even Ungleich.
    if (v.kind == CellValue::Kind::Invalid || w.kind == CellValue::Kind::Invalid) {
        return false;
    }
    if (op == FiltOp::Pos) {
        return valueText(v, locale).contains(valueText(w, locale), Qt::CaseSensitive);
    }
    int cmp = 0;
    if (v.kind == CellValue::Kind::Number && w.kind == CellValue::Kind::Number) {
        cmp = v.number < w.number ? -1 : (v.number > w.number ? 1 : 0);
    } else {
        // One text operand is enough to compare both as texts; the number 10 then comes before the
        // text "9".
        cmp = valueText(v, locale).compare(valueText(w, locale), Qt::CaseSensitive);
    }
    switch (op) {
    case FiltOp::Ungleich:
        return cmp != 0;
    case FiltOp::GrGleich:
        return cmp >= 0;
    case FiltOp::KlGleich:
        return cmp <= 0;
    case FiltOp::Gleich:
        return cmp == 0;
    case FiltOp::Groesser:
        return cmp > 0;
    case FiltOp::Kleiner:
        return cmp < 0;
    // Pos was answered above, and the table in splitCondition never yields Not.
    default:
        return false;
    }
}

bool sameTitle(const QString& a, const QString& b) {
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    if (x.size() != y.size()) {
        return false;
    }
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (foldAscii(x.at(i).unicode()) != foldAscii(y.at(i).unicode())) {
            return false;
        }
    }
    return true;
}

QString filterErrorText(const QString& filter) {
    return QStringLiteral("Fehler beim Aufl\u00F6sen von Filter: %1").arg(filter);
}

} // namespace chronik::grid
