#pragma once
// Sort keys of cells and the order of a sort. A sort orders the rows by their work lines (the keys
// of the sort columns, the six-digit row number and "«") compared as whole texts by a collator that
// ignores letter case.
#include "core/text/numbers.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <vector>

namespace chronik::grid {

// The key of one cell of a column of type typ (the cell text is trimmed first). A currency cell in the
// locale's money format is keyed by its value as text::MoneyReader reads it.
QString sortKey(QChar typ, const QString& cellText, const QLocale& locale);

// Builds keys for many cells of one locale: the usual shapes ("-1.234,56 €", "dd.mm.yyyy") are
// written directly, everything else through sortKey; the result is always sortKey's.
class SortKeyMaker {
public:
    explicit SortKeyMaker(const QLocale& locale);
    void append(QString& out, QChar typ, const QString& cellText) const;

private:
    bool appendNumber(QString& out, QStringView t) const;
    // The key of a value in units of 1/10000; false when it is beyond the direct keys.
    bool appendUnitsKey(QString& out, qint64 units, bool negative) const;
    QLocale locale_;
    text::MoneyReader money_;
    QChar dec_;
    QChar group_;
    bool simple_ = false;
};

// Appends the six-digit row number and "«" of a work line.
void appendRowNumber(QString& out, int row);

// The work line of data row number row (keys already concatenated).
QString workLine(const QString& keys, int row);

// The ascending order of the lines: positions into lines. The lines are unique; the order is the
// collator's. Lines made only of digits, blanks, ",", ".", "-" and "«" (the keys of number, date,
// time and mark columns) are ordered by a byte comparison of their collation ranks when the
// collator orders those characters as distinct, non-ignorable primaries, which gives the same order.
std::vector<int> collatedOrder(const std::vector<QStringView>& lines, const QCollator& collator);
std::vector<int> collatedOrder(const std::vector<QString>& lines, const QCollator& collator);

} // namespace chronik::grid
