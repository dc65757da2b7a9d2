#pragma once
// A masked time edit "hh:mm". An empty edit shows and returns "  :  ".
#include "ui/widgets/dateedit.h"

#include <QLineEdit>
#include <QString>
#include <QTime>
#include <optional>

namespace chronik::ui {

class TimeEdit : public MaskedLineEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);

    // The text as shown: "hh:mm", "  :  " when empty, or what was typed so far.
    QString timeText() const { return displayText(); }
    // Sets a stored time text; "  :  " or an empty text empties the edit.
    void setTimeText(const QString& text);
    // The time, when the text is two-digit hours 00-23 and minutes 00-59.
    std::optional<QTime> time() const;
};

} // namespace chronik::ui
