#pragma once
// Writes calendar entries as one iCalendar object (RFC 5545) through libical, which escapes the
// texts and folds the lines.
#include "calendar/calendarentries.h"

#include <QByteArray>
#include <QDateTime>
#include <vector>

namespace chronik::calendar {

// The PRODID of our files.
inline const QString kProdId = QStringLiteral("-//Norvik-Chronik//Ereignis 4.02//DE");

// One VCALENDAR with a VEVENT per entry; stamp (converted to UTC) is every event's DTSTAMP.
// UTF-8, lines ended by CR LF.
QByteArray icalendarText(const std::vector<CalendarEntry>& entries, const QDateTime& stamp);

} // namespace chronik::calendar
