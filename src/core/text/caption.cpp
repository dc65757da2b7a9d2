/*
 * Drops the marking "&" of a stored caption in one pass from left to right: "&&&x" gives "&x".
 */
#include "core/text/caption.h"

namespace chronik::text {

QString shownCaption(const QString& stored) {
    QString shown;
    shown.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) == QLatin1Char('&') && i + 1 < stored.size()) {
            ++i;
        }
        shown.append(stored.at(i));
    }
    return shown;
}

} // namespace chronik::text
