#include "core/events/totalschart.h"

#include "core/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace chronik::events {

namespace {

const QString kUebrige = QStringLiteral("Übrige");
// A category left empty (imported statements often have none) still needs a name in the legend.
const QString kOhneRubrik = QStringLiteral("(ohne Rubrik)");
constexpr double kGap = 4;        // the least room between two texts
constexpr double kMarkHeight = 6; // the category band under the bars
constexpr double kLegendGap = 16; // between the legend's columns

// text cut from the end until it fits width, then "…" appended; empty when not even that fits.
QString fitted(const QString& text, double width, const ChartMetrics& m) {
    if (m.textWidth(text) <= width) {
        return text;
    }
    // Shortens by one character per round. Blanks at the cut are trimmed: "Neue Wohnung" cut after
    // "Neue " becomes "Neue…".
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString t = text.left(n).trimmed() + QStringLiteral("…");
        if (m.textWidth(t) <= width) {
            return t;
        }
    }
    return QString();
}

// Adds t when it lies inside bounds and at least kGap beside every text placed so far.
bool place(TotalsChart& chart, const ChartText& t, const QRectF& bounds) {
    if (t.text.isEmpty() || !bounds.contains(t.rect)) {
        return false;
    }
    const QRectF room = t.rect.adjusted(-kGap / 2, 0, kGap / 2, 0);
    for (const ChartText& other : chart.texts) {
        if (other.rect.adjusted(-kGap / 2, 0, kGap / 2, 0).intersects(room)) {
            return false;
        }
    }
    chart.texts.append(t);
    return true;
}

// A one-line text of width w centred on x, its bottom at bottom.
ChartText flatText(const QString& text, double w, double x, double bottom, double lh) {
    return ChartText{text, QRectF(x - w / 2, bottom - lh, w, lh), false};
}

void layoutCategories(TotalsChart& chart, const TotalsChartData& data, const QRectF& area,
                      const ChartMetrics& m, const QLocale& locale) {
    if (data.categories.isEmpty()) {
        return;
    }
    const double lh = m.textHeight;
    const double slot = area.width() / double(data.categories.size());
    QStringList labels;
    double widest = 0;
    for (const CategorySum& c : data.categories) {
        labels.append(chartAmountText(c.net(), locale));
        widest = std::max(widest, m.textWidth(labels.last()));
    }
    // The nets lie flat when every one fits above its bars, else upright; their band at the top
    // takes at most half the height. Upright nets longer than that, or closer to the one before
    // than a line's height, are left out.
    const bool flat = widest + kGap <= slot;
    double band = flat ? lh : std::min(widest, area.height() / 2);
    const double below = 2 + kMarkHeight + 2;
    QRectF plot(area.left(), area.top() + band + 2, area.width(), area.height() - band - 2 - below);
    if (plot.height() < 4) {
        band = 0;
        plot = QRectF(area.left(), area.top() + 2, area.width(), area.height() - 2 - below);
        if (plot.height() < 4) {
            return;
        }
    }
    const double base = plot.bottom();
    chart.axes.append(QLineF(area.left(), base, area.right(), base));
    double largest = 0;
    for (const CategorySum& c : data.categories) {
        largest = std::max({largest, c.income, c.expense});
    }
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
        chart.marks.append(ChartMark{QRectF(centre - barWidth, base + 2, 2 * barWidth, kMarkHeight), int(i)});
        if (band <= 0) {
            continue;
        }
        const double top = base - std::max(hi, he) - 2;
        const QString& label = labels.at(i);
        const double w = m.textWidth(label);
        if (flat) {
            place(chart, flatText(label, w, centre, top, lh), area);
        } else {
            place(chart, ChartText{label, QRectF(centre - lh / 2, top - w, lh, w), true}, area);
        }
    }
}

void layoutMonths(TotalsChart& chart, const TotalsChartData& data, const QRectF& area,
                  const ChartMetrics& m) {
    const double lh = m.textHeight;
    const QRectF plot(area.left(), area.top() + lh + 2, area.width(), area.height() - 2 * lh - 6);
    if (plot.height() < 4 || data.months.isEmpty()) {
        return;
    }
    const QString title = fitted(QStringLiteral("Saldo je Monat"), area.width(), m);
    place(chart, flatText(title, m.textWidth(title), area.center().x(), area.top() + lh, lh), area);
    double largest = 0;
    for (const auto& mn : data.months) {
        largest = std::max(largest, std::abs(mn.second));
    }
    const double zero = plot.center().y();
    const double half = plot.height() / 2;
    chart.axes.append(QLineF(area.left(), zero, area.right(), zero));
    const double slot = area.width() / double(data.months.size());
    const double barWidth = std::max(1.0, slot * 0.7);
    // Month labels under their bars where they fit: every step-th month, moved inside the area at
    // its ends.
    const double labelWidth = m.textWidth(QStringLiteral("00.0000")) + kGap;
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
            const QString label = month.toString(QStringLiteral("MM.yyyy"));
            ChartText t = flatText(label, m.textWidth(label), x + barWidth / 2, plot.bottom() + 4 + lh, lh);
            if (t.rect.left() < area.left()) {
                t.rect.moveLeft(area.left());
            } else if (t.rect.right() > area.right()) {
                t.rect.moveRight(area.right());
            }
            place(chart, t, area);
        }
    }
}

struct LegendItem {
    ChartLegendEntry::Kind kind;
    int category;
    QString name;
};

