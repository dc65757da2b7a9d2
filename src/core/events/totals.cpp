/*
 * Selects the records of a book that match a category and a period, and adds them up.
 * collectTotals does so in one pass: inTotalsCategory and totalsPeriodOf filter, and the kept
 * records become table rows and feed the total, the category sums and the month nets.
 * putTotalsRows shows the rows in a grid, and keepGrandTotalLast hooks into that grid's sorting so
 * that the closing row stays at the bottom. Date-range criteria should pass checkTotalsCriteria
 * first, because with unreadable bounds no record counts as inside.
 */
#include "core/events/totals.h"

#include "core/grid/grid.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <memory>
#include <optional>

namespace chronik::events {

namespace {

// text followed by blanks up to width; never cut.
QString padRight(const QString& text, int width) {
    QString out = text;
    if (out.size() < width) {
        out.resize(width, QChar(' '));
    }
    return out;
}

// Both written by grandTotalRow and compared by isGrandTotalRow. It is shorter than the 25
// characters a record's Rubrik cell is padded to, so a record whose Rubrik is this very word still
// does not match.
const QString kGesamtsumme = QStringLiteral("Gesamtsumme");

QDate monthOf(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

} // namespace

// Only the date range has bounds to parse. When both are unreadable the first is reported. A start
// after the end passes; then no record lies inside.
TotalsProblem checkTotalsCriteria(const TotalsCriteria& criteria) {
    if (criteria.period != TotalsPeriod::DateRange) {
        return TotalsProblem::None;
    }
    if (!text::readDate(criteria.dateFrom)) {
        return TotalsProblem::DateFromNoDate;
    }
    if (!text::readDate(criteria.dateTo)) {
        return TotalsProblem::DateToNoDate;
    }
    return TotalsProblem::None;
}

bool inTotalsCategory(const TotalsCriteria& criteria, const QString& rubrik) {
    if (criteria.allCategories) {
        return true;
    }
    return criteria.categoryPicked ? rubrik.compare(criteria.category, Qt::CaseInsensitive) == 0
                                   : rubrik == criteria.category;
}

PeriodTest totalsPeriodOf(const TotalsCriteria& criteria, const QString& wann) {
    switch (criteria.period) {
    case TotalsPeriod::MonthYear: {
        // In "dd.mm.yyyy" the month starts at index 3 and the year at 6. Comparing texts before
        // parsing lets "31.02.2024" count as NoDate for 02/2024 and as Outside for every other
        // month, so it is reported only where it would belong.
        if (wann.mid(3, 2) != criteria.month || wann.mid(6, 4) != criteria.year) {
            return PeriodTest::Outside;
        }
        return text::readDate(wann) ? PeriodTest::Inside : PeriodTest::NoDate;
    }
    case TotalsPeriod::YearRange: {
        const QString year = wann.mid(6, 4);
        // Text order equals number order as long as all the years have four digits. A Wann too
        // short to hold a year gives an empty text, which sorts before any yearFrom that is not
        // empty.
        if (year < criteria.yearFrom || year > criteria.yearTo) {
            return PeriodTest::Outside;
        }
        return text::readDate(wann) ? PeriodTest::Inside : PeriodTest::NoDate;
    }
    case TotalsPeriod::DateRange: {
        const std::optional<QDate> d = text::readDate(wann);
        if (!d) {
            return PeriodTest::NoDate;
        }
        const std::optional<QDate> from = text::readDate(criteria.dateFrom);
        const std::optional<QDate> to = text::readDate(criteria.dateTo);
        if (!from || !to) {
            return PeriodTest::Outside;
        }
        return *d >= *from && *d <= *to ? PeriodTest::Inside : PeriodTest::Outside;
    }
    }
    return PeriodTest::Outside;
}

// With Einnahmen 100 and Ausgaben 30 the result is 70. Negative fields add nothing.
double signedAmount(const storage::EventLeading& rec) {
    double v = 0;
    if (rec.Einnahmen > 0) {
        v += rec.Einnahmen;
    }
    if (rec.Ausgaben > 0) {
        v -= rec.Ausgaben;
    }
    return v;
}

// The order must match the kTotCol constants and the order of cells in totalsRow, collectTotals
// and grandTotalRow.
const std::array<ListColumn, kTotalsColumns>& totalsColumns() {
    static const std::array<ListColumn, kTotalsColumns> columns{{
        {QStringLiteral("Rubrik"), QChar(' '), kAlignLeft},
        {QStringLiteral("Ereignis"), QChar(' '), kAlignLeft},
        {QStringLiteral("Wo"), QChar(' '), kAlignLeft},
        {QStringLiteral("Wann"), QChar('D'), kAlignCentre},
        {QStringLiteral("Betrag"), QChar('C'), kAlignRight},
    }};
    return columns;
}

// collectTotals builds the same five cells itself to reuse cached texts, so a change of format
// here has to be made there too.
QStringList totalsRow(const storage::EventLeading& rec, const QLocale& locale) {
    return QStringList{padRight(rec.Rubrik, 25), padRight(rec.Ereignis, 20), rec.Wo.trimmed(),
                       rec.Wann.trimmed(), betragCell(rec, locale)};
}

QStringList grandTotalRow(double total, const QLocale& locale) {
    return QStringList{kGesamtsumme, QString(), QString(), QString(),
                       text::formatMoneyWidth(total, locale, 8)};
}

// value() yields an empty text for a row that is too short, so short rows need no check of their
// own.
bool isGrandTotalRow(const QStringList& cells) {
    return !cells.isEmpty() && cells.at(0) == kGesamtsumme && cells.value(kTotColEreignis).isEmpty();
}

TotalsContent collectTotals(const storage::DataFolder& folder, const QString& book,
                            const TotalsCriteria& criteria, const QLocale& locale) {
    using L = storage::EventLeading;
    TotalsContent out;
    storage::EventBookReader reader(folder, book);
    out.io = reader.open();
    if (!out.io) {
        return out;
    }
    out.bookMissing = reader.missing();
    if (out.bookMissing) {
        return out;
    }
    // Holds positions in out.categories, not pointers, because appending may move the elements.
    // The key is the exact spelling: "Auto" and "AUTO" get separate sums even when a picked
    // category accepts both.
    QHash<QString, qsizetype> categoryAt;
    // Categories and amounts repeat: each distinct cell is made once per fill and shared by the
    // rows that show it (a copy of a QString shares its characters).
    QHash<QString, QString> rubrikCells;
    QHash<double, QString> betragCells;
    L rec;
    // The category decides first (one text field), then the date; the rest only for the rows kept.
    const unsigned first = criteria.allCategories ? 0u : unsigned(L::kRubrikField);
    // rec is reused for every record and each decode fills only the fields in its mask. Rubrik is
    // decoded here when all categories are wanted, otherwise in the first step; until this last
    // decode, fields not yet asked for may still hold an earlier record's values.
    const unsigned rest = L::kAllFields & ~first & ~unsigned(L::kWannField);
    while (const char* bytes = reader.nextLeadingBytes()) {
        if (first != 0) {
            L::decodeInto(rec, bytes, first);
            if (!inTotalsCategory(criteria, rec.Rubrik)) {
                continue;
            }
        }
        L::decodeInto(rec, bytes, L::kWannField);
        const PeriodTest p = totalsPeriodOf(criteria, rec.Wann);
        if (p == PeriodTest::Outside) {
            continue;
        }
        if (p == PeriodTest::NoDate) {
            out.skipped.append(reader.number());
            continue;
        }
        L::decodeInto(rec, bytes, rest);
        auto rubrikCell = rubrikCells.constFind(rec.Rubrik);
        if (rubrikCell == rubrikCells.constEnd()) {
            rubrikCell = rubrikCells.insert(rec.Rubrik, padRight(rec.Rubrik, 25));
        }
        // The cache key for the Betrag cell, with Ausgaben taking precedence. It is not the amount
        // summed: for Einnahmen 100 and Ausgaben 30 the key is -30, while signedAmount adds 70 to
        // the total.
        const double shown = rec.Ausgaben > 0 ? -rec.Ausgaben : rec.Einnahmen > 0 ? rec.Einnahmen : 0.0;
        auto betrag = betragCells.constFind(shown);
        if (betrag == betragCells.constEnd()) {
            betrag = betragCells.insert(shown, betragCell(rec, locale));
        }
        out.rows.append(QStringList{rubrikCell.value(), padRight(rec.Ereignis, 20), rec.Wo.trimmed(),
                                    rec.Wann.trimmed(), betrag.value()});
        const double amount = signedAmount(rec);
        out.total += amount;
        auto at = categoryAt.constFind(rec.Rubrik);
        if (at == categoryAt.constEnd()) {
            // The size is taken before the append below, so it is the index the new sum will get:
            // 0 for the first category.
            at = categoryAt.insert(rec.Rubrik, out.categories.size());
            out.categories.append(CategorySum{rec.Rubrik});
        }
        CategorySum& sum = out.categories[at.value()];
        sum.income += rec.Einnahmen > 0 ? rec.Einnahmen : 0.0;
        sum.expense += rec.Ausgaben > 0 ? rec.Ausgaben : 0.0;
        // Inside the period, Wann reads as a date.
        const QDate d = text::readDate(rec.Wann).value_or(QDate());
        // All days of a month share one key, 17.03.2024 going to 01.03.2024; a month not yet
        // present starts at 0.
        out.monthNets[QDate(d.year(), d.month(), 1)] += amount;
    }
    // The loop ends on a null pointer both at the end of the book and on a read error; the status
    // tells them apart.
    if (!reader.status()) {
        out.io = reader.status();
        return out; // the rows read so far, no total
    }
    out.rows.append(grandTotalRow(out.total, locale));
    return out;
}

QString skippedRecordsMessage(const QList<qint64>& numbers) {
    if (numbers.isEmpty()) {
        return QString();
    }
    if (numbers.size() == 1) {
        return QStringLiteral("Der Datensatz Nr. %1 hat kein gültiges Datum und wurde nicht berechnet.")
            .arg(numbers.first());
    }
    QStringList shown;
    // Exactly 20 numbers are listed in full; from 21 on, the first 20 are followed by the
    // ellipsis.
    for (qsizetype i = 0; i < numbers.size() && i < 20; ++i) {
        shown.append(QString::number(numbers.at(i)));
    }
    QString list = shown.join(QStringLiteral(", "));
    if (numbers.size() > 20) {
        list += QStringLiteral(", …");
    }
    return QStringLiteral("Die Datensätze Nr. ") + list +
           QStringLiteral(" haben kein gültiges Datum und wurden nicht berechnet.");
}

void putTotalsRows(grid::Grid& g, QList<QStringList>&& rows) {
    g.beginUpdate();
    g.clearGrid(true);
    QStringList titles;
    for (const ListColumn& c : totalsColumns()) {
        titles.append(c.title);
    }
    g.setRowCells(0, titles);
    g.setRowsFrom(g.fixedRows(), std::move(rows));
    g.endUpdate();
}

void keepGrandTotalLast(grid::Grid& g) {
    // Shared by both handlers, which outlive this call. It carries the total row from the start of
    // a sort to its end and is empty whenever no row was taken out.
    auto saved = std::make_shared<std::optional<QStringList>>();
    g.onSort = [&g, saved](QString&) {
        // Drops a row left from an earlier sort, which would otherwise be put back a second time.
        saved->reset();
        const int last = g.rowCount() - 1;
        if (last <= g.fixedRows()) {
            return; // the total alone (or nothing) stays where it is
        }
        QStringList cells;
        for (int c = 0; c < g.colCount(); ++c) {
            cells.append(g.cell(c, last));
        }
        if (isGrandTotalRow(cells)) {
            *saved = cells;
            // With one title row, four records and the total, rowCount is 6 and last is 5; setting
            // the count to 5 cuts off just the total. onSortEnd raises it to 6 again and refills
            // row 5.
            g.setRowCount(last);
        }
    };
    g.onSortEnd = [&g, saved](QString&) {
        if (*saved) {
            g.setRowCount(g.rowCount() + 1);
            g.setRowCells(g.rowCount() - 1, **saved);
            saved->reset();
        }
    };
}

int periodMonths(const TotalsCriteria& criteria) {
    const auto [from, to] = periodMonthRange(criteria);
    if (!from.isValid() || !to.isValid() || to < from) {
        return 0;
    }
    // Both end months count, hence the + 1: November 2023 to February 2024 gives 12 + 2 - 11 + 1 =
    // 4.
    return (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
}

std::pair<QDate, QDate> periodMonthRange(const TotalsCriteria& criteria) {
    switch (criteria.period) {
    case TotalsPeriod::MonthYear: {
        // toInt() gives 0 for a text that is no number, and QDate has no year 0 or month 0. The
        // date is then invalid, which periodMonths turns into 0; callers using the range directly
        // must check that themselves.
        const QDate d(criteria.year.toInt(), criteria.month.toInt(), 1);
        return {d, d};
    }
    case TotalsPeriod::YearRange:
        return {QDate(criteria.yearFrom.toInt(), 1, 1), QDate(criteria.yearTo.toInt(), 12, 1)};
    case TotalsPeriod::DateRange: {
        const std::optional<QDate> from = text::readDate(criteria.dateFrom);
        const std::optional<QDate> to = text::readDate(criteria.dateTo);
        if (!from || !to) {
            return {};
        }
        return {monthOf(*from), monthOf(*to)};
    }
    }
    return {};
}

} // namespace chronik::events
