#pragma once
// Kalender-Kennungen: the identities (UIDs) that the calendar export gave to records, kept beside the
// record files, whose layouts have no room for them. One UTF-8 line per exported record:
//   <SHA-256 of the record's bytes, hex> <n> <UID> <date yyyymmdd or -> <source>
// n counts the equal records of the source before it in file order; the source is "Termin.trm" or the
// book's file ("Haus.was"). The date names the entry's day, so that a record another program changed
// can take over the identity of the one vanished entry of its day; the source keeps the identities of
// the sources an export left out.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace chronik::storage {

inline const QString kCalendarIdsFile = QStringLiteral("Kalender-Kennungen");

struct CalendarId {
    QByteArray hash; // hex
    int n = 0;
    QString uid;
    QDate date; // invalid: none
    QString source;
};

class CalendarIds {
public:
    // A missing file reads as no identity (present() is false then); unreadable lines are skipped.
    IoResult read(const DataFolder& folder);
    // Replaces the file atomically.
    IoResult write(const DataFolder& folder) const;
    bool present() const { return present_; }

    std::vector<CalendarId> entries;

private:
    bool present_ = false;
};

// The hash of a record's bytes as the file keeps it.
QByteArray recordHash(const QByteArray& bytes);

// The source names of the file.
QString appointmentsSource();
QString bookSource(const QString& book);

// Carries the identity of a record that the program changed from oldBytes to newBytes (date: the new
// record's day), or deleted (newBytes empty), so that the next export gives the changed record its old
// UID and gives a deleted one's UID to no other record. Among equal records the last one's identity
// moves. Without the file nothing is done: there is no identity to keep.
IoResult carryCalendarId(const DataFolder& folder, const QString& source, const QByteArray& oldBytes,
                         const QByteArray& newBytes, const QDate& date);

} // namespace chronik::storage
