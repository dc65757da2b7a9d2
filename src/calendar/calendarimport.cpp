/*
 * Turns iCalendar text into proposed appointments and inserts the chosen ones into the appointment
 * store. planImport parses the text, collects what is already stored or exported, then walks the
 * events of each VCALENDAR twice: first to learn which occurrences are replaced and which UIDs
 * recur, then to offer entries. Along the way each time becomes a local When, and an event's
 * shared values sit in one EventFields. The resulting ImportPlan is the state the later steps
 * share: setDefaultFuerWen may change it any number of times before applyImport, which is the one
 * step here that inserts. The summary and report are made from the plan's counts.
 */
#include "calendar/calendarimport.h"

#include "core/text/cp1252.h"
#include "core/text/datetext.h"

#include <QHash>
#include <QSet>
#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>

namespace chronik::calendar {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Lets the iterator be freed on each way out of the expansion loop in occurrencesOf, which has
// several breaks.
struct IteratorFree {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

// The steps a recurrence is followed before giving up: a daily rule from 1970 takes about 20,000.
constexpr int kMaxSteps = 200000;

// libical returns null for a property the event lacks; it becomes an empty text here, so callers
// test isEmpty() and need no null check.
QString fromIcal(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// An instant or a day of the file, in the appointments' zone.
struct When {
    // Default-constructed it is invalid, which is how whenOf reports a time it cannot use. isDate
    // is kept separately because midnight can also be a real time of day.
    QDateTime at;        // local; midnight for a day
    bool isDate = false; // a DATE value
    bool valid() const { return at.isValid(); }
};

// The zone a TZID names: the file's VTIMEZONE, else libical's built-in zone of that name, else of the
// IANA zone a Windows zone name stands for. nullptr: none found (the time is then taken as local).
icaltimezone* zoneOf(icalcomponent* cal, const QString& tzid) {
    if (tzid.isEmpty()) {
        return nullptr;
    }
    const QByteArray id = tzid.toUtf8();
    // The file's own definition goes first, as it may differ from a built-in zone of the same
    // name. The pointers returned here are borrowed: callers do not free them, and one from the
    // file lives no longer than its calendar.
    if (icaltimezone* z = icalcomponent_get_timezone(cal, id.constData())) {
        return z;
    }
    if (icaltimezone* z = icaltimezone_get_builtin_timezone(id.constData())) {
        return z;
    }
    // For example "W. Europe Standard Time" gives Europe/Berlin. An unknown name gives an empty id
    // and falls through to nullptr.
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!iana.isEmpty()) {
        return icaltimezone_get_builtin_timezone(iana.constData());
    }
    return nullptr;
}

// A missing property or a missing TZID parameter gives an empty text, for which zoneOf finds no
// zone.
QString tzidOf(icalproperty* prop) {
    if (!prop) {
        return QString();
    }
    icalparameter* p = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    return p ? fromIcal(icalparameter_get_tzid(p)) : QString();
}

// Tries the kinds of value in a fixed order: a day, a UTC time, a time in a known zone, a floating
// time. With local as Europe/Berlin, 20240701T100000Z becomes 1 July 2024, 12:00. An unusable
// value returns an invalid When, which callers have to check.
When whenOf(icaltimetype t, icalcomponent* cal, const QString& tzid, const QTimeZone& local) {
    When w;
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) {
        return w;
    }
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid()) {
        return w;
    }
    // A day is not converted between zones: shifting its midnight could move it to the
    // neighbouring date.
    if (t.is_date) {
        w.isDate = true;
        w.at = QDateTime(date, QTime(0, 0), local);
        return w;
    }
    // iCalendar permits second 60 for a leap second, with which QTime would be invalid; it is
    // lowered to 59.
    const QTime time(t.hour, t.minute, std::min(t.second, 59));
    if (icaltime_is_utc(t)) {
        w.at = QDateTime(date, time, QTimeZone::utc()).toTimeZone(local);
        return w;
    }
    icaltimezone* zone = zoneOf(cal, tzid);
    // If the TZID led nowhere, a zone libical has already attached to the value is used before the
    // time is taken as local.
    if (!zone && t.zone && t.zone != icaltimezone_get_utc_timezone()) {
        zone = const_cast<icaltimezone*>(t.zone);
    }
    if (zone) {
        // The digits of t are read as wall-clock time in zone. t is a copy, so clearing its zone
        // does not reach the caller.
        t.zone = nullptr;
        const time_t secs = icaltime_as_timet_with_zone(t, zone);
        w.at = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secs), local);
        return w;
    }
    w.at = QDateTime(date, time, local); // floating: local time
    return w;
}

