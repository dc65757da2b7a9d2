#pragma once
// The filter language of the grid: conditions separated by ";", each "title op value", negated
// when it contains the letters "not".
#include <QLocale>
#include <QString>
#include <optional>

namespace chronik::grid {

enum class FiltOp { Not, Ungleich, GrGleich, KlGleich, Gleich, Pos, Groesser, Kleiner };

// A cell or comparison value converted by its column type: a number (numbers, dates, times), a
// text, or a value that could not be read (a strict time or date-time column).
struct CellValue {
    enum class Kind { Text, Number, Invalid };
    Kind kind = Kind::Text;
    double number = 0.0;
    QString text;

    static CellValue ofText(QString t) { return CellValue{Kind::Text, 0.0, std::move(t)}; }
    static CellValue ofNumber(double v) { return CellValue{Kind::Number, v, QString()}; }
    static CellValue invalid() { return CellValue{Kind::Invalid, 0.0, QString()}; }
    bool operator==(const CellValue&) const = default;
};

// One condition before its column is resolved.
struct ConditionText {
    bool negated = false;
    FiltOp op = FiltOp::Gleich;
    QString title; // trimmed
    QString value; // the text after the operator, as written
};

// Splits one condition; no value when it has no operator (it is then ignored).
std::optional<ConditionText> splitCondition(const QString& condition);

// Tests a cell value v against w. Numbers compare as numbers, everything else as texts
// (letter case matters); "~" asks whether w's text occurs in v's.
bool testCondition(const CellValue& v, FiltOp op, const CellValue& w, const QLocale& locale);

// Title comparison of the filter: trimmed texts, letter case of A-Z ignored.
bool sameTitle(const QString& a, const QString& b);

// "Fehler beim Auflösen von Filter: %s".
QString filterErrorText(const QString& filter);

} // namespace chronik::grid
