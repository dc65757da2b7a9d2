#pragma once
// The calendar file of an installation: the general appointments of Termin.trm and the reminders of
// one event book as one iCalendar file, and the German report of what was written. The program's
// export command and the tool kalenderexport both go through here.
#include "calendar/calendarentries.h"
#include "core/storage/calendarids.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace chronik::calendar {

// What goes into the file.
struct CalendarSources {
    bool appointments = false; // the general appointments
    QString book;              // the book whose reminders go in; empty: none
};

struct CalendarExport {
    storage::IoResult io = storage::IoResult::success(); // a source that could not be read
    QByteArray ics;                                      // the file's bytes; empty when there is no entry
    int appointments = 0;                                // appointments written
    int reminders = 0;                                   // reminders written
    int leftOut = 0;                                     // records whose date is no real day
    bool appointmentsMissing = false;                    // Termin.trm was asked for and does not exist
    bool bookMissing = false;                            // the book was asked for and does not exist
    int untitled = 0;                                    // appointments called "(ohne Titel)"
    std::vector<CalendarEntry> entries;                  // what the file holds, in file order
    storage::CalendarIds ids;                            // Kalender-Kennungen as the write leaves it

    int written() const { return appointments + reminders; }
};

// Reads the sources and makes the file's bytes; stamp is the time of the export (DTSTAMP). A missing
// Termin.trm or book gives no entries from it; a source that cannot be read fails (io) and gives no file.
// The identities come from Kalender-Kennungen: a record listed there with its bytes keeps its UID; a
// record no line names takes the UID of the one vanished entry of its source and day, if there is
// exactly one, else the UID an export without the file gives (see UidMaker), which it also gives
// when the file is missing.
CalendarExport buildCalendar(const storage::DataFolder& folder, const CalendarSources& sources,
                             const QLocale& locale, const QDateTime& stamp);

// Replaces (or creates) the file at path atomically, then Kalender-Kennungen in folder. Fails without
// touching the disk when the export has no entry: a calendar needs one.
storage::IoResult writeCalendar(const storage::DataFolder& folder, const QString& path,
                                const CalendarExport& result);

// The report for the user after a successful write, or, with no entry, why nothing was written.
QString reportText(const CalendarExport& result, const CalendarSources& sources);

} // namespace chronik::calendar
