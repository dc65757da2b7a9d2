/*
 * Collects the entries of the appointments file and of one event book, settles their UIDs and
 * turns them into calendar text. buildCalendar reads the stored identities first, then each chosen
 * source into one shared vector, while a SourceEntries notes the hash and index of each record.
 * giveIdentities then replaces fresh UIDs by remembered ones and renews the source's lines in
 * memory. Writing is left to writeCalendar, and reportText words the counters for the user.
 * Entries are only appended, so the noted indexes stay valid.
 */
#include "calendar/calendarexport.h"

#include "calendar/calendarentries.h"
#include "calendar/icalwriter.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"
#include "core/text/datetext.h"
#include "core/text/fields.h"

#include <QSet>
#include <map>
#include <vector>

namespace chronik::calendar {

namespace {

// Used both as the failure of writeCalendar and as the first line of the report.
const QString kNothing =
    QStringLiteral("Es gibt keinen Termin, der exportiert werden kann; es wurde keine Datei geschrieben.");

// One record that became an entry, for giving it its identity.
struct Keyed {
    QByteArray hash;
    // Number of earlier records of this source with the same hash; it tells byte-for-byte equal
    // records apart.
    int n = 0;
    size_t entry = 0; // index in the export's entries
};

// The entries of one source, with the bytes of their records.
struct SourceEntries {
    QString source;
    std::vector<Keyed> records;
    QHash<QByteArray, int> seen; // per hash: the records with it so far

