/*
 * Paints a totals chart whose geometry comes from events::layoutTotalsChart(). The setters store
 * data and colours and request a repaint; each paint computes the layout afresh, so it follows the
 * present size and font.
 */
#include "ereignis/events/totalschartwidget.h"

#include <QFontMetricsF>
#include <QPainter>

namespace chronik::ereignis {

TotalsChartWidget::TotalsChartWidget(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
}

void TotalsChartWidget::setData(const events::TotalsChartData& data, const QLocale& locale) {
    data_ = data;
    locale_ = locale;
    update();
}

void TotalsChartWidget::setColours(const QColor& income, const QColor& expense, const QColor& text) {
    income_ = income;
    expense_ = expense;
    text_ = text;
    update();
}

events::TotalsChart TotalsChartWidget::layout() const {
    const QFontMetricsF fm(font());
    events::ChartMetrics m;
    // Captures the metrics by value, so the function does not depend on the local variable.
    m.textWidth = [fm](const QString& t) { return fm.horizontalAdvance(t); };
    m.textHeight = fm.height();
    return events::layoutTotalsChart(data_, QRectF(rect()), m, locale_);
}

void TotalsChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const events::TotalsChart chart = layout();
    p.setPen(QPen(text_, 1));
    for (const QLineF& axis : chart.axes) {
        p.drawLine(axis);
    }
    // Without a pen the bars get no outline and fill just their rectangles; the text pen is set
    // again for the labels.
    p.setPen(Qt::NoPen);
    for (const events::ChartBar& bar : chart.bars) {
        p.setBrush(bar.income ? income_ : expense_);
        p.drawRect(bar.rect);
    }
    p.setPen(text_);
    for (const events::ChartText& t : chart.texts) {
        p.drawText(t.rect, Qt::AlignCenter, t.text);
    }
}

} // namespace chronik::ereignis
