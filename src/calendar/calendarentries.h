#pragma once
// The entries of a calendar file: what each general appointment and each event reminder becomes,
// decided without the file format (icalwriter.h writes them).
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace chronik::calendar {

struct CalendarEntry {
    QString uid; // stable over exports of unchanged files, see UidMaker
    QString summary;
    QString description; // line breaks as "\n"
    QDate date;
    std::optional<QTime> time; // none: the entry lasts the whole day; else one hour from then
    bool yearly = false;
    int leadDays = 0; // 0: one alarm at the start; > 0: one that many days before, repeated daily
};

// The summary of an appointment with neither Termin nor Hinweis.
inline const QString kUntitled = QStringLiteral("(ohne Titel)");

// Line breaks of the files (CR LF, also a lone CR) as "\n".
QString plainLineBreaks(const QString& text);

// The identity of an entry: a SHA-256 of what names it (the source, the dates and names) and of
// the number of earlier entries with the same key, so that two equal records get two identities.
// A changed amount or description keeps the identity; a changed date or name gives a new one.
class UidMaker {
public:
    QString make(const QStringList& key);

private:
    QHash<QByteArray, int> seen_; // per key (its hash): how many entries were made with it
};

// What one source gave.
struct EntryCount {
    int written = 0; // entries made
    int leftOut = 0; // records whose date is no real day
};

// The appointment as an entry, or nothing when its Datum is no real day.
std::optional<CalendarEntry> appointmentEntry(const storage::AppointmentRecord& rec, UidMaker& uids);

// The maximal number of description characters taken into a reminder: a longer description keeps
// its first kDescriptionChars - 1 followed by "…".
inline constexpr int kDescriptionChars = 2000;

// The reminder of an event as an entry. rec holds the leading fields; beschreibung the first
// characters of its description (kDescriptionChars + 1 of them tell that it is longer). Nothing when the
// event has no reminder (its Termin is not filled in) or when the Termin is no real day (*leftOut is set
// then).
std::optional<CalendarEntry> reminderEntry(const QString& book, const storage::EventLeading& rec,
                                           const QString& beschreibung, const QLocale& locale, UidMaker& uids,
                                           bool* leftOut);

} // namespace chronik::calendar
