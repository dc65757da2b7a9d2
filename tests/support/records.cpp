/*
 * Copies plain values into a default-constructed record; dates, times and texts are passed on as
 * given, with no check of their form here.
 */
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
    // The record holds a number here, so the flag becomes 1 or 0.
    r.JedesJahr = jedesJahr ? 1 : 0;
    return r;
}

// Fields the test left out are assigned too, with the defaults of EventFields.
storage::EventRecord eventRecord(const EventFields& e) {
    storage::EventRecord r;
    r.Rubrik = e.rubrik;
    r.Ereignis = e.ereignis;
    r.Wo = e.wo;
    r.Wann = e.wann;
    r.Ausgaben = e.ausgaben;
    r.Einnahmen = e.einnahmen;
    r.Termin = e.termin;
    r.Vorlauf = e.vorlauf;
    r.Beschreibung = e.beschreibung;
    return r;
}

} // namespace chronik::test