    // The entry is noted by index because the vector may move its elements as it grows. The count
    // is stored before it is raised: two equal records get n 0 and 1.
    void add(const QByteArray& bytes, size_t entry) {
        const QByteArray hash = storage::recordHash(bytes);
        int& count = seen[hash];
        records.push_back({hash, count, entry});
        ++count;
    }
};

storage::IoResult readAppointments(const storage::DataFolder& folder, UidMaker& uids,
                                   std::vector<CalendarEntry>& out, CalendarExport& result,
                                   SourceEntries& keyed) {
    // A missing file is no error, only a flag for the report, so the other source can still be
    // exported.
    if (!folder.exists(storage::kAppointmentsFile)) {
        result.appointmentsMissing = true;
        return storage::IoResult::success();
    }
    return storage::termine_lesen(folder, [&](qint64, const storage::AppointmentRecord& rec) {
        if (std::optional<CalendarEntry> e = appointmentEntry(rec, uids)) {
            if (e->summary == kUntitled) {
                ++result.untitled;
            }
            out.push_back(std::move(*e));
            // Must follow the push_back: only then is size() - 1 the index of this entry.
            keyed.add(rec.raw, out.size() - 1);
            ++result.appointments;
        } else {
            ++result.leftOut;
        }
        return true;
    });
}

storage::IoResult readReminders(const storage::DataFolder& folder, const QString& book, const QLocale& locale,
                                UidMaker& uids, std::vector<CalendarEntry>& out, CalendarExport& result,
                                SourceEntries& keyed) {
    storage::EventBookReader reader(folder, book);
    storage::IoResult io = reader.open();
    if (!io) {
        return io;
    }
    // As with the appointments, a missing book counts as success with a flag.
    if (reader.missing()) {
        result.bookMissing = true;
        return io;
    }
    storage::EventLeading rec;
    // Most events have no reminder: their Termin is decoded first, the rest only for reminders.
    while (const char* bytes = reader.nextLeadingBytes()) {
        storage::EventLeading::decodeInto(rec, bytes, storage::EventLeading::kTerminField);
        if (!text::dateFilledIn(rec.Termin)) {
            continue;
        }
        storage::EventLeading::decodeInto(rec, bytes);
        // One character more than the limit is read, 2001, so that reminderEntry can tell a longer
        // description from one that just fits.
        const QString beschreibung =
            text::getZText(bytes, storage::EventRecord::kDescriptionOffset, kDescriptionChars + 1);
        bool leftOut = false;
        if (std::optional<CalendarEntry> e = reminderEntry(book, rec, beschreibung, locale, uids, &leftOut)) {
            out.push_back(std::move(*e));
            // The hash covers the whole record, not only the leading fields, so a change in any of
            // its bytes makes it a different record for giveIdentities.
            keyed.add(QByteArray(bytes, storage::EventRecord::kSize), out.size() - 1);
            ++result.reminders;
        } else if (leftOut) {
            ++result.leftOut;
        }
    }
    return reader.status();
}

// Gives the entries of one source their identities from the lines of the file (see buildCalendar) and
// puts the source's new lines in place of its old ones.
void giveIdentities(const SourceEntries& keyed, std::vector<CalendarEntry>& entries,
                    storage::CalendarIds& ids, QSet<QString>& used, UidMaker& uids) {
    // emplace keeps the first line of a key; a later line with the same hash and n is never
    // matched.
    std::map<std::pair<QByteArray, int>, size_t> lineOf; // (hash, n) -> index in ids.entries
    for (size_t i = 0; i < ids.entries.size(); ++i) {
        if (ids.entries[i].source == keyed.source) {
            lineOf.emplace(std::make_pair(ids.entries[i].hash, ids.entries[i].n), i);
        }
    }
    // Indexed like ids.entries, which therefore must not change before the new list replaces it at
    // the end.
    std::vector<bool> lineTaken(ids.entries.size(), false);
    std::vector<bool> given(keyed.records.size(), false);
    // First pass: unchanged records find their line by hash and n. It runs over all records before
    // any guess by day, so a changed record cannot take the line of an unchanged one.
    for (size_t r = 0; r < keyed.records.size(); ++r) {
        const auto it = lineOf.find({keyed.records[r].hash, keyed.records[r].n});
        // A UID that another entry or another source holds is not given a second time.
        if (it != lineOf.end() && !used.contains(ids.entries[it->second].uid)) {
            entries[keyed.records[r].entry].uid = ids.entries[it->second].uid;
            lineTaken[it->second] = true;
            given[r] = true;
            used.insert(ids.entries[it->second].uid);
        }
    }
    // Lines no record names: entries that vanished or changed outside the program, by day.
    QHash<QDate, QList<size_t>> vanished;
    for (const auto& [key, i] : lineOf) {
        if (!lineTaken[i]) {
            vanished[ids.entries[i].date].append(i);
        }
    }
    // Second pass: records that are new or whose bytes changed.
    for (size_t r = 0; r < keyed.records.size(); ++r) {
        if (given[r]) {
            continue;
        }
        CalendarEntry& e = entries[keyed.records[r].entry];
        const QList<size_t> ofDay = vanished.value(e.date);
        // Exactly one vanished line on the same day is taken to be this record before its change.
        // With two such lines the choice would be a guess, so the record keeps its own UID.
        // vanished is not updated in the loop; lineTaken stops a second record of that day from
        // taking the same line.
        if (ofDay.size() == 1 && !lineTaken[ofDay[0]] && !used.contains(ids.entries[ofDay[0]].uid)) {
            lineTaken[ofDay[0]] = true;
            e.uid = ids.entries[ofDay[0]].uid;
        }
        // The UID made without the file, unless a kept identity holds it already.
        while (used.contains(e.uid)) {
            e.uid = uids.make(
                {QStringLiteral("Kennung"), keyed.source, QString::fromLatin1(keyed.records[r].hash)});
        }
        used.insert(e.uid);
    }
    // Lines of other sources stay as they are. Those of this source are rebuilt from the current
    // records, so lines of vanished records drop out.
    std::vector<storage::CalendarId> kept;
    for (const storage::CalendarId& id : ids.entries) {
        if (id.source != keyed.source) {
            kept.push_back(id);
        }
    }
    for (const Keyed& k : keyed.records) {
        kept.push_back({k.hash, k.n, entries[k.entry].uid, entries[k.entry].date, keyed.source});
    }
    ids.entries = std::move(kept);
}

} // namespace

// The caller must check result.io: after a failed read the result comes back early, without
// calendar text and perhaps with only part of the entries. The changed identities exist only in
// the result until writeCalendar stores them.
CalendarExport buildCalendar(const storage::DataFolder& folder, const CalendarSources& sources,
                             const QLocale& locale, const QDateTime& stamp) {
    CalendarExport result;
    std::vector<CalendarEntry>& entries = result.entries;
    UidMaker uids;
    SourceEntries appointments{storage::appointmentsSource(), {}, {}};
    SourceEntries reminders{storage::bookSource(sources.book), {}, {}};
    result.io = result.ids.read(folder);
    if (result.io && sources.appointments) {
        result.io = readAppointments(folder, uids, entries, result, appointments);
    }
    if (result.io && !sources.book.isEmpty()) {
        result.io = readReminders(folder, sources.book, locale, uids, entries, result, reminders);
    }
    if (!result.io) {
        return result;
    }
    if (result.ids.present()) {
        // The UIDs made without the file are taken first; kept identities of other sources, too.
        QSet<QString> used;
        for (const storage::CalendarId& id : result.ids.entries) {
            // Reserves the UIDs of sources not exported this time. With only the appointments
            // chosen, the lines of every book are reserved, while the appointments' own lines stay
            // free to be matched.
            if ((!sources.appointments || id.source != appointments.source) &&
                (sources.book.isEmpty() || id.source != reminders.source)) {
                used.insert(id.uid);
            }
        }
        // The appointments come first and add their UIDs to used, so the reminders have to avoid
        // them.
        if (sources.appointments) {
            giveIdentities(appointments, entries, result.ids, used, uids);
        }
        if (!sources.book.isEmpty()) {
            giveIdentities(reminders, entries, result.ids, used, uids);
        }
    } else {
        // Without stored identities the entries keep the UIDs just made, and these become the
        // first lines. A source that was not chosen has no records and adds none.
        for (const SourceEntries* s : {&appointments, &reminders}) {
            for (const Keyed& k : s->records) {
                result.ids.entries.push_back(
                    {k.hash, k.n, entries[k.entry].uid, entries[k.entry].date, s->source});
            }
        }
    }
    // Without entries ics stays empty, and writeCalendar refuses such a result.
    if (!entries.empty()) {
        result.ics = icalendarText(entries, stamp);
    }
    return result;
}

storage::IoResult writeCalendar(const storage::DataFolder& folder, const QString& path,
                                const CalendarExport& result) {
    if (result.written() == 0) {
        return storage::IoResult::failure(kNothing);
    }
    // The calendar is written first and the identities only after it succeeded, so a failed export
    // leaves the stored identities as they were. If storing them fails, the calendar file is
    // already there.
    const storage::IoResult io = storage::writeFollowingLinks(path, result.ics);
    if (!io) {
        return io;
    }
    return result.ids.write(folder);
}

// Looks only at the counters, not at result.io or the outcome of writing, so with entries present
// it says the file was written. Call it only after writeCalendar succeeded, or when there was
// nothing to write.
QString reportText(const CalendarExport& result, const CalendarSources& sources) {
    QStringList lines;
    if (result.written() == 0) {
        lines.append(kNothing);
    } else {
        lines.append(QStringLiteral("Die Kalenderdatei wurde geschrieben."));
    }
    if (sources.appointments) {
        lines.append(result.appointmentsMissing
                         ? QStringLiteral("Allgemeine Termine: keine, die Datei Termin.trm fehlt.")
                         : QStringLiteral("Allgemeine Termine: %1").arg(result.appointments));
    }
    if (!sources.book.isEmpty()) {
        lines.append(
            result.bookMissing
                ? QStringLiteral("Termine des Ereignisbuchs „%1“: keine, das Buch fehlt.").arg(sources.book)
                : QStringLiteral("Termine des Ereignisbuchs „%1“: %2")
                      .arg(sources.book)
                      .arg(result.reminders));
    }
    if (result.untitled > 0) {
        lines.append(result.untitled == 1
                         ? QStringLiteral("1 Termin ohne Titel heißt im Kalender „(ohne Titel)“.")
                         : QStringLiteral("%1 Termine ohne Titel heißen im Kalender „(ohne Titel)“.")
                               .arg(result.untitled));
    }
    // One number for both sources, since both readers raise the same counter.
    if (result.leftOut > 0) {
        lines.append(
            QStringLiteral("Ausgelassen, weil das Datum kein gültiger Tag ist: %1").arg(result.leftOut));
    }
    return lines.join(u'\n');
}

} // namespace chronik::calendar
