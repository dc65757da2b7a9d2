#include "core/events/totalschart.h"

#include "core/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace chronik::events {

namespace {

const QString kUebrige = QStringLiteral("Übrige");

// text cut from the end until it fits width, then "…" appended; empty when not even that fits.
QString fitted(const QString& text, double width, const ChartMetrics& m) {
    if (m.textWidth(text) <= width) {
        return text;
    }
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString t = text.left(n).trimmed() + QStringLiteral("…");
        if (m.textWidth(t) <= width) {
            return t;
        }
    }
    return QString();
}

void addText(TotalsChart& chart, const QString& text, const QRectF& rect, const ChartMetrics& m) {
    const QString t = fitted(text, rect.width(), m);
    if (!t.isEmpty() && rect.height() >= m.textHeight) {
        chart.texts.append(ChartText{t, rect});
    }
}

QString moneyText(double v, const QLocale& locale) {
    return text::formatMoney(v, locale).trimmed();
}

void layoutCategories(TotalsChart& chart, const TotalsChartData& data, const QRectF& area,
                      const ChartMetrics& m, const QLocale& locale) {
    const double lh = m.textHeight;
    // From the top: the net labels, the bars, the base line, the category names.
    const QRectF plot(area.left(), area.top() + lh + 2, area.width(), area.height() - 2 * lh - 6);
    if (plot.height() < 4 || data.categories.isEmpty()) {
        return;
    }
    const double base = plot.bottom();
    chart.axes.append(QLineF(area.left(), base, area.right(), base));
    double largest = 0;
    for (const CategorySum& c : data.categories) {
        largest = std::max({largest, c.income, c.expense});
    }
    const double slot = area.width() / double(data.categories.size());
    const double barWidth = std::max(1.0, std::min(40.0, slot * 0.35));
    for (qsizetype i = 0; i < data.categories.size(); ++i) {
        const CategorySum& c = data.categories.at(i);
        const double centre = area.left() + slot * (double(i) + 0.5);
        auto height = [&](double v) { return largest > 0 ? plot.height() * v / largest : 0.0; };
        const double hi = height(c.income);
        const double he = height(c.expense);
        if (hi > 0) {
            chart.bars.append(ChartBar{QRectF(centre - barWidth, base - hi, barWidth, hi), true});
        }
        if (he > 0) {
            chart.bars.append(ChartBar{QRectF(centre, base - he, barWidth, he), false});
        }
        const double top = base - std::max(hi, he);
        addText(chart, moneyText(c.net(), locale),
                QRectF(area.left() + slot * double(i), std::max(area.top(), top - lh - 2), slot, lh), m);
        addText(chart, c.rubrik, QRectF(area.left() + slot * double(i), base + 4, slot, lh), m);
    }
}

void layoutMonths(TotalsChart& chart, const TotalsChartData& data, const QRectF& area, const ChartMetrics& m,
                  const QLocale& locale) {
    const double lh = m.textHeight;
    const QRectF plot(area.left(), area.top() + lh + 2, area.width(), area.height() - 2 * lh - 6);
    if (plot.height() < 4 || data.months.isEmpty()) {
        return;
    }
    addText(chart, QStringLiteral("Saldo je Monat"), QRectF(area.left(), area.top(), area.width(), lh), m);
    double largest = 0;
    for (const auto& mn : data.months) {
        largest = std::max(largest, std::abs(mn.second));
    }
    const double zero = plot.center().y();
    const double half = plot.height() / 2;
    chart.axes.append(QLineF(area.left(), zero, area.right(), zero));
    const double slot = area.width() / double(data.months.size());
    const double barWidth = std::max(1.0, slot * 0.7);
    // Month labels where they fit: every step-th month.
    const double labelWidth = m.textWidth(QStringLiteral("00.0000")) + 6;
    const int step = std::max(1, int(std::ceil(labelWidth / slot)));
    for (qsizetype i = 0; i < data.months.size(); ++i) {
        const auto& [month, net] = data.months.at(i);
        const double x = area.left() + slot * double(i) + (slot - barWidth) / 2;
        const double h = largest > 0 ? half * std::abs(net) / largest : 0.0;
        if (h > 0) {
            chart.bars.append(
                ChartBar{net > 0 ? QRectF(x, zero - h, barWidth, h) : QRectF(x, zero, barWidth, h), net > 0});
        }
        if (i % step == 0) {
            const double w = std::min(slot * step, area.right() - (area.left() + slot * double(i)));
            addText(chart, month.toString(QStringLiteral("MM.yyyy")),
                    QRectF(area.left() + slot * double(i), plot.bottom() + 4, w, lh), m);
        }
    }
    Q_UNUSED(locale);
}

} // namespace

TotalsChartData totalsChartData(const TotalsContent& content, const TotalsCriteria& criteria) {
    TotalsChartData data;
    QList<CategorySum> sorted = content.categories;
    std::stable_sort(sorted.begin(), sorted.end(), [](const CategorySum& a, const CategorySum& b) {
        return a.income + a.expense > b.income + b.expense;
    });
    if (sorted.size() > kChartCategories) {
        CategorySum rest{kUebrige};
        for (qsizetype i = kChartCategories; i < sorted.size(); ++i) {
            rest.income += sorted.at(i).income;
            rest.expense += sorted.at(i).expense;
        }
        sorted.resize(kChartCategories);
        sorted.append(rest);
    }
    data.categories = sorted;
    const int months = periodMonths(criteria);
    if (months >= 2 && months <= 36) {
        const auto range = periodMonthRange(criteria);
        for (QDate d = range.first; d <= range.second; d = d.addMonths(1)) {
            data.months.append({d, content.monthNets.value(d, 0.0)});
        }
    }
    return data;
}

TotalsChart layoutTotalsChart(const TotalsChartData& data, const QRectF& area, const ChartMetrics& metrics,
                              const QLocale& locale) {
    TotalsChart chart;
    const QRectF inner = area.adjusted(4, 4, -4, -4);
    if (inner.width() < 8 || inner.height() < 8) {
        return chart;
    }
    if (data.months.isEmpty()) {
        chart.categoryArea = inner;
    } else {
        // The categories on the left, the months on the right, as wide as their counts ask.
        const double left = inner.width() * 0.45;
        chart.categoryArea = QRectF(inner.left(), inner.top(), left - 8, inner.height());
        chart.monthArea =
            QRectF(inner.left() + left + 8, inner.top(), inner.width() - left - 8, inner.height());
    }
    layoutCategories(chart, data, chart.categoryArea, metrics, locale);
    if (chart.hasMonthChart()) {
        layoutMonths(chart, data, chart.monthArea, metrics, locale);
    }
    return chart;
}

} // namespace chronik::events
