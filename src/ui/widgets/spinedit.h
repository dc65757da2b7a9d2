#pragma once
// An integer spin edit without lower or upper limit (the whole 32-bit range), right-aligned, as the
// dialogs use it for sizes, offsets and counts. Up and down arrows step by one.
#include <QSpinBox>

namespace chronik::ui {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

protected:
    // The value as digits with a leading minus, never with group separators.
    QString textFromValue(int value) const override;
};

} // namespace chronik::ui
