#pragma once
// Calendar files (iCalendar, RFC 5545) into the general appointments: what each VEVENT becomes, which
// ones are already there, and the one rewrite of Termin.trm. The program's preview window and the tool
// kalenderimport both go through here.
#include "calendar/calendarexport.h"
#include "core/storage/appointments.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <vector>

namespace chronik::calendar {

// The texts the appointment dialog accepts: longer ones are cut to this.
inline constexpr int kImportTextChars = 30;
// Occurrences taken of one recurring event; the rest are counted.
inline constexpr int kMaxOccurrences = 100;
// The largest lead time an appointment holds.
inline constexpr int kMaxLeadDays = 1000;

// One appointment the file offers.
struct ImportEntry {
    storage::AppointmentRecord rec; // Datum, Zeit, Termin, Hinweis, FuerWen, Vorlauf, JedesJahr
    QString uid;                    // the event's UID; empty when the file has none
    bool fuerWenFromFile = false;   // FuerWen came from a "Für wen: " line, not from the user's choice
    bool ended = false;             // it ended before today: offered unticked
    QString refusal;                // characters Windows-1252 cannot hold: why it cannot be taken
    bool ticked = false;            // to be imported

    bool canBeTaken() const { return refusal.isEmpty(); }
};

// What the file holds, as the preview shows it.
struct ImportPlan {
    storage::IoResult io = storage::IoResult::success(); // the file or Termin.trm could not be read
    std::vector<ImportEntry> entries;                    // in file order, occurrences by date
    int duplicates = 0;   // events (or occurrences) already in Termin.trm or in an export of the files
    int cancelled = 0;    // STATUS:CANCELLED
    int notEvents = 0;    // VTODO and VJOURNAL
    int beyondLimit = 0;  // occurrences past kMaxOccurrences of one event
    int noOccurrence = 0; // recurring events without an occurrence in the coming year
    int unreadable = 0;   // events without a usable DTSTART

    int ticked() const;
};

// What the import needs besides the file.
struct ImportContext {
    QDate today;
    QTimeZone local = QTimeZone::systemTimeZone(); // the zone the appointments' dates and times are in
    QString fuerWen;                               // FuerWen of events that name nobody
    CalendarSources current;                       // the export whose UIDs count as already there
    QLocale locale = QLocale(QLocale::German, QLocale::Germany);
};

// Reads the calendar text against the appointments of folder. Entries that ended before today or
// hold characters Windows-1252 cannot hold come unticked; the others ticked.
ImportPlan planImport(const QByteArray& ics, const storage::DataFolder& folder, const ImportContext& context);

// Sets FuerWen of the entries that did not name one themselves.
void setDefaultFuerWen(ImportPlan& plan, const QString& fuerWen);

// Inserts the ticked entries that can be taken into Termin.trm in one atomic rewrite; *added receives
// how many.
storage::IoResult applyImport(const storage::DataFolder& folder, const ImportPlan& plan,
                              int* added = nullptr);

// The lines that say what the file held beside the entries offered, one per count that is not 0.
QStringList planSummary(const ImportPlan& plan);

// The report after writing added appointments.
QString importReport(const ImportPlan& plan, int added);

} // namespace chronik::calendar
