#pragma once
// Draws the layout of core/events/totalschart in the widget's area: income bars, expense bars,
// axes, labels, the category bands and the legend.
#include "core/events/totalschart.h"

#include <QColor>
#include <QLocale>
#include <QWidget>

namespace chronik::ereignis {

class TotalsChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit TotalsChartWidget(QWidget* parent = nullptr);

    void setData(const events::TotalsChartData& data, const QLocale& locale);
    void setColours(const QColor& income, const QColor& expense, const QColor& text);
    const events::TotalsChartData& data() const { return data_; }
    // The layout as it is drawn at the widget's present size.
    events::TotalsChart layout() const;
    // The colour of the category at index in data().categories: one of 15 distinct colours, grey
    // for "Übrige".
    QColor categoryColour(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    events::TotalsChartData data_;
    QLocale locale_;
    QColor income_{Qt::darkBlue};
    QColor expense_{Qt::red};
    QColor text_{Qt::black};
};

} // namespace chronik::ereignis
