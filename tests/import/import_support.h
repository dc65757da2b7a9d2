#pragma once
// Fixtures and small helpers of the import tests.
#include "core/storage/eventbook.h"
#include "import/formats.h"
#include "support/datafolder_fixture.h"
#include "support/files.h"
#include "support/records.h"

#include <QString>
#include <optional>

namespace chronik::test {

inline QString importFixture(const QString& name) {
    return QStringLiteral(CHRONIK_FIXTURES "/import/") + name;
}

inline std::optional<import::Format> formatNamed(const QString& name) {
    for (const import::Format& f : import::statementFormats()) {
        if (f.name == name) {
            return f;
        }
    }
    return std::nullopt;
}

// A record's fields in one line, amounts with two decimals, so that a test compares them at once.
inline QString fieldsOf(const storage::EventRecord& r) {
    return QStringList{r.Wann,
                       r.Ereignis,
                       r.Rubrik,
                       r.Wo,
                       QString::number(r.Ausgaben, 'f', 2),
                       QString::number(r.Einnahmen, 'f', 2),
                       u'[' + r.Termin + u']',
                       QString::number(r.Vorlauf),
                       r.Beschreibung}
        .join(u'|');
}

inline storage::EventRecord event(const QString& wann, const QString& ereignis, const QString& rubrik,
                                  double ausgaben, double einnahmen = 0) {
    return eventRecord(
        {.rubrik = rubrik, .ereignis = ereignis, .wann = wann, .ausgaben = ausgaben, .einnahmen = einnahmen});
}

} // namespace chronik::test