// The sign is a separate flag in libical, so the sum is made unsigned and negated at the end: -P1W
// gives 7 * 24 * 3600 = 604800, returned as -604800. The casts make the products 64-bit before
// they can overflow.
qint64 durationSeconds(const icaldurationtype& d) {
    const qint64 s = ((static_cast<qint64>(d.weeks) * 7 + d.days) * 24 + d.hours) * 3600 +
                     static_cast<qint64>(d.minutes) * 60 + d.seconds;
    return d.is_neg ? -s : s;
}

// A text on one line, blanks at both ends removed, cut to what the dialog accepts.
QString oneLine(const QString& text) {
    QString out = text;
    // The pair is replaced before the single characters; otherwise a CR LF would become two
    // blanks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\n', u' ');
    out.replace(u'\r', u' ');
    out.replace(u'\t', u' ');
    // Trimmed again after the cut, because the cut can fall right behind a blank between two
    // words.
    return out.trimmed().left(kImportTextChars).trimmed();
}

// Compared exactly, with its capital letter and the blank at its end, and only at the start of a
// line of DESCRIPTION.
const QString kFuerWenPrefix = QStringLiteral("Für wen: ");

// What one VEVENT gives regardless of its occurrences.
struct EventFields {
    QString termin, hinweis, fuerWen;
    bool fuerWenFromFile = false;
    When start, end;
    int leadDays = 0;
    QString uid;
};

// Collects the texts first and the times after them, so an event without a usable DTSTART returns
// with its texts but an invalid start. Callers must check start before using end or leadDays,
// which are not worked out in that case.
EventFields fieldsOf(icalcomponent* ev, icalcomponent* cal, const QTimeZone& local) {
    EventFields f;
    f.uid = fromIcal(icalcomponent_get_uid(ev)).trimmed();
    f.termin = oneLine(fromIcal(icalcomponent_get_summary(ev)));
    const QStringList lines = fromIcal(icalcomponent_get_description(ev))
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(u'\n');
    // The first matching line wins. A line with nothing behind the prefix still sets
    // fuerWenFromFile, so the user's default does not replace the empty value.
    for (const QString& line : lines) {
        if (line.startsWith(kFuerWenPrefix)) {
            f.fuerWen = oneLine(line.mid(kFuerWenPrefix.size()));
            f.fuerWenFromFile = true;
            break;
        }
    }
    // Only the first line of the description can become the Hinweis. If it is blank or is itself
    // the "Für wen: " line, LOCATION is used, even when later lines hold text.
    if (!lines.isEmpty() && !lines.first().trimmed().isEmpty() && !lines.first().startsWith(kFuerWenPrefix)) {
        f.hinweis = oneLine(lines.first());
    } else {
        f.hinweis = oneLine(fromIcal(icalcomponent_get_location(ev)));
    }

    icalproperty* startProp = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
    if (!startProp) {
        return f;
    }
    f.start = whenOf(icalproperty_get_dtstart(startProp), cal, tzidOf(startProp), local);
    if (!f.start.valid()) {
        return f;
    }
    // DTEND takes precedence; DURATION is looked at when there is no DTEND.
    if (icalproperty* endProp = icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY)) {
        f.end = whenOf(icalproperty_get_dtend(endProp), cal, tzidOf(endProp), local);
    } else if (icalproperty* durProp = icalcomponent_get_first_property(ev, ICAL_DURATION_PROPERTY)) {
        f.end.at = f.start.at.addSecs(durationSeconds(icalproperty_get_duration(durProp)));
    }
    // Also discards an end that lies before the start. From here on end is valid, which the alarms
    // related to the end and the check for ended events rely on.
    if (!f.end.valid() || f.end.at < f.start.at) {
        // Without an end a day lasts the day, a time is an instant.
        f.end.at = f.start.isDate ? f.start.at.addDays(1) : f.start.at;
    }

    // The lead time: calendar days from the earliest alarm before the start to the start's day.
    const QDate startDay = f.start.at.date();
    // Only the trigger of each alarm counts, not its repetitions, which come later. With a start
    // on 10 May at 09:00, a trigger of -PT12H falls on 9 May at 21:00 and gives 1 day; -PT1H falls
    // on the same day and gives 0.
    for (icalcomponent* a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT)) {
        icalproperty* trig = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!trig) {
            continue;
        }
        const icaltriggertype t = icalproperty_get_trigger(trig);
        QDateTime alarm;
        // A trigger is either a fixed time or an offset; a null time means the offset applies,
        // counted from the start unless RELATED=END is given.
        if (!icaltime_is_null_time(t.time)) {
            alarm = whenOf(t.time, cal, tzidOf(trig), local).at;
        } else {
            bool fromEnd = false;
            if (icalparameter* rel = icalproperty_get_first_parameter(trig, ICAL_RELATED_PARAMETER)) {
                fromEnd = icalparameter_get_related(rel) == ICAL_RELATED_END;
            }
            alarm = (fromEnd ? f.end.at : f.start.at).addSecs(durationSeconds(t.duration));
        }
        if (!alarm.isValid() || alarm >= f.start.at) {
            continue;
        }
        const qint64 days = alarm.toTimeZone(local).date().daysTo(startDay);
        // The maximum keeps the earliest alarm seen so far, and the clamp makes the cast to int
        // harmless: 1500 days are stored as 1000.
        f.leadDays =
            static_cast<int>(std::clamp<qint64>(std::max<qint64>(days, f.leadDays), 0, kMaxLeadDays));
    }
    return f;
}

