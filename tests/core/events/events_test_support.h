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

using E = test::EventFields;
using test::eventRecord;

// Writes the events as the book's records in the given order (no date placement).
inline void writeBook(const test::TempDataFolder& dir, const QString& book, std::initializer_list<E> events) {
    QList<storage::EventRecord> records;
    for (const E& e : events) {
        records.append(eventRecord(e));
    }
    dir.write(book + QStringLiteral(".was"), test::recordBytes(records));
}

} // namespace chronik::eventstest
