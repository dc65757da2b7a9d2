#pragma once
// Totals of the active book: which records a calculation takes (a period and one category or all),
// the rows of the result table with their signed amounts, the grand total, and the sums per
// category and per month that the chart draws.
#include "core/events/eventlist.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/ioresult.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace chronik::grid {
class Grid;
}

namespace chronik::events {

enum class TotalsPeriod {
    MonthYear = 1, // "Monat/Jahr": month and year texts of Wann equal the chosen ones
    YearRange = 2, // "Von Jahr bis Jahr": the year text of Wann between the two (text comparison)
    DateRange = 3, // "Zeitraum von": the date of Wann between the two dates, both included
};

struct TotalsCriteria {
    TotalsPeriod period = TotalsPeriod::YearRange;
    QString month;    // "01" to "12" (mode 1)
    QString year;     // four digits (mode 1)
    QString yearFrom; // mode 2
    QString yearTo;
    QString dateFrom; // mode 3, "dd.mm.yyyy"
    QString dateTo;
    bool allCategories = true; // every category; otherwise only records whose Rubrik equals category
    QString category;          // compared exactly: letter case and blanks count
    // The category was picked from the list, which merges spellings that differ only in letter
    // case: then letter case is ignored, as the list merged them.
    bool categoryPicked = false;
};

// What keeps criteria from being calculated: a mode-3 bound that is no date.
enum class TotalsProblem { None, DateFromNoDate, DateToNoDate };
TotalsProblem checkTotalsCriteria(const TotalsCriteria& criteria);

bool inTotalsCategory(const TotalsCriteria& criteria, const QString& rubrik);

enum class PeriodTest {
    Outside,
    Inside,
    NoDate, // in the period by its texts (modes 1 and 2) or in any case (mode 3), but no valid date
};
// Whether a record with this Wann lies in the period. Mode 3 needs valid bounds (checkTotalsCriteria).
PeriodTest totalsPeriodOf(const TotalsCriteria& criteria, const QString& wann);

// The signed amount a record adds: + Einnahmen when above 0, - Ausgaben when above 0 (both when
// both are set).
double signedAmount(const storage::EventLeading& rec);

// The columns of the result table.
inline constexpr int kTotalsColumns = 5;
inline constexpr int kTotColRubrik = 0;
inline constexpr int kTotColEreignis = 1;
inline constexpr int kTotColWo = 2;
inline constexpr int kTotColWann = 3;
inline constexpr int kTotColBetrag = 4;
const std::array<ListColumn, kTotalsColumns>& totalsColumns();

// The five cells of a record: Rubrik "%-25s", Ereignis "%-20s", Wo and Wann trimmed, betragCell.
QStringList totalsRow(const storage::EventLeading& rec, const QLocale& locale);
// The last row: "Gesamtsumme" and the total "%8.2m".
QStringList grandTotalRow(double total, const QLocale& locale);
// Whether the cells are those of the last row (a record's Rubrik cell is padded to 25).
bool isGrandTotalRow(const QStringList& cells);

struct CategorySum {
    QString rubrik;
    double income = 0;  // sum of Einnahmen
    double expense = 0; // sum of Ausgaben (non-negative)
    double net() const { return income - expense; }
};

struct TotalsContent {
    QList<QStringList> rows; // the records' rows in file order, then the "Gesamtsumme" row
    double total = 0;
    QList<qint64> skipped;         // numbers of the records of the category without a valid date
    QList<CategorySum> categories; // in the order first met
    QMap<QDate, double> monthNets; // net per month (the first day of the month)
    bool bookMissing = false;      // no file: no rows, no total row
    storage::IoResult io = storage::IoResult::success(); // a read error: the rows so far, no total row
};

// Reads the book in record order: the category is tested first, then the period; a record of the
// category whose Wann is no valid date is skipped and named in skipped. The criteria must pass
// checkTotalsCriteria.
TotalsContent collectTotals(const storage::DataFolder& folder, const QString& book,
                            const TotalsCriteria& criteria, const QLocale& locale);

// The information about the skipped records (empty when there are none); after 20 numbers ", …".
QString skippedRecordsMessage(const QList<qint64>& numbers);

// Hands the rows to the result grid: the title row, then the rows (one empty row when there are none).
void putTotalsRows(grid::Grid& g, QList<QStringList>&& rows);
// Keeps the "Gesamtsumme" row last through every sort of g: it is taken out before the rows are
// sorted and put back behind them.
void keepGrandTotalLast(grid::Grid& g);

// The months a period spans (mode 1: 1; mode 2: whole years; mode 3: the calendar months from the
// first to the last date); 0 when the bounds do not read.
int periodMonths(const TotalsCriteria& criteria);
// The first and the last month of the period (first days), when periodMonths is above 0.
std::pair<QDate, QDate> periodMonthRange(const TotalsCriteria& criteria);

} // namespace chronik::events
