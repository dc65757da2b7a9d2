/*
 * Accepts typed or stored text through the mask and leaves judging it to time(), which returns a
 * QTime only for a complete, valid entry.
 */
#include "ui/widgets/timeedit.h"

#include "core/text/datetext.h"

namespace chronik::ui {

TimeEdit::TimeEdit(QWidget* parent) : MaskedLineEdit(QStringLiteral("99:99; "), parent) {}

void TimeEdit::setTimeText(const QString& text) {
    setMaskedText(text == chronik::text::kBlankTime || text.trimmed().isEmpty() ? QString() : text);
}

std::optional<QTime> TimeEdit::time() const {
    const QString t = timeText();
    if (t.size() != 5 || t.at(2) != QChar(':')) {
        return std::nullopt;
    }
    bool okH = false;
    bool okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(3, 2).toInt(&okM);
    // toInt skips surrounding spaces, so "7 :30" would pass as 7:30 without the test for a space.
    if (!okH || !okM || t.contains(QChar(' ')) || h > 23 || m > 59) {
        return std::nullopt;
    }
    return QTime(h, m);
}

} // namespace chronik::ui
