#pragma once
// The chart below the totals table, as a value: bars, axes and labels in a given area, from text
// metrics the caller measures. A window draws it with QPainter; a printed page can draw the same.
//   - per category an income and an expense bar, the net above them; the 15 categories of largest
//     turnover (income plus expense) are shown, the others together as "Übrige";
//   - when the period spans 2 to 36 months, the net per month on a continuous axis, empty months
//     included.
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
    QList<std::pair<QDate, double>> months; // every month of the period, empty when no month chart
};

inline constexpr int kChartCategories = 15;
// The chart's data from a calculation: categories by turnover, largest first.
TotalsChartData totalsChartData(const TotalsContent& content, const TotalsCriteria& criteria);

struct ChartMetrics {
    std::function<double(const QString&)> textWidth; // the width of a text in the chart's font
    double textHeight = 14;                          // the height of a line of text
};

struct ChartText {
    QString text;
    QRectF rect; // the text is drawn centred in it
};

struct ChartBar {
    QRectF rect;
    bool income = true; // income colour, else expense colour
};

struct TotalsChart {
    QRectF categoryArea; // the part of the category bars
    QRectF monthArea;    // empty when there is no month chart
    QList<QLineF> axes;
    QList<ChartBar> bars;
    QList<ChartText> texts;
    bool hasMonthChart() const { return !monthArea.isEmpty(); }
};

// Lays the chart out in area; nothing lies outside it. Texts too wide for their place are cut and
// end in "…".
TotalsChart layoutTotalsChart(const TotalsChartData& data, const QRectF& area, const ChartMetrics& metrics,
                              const QLocale& locale);

} // namespace chronik::events
