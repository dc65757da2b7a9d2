#pragma once
// One entry the reminder program shows: an event reminder from a book or a general appointment.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <ostream>

namespace chronik::reminder {

struct DueEntry {
    enum class Kind { EventReminder, Appointment };
    Kind kind = Kind::EventReminder;

    QString file;            // the file it came from (name in the program folder)
    qint64 recordNumber = 0; // 1-based number in that file

    // Event reminder: the event's Rubrik and Ereignis, the owner's names and the reminder date.
    QString rubrik;
    QString ereignis;
    QString ownerName;    // Name of the book's owner
    QString ownerVorname; // Vorname of the book's owner
    // Appointment: FuerWen, Termin, Hinweis, Datum and Zeit.
    QString fuerWen;
    QString terminBei;
    QString hinweis;
    QString zeit;
    // The date that made the entry due (the event's Termin or the appointment's Datum), as stored.
    QString datum;

    friend bool operator==(const DueEntry&, const DueEntry&) = default;
    friend void PrintTo(const DueEntry& e, std::ostream* os);
};

// The four captions and the four values the reminder window shows for an entry, in the order
// top left, top right, bottom left, bottom right.
struct EntryTexts {
    std::array<QString, 4> captions;
    std::array<QString, 4> values;
};
EntryTexts entryTexts(const DueEntry& entry);

// The reminder window's title for today: "Heute ist " + the long weekday name (at most 10
// characters) + " der  " + "dd.mm.yyyy".
QString reminderTitle(const QString& longWeekdayName, const QDate& today);

} // namespace chronik::reminder
