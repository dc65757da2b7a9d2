#include "calendar/calendarexport.h"

#include "calendar/calendarentries.h"
#include "calendar/icalwriter.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"
#include "core/text/datetext.h"
#include "core/text/fields.h"

#include <vector>

namespace chronik::calendar {

namespace {

const QString kNothing =
    QStringLiteral("Es gibt keinen Termin, der exportiert werden kann; es wurde keine Datei geschrieben.");

storage::IoResult readAppointments(const storage::DataFolder& folder, UidMaker& uids,
                                   std::vector<CalendarEntry>& out, CalendarExport& result) {
    if (!folder.exists(storage::kAppointmentsFile)) {
        result.appointmentsMissing = true;
        return storage::IoResult::success();
    }
    return storage::termine_lesen(folder, [&](qint64, const storage::AppointmentRecord& rec) {
        if (std::optional<CalendarEntry> e = appointmentEntry(rec, uids)) {
            out.push_back(std::move(*e));
            ++result.appointments;
        } else {
            ++result.leftOut;
        }
        return true;
    });
}

storage::IoResult readReminders(const storage::DataFolder& folder, const QString& book, const QLocale& locale,
                                UidMaker& uids, std::vector<CalendarEntry>& out, CalendarExport& result) {
    storage::EventBookReader reader(folder, book);
    storage::IoResult io = reader.open();
    if (!io) {
        return io;
    }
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
        const QString beschreibung =
            text::getZText(bytes, storage::EventRecord::kDescriptionOffset, kDescriptionChars);
        bool leftOut = false;
        if (std::optional<CalendarEntry> e = reminderEntry(book, rec, beschreibung, locale, uids, &leftOut)) {
            out.push_back(std::move(*e));
            ++result.reminders;
        } else if (leftOut) {
            ++result.leftOut;
        }
    }
    return reader.status();
}

} // namespace

CalendarExport buildCalendar(const storage::DataFolder& folder, const CalendarSources& sources,
                             const QLocale& locale, const QDateTime& stamp) {
    CalendarExport result;
    std::vector<CalendarEntry> entries;
    UidMaker uids;
    if (sources.appointments) {
        result.io = readAppointments(folder, uids, entries, result);
    }
    if (result.io && !sources.book.isEmpty()) {
        result.io = readReminders(folder, sources.book, locale, uids, entries, result);
    }
    if (result.io && !entries.empty()) {
        result.ics = icalendarText(entries, stamp);
    }
    return result;
}

storage::IoResult writeCalendar(const QString& path, const CalendarExport& result) {
    if (result.written() == 0) {
        return storage::IoResult::failure(kNothing);
    }
    return storage::writeWholeFile(path, result.ics);
}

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
    if (result.leftOut > 0) {
        lines.append(
            QStringLiteral("Ausgelassen, weil das Datum kein gültiger Tag ist: %1").arg(result.leftOut));
    }
    return lines.join(u'\n');
}

} // namespace chronik::calendar
