#pragma once
// Event books for the tests of the event rules: records from a few fields, written through the
// storage layer into a temporary data folder.
#include "core/storage/eventbook.h"
#include "support/datafolder_fixture.h"
#include "support/locales.h"
#include "support/records.h"

#include <QLocale>
#include <QString>
#include <initializer_list>

namespace chronik::eventstest {

using test::german;

struct E {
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

inline storage::EventRecord record(const E& e) {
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

// Writes the events as the book's records in the given order (no date placement).
inline void writeBook(const test::TempDataFolder& dir, const QString& book, std::initializer_list<E> events) {
    QList<storage::EventRecord> records;
    for (const E& e : events) {
        records.append(record(e));
    }
    dir.write(book + QStringLiteral(".was"), test::recordBytes(records));
}

} // namespace chronik::eventstest
