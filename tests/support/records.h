#pragma once
// Records built from the few fields a test cares about (the other fields stay as a new record has
// them), and the bytes of a file of records.
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace chronik::test {

// An appointment of Termin.trm: Datum "dd.mm.yyyy" (or the blank mask), Zeit "hh:mm" (or "  :  ").
storage::AppointmentRecord appointmentRecord(const QString& datum, const QString& zeit, const QString& termin,
                                             const QString& hinweis = QString(),
                                             const QString& fuerWen = QString(), int vorlauf = 0,
                                             bool jedesJahr = false);

// The fields of an event a test names; the others stay empty, the reminder date is the blank mask
// unless given.
struct EventFields {
    QString rubrik = QString();
    QString ereignis = QString();
    QString wo = QString();
    QString wann = QString();
    double ausgaben = 0;
    double einnahmen = 0;
    QString termin = QStringLiteral("  .  .    ");
    int vorlauf = 0;
    QString beschreibung = QString();
};

storage::EventRecord eventRecord(const EventFields& e);

// The records' bytes one after the other, as their file holds them: in the order given, with no
// placement by date (an event book, Termin.trm).
template <typename Record> QByteArray recordBytes(const QList<Record>& records) {
    QByteArray bytes;
    for (const Record& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

} // namespace chronik::test