// libical ends its BY lists with ICAL_RECURRENCE_ARRAY_MAX, so the value followed by that mark
// means a list of exactly one. The size check guards the read of the second element.
bool onlyValue(const short* list, int size, int value) {
    return size > 1 && list[0] == value && list[1] == ICAL_RECURRENCE_ARRAY_MAX;
}
bool empty(const short* list) {
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// FREQ=YEARLY every year without end (or ending today or later), on the start's own day only: one
// appointment with "Jedes Jahr".
bool isPlainYearly(const icalrecurrencetype& r, const QDate& start, const QDate& today, icalcomponent* cal,
                   const QTimeZone& local) {
    // A COUNT is an end as well, so it rules out the plain yearly case just as an interval above 1
    // does.
    if (r.freq != ICAL_YEARLY_RECURRENCE || r.interval != 1 || r.count != 0) {
        return false;
    }
    // An UNTIL of today or later is treated as no end; an earlier or unreadable one sends the
    // event to occurrencesOf.
    if (!icaltime_is_null_time(r.until)) {
        const When until = whenOf(r.until, cal, QString(), local);
        if (!until.valid() || until.at.date() < today) {
            return false;
        }
    }
    if (!empty(r.by_second) || !empty(r.by_minute) || !empty(r.by_hour) || !empty(r.by_day) ||
        !empty(r.by_year_day) || !empty(r.by_week_no) || !empty(r.by_set_pos)) {
        return false;
    }
    const bool noMonth = empty(r.by_month);
    const bool noDay = empty(r.by_month_day);
    if (noMonth && noDay) {
        return true;
    }
    // This is the rule the export writes for a yearly appointment on 29 February, so such an event
    // comes back as one yearly appointment and not as a single date.
    if (onlyValue(r.by_month, ICAL_BY_MONTH_SIZE, 2) &&
        onlyValue(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, -1)) {
        return true; // the last day of February
    }
    // Parts that merely repeat the start change nothing: with a start on 12 March,
    // BYMONTH=3;BYMONTHDAY=12 passes, while BYMONTH=4 makes the event go through occurrencesOf.
    return (noMonth || onlyValue(r.by_month, ICAL_BY_MONTH_SIZE, start.month())) &&
           (noDay || onlyValue(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, start.day()));
}

// The instants of a recurring event from today to the same day a year later, in order: its RRULEs
// and RDATEs without its EXDATEs and without the occurrences a RECURRENCE-ID replaces.
std::vector<QDateTime> occurrencesOf(icalcomponent* ev, icalcomponent* cal, const EventFields& f,
                                     const QDate& today, const QTimeZone& local,
                                     const QSet<QDateTime>& replaced) {
    const QDate last = today.addYears(1);
    // Not null here: the caller has checked f.start, which fieldsOf read from this same property.
    icalproperty* startProp = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
    const icaltimetype dtstart = icalproperty_get_dtstart(startProp);
    const QString tzid = tzidOf(startProp);
    QSet<QDateTime> excluded = replaced;
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY)) {
        const When w = whenOf(icalproperty_get_exdate(p), cal, tzidOf(p), local);
        if (w.valid()) {
            // An EXDATE given as a day is put at the start's time, because exclusion compares
            // instants. With a start at 09:00, an EXDATE of 14 March removes the occurrence of 14
            // March, 09:00.
            excluded.insert(w.isDate && !f.start.isDate ? QDateTime(w.at.date(), f.start.at.time(), local)
                                                        : w.at);
        }
    }
    std::vector<QDateTime> out;
    // The one gate for rules, start and RDATEs: both ends of the year belong to the window, and
    // excluded instants are dropped.
    auto take = [&](const QDateTime& at) {
        const QDate d = at.date();
        if (d >= today && d <= last && !excluded.contains(at)) {
            out.push_back(at);
        }
    };
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        // A rule libical cannot expand gives no iterator and is skipped; the event's other rules
        // and RDATEs still count.
        std::unique_ptr<icalrecur_iterator, IteratorFree> it(icalrecur_iterator_new(rule, dtstart));
        if (!it) {
            continue;
        }
        for (int step = 0; step < kMaxSteps; ++step) {
            const icaltimetype next = icalrecur_iterator_next(it.get());
            if (icaltime_is_null_time(next)) {
                break;
            }
            // The iterator repeats the wall-clock time of DTSTART, so each step is converted with
            // the zone of DTSTART. The hour in that zone then stays the same across a change to
            // summer time.
            const When w = whenOf(next, cal, tzid, local);
            if (!w.valid()) {
                break;
            }
            // The iterator delivers in ascending order, so nothing after this can fall into the
            // window. Steps before today are walked through and refused by take.
            if (w.at.date() > last) {
                break;
            }
            take(w.at);
        }
    }
    // With an RRULE the start is included only if the rule itself yields it.
    if (!icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY)) {
        take(f.start.at); // RDATEs add to the start
    }
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rd = icalproperty_get_rdate(p);
        // An RDATE can hold a period instead of a time; its start is the occurrence and its length
        // is ignored.
        const icaltimetype t = icaltime_is_null_time(rd.time) ? rd.period.start : rd.time;
        const When w = whenOf(t, cal, tzidOf(p), local);
        if (w.valid()) {
            take(w.isDate && !f.start.isDate ? QDateTime(w.at.date(), f.start.at.time(), local) : w.at);
        }
    }
    // Two rules, or a rule and an RDATE, can give the same instant. std::unique removes only
    // neighbours, so the sort has to come first; planImport also needs the order to take the
    // earliest occurrences.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The key under which an appointment counts as already there: its day, its time as the time reader
