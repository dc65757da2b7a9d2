#pragma once
// The words of the desktop notification the reminder program sends for the entries it shows.
#include "core/reminder/dueentry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace chronik::reminder {

struct NotificationText {
    QString summary;
    QStringList bodyLines; // plain text
};

// How many body lines name an entry; the rest are counted in one more line.
inline constexpr int kNotifiedEntries = 3;

// "Norvik-Chronik: 3 Erinnerungen heute" ("1 Erinnerung heute"), and one line per entry for the
// first three: "Ereignis (Rubrik) – Vorname Name" for an event reminder, "Termin Zeit – Für wen" for an
// appointment (parts that are blank left out with their separator), then "… und 2 weitere".
NotificationText dueNotification(const QList<DueEntry>& entries);

// The one line of an entry in the notification's body.
QString notificationLine(const DueEntry& entry);

// The summary when a second start asks and nothing is due.
QString nothingDueSummary();

} // namespace chronik::reminder
