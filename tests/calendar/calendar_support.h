/*
 * Turns calendar text into plain Qt values, so the tests can compare events without handling
 * libical's objects. parseEvents() walks the events of the parsed component and the alarms inside
 * each, and copies what it finds through fromIcal(). The libical tree is freed before the result
 * is returned.
 */
#pragma once
// Reading produced calendar files back with libical, for the calendar tests.
#include <QByteArray>
#include <QString>
#include <libical/ical.h>
#include <map>
#include <vector>

namespace chronik::test {

// One VEVENT as libical's parser sees it.
struct ParsedEvent {
    QString uid, summary, description;
    QString dtstart; // "20250305" for a date value, "20250305T093000" for a floating time
    bool dateValue = false;
    bool floating = false; // no time zone
    QString duration;      // "P1D", "PT1H"
    QString dtstamp;       // "20261221T071500Z"
    bool stampUtc = false;
    QString rrule; // "FREQ=YEARLY" or empty
    int alarms = 0;
    QString alarmAction, alarmDescription, alarmTrigger;
    int alarmRepeat = 0;   // 0 when the alarm has no REPEAT
    QString alarmDuration; // the alarm's DURATION, empty when none
};

// Makes a missing value an empty string. It also copies at once, which matters because libical's
// string functions return memory that it owns and may reuse.
inline QString fromIcal(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// All events of a calendar text in file order; *ok is false when the text is no VCALENDAR.
inline std::vector<ParsedEvent> parseEvents(const QByteArray& ics, bool* ok = nullptr) {
    std::vector<ParsedEvent> out;
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    // Set before the early return, so the caller gets false for a text that does not parse at all.
    if (ok) {
        *ok = cal && icalcomponent_isa(cal) == ICAL_VCALENDAR_COMPONENT;
    }
    if (!cal) {
        return out;
    }
    for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        ParsedEvent p;
        p.uid = fromIcal(icalcomponent_get_uid(ev));
        p.summary = fromIcal(icalcomponent_get_summary(ev));
        p.description = fromIcal(icalcomponent_get_description(ev));
        const icaltimetype start = icalcomponent_get_dtstart(ev);
        p.dateValue = start.is_date != 0;
        // A date value also has no zone and passes this test, so floating says something about
        // times only when dateValue is false.
        p.floating = icaltime_is_null_time(start) == 0 && start.zone == nullptr && !icaltime_is_utc(start);
        p.dtstart = fromIcal(icaltime_as_ical_string(start));
        // Looks at the event's own properties and not inside its alarms, so the event's DURATION
        // and an alarm's DURATION cannot be mixed up.
        if (icalproperty* d = icalcomponent_get_first_property(ev, ICAL_DURATION_PROPERTY)) {
            p.duration = fromIcal(icaldurationtype_as_ical_string(icalproperty_get_duration(d)));
        }
        if (icalproperty* s = icalcomponent_get_first_property(ev, ICAL_DTSTAMP_PROPERTY)) {
            const icaltimetype t = icalproperty_get_dtstamp(s);
            p.stampUtc = icaltime_is_utc(t) != 0;
            p.dtstamp = fromIcal(icaltime_as_ical_string(t));
        }
        if (icalproperty* r = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(r);
            p.rrule = fromIcal(icalrecurrencetype_as_string(&rule));
        }
        // Every alarm writes to the same fields, so with several alarms the last value found
        // remains. The alarm fields are clear only when alarms is 1, which tests should confirm
        // first.
        for (icalcomponent* a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT)) {
            ++p.alarms;
            if (icalproperty* act = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY)) {
                p.alarmAction = fromIcal(icalproperty_get_value_as_string(act));
            }
            if (icalproperty* ds = icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY)) {
                p.alarmDescription = fromIcal(icalproperty_get_description(ds));
            }
            if (icalproperty* tr = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY)) {
                p.alarmTrigger = fromIcal(icalproperty_get_value_as_string(tr));
            }
            if (icalproperty* rp = icalcomponent_get_first_property(a, ICAL_REPEAT_PROPERTY)) {
                p.alarmRepeat = icalproperty_get_repeat(rp);
            }
            if (icalproperty* du = icalcomponent_get_first_property(a, ICAL_DURATION_PROPERTY)) {
                p.alarmDuration = fromIcal(icaldurationtype_as_ical_string(icalproperty_get_duration(du)));
            }
        }
        out.push_back(p);
    }
    // Frees the whole tree with its events and alarms; the results hold copies and stay valid.
    icalcomponent_free(cal);
    return out;
}

} // namespace chronik::test