// reads it, its Termin.
QString duplicateKey(const QString& datum, const QString& zeit, const QString& termin) {
    // A readable record gives for example "2025-03-14|09:00|Zahnarzt". An unreadable date stays as
    // its trimmed text, and an unreadable time counts like no time. Hinweis and FuerWen are not
    // part of the key, so a difference there still makes a duplicate.
    const std::optional<QDate> d = text::readDate(datum);
    const std::optional<QTime> t = text::readTime(zeit);
    return (d ? d->toString(Qt::ISODate) : datum.trimmed()) + u'|' +
           (t ? t->toString(QStringLiteral("HH:mm")) : QString()) + u'|' + termin.trimmed();
}

// Returns the first refusal in the order Termin, Hinweis, Für wen; an empty text means that all
// three can be stored.
QString refusalOf(const storage::AppointmentRecord& r) {
    for (const auto& [label, textValue] :
         {std::pair{QStringLiteral("Termin"), r.Termin}, std::pair{QStringLiteral("Hinweis"), r.Hinweis},
          std::pair{QStringLiteral("Für wen"), r.FuerWen}}) {
        const QString refusal = text::cp1252Refusal(label, textValue);
        if (!refusal.isEmpty()) {
            return refusal;
        }
    }
    return QString();
}

void refreshEntry(ImportEntry& e) {
    // The refusal has to be set first, because canBeTaken() in the next line reads it.
    e.refusal = refusalOf(e.rec);
    e.ticked = !e.ended && e.canBeTaken();
}

} // namespace