// The legend along the bottom of area in columns of one width, row by row; returns its height.
// Long names are cut when the legend would otherwise take more than a third of the height.
double layoutLegend(TotalsChart& chart, const TotalsChartData& data, const QRectF& area,
                    const ChartMetrics& m) {
    if (data.categories.isEmpty()) {
        return 0;
    }
    using Kind = ChartLegendEntry::Kind;
    QList<LegendItem> items{{Kind::Income, -1, QStringLiteral("Einnahmen")},
                            {Kind::Expense, -1, QStringLiteral("Ausgaben")}};
    for (qsizetype i = 0; i < data.categories.size(); ++i) {
        const QString rubrik = data.categories.at(i).rubrik.trimmed();
        items.append({Kind::Category, int(i), rubrik.isEmpty() ? kOhneRubrik : rubrik});
    }
    const double lh = m.textHeight;
    const double swatch = std::clamp(lh - 4, 4.0, 12.0);
    double natural = 0;
    for (const LegendItem& item : items) {
        natural = std::max(natural, m.textWidth(item.name));
    }
    const double widest = area.width() - swatch - 4;
    const double least = std::min({natural, m.textWidth(QStringLiteral("Mmmmmm…")), widest});
    if (least <= 0) {
        return 0;
    }
    const auto qsize = double(items.size());
    auto columns = [&](double nameWidth) {
        return std::max(1.0, std::floor((area.width() + kLegendGap) / (swatch + 4 + nameWidth + kLegendGap)));
    };
    double nameWidth = std::min({natural, 220.0, widest});
    while (std::ceil(qsize / columns(nameWidth)) * lh > area.height() / 3 && nameWidth > least) {
        nameWidth = std::max(least, nameWidth * 0.85);
    }
    const double cols = columns(nameWidth);
    // Rows that do not fit at all are left out; only a very small area has them.
    const double rows = std::min(std::ceil(qsize / cols), std::floor(area.height() * 0.6 / lh));
    if (rows < 1) {
        return 0;
    }
    const double height = rows * lh;
    const double top = area.bottom() - height;
    chart.legendArea = QRectF(area.left(), top, area.width(), height);
    const double colWidth = swatch + 4 + nameWidth + kLegendGap;
    for (qsizetype k = 0; k < items.size() && double(k) < rows * cols; ++k) {
        const double x = area.left() + colWidth * std::fmod(double(k), cols);
        const double y = top + lh * std::floor(double(k) / cols);
        const QString name = fitted(items.at(k).name, nameWidth, m);
        ChartLegendEntry e;
        e.kind = items.at(k).kind;
        e.category = items.at(k).category;
        e.swatch = QRectF(x, y + (lh - swatch) / 2, swatch, swatch);
        e.label = ChartText{name, QRectF(x + swatch + 4, y, m.textWidth(name), lh), false};
        chart.legend.append(e);
    }
    return height;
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
        data.restLast = true;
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

QString chartAmountText(double value, const QLocale& locale) {
    if (std::abs(std::round(value * 100)) < 100000) {
        // In full; a sum that rounds to zero shows no sign.
        return text::formatMoney(std::round(value * 100) == 0 ? 0.0 : value, locale).trimmed();
    }
    struct Unit {
        double size;
        const char* name;
    };
    constexpr Unit units[] = {{1e3, "Tsd."}, {1e6, "Mio."}, {1e9, "Mrd."}};
    // The smallest unit in which the amount, rounded to one decimal, stays below 1.000: 999.949 € is
    // "999,9 Tsd. €", 999.950 € is "1,0 Mio. €", not "1.000,0 Tsd. €".
    const Unit* unit = &units[2];
    for (const Unit& u : units) {
        if (std::round(std::abs(value) / u.size * 10) < 10000) {
            unit = &u;
            break;
        }
    }
    const double scaled = std::round(value / unit->size * 10) / 10;
    QString money = locale.toCurrencyString(scaled, locale.currencySymbol(QLocale::CurrencySymbol), 1);
    money.replace(QChar(0x00A0), QChar(' '));
    money.replace(QChar(0x202F), QChar(' '));
    QString number = locale.toString(std::abs(scaled), 'f', 1);
    number.replace(QChar(0x00A0), QChar(' '));
    number.replace(QChar(0x202F), QChar(' '));
    const QString name = QLatin1Char(' ') + QLatin1String(unit->name);
    const qsizetype at = money.indexOf(number);
    return at < 0 ? money + name : money.insert(at + number.size(), name);
}

TotalsChart layoutTotalsChart(const TotalsChartData& data, const QRectF& area, const ChartMetrics& metrics,
                              const QLocale& locale) {
    TotalsChart chart;
    QRectF inner = area.adjusted(4, 4, -4, -4);
    if (inner.width() < 8 || inner.height() < 8) {
        return chart;
    }
    const double legend = layoutLegend(chart, data, inner, metrics);
    if (legend > 0) {
        inner.setBottom(inner.bottom() - legend - 6);
    }
    if (data.months.isEmpty()) {
        chart.categoryArea = inner;
    } else {
        // The categories on the left, the months on the right.
        const double left = inner.width() * 0.45;
        chart.categoryArea = QRectF(inner.left(), inner.top(), left - 8, inner.height());
        chart.monthArea =
            QRectF(inner.left() + left + 8, inner.top(), inner.width() - left - 8, inner.height());
    }
    if (chart.categoryArea.height() > 0) {
        layoutCategories(chart, data, chart.categoryArea, metrics, locale);
    }
    if (chart.hasMonthChart()) {
        layoutMonths(chart, data, chart.monthArea, metrics);
    }
    return chart;
}

} // namespace chronik::events
