#include "ui/widgets/spinedit.h"

#include <limits>

namespace chronik::ui {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccelerated(true);
    // Every typed digit counts at once, as the preview of the geometry dialog needs.
    setKeyboardTracking(true);
    setValue(0);
}

QString SpinEdit::textFromValue(int value) const {
    // QSpinBox leaves the group separators in the text of the smallest int (its magnitude is no int),
    // and that text would not read back as a number.
    QString text = QSpinBox::textFromValue(value);
    if (!isGroupSeparatorShown()) {
        text.remove(locale().groupSeparator());
    }
    return text;
}

} // namespace chronik::ui
