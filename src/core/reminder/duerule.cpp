#include "core/reminder/duerule.h"

#include "core/text/datetext.h"

namespace chronik::reminder {

bool isBlankDateText(const QString& text) {
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

DueState dueState(const QString& dateText, std::int32_t vorlauf, const QDate& today) {
    if (isBlankDateText(dateText)) {
        return DueState::Blank;
    }
    const std::optional<QDate> date = text::readDate(dateText);
    if (!date) {
        return DueState::Unreadable;
    }
    // Day differences in 64 bits: a lead of two billion days must not wrap.
    const qint64 daysAhead = today.daysTo(*date); // D - today
    return daysAhead >= 0 && daysAhead <= qint64(vorlauf) ? DueState::Due : DueState::NotDue;
}

} // namespace chronik::reminder
