#pragma once
// Helpers for the tests of the record files (event books, Termin.trm): real files in a temporary
// folder, records built from a few fields, golden bytes put together, and the file split back into
// records.
#include "core/storage/appointments.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "support/datafolder_fixture.h"
#include "support/files.h"
#include "support/records.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace chronik::booktest {

using test::fileBytes;
using test::writeFileBytes;

// Copies bytes into b at offset: the expected bytes of a golden-bytes test, field by field.
inline void putBytes(QByteArray& b, int offset, const QByteArray& bytes) {
    std::memcpy(b.data() + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A fixture with an empty temporary data folder.
class TempFolderTest : public ::testing::Test {
protected:
    test::TempDataFolder dir;
    storage::DataFolder folder = dir.folder();
    // The path of the file name in the folder.
    QString file(const QString& name) const { return dir.filePath(name); }
};

inline storage::EventRecord event(const QString& name, const QString& wann) {
    return test::eventRecord({.rubrik = QStringLiteral("Haus"),
                              .ereignis = name,
                              .wo = QStringLiteral("Kiel"),
                              .wann = wann,
                              .ausgaben = 12.5,
                              .beschreibung = QStringLiteral("Beschreibung von ") + name});
}

inline storage::AppointmentRecord appointment(const QString& what, const QString& datum,
                                              const QString& zeit = QStringLiteral("  :  ")) {
    storage::AppointmentRecord a;
    a.FuerWen = QStringLiteral("Anna");
    a.Termin = what;
    a.Hinweis = QStringLiteral("Hinweis");
    a.Datum = datum;
    a.Zeit = zeit;
    a.Vorlauf = 3;
    return a;
}

// A case of inserting a record by its date: the dates of the file's records, the new record's date,
// the number it gets and the names in file order afterwards.
struct InsertCase {
    const char* name;
    QStringList dates;
    QString newDate;
    qint64 number;
    QStringList order;
};

// One to maxCount dates drawn from pool.
inline QStringList randomDates(std::mt19937& rng, const QStringList& pool, int maxCount) {
    QStringList dates;
    const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxCount));
    for (int i = 0; i < n; ++i) {
        dates << pool[rng() % pool.size()];
    }
    return dates;
}

// The whole records of bytes, split.
inline QList<QByteArray> splitRecords(const QByteArray& bytes, int size) {
    QList<QByteArray> out;
    for (qsizetype at = 0; at + size <= bytes.size(); at += size) {
        out.append(bytes.mid(at, size));
    }
    return out;
}

// The event names of the book's file, in file order.
inline QStringList eventNames(const QString& path) {
    QStringList names;
    for (const QByteArray& r : splitRecords(fileBytes(path), storage::EventRecord::kSize)) {
        names.append(storage::EventRecord::decode(r).Ereignis);
    }
    return names;
}

inline QStringList appointmentNames(const QString& path) {
    QStringList names;
    for (const QByteArray& r : splitRecords(fileBytes(path), storage::AppointmentRecord::kSize)) {
        names.append(storage::AppointmentRecord::decode(r).Termin);
    }
    return names;
}

} // namespace chronik::booktest
