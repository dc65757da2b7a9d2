#include "calendar/icalwriter.h"

#include <libical/ical.h>

#include <memory>

namespace chronik::calendar {

namespace {

// Freeing the calendar also frees the properties, events and alarms added to it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateValue(const QDate& date) {
    // The null date is already marked as a date without a time, so the property is written as a
    // plain day.
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

// A local date and time without a time zone (floating time).
icaltimetype localValue(const QDate& date, const QTime& time) {
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    return t;
}

icaltimetype utcValue(const QDateTime& stamp) {
    // Converted first, because setting the zone below only labels the value and does not shift the
    // hours.
    const QDateTime utc = stamp.toUTC();
    icaltimetype t = localValue(utc.date(), utc.time());
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// A TEXT value holds no control character but the tab (line breaks are escaped by libical). Those
// of a damaged record are left out: a 0 would even end the text there.
QString withoutControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F) {
            continue;
        }
        out.append(c);
    }
    return out;
}

void addText(icalcomponent* c, icalproperty* (*make)(const char*), const QString& text) {
    icalcomponent_add_property(c, make(withoutControls(text).toUtf8().constData()));
}

icalcomponent* eventOf(const CalendarEntry& e, const icaltimetype& stamp) {
    icalcomponent* ev = icalcomponent_new_vevent();
    addText(ev, icalproperty_new_uid, e.uid);
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));
    addText(ev, icalproperty_new_summary, e.summary);
    if (!e.description.isEmpty()) {
        addText(ev, icalproperty_new_description, e.description);
    }
    icaldurationtype length = icaldurationtype_null_duration();
    if (e.time) {
        icalcomponent_add_property(ev, icalproperty_new_dtstart(localValue(e.date, *e.time)));
        length.hours = 1;
    } else {
        icalcomponent_add_property(ev, icalproperty_new_dtstart(dateValue(e.date)));
        length.days = 1;
    }
    icalcomponent_add_property(ev, icalproperty_new_duration(length));
    if (e.yearly) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = ICAL_YEARLY_RECURRENCE;
        // A plain yearly rule skips 29 February in the years without it; the reminder program
        // falls back to the last day of February then, and so does the calendar.
        if (e.date.month() == 2 && e.date.day() == 29) {
            rule.by_month[0] = 2;
            rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
            rule.by_month_day[0] = -1;
            rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        }
        icalcomponent_add_property(ev, icalproperty_new_rrule(rule));
    }
    // Weckling shows an entry on every day of its lead time: V + 1 alarms, the last at the start.
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    addText(alarm, icalproperty_new_description, e.summary);
    // The duration's fields directly: a count of seconds overflows past 24,855 days.
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    if (e.leadDays > 0) {
        trigger.duration.is_neg = 1;
        trigger.duration.days = static_cast<unsigned int>(e.leadDays);
    }
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    if (e.leadDays > 0) {
        icalcomponent_add_property(alarm, icalproperty_new_repeat(e.leadDays));
        icaldurationtype day = icaldurationtype_null_duration();
        day.days = 1;
        icalcomponent_add_property(alarm, icalproperty_new_duration(day));
    }
    icalcomponent_add_component(ev, alarm);
    return ev;
}

} // namespace

QByteArray icalendarText(const std::vector<CalendarEntry>& entries, const QDateTime& stamp) {
    Component cal(icalcomponent_new_vcalendar());
    addText(cal.get(), icalproperty_new_prodid, kProdId);
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype when = utcValue(stamp);
    for (const CalendarEntry& e : entries) {
        icalcomponent_add_component(cal.get(), eventOf(e, when));
    }
    // This variant hands the buffer to the caller. It is copied into the QByteArray first and then
    // released with libical's own function.
    char* text = icalcomponent_as_ical_string_r(cal.get());
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

} // namespace chronik::calendar