// Uses the same condition as applyImport, so the number shown is the number of records that one
// hands over for insertion.
int ImportPlan::ticked() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const ImportEntry& e) { return e.ticked && e.canBeTaken(); }));
}

ImportPlan planImport(const QByteArray& ics, const storage::DataFolder& folder,
                      const ImportContext& context) {
    ImportPlan plan;
    const QString notCalendar = QStringLiteral("Die Datei ist keine Kalenderdatei (iCalendar).");
    if (ics.trimmed().isEmpty()) {
        plan.io = storage::IoResult::failure(notCalendar);
        return plan;
    }
    // root owns the calendars, events and properties used below, which are plain pointers into it.
    // The plan keeps Qt values made from them, so it can outlive the tree.
    Component root(icalparser_parse_string(ics.constData()));
    if (!root) {
        plan.io = storage::IoResult::failure(notCalendar);
        return plan;
    }
    // The parser gives the VCALENDAR itself, or an XROOT around several of them.
    std::vector<icalcomponent*> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
            calendars.push_back(c);
        }
    }
    if (calendars.empty()) {
        plan.io = storage::IoResult::failure(notCalendar);
        return plan;
    }

    // What is there already.
    QSet<QString> present;
    plan.io = storage::termine_lesen(folder, [&](qint64, const storage::AppointmentRecord& rec) {
        present.insert(duplicateKey(rec.Datum, rec.Zeit, rec.Termin));
        return true;
    });
    if (!plan.io) {
        return plan;
    }
    // A second way to recognise an event: by its UID it is found even after its title or time was
    // changed in the calendar program. With no source chosen the set stays empty and the key alone
    // decides.
    QSet<QString> exportedUids;
    if (context.current.appointments || !context.current.book.isEmpty()) {
        const CalendarExport current = buildCalendar(folder, context.current, context.locale,
                                                     QDateTime(context.today, QTime(0, 0), QTimeZone::utc()));
        if (!current.io) {
            plan.io = current.io;
            return plan;
        }
        for (const CalendarEntry& e : current.entries) {
            exportedUids.insert(e.uid);
        }
    }

    // Builds one entry and either counts it as a duplicate or adds it. It is compared with
    // Termin.trm and the export, not with entries offered earlier from the same file. Occurrences
    // share the UID of their event, so if that UID was exported, each one counts as a duplicate.
    auto offer = [&](const EventFields& f, const QDateTime& at, bool yearly, bool ended) {
        ImportEntry e;
        e.rec.Datum = text::formatDate(at.date());
        e.rec.Zeit = f.start.isDate ? text::kBlankTime : at.time().toString(QStringLiteral("HH:mm"));
        e.rec.Termin = f.termin;
        e.rec.Hinweis = f.hinweis;
        e.rec.FuerWen = f.fuerWenFromFile ? f.fuerWen : oneLine(context.fuerWen);
        e.rec.Vorlauf = f.leadDays;
        e.rec.JedesJahr = yearly ? 1 : 0;
        e.uid = f.uid;
        e.fuerWenFromFile = f.fuerWenFromFile;
        e.ended = ended;
        const QString key = duplicateKey(e.rec.Datum, e.rec.Zeit, e.rec.Termin);
        if (present.contains(key) || (!e.uid.isEmpty() && exportedUids.contains(e.uid))) {
            ++plan.duplicates;
            return;
        }
        // Needs the finished rec and ended, from which it derives the refusal and the first tick.
        refreshEntry(e);
        plan.entries.push_back(std::move(e));
    };

    const QDateTime todayStart(context.today, QTime(0, 0), context.local);
    for (icalcomponent* cal : calendars) {
        plan.notEvents += icalcomponent_count_components(cal, ICAL_VTODO_COMPONENT) +
                          icalcomponent_count_components(cal, ICAL_VJOURNAL_COMPONENT);
        // The occurrences that a RECURRENCE-ID replaces, per UID of their event.
        QHash<QString, QSet<QDateTime>> replaced;
        QSet<QString> recurring;
        // A pass of its own, because a replacing event may stand before or after its series in the
        // file; the second pass needs both sets complete.
        for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            const QString uid = fromIcal(icalcomponent_get_uid(ev)).trimmed();
            if (icalproperty* rid = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY)) {
                const When w = whenOf(icalproperty_get_recurrenceid(rid), cal, tzidOf(rid), context.local);
                if (w.valid()) {
                    // Stored is the instant that is replaced, not the new one. If 14 March, 09:00
                    // is moved to 15 March, 10:00, the series loses the former and the second pass
                    // offers the latter.
                    replaced[uid].insert(w.at);
                }
            } else if (icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY) ||
                       icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY)) {
                recurring.insert(uid);
            }
        }
        // libical keeps the position of this walk inside cal, so nothing in the body may start
        // another walk over the components of cal.
        for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            // The first pass has already noted a cancelled replacement, so the series loses that
            // occurrence although nothing is offered in its place.
            if (icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED) {
                ++plan.cancelled;
                continue;
            }
            const EventFields f = fieldsOf(ev, cal, context.local);
            if (!f.start.valid()) {
                ++plan.unreadable;
                continue;
            }
            const bool isOverride =
                icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) != nullptr;
            icalproperty* rrule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
            const bool hasRecurrence = rrule || icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY);
            // Applies only when the series is in the same calendar. A replacement outside the
            // coming year is dropped without being counted.
            if (isOverride && recurring.contains(f.uid)) {
                // A moved or changed occurrence: in the coming year, as one of its event's.
                const QDate d = f.start.at.date();
                if (d >= context.today && d <= context.today.addYears(1)) {
                    offer(f, f.start.at, false, false);
                }
                continue;
            }
            if (!hasRecurrence || isOverride) {
                // A replacement without its series is treated as a single event. An all-day event
                // of yesterday ends at today's midnight and so counts as ended; a meeting from
                // 08:00 to 09:00 today does not, whatever the hour is now.
                offer(f, f.start.at, false, f.end.at <= todayStart);
                continue;
            }
            // The search for a second RRULE continues from the position that the lookup of rrule
            // left in ev. A property lookup on ev inserted between the two would move that
            // position and break the test.
            if (rrule && !icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY) &&
                !icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY) &&
                isPlainYearly(icalproperty_get_rrule(rrule), f.start.at.date(), context.today, cal,
                              context.local)) {
                // Offered once with the date of DTSTART, even one years back, and not marked as
                // ended, since it comes round again.
                offer(f, f.start.at, true, false);
                continue;
            }
            const std::vector<QDateTime> all =
                occurrencesOf(ev, cal, f, context.today, context.local, replaced.value(f.uid));
            if (all.empty()) {
                ++plan.noOccurrence;
                continue;
            }
            // The list is sorted, so the earliest occurrences are kept. A daily event can have 366
            // from today to the same day next year: 100 are taken and 266 counted as beyond the
            // limit. The cut comes before the check for duplicates, which therefore use up places
            // too.
            const size_t taken = std::min<size_t>(all.size(), kMaxOccurrences);
            plan.beyondLimit += static_cast<int>(all.size() - taken);
            for (size_t i = 0; i < taken; ++i) {
                offer(f, all[i], false, false);
            }
        }
    }
    return plan;
}

