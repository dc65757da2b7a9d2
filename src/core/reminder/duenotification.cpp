/*
 * Builds the German texts of the reminder notification from the due entries. The summary counts
 * all entries, while the body spells out the first few and sums up the rest in one line. Blank
 * parts vanish together with their separators, so a sparsely filled entry still gives a tidy line.
 */
#include "core/reminder/duenotification.h"

namespace chronik::reminder {

namespace {

// "head – tail", or the one of them that is not blank.
QString joined(const QString& head, const QString& tail) {
    if (tail.isEmpty()) {
        return head;
    }
    if (head.isEmpty()) {
        return tail;
    }
    return head + QStringLiteral(" – ") + tail;
}

// A time as typed, nothing for the blank mask "  :  ".
QString shownTime(const QString& zeit) {
    // Trimming leaves a lone colon of the blank mask; a half-filled time such as "8 :  " is kept
    // as "8 :".
    const QString t = zeit.trimmed();
    return t == QLatin1String(":") ? QString() : t;
}

} // namespace

QString notificationLine(const DueEntry& e) {
    if (e.kind == DueEntry::Kind::EventReminder) {
        const QString ereignis = e.ereignis.trimmed();
        const QString rubrik = e.rubrik.trimmed();
        QString head = ereignis;
        // Without an event text the category stands alone as "(Rubrik)", with no leading blank.
        if (!rubrik.isEmpty()) {
            head += (head.isEmpty() ? QStringLiteral("(") : QStringLiteral(" (")) + rubrik + QLatin1Char(')');
        }
        // The outer trim removes the joining blank when either name is empty; with both empty,
        // joined drops the dash too.
        const QString owner = (e.ownerVorname.trimmed() + QLatin1Char(' ') + e.ownerName.trimmed()).trimmed();
        return joined(head, owner);
    }
    QString head = e.terminBei.trimmed();
    const QString time = shownTime(e.zeit);
    if (!time.isEmpty()) {
        head += (head.isEmpty() ? QString() : QStringLiteral(" ")) + time;
    }
    return joined(head, e.fuerWen.trimmed());
}

NotificationText dueNotification(const QList<DueEntry>& entries) {
    NotificationText n;
    const qsizetype count = entries.size();
    n.summary = count == 1 ? QStringLiteral("Norvik-Chronik: 1 Erinnerung heute")
                           : QStringLiteral("Norvik-Chronik: %1 Erinnerungen heute").arg(count);
    for (qsizetype i = 0; i < count && i < kNotifiedEntries; ++i) {
        n.bodyLines.append(notificationLine(entries.at(i)));
    }
    // Five entries give three lines and "… und 2 weitere"; exactly three give no extra line.
    if (count > kNotifiedEntries) {
        n.bodyLines.append(QStringLiteral("… und %1 weitere").arg(count - kNotifiedEntries));
    }
    return n;
}

QString nothingDueSummary() {
    return QStringLiteral("Norvik-Chronik: heute nichts fällig");
}

} // namespace chronik::reminder
