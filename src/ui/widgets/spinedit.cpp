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

} // namespace chronik::ui
