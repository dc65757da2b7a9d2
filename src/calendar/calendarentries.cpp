/*
 * Turns one appointment or one event reminder into a calendar entry, without reading or writing
 * files. Both builders check the date first and return nothing when it is unusable; only then do
 * they draw a UID and put summary and description together from trimmed fields. The UidMaker
 * passed in counts equal keys, so one must be shared by a whole export, and equal records get the
 * same UIDs again only in the same order.
 */
#include "calendar/calendarentries.h"

#include "core/events/eventlist.h"
#include "core/text/datetext.h"

#include <QCryptographicHash>

namespace chronik::calendar {

namespace {

// Hashes the parts of a key, each behind its length, so that no two different keys meet.
QByteArray keyHash(const QStringList& key) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& part : key) {
        const QByteArray utf8 = part.toUtf8();
        // The length counts UTF-8 bytes. {"ab", "c"} is hashed as "2:ab1:c" and {"a", "bc"} as
        // "1:a2:bc", so they differ although the joined text is the same.
        hash.addData(QByteArray::number(utf8.size()) + ':');
        hash.addData(utf8);
    }
    return hash.result();
}

} // namespace

QString plainLineBreaks(const QString& text) {
    QString out = text;
    // CR LF has to go first; the other way round each pair would become two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString UidMaker::make(const QStringList& key) {
    const QByteArray base = keyHash(key);
    // The first entry with a key gets 0, the next 1, and this number goes into the second hash.
    const int earlier = seen_.value(base, 0);
    seen_.insert(base, earlier + 1);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(base);
    hash.addData(QByteArray::number(earlier));
    return QString::fromLatin1(hash.result().toHex()) + QStringLiteral("@norvik-chronik");
}

std::optional<CalendarEntry> appointmentEntry(const storage::AppointmentRecord& rec, UidMaker& uids) {
    const std::optional<QDate> date = text::readDate(rec.Datum);
    if (!date) {
        return std::nullopt;
    }
    CalendarEntry e;
    // The fields enter the key untrimmed. Changing the literal, the fields or their order gives
    // every appointment another UID. Hinweis, Zeit and Vorlauf are not part of it, so editing them
    // keeps the UID.
    e.uid = uids.make({QStringLiteral("Termin.trm"), rec.Datum, rec.Termin, rec.FuerWen});
    const QString termin = rec.Termin.trimmed();
    const QString hinweis = rec.Hinweis.trimmed();
    const QString fuerWen = rec.FuerWen.trimmed();
    // A Hinweis that stands in as the summary still appears in the description as well.
    e.summary = !termin.isEmpty() ? termin : !hinweis.isEmpty() ? hinweis : kUntitled;
    QStringList lines;
    if (!hinweis.isEmpty()) {
        lines.append(hinweis);
    }
    if (!fuerWen.isEmpty()) {
        lines.append(QStringLiteral("Für wen: ") + fuerWen);
    }
    e.description = plainLineBreaks(lines.join(u'\n'));
    e.date = *date;
    e.time = text::readTime(rec.Zeit);
    e.yearly = rec.JedesJahr == 1;
    e.leadDays = rec.Vorlauf;
    return e;
}

std::optional<CalendarEntry> reminderEntry(const QString& book, const storage::EventLeading& rec,
                                           const QString& beschreibung, const QLocale& locale, UidMaker& uids,
                                           bool* leftOut) {
    if (leftOut) {
        *leftOut = false;
    }
    // Keeps two cases apart: a Termin not filled in is normal and leaves *leftOut false, while one
    // that is filled in but no day is reported.
    if (!text::dateFilledIn(rec.Termin)) {
        return std::nullopt; // no reminder
    }
    const std::optional<QDate> date = text::readDate(rec.Termin);
    if (!date) {
        if (leftOut) {
            *leftOut = true;
        }
        return std::nullopt;
    }
    CalendarEntry e;
    e.uid = uids.make({QStringLiteral("Buch"), book, rec.Wann, rec.Ereignis, rec.Rubrik});
    e.summary = rec.Ereignis.trimmed() + QStringLiteral(" (") + rec.Rubrik.trimmed() + u')';
    QStringList lines;
    const QString wo = rec.Wo.trimmed();
    if (!wo.isEmpty()) {
        lines.append(QStringLiteral("Wo: ") + wo);
    }
    const QString betrag = events::betragCell(rec, locale).trimmed();
    if (!betrag.isEmpty()) {
        lines.append(QStringLiteral("Betrag: ") + betrag);
    }
    // A text of 2001 characters or more keeps 1999 and gets "…", 2000 in all; one of exactly 2000
    // stays whole. Line breaks are converted after the cut, so a CR parted from its LF still
    // becomes "\n".
    const QString text = plainLineBreaks(beschreibung.size() > kDescriptionChars
                                             ? beschreibung.left(kDescriptionChars - 1) + QStringLiteral("…")
                                             : beschreibung);
    if (!text.trimmed().isEmpty()) {
        if (!lines.isEmpty()) {
            // An empty line parts the description from Wo and Betrag.
            lines.append(QString());
        }
        lines.append(text);
    }
    e.description = lines.join(u'\n');
    // time and yearly keep their defaults: a reminder lasts the whole day and does not recur.
    e.date = *date;
    e.leadDays = rec.Vorlauf;
    return e;
}

} // namespace chronik::calendar