void setDefaultFuerWen(ImportPlan& plan, const QString& fuerWen) {
    for (ImportEntry& e : plan.entries) {
        if (!e.fuerWenFromFile) {
            // Has to be read before the refusal is renewed. refreshEntry is not used here because
            // it would set the tick anew: an entry that could be taken before and still can keeps
            // the user's choice, one newly refused loses its tick, and one no longer refused is
            // ticked unless it has ended.
            const bool wasRefused = !e.canBeTaken();
            e.rec.FuerWen = oneLine(fuerWen);
            e.refusal = refusalOf(e.rec);
            if (!e.canBeTaken()) {
                e.ticked = false;
            } else if (wasRefused) {
                e.ticked = !e.ended;
            }
        }
    }
}

storage::IoResult applyImport(const storage::DataFolder& folder, const ImportPlan& plan, int* added) {
    QList<storage::AppointmentRecord> recs;
    for (const ImportEntry& e : plan.entries) {
        if (e.ticked && e.canBeTaken()) {
            recs.append(e.rec);
        }
    }
    // Set before anything can fail, so the caller reads 0 after an error and when nothing was
    // ticked.
    if (added) {
        *added = 0;
    }
    // With nothing to insert this is a success, and the store is not called.
    if (recs.isEmpty()) {
        return storage::IoResult::success();
    }
    const storage::IoResult io = storage::termine_einfuegen(folder, recs);
    if (io && added) {
        *added = static_cast<int>(recs.size());
    }
    return io;
}

