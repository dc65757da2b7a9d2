#pragma once
// Records built from the few fields a test cares about; the other fields stay as a new record has
// them.
#include "core/storage/appointments.h"

#include <QString>

namespace chronik::test {

// An appointment of Termin.trm: Datum "dd.mm.yyyy" (or the blank mask), Zeit "hh:mm" (or "  :  ").
storage::AppointmentRecord appointmentRecord(const QString& datum, const QString& zeit, const QString& termin,
                                             const QString& hinweis = QString(),
                                             const QString& fuerWen = QString(), int vorlauf = 0,
                                             bool jedesJahr = false);

} // namespace chronik::test
