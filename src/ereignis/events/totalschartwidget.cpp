/*
 * Draws the totals chart from geometry worked out afresh at each paint, so no stored positions can
 * go stale when the widget is resized. The setters keep copies of data and colours and request a
 * repaint. The layout step combines these data with the present rectangle and font measurements,
 * and the paint handler draws the result from the axes up to the texts. Marks and legend swatches
 * take their colour from the same function, so a category looks alike in both.
 */
#include "ereignis/events/totalschartwidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <iterator>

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
    // The lambda holds its own copy of the font metrics, so it does not depend on the local
    // variable.
    m.textWidth = [fm](const QString& t) { return fm.horizontalAdvance(t); };
    m.textHeight = fm.height();
    return events::layoutTotalsChart(data_, QRectF(rect()), m, locale_);
}

QColor TotalsChartWidget::categoryColour(int index) const {
    // Distinct hues of like strength, readable on light and dark backgrounds alike.
    static constexpr QRgb colours[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                                       0x8c564b, 0xe377c2, 0xbcbd22, 0x17becf, 0x393b79,
                                       0x637939, 0x8c6d31, 0x843c39, 0x7b4173, 0xe7ba52};
    constexpr int count = int(std::size(colours));
    if (data_.restLast && index == int(data_.categories.size()) - 1) {
        return QColor(0x7f7f7f);
    }
    // The remainder is taken twice because % keeps the sign in C++: index 16 gives 1, while -1
    // gives -1, then 14. The table access thus stays within 0 to 14, and colours repeat from the
    // sixteenth category on.
    return QColor(colours[((index % count) + count) % count]);
}

void TotalsChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const events::TotalsChart chart = layout();
    p.setPen(QPen(text_, 1));
    for (const QLineF& axis : chart.axes) {
        p.drawLine(axis);
    }
    p.setPen(Qt::NoPen);
    for (const events::ChartBar& bar : chart.bars) {
        p.setBrush(bar.income ? income_ : expense_);
        p.drawRect(bar.rect);
    }
    for (const events::ChartMark& mark : chart.marks) {
        p.setBrush(categoryColour(mark.category));
        p.drawRect(mark.rect);
    }
    p.setPen(QPen(text_, 1));
    for (const events::ChartLegendEntry& e : chart.legend) {
        using Kind = events::ChartLegendEntry::Kind;
        p.setBrush(e.kind == Kind::Income    ? income_
                   : e.kind == Kind::Expense ? expense_
                                             : categoryColour(e.category));
        p.drawRect(e.swatch);
    }
    p.setPen(text_);
    const auto draw = [&p](const events::ChartText& t) {
        if (!t.upright) {
            p.drawText(t.rect, Qt::AlignCenter, t.text);
            return;
        }
        // Turned a quarter to the left about the box's lower left corner: it reads upwards.
        p.save();
        // After the move and the turn, x runs up the box and y runs to its right, so width and
        // height change places: a box 20 wide and 60 high is drawn as a rectangle 60 by 20 from
        // the origin.
        p.translate(t.rect.bottomLeft());
        p.rotate(-90);
        p.drawText(QRectF(0, 0, t.rect.height(), t.rect.width()), Qt::AlignCenter, t.text);
        p.restore();
    };
    for (const events::ChartText& t : chart.texts) {
        draw(t);
    }
    for (const events::ChartLegendEntry& e : chart.legend) {
        draw(e.label);
    }
}

} // namespace chronik::ereignis