namespace {

// The lines of what the import leaves out, in the present before it (done false) or the past after it.
QStringList summaryLines(const ImportPlan& plan, bool done) {
    QStringList lines;
    // Adds no line for 0. The singular texts have no %1, so the number is filled in only for the
    // plural.
    auto count = [&](int n, const QString& one, const QString& many, const QString& oneDone,
                     const QString& manyDone) {
        if (n == 1) {
            lines.append(done ? oneDone : one);
        } else if (n > 1) {
            lines.append((done ? manyDone : many).arg(n));
        }
    };
    count(plan.duplicates, QStringLiteral("1 Termin gibt es schon; er wird übersprungen."),
          QStringLiteral("%1 Termine gibt es schon; sie werden übersprungen."),
          QStringLiteral("1 Termin gab es schon; er wurde übersprungen."),
          QStringLiteral("%1 Termine gab es schon; sie wurden übersprungen."));
    count(plan.cancelled, QStringLiteral("1 abgesagter Termin wird ausgelassen."),
          QStringLiteral("%1 abgesagte Termine werden ausgelassen."),
          QStringLiteral("1 abgesagter Termin wurde ausgelassen."),
          QStringLiteral("%1 abgesagte Termine wurden ausgelassen."));
    count(plan.notEvents, QStringLiteral("1 Aufgabe oder Notiz wird ausgelassen."),
          QStringLiteral("%1 Aufgaben und Notizen werden ausgelassen."),
          QStringLiteral("1 Aufgabe oder Notiz wurde ausgelassen."),
          QStringLiteral("%1 Aufgaben und Notizen wurden ausgelassen."));
    // The 100 in these texts is written out and must be changed together with kMaxOccurrences.
    count(plan.beyondLimit,
          QStringLiteral("1 weitere Wiederholung wird ausgelassen (höchstens 100 je Termin)."),
          QStringLiteral("%1 weitere Wiederholungen werden ausgelassen (höchstens 100 je Termin)."),
          QStringLiteral("1 weitere Wiederholung wurde ausgelassen (höchstens 100 je Termin)."),
          QStringLiteral("%1 weitere Wiederholungen wurden ausgelassen (höchstens 100 je Termin)."));
    count(plan.noOccurrence,
          QStringLiteral("1 wiederholter Termin fällt nicht ins kommende Jahr und wird ausgelassen."),
          QStringLiteral("%1 wiederholte Termine fallen nicht ins kommende Jahr und werden ausgelassen."),
          QStringLiteral("1 wiederholter Termin fällt nicht ins kommende Jahr und wurde ausgelassen."),
          QStringLiteral("%1 wiederholte Termine fallen nicht ins kommende Jahr und wurden ausgelassen."));
    count(plan.unreadable, QStringLiteral("1 Termin ohne lesbares Datum wird ausgelassen."),
          QStringLiteral("%1 Termine ohne lesbares Datum werden ausgelassen."),
          QStringLiteral("1 Termin ohne lesbares Datum wurde ausgelassen."),
          QStringLiteral("%1 Termine ohne lesbares Datum wurden ausgelassen."));
    return lines;
}

} // namespace

QStringList planSummary(const ImportPlan& plan) {
    return summaryLines(plan, false);
}

// The first line is there even for 0. added comes from the caller, while the lines after it come
// from the plan's counts, which applyImport does not change.
QString importReport(const ImportPlan& plan, int added) {
    QStringList lines;
    lines.append(added == 1 ? QStringLiteral("1 Termin wurde importiert.")
                            : QStringLiteral("%1 Termine wurden importiert.").arg(added));
    lines.append(summaryLines(plan, true));
    return lines.join(u'\n');
}

} // namespace chronik::calendar
