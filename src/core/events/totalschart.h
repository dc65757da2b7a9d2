#pragma once
// The chart below the totals table, as a value: bars, axes, labels and legend in a given area, from
// text metrics the caller measures. A window draws it with QPainter; a printed page can draw the same.
//   - per category an income and an expense bar, the net above them, a band in the category's
//     colour under them; the 15 categories of largest turnover (income plus expense) are shown, the
//     others together as "Übrige";
//   - when the period spans 2 to 36 months, the net per month on a continuous axis, empty months
//     included;
//   - below both a legend: the income and expense colours, then every category by its colour.
#include "core/events/totals.h"

#include <QDate>
#include <QLineF>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <functional>

namespace chronik::events {

struct TotalsChartData {
    QList<CategorySum> categories;          // at most 16: the largest 15 and "Übrige"
    bool restLast = false;                  // the last category is "Übrige", the sum of the others
    QList<std::pair<QDate, double>> months; // every month of the period, empty when no month chart
};

inline constexpr int kChartCategories = 15;
// The chart's data from a calculation: categories by turnover, largest first.
TotalsChartData totalsChartData(const TotalsContent& content, const TotalsCriteria& criteria);

// An amount as a chart label, short: below 1.000 in full ("850,00 €"), from there on in thousands,
// millions or billions with one decimal ("1,2 Tsd. €", "3,4 Mio. €", "5,6 Mrd. €"), with the
// locale's currency symbol and sign.
QString chartAmountText(double value, const QLocale& locale);

struct ChartMetrics {
    std::function<double(const QString&)> textWidth; // the width of a text in the chart's font
    double textHeight = 14;                          // the height of a line of text
};

struct ChartText {
    QString text;
    QRectF rect;          // the box the text takes as drawn, centred in it
    bool upright = false; // turned to read from bottom to top: rect is as tall as the text is wide
};

struct ChartBar {
    QRectF rect;
    bool income = true; // income colour, else expense colour
};

// A band under a category's bars in the category's colour.
struct ChartMark {
    QRectF rect;
    int category = 0; // index into TotalsChartData::categories
};

struct ChartLegendEntry {
    enum class Kind { Income, Expense, Category };
    Kind kind = Kind::Category;
    int category = -1; // for a category: index into TotalsChartData::categories
    QRectF swatch;
    ChartText label;
};

struct TotalsChart {
    QRectF categoryArea; // the part of the category bars
    QRectF monthArea;    // empty when there is no month chart
    QRectF legendArea;   // below both
    QList<QLineF> axes;
    QList<ChartBar> bars;
    QList<ChartMark> marks;
    QList<ChartText> texts; // labels and titles, the legend's names not included
    QList<ChartLegendEntry> legend;
    bool hasMonthChart() const { return !monthArea.isEmpty(); }
};

// Lays the chart out in area; nothing lies outside it, no text covers another text or a bar.
// Amounts too wide for their bars are turned upright, and left out where even that collides;
// names too wide for the legend are cut and end in "…".
TotalsChart layoutTotalsChart(const TotalsChartData& data, const QRectF& area, const ChartMetrics& metrics,
                              const QLocale& locale);

} // namespace chronik::events
