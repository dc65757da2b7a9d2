#pragma once
// General appointments: Termin.trm in the data folder, a plain sequence of 744-byte
// AppointmentRecords without header, kept in ascending order of Datum (the time plays no part;
// appointments of one date keep the order in which they were stored).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace chronik::storage {

struct AppointmentRecord {
    static constexpr int kSize = 744;

    QString FuerWen;            // for whom, capacity 80 (the dialog accepts 30)
    QString Termin;             // what, capacity 80
    QString Hinweis;            // note, capacity 80
    QString Datum;              // "dd.mm.yyyy", or the blank mask "  .  .    "
    QString Zeit;               // "hh:mm" as typed (first digit may be a blank), "  :  " when empty
    std::int32_t Vorlauf = 0;   // lead days, 0 to 1000
    std::int32_t JedesJahr = 0; // 1: "Jedes Jahr erinnern ?" ticked

    // The record's bytes as read (zeros for a new record); the reserved blocks are written back from
    // here unchanged.
    QByteArray raw = QByteArray(kSize, '\0');

    QByteArray encode() const;
    // bytes shorter than kSize are read as zeros behind; longer input is cut.
    static AppointmentRecord decode(const QByteArray& bytes);
};

inline const QString kAppointmentsFile = QStringLiteral("Termin.trm");
QString appointmentsPath(const DataFolder& folder);

// Inserts rec at its date position. The records are read from the first; each one whose Datum reads
// as a date makes that date the comparison date (an unreadable one keeps the date before it), and rec
// goes in front of the first record at which its Datum is strictly earlier than the comparison date.
// A Datum of rec that does not read as a date places it directly behind the first record. Creates a
// missing Termin.trm. *recordNumber receives the 1-based number of the new record.
IoResult termin_einfuegen(const DataFolder& folder, const AppointmentRecord& rec,
                          qint64* recordNumber = nullptr);

// Inserts recs one after the other, each as termin_einfuegen places it, in one atomic rewrite of
// Termin.trm (created when missing).
IoResult termine_einfuegen(const DataFolder& folder, const QList<AppointmentRecord>& recs);

// The number of appointments; a missing Termin.trm is created empty.
struct AppointmentCount {
    IoResult io = IoResult::success();
    qint64 count = 0;
};
AppointmentCount termine_zaehlen(const DataFolder& folder);

// Removes record n (1-based); later records move one place towards the start. One atomic rewrite.
// shown (when given): the bytes of record n as the caller read them (AppointmentRecord::raw); when
// record n holds other bytes now, the file is left as it is and the result names the reason.
IoResult termin_loeschen(const DataFolder& folder, qint64 n, const QByteArray* shown = nullptr);

// Replaces record n by rec: exactly the result of termin_loeschen(n) followed by termin_einfuegen(rec),
// in one atomic step. *recordNumber receives rec's new 1-based number. shown as for termin_loeschen.
IoResult termin_aendern(const DataFolder& folder, qint64 n, const AppointmentRecord& rec,
                        qint64* recordNumber = nullptr, const QByteArray* shown = nullptr);

// Reads record n (1-based).
IoResult termin_lesen(const DataFolder& folder, qint64 n, AppointmentRecord& rec);

// Calls each(number, record) for every appointment in order until it returns false. A missing
// Termin.trm reads as an empty list. Never changes the file.
IoResult termine_lesen(const DataFolder& folder,
                       const std::function<bool(qint64, const AppointmentRecord&)>& each);
// All appointments in order (the file is small: 744 bytes per appointment).
IoResult termine_lesen(const DataFolder& folder, QList<AppointmentRecord>& out);

} // namespace chronik::storage
