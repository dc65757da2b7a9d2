/*
 * Turns a due entry into the captions and values the reminder window shows and builds that
 * window's title; the entry's kind decides which fields are read, so those of the other kind may
 * stay empty.
 */
#include "core/reminder/dueentry.h"

#include "core/text/datetext.h"

namespace chronik::reminder {

void PrintTo(const DueEntry& e, std::ostream* os) {
    *os << (e.kind == DueEntry::Kind::EventReminder ? "Ereignis " : "Termin ") << e.file.toStdString() << '#'
        << e.recordNumber << ' ' << e.datum.toStdString();
}

EntryTexts entryTexts(const DueEntry& entry) {
    EntryTexts t;
    if (entry.kind == DueEntry::Kind::EventReminder) {
        t.captions = {QStringLiteral("Rubrik"), QStringLiteral("Ereignis"), QStringLiteral("für"),
                      QStringLiteral("Datum")};
        // With both owner names empty, the third value is a single blank.
        t.values = {entry.rubrik, entry.ereignis, entry.ownerVorname + QLatin1Char(' ') + entry.ownerName,
                    entry.datum};
    } else {
        t.captions = {QStringLiteral("Name"), QStringLiteral("Termin bei"), QStringLiteral("Hinweis"),
                      QStringLiteral("Datum              Zeit")};
        t.values = {entry.fuerWen, entry.terminBei, entry.hinweis,
                    entry.datum + QStringLiteral("         ") + entry.zeit};
    }
    return t;
}

QString reminderTitle(const QString& longWeekdayName, const QDate& today) {
    // "Donnerstag" has exactly ten letters and so passes the cut whole.
    return QStringLiteral("Heute ist ") + longWeekdayName.left(10) + QStringLiteral(" der  ") +
           text::formatDate(today);
}

} // namespace chronik::reminder
