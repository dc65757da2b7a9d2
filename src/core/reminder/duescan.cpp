/*
 * Collects the entries due today from the event books and then from the general appointments, one
 * file per step. Both scans put each record's date through dueState, copy the due ones into a
 * DueEntry and stop at the first unreadable date. Entries found before a stop or a failed read
 * stay in the result, and its end state tells why the scan broke off. DueScan keeps the position
 * between steps, so a caller can take files singly and fetch the remainder with rest().
 */
#include "core/reminder/duescan.h"

#include "core/reminder/duerule.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/owner.h"
#include "core/storage/singlerecord.h"
#include "core/text/datetext.h"

namespace chronik::reminder {

namespace {

struct OwnerNames {
    QString name;
    QString vorname;
};

// The names from the book's owner file, read without creating or changing it. A missing, short or
// unreadable file gives empty names.
OwnerNames ownerNames(const storage::DataFolder& folder, const QString& book) {
    const storage::SingleRecordRead read =
        storage::readSingleRecord(folder.file(storage::ownerFileName(book)), storage::OwnerRecord::kSize);
    if (read.state != storage::SingleRecordRead::State::Ok) {
        return {};
    }
    const storage::OwnerRecord owner = storage::OwnerRecord::decode(read.bytes);
    return {owner.Name, owner.Vorname};
}

} // namespace

// The owner's names are read once per book and copied into each due entry. If they cannot be read
// they stay empty and the scan goes on.
FileScan scanBook(const storage::DataFolder& folder, const QString& bookFile, const QDate& today) {
    FileScan out;
    // Cuts the four characters of the ".was" suffix, so "Privat.was" gives "Privat"; bookFile must
    // carry such a suffix.
    const QString book = bookFile.left(bookFile.size() - 4);
    const OwnerNames owner = ownerNames(folder, book);

    storage::EventBookReader reader(folder.file(bookFile));
    if (!reader.open()) {
        out.end = FileScanEnd::Unreadable;
        return out;
    }
    // The reminder date and lead decide: only they are decoded of a record that is not due (and does
    // not end the scan with an unreadable date).
    using Leading = storage::EventLeading;
    // The two fields dueState needs; the complement of this mask is decoded later, for due
    // records.
    constexpr unsigned kRule = Leading::kTerminField | Leading::kVorlaufField;
    storage::EventLeading rec;
    // A null pointer ends the loop both at the end of the book and on a failed read; the reader's
    // status tells them apart afterwards.
    while (const char* bytes = reader.nextLeadingBytes()) {
        Leading::decodeInto(rec, bytes, kRule);
        const DueState state = dueState(rec.Termin, rec.Vorlauf, today);
        // Blank dates are passed over here just like dates that are not due.
        if (state != DueState::Due && state != DueState::Unreadable) {
            continue;
        }
        // Set before the early return, so the count includes the record whose date stopped the
        // scan.
        out.recordsRead = reader.number();
        if (state == DueState::Unreadable) {
            out.end = FileScanEnd::BadDate;
            return out;
        }
        // rec is reused, so until this line its other fields may still hold an earlier record's
        // values. The same bytes are decoded again, which has to happen before the reader moves
        // on.
        Leading::decodeInto(rec, bytes, Leading::kAllFields & ~kRule);
        DueEntry e;
        e.kind = DueEntry::Kind::EventReminder;
        e.file = bookFile;
        e.recordNumber = reader.number();
        e.rubrik = rec.Rubrik;
        e.ereignis = rec.Ereignis;
        e.ownerName = owner.name;
        e.ownerVorname = owner.vorname;
        e.datum = rec.Termin;
        out.due.append(std::move(e));
    }
    out.recordsRead = reader.number();
    if (!reader.status()) {
        out.end = FileScanEnd::Unreadable;
    }
    return out;
}

FileScan scanAppointments(const storage::DataFolder& folder, const QDate& today) {
    FileScan out;
    const storage::IoResult io =
        storage::termine_lesen(folder, [&](qint64 number, const storage::AppointmentRecord& rec) {
            ++out.recordsRead;
            const Recurrence recurrence = recurrenceOf(rec.JedesJahr);
            const DueState state = dueState(rec.Datum, rec.Vorlauf, today, recurrence);
            if (state == DueState::Unreadable) {
                out.end = FileScanEnd::BadDate;
                return false;
            }
            // Due means that dueState has already read this same text as a date, so readDate
            // yields a value when the yearly date is formatted below.
            if (state == DueState::Due) {
                DueEntry e;
                e.kind = DueEntry::Kind::Appointment;
                e.file = storage::kAppointmentsFile;
                e.recordNumber = number;
                e.fuerWen = rec.FuerWen;
                e.terminBei = rec.Termin;
                e.hinweis = rec.Hinweis;
                // A yearly appointment shows the date it is due on this year, not its first one.
                e.datum = recurrence == Recurrence::Yearly
                              ? text::formatDate(nextYearlyDate(*text::readDate(rec.Datum), today))
                              : rec.Datum;
                e.zeit = rec.Zeit;
                out.due.append(std::move(e));
            }
            return true;
        });
    if (!io) {
        out.end = FileScanEnd::Unreadable;
    }
    return out;
}

// The book list is taken once, here, so books added later are not scanned. It is read through
// folder_ because the parameter has been moved from, which requires folder_ to be declared before
// books_.
DueScan::DueScan(storage::DataFolder folder, const QDate& today)
    : folder_(std::move(folder)), today_(today), books_(folder_.filesWithSuffix(QStringLiteral(".was"))) {}

// With two books, next_ at 0 and 1 picks a book and at 2 the appointments. Past the end it returns
// an empty scan and clears the last file's name.
FileScan DueScan::next() {
    if (atEnd()) {
        lastFile_.clear();
        return {};
    }
    if (next_ < books_.size()) {
        lastFile_ = books_.at(next_++);
        return scanBook(folder_, lastFile_, today_);
    }
    // Counts the appointments as taken, which moves next_ beyond the number of books.
    ++next_;
    lastFile_ = storage::kAppointmentsFile;
    return scanAppointments(folder_, today_);
}

// Gathers the due entries alone; the end states of these files are dropped, so a caller who needs
// them has to call next() itself.
QList<DueEntry> DueScan::rest() {
    QList<DueEntry> all;
    while (!atEnd()) {
        all.append(next().due);
    }
    return all;
}

} // namespace chronik::reminder
