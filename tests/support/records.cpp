#include "support/records.h"

namespace chronik::test {

storage::AppointmentRecord appointmentRecord(const QString& datum, const QString& zeit, const QString& termin,
                                             const QString& hinweis, const QString& fuerWen, int vorlauf,
                                             bool jedesJahr) {
    storage::AppointmentRecord r;
    r.Datum = datum;
    r.Zeit = zeit;
    r.Termin = termin;
    r.Hinweis = hinweis;
    r.FuerWen = fuerWen;
    r.Vorlauf = vorlauf;
    r.JedesJahr = jedesJahr ? 1 : 0;
    return r;
}

} // namespace chronik::test
