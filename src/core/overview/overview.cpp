#include "core/overview/overview.h"

#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/text/cp1252.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <algorithm>
#include <string>

namespace chronik::overview {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kReminderFloor = QStringLiteral(" . .   .");
constexpr int kLeft = 36;
constexpr int kCentred = 37;

QCollator listCollator(const QLocale& locale) {
    QCollator c(locale);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

// The list's text sort: letter case ignored, ties in the order of the folded and then the exact
// text, so that the order never depends on the order things were met.
QStringList sortedList(const QStringList& list, const QLocale& locale) {
    const QCollator coll = listCollator(locale);
    struct Item {
        QCollatorSortKey key;
        const QString* text;
    };
    std::vector<Item> items;
    items.reserve(list.size());
    for (const QString& s : list) {
        items.push_back({coll.sortKey(s), &s});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int k = a.key.compare(b.key);
        if (k != 0) {
            return k < 0;
        }
        return *a.text < *b.text;
    });
    QStringList out;
    out.reserve(list.size());
    for (const Item& it : items) {
        out.append(*it.text);
    }
    return out;
}

QString yearOf(const QString& wann) {
    return wann.mid(6, 4);
}

// A deep copy: the reader decodes every record into the same strings, which must stay unshared so
// that decoding the next record needs no allocation.
QString ownCopy(const QString& s) {
    return QString(s.constData(), s.size());
}

} // namespace

QString overviewTitle(Uebersicht which) {
    switch (which) {
    case Uebersicht::Rubriken:
        return QStringLiteral("Übersicht Rubriken");
    case Uebersicht::EreignisTermine:
        return QStringLiteral("Übersicht Ereignis-Termine");
    case Uebersicht::AllgemeineTermine:
        break;
    }
    return QStringLiteral("Übersicht Allgemeine Termine");
}

QString overviewButtonCaption(Uebersicht which) {
    switch (which) {
    case Uebersicht::Rubriken:
        return QStringLiteral("Rubriken");
    case Uebersicht::EreignisTermine:
        return QStringLiteral("Ereignis-Termine");
    case Uebersicht::AllgemeineTermine:
        break;
    }
    return QStringLiteral("Allgemeine Termine");
}

QList<ColumnSpec> overviewColumns(Uebersicht which) {
    switch (which) {
    case Uebersicht::Rubriken:
        return {
            {QStringLiteral("Rubriken"), QString(), ' ', kLeft},
            {QStringLiteral("Anzahl"), QStringLiteral("Einträge"), 'I', kCentred},
            {QStringLiteral("von"), QStringLiteral("Jahr"), 'I', kCentred},
            {QStringLiteral("bis"), QStringLiteral("Jahr"), 'I', kCentred},
            {QStringLiteral("Anzahl"), QStringLiteral("Termine"), 'I', kCentred},
        };
    case Uebersicht::EreignisTermine:
        return {
            {QStringLiteral("Rubrik"), QString(), ' ', kLeft},
            {QStringLiteral("Ereignis"), QString(), ' ', kLeft},
            {QStringLiteral("Datum"), QStringLiteral("Ereignis"), 'D', kCentred},
            {QStringLiteral("Datum"), QStringLiteral("Termin"), 'D', kCentred},
            {QStringLiteral("Anz. Tage"), QStringLiteral("bis Termin"), 'I', kCentred},
        };
    case Uebersicht::AllgemeineTermine:
        break;
    }
    return {
        {QStringLiteral(" Nr. "), QString(), 'I', kCentred},
        {QStringLiteral("Datum"), QString(), 'D', kCentred},
        {QStringLiteral("Zeit"), QString(), 'D', kCentred},
        {QStringLiteral("Hinweis"), QString(), ' ', kLeft},
        {QStringLiteral("Für wen"), QString(), ' ', kLeft},
        {QStringLiteral("Termin"), QString(), ' ', kLeft},
        {QStringLiteral("Vorlauf"), QString(), 'I', kCentred},
    };
}

int titleRows(Uebersicht which) {
    return which == Uebersicht::AllgemeineTermine ? 1 : 2;
}

// --- Overview 0 ----------------------------------------------------------------------------------

QStringList CategoryRow::cells() const {
    return {rubrik, QString::number(anzahl), text::padText(vonJahr, 10), text::padText(bisJahr, 10),
            text::padInt(termine, 10)};
}

void CategoryCollector::add(const QString& rubrik, const QString& wann, const QString& termin) {
    // Books hold runs of one category: the spelling of the record before is compared in place,
    // every other one looked up. Nothing of the record is kept by reference.
    if (last_ < 0 || rubrik != lastSpelling_) {
        auto it = index_.constFind(rubrik);
        if (it == index_.constEnd()) {
            const QString own = ownCopy(rubrik);
            const QString key = own.trimmed().toCaseFolded();
            auto merged = merged_.constFind(key);
            if (merged == merged_.constEnd()) {
                merged = merged_.insert(key, static_cast<qsizetype>(stats_.size()));
                stats_.emplace_back();
            }
            it = index_.insert(own, merged.value());
            // A spelling met for the first time: listed unless the list holds it in other letter case.
            if (rubrik.compare(kBlank) > 0) {
                QString folded = own.toCaseFolded();
                const qsizetype before = listed_.size();
                listed_.insert(std::move(folded));
                if (listed_.size() != before) {
                    list_.append(own);
                }
            }
        }
        last_ = it.value();
        lastSpelling_ = it.key();
    }
    Stats& st = stats_[static_cast<size_t>(last_)];
    ++st.anzahl;
    if (!st.vonGesetzt && wann.compare(kBlank) > 0) {
        st.vonJahr = yearOf(wann);
        st.vonGesetzt = true;
    }
    // Only the year of the last Wann is shown: its characters are kept, not the string.
    st.lastEmpty = wann.isEmpty();
    const qsizetype n = std::clamp<qsizetype>(wann.size() - 6, 0, 4);
    st.lastYearLength = static_cast<quint8>(n);
    for (qsizetype i = 0; i < n; ++i) {
        st.lastYear[i] = wann.at(6 + i).unicode();
    }
    if (text::dateFilledIn(termin)) {
        ++st.termine;
    }
}

QList<CategoryRow> CategoryCollector::rows(const QLocale& locale) const {
    QList<CategoryRow> out;
    const QStringList sorted = sortedList(list_, locale);
    out.reserve(sorted.size());
    for (const QString& spelling : sorted) {
        const Stats& st = stats_[static_cast<size_t>(index_.value(spelling))];
        CategoryRow row;
        row.rubrik = spelling;
        row.anzahl = st.anzahl;
        row.vonJahr = st.vonJahr;
        row.bisJahr = st.lastEmpty ? QString()
                                   : QString(reinterpret_cast<const QChar*>(st.lastYear), st.lastYearLength);
        row.termine = st.termine;
        out.append(row);
    }
    return out;
}

// --- Overview 1 ----------------------------------------------------------------------------------

bool listableReminder(const QString& termin, const ReminderParams& params) {
    if (termin.compare(kReminderFloor) <= 0) {
        return false;
    }
    const auto date = text::readDate(termin);
    if (!date) {
        return false;
    }
    return params.alleTermine || date->addDays(params.tageDatenbild) >= params.today;
}

namespace {

// Writes value in decimal so that it ends just before end; returns the number of characters.
int putNumberBefore(char16_t* end, qint64 value) {
    const bool negative = value < 0;
    quint64 v = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    char16_t* p = end;
    do {
        *--p = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) {
        *--p = u'-';
    }
    return static_cast<int>(end - p);
}

// The line of a reminder on day number day, written into out, which holds lineLength(day) blanks:
// the day number right-aligned in ten characters (a longer one pushes the fields to the right),
// then each field cut to its width. Returns the shift of the fields.
int writeReminderLine(char16_t* out, qint64 day, const QString& ereignis, const QString& rubrik,
                      const QString& wann) {
    char16_t digits[24];
    const int dayLen = putNumberBefore(std::end(digits), day);
    const int shift = std::max(0, dayLen - 10);
    std::copy_n(std::end(digits) - dayLen, dayLen, out + std::max(0, 10 - dayLen));
    const auto field = [out, shift](const QString& f, int from, qsizetype width) {
        std::copy_n(reinterpret_cast<const char16_t*>(f.utf16()), std::min(f.size(), width),
                    out + shift + from);
    };
    field(ereignis, 10, 25);
    field(rubrik, 35, 25);
    field(wann, 60, 10);
    return shift;
}

// 70 characters, and those of a day number longer than ten.
int reminderLineLength(qint64 day) {
    char16_t digits[24];
    return 70 + std::max(0, putNumberBefore(std::end(digits), day) - 10);
}

} // namespace

QString reminderLine(const QDate& termin, const QString& ereignis, const QString& rubrik,
                     const QString& wann) {
    const qint64 day = text::dayNumber(termin);
    QString line(reminderLineLength(day), QChar(' '));
    writeReminderLine(reinterpret_cast<char16_t*>(line.data()), day, ereignis, rubrik, wann);
    return line;
}

namespace {

// Sorts [first, last) by less with few comparisons (binary insertion): for the short runs of lines
// of one day, whose comparisons by the collator are what costs.
template <typename It, typename Less> void sortFewComparisons(It first, It last, Less less) {
    if (last - first > 64) {
        std::sort(first, last, less);
        return;
    }
    for (It i = first + 1; i < last; ++i) {
        const auto v = *i;
        const It at = std::upper_bound(first, i, v, less);
        std::move_backward(at, i, i + 1);
        *at = v;
    }
}

// A text that fits into width when it is right-aligned there.
QString rightAligned(QStringView text, int width) {
    if (text.size() >= width) {
        return text.toString();
    }
    QString out(width, QChar(' '));
    std::copy_n(text.data(), text.size(), out.data() + (width - text.size()));
    return out;
}

// "%10s" of the days written "%4d".
QString daysText(qint64 days) {
    const QString n = QString::number(days);
    if (n.size() >= 10) {
        return n;
    }
    QString s(10, QChar(' '));
    std::copy_n(n.constData(), n.size(), s.data() + (10 - n.size()));
    return s;
}

} // namespace

QStringList ReminderRow::cells() const {
    return {rubrik, ereignis, text::padText(wann, 10), text::padText(text::formatDate(termin), 10),
            daysText(tageBisTermin)};
}

ReminderRow reminderRowFromLine(const QString& line, const QDate& today) {
    ReminderRow row;
    row.termin = text::dateOfDayNumber(line.mid(0, 10).trimmed().toLongLong());
    const QStringView v(line);
    row.ereignis = v.mid(10, 25).trimmed().toString();
    row.rubrik = v.mid(35, 25).trimmed().toString();
    row.wann = v.mid(60, 10).trimmed().toString();
    row.tageBisTermin = today.daysTo(row.termin);
    return row;
}

std::optional<QDate> ReminderCollector::listedDate(const QString& termin) const {
    if (termin.compare(kReminderFloor) <= 0) {
        return std::nullopt;
    }
    const auto date = text::readDate(termin);
    if (!date || (!params_.alleTermine && date->addDays(params_.tageDatenbild) < params_.today)) {
        return std::nullopt;
    }
    return date;
}

void ReminderCollector::add(const QString& rubrik, const QString& ereignis, const QString& wann,
                            const QString& termin) {
    if (const std::optional<QDate> date = listedDate(termin)) {
        add(*date, rubrik, ereignis, wann);
    }
}

void ReminderCollector::add(const QDate& date, const QString& rubrik, const QString& ereignis,
                            const QString& wann) {
    // The line is written into the text of all lines.
    const qint64 day = text::dayNumber(date);
    const qsizetype at = lines_.size();
    const int len = reminderLineLength(day);
    lines_.resize(at + len, QChar(' '));
    const int shift =
        writeReminderLine(reinterpret_cast<char16_t*>(lines_.data()) + at, day, ereignis, rubrik, wann);
    const Entry entry{day, at, len, shift};
    const QStringView line = lineOf(entry);

    // Listed unless a listed line is the same with letter case ignored (equal case foldings).
    QString folded = line.toString().toCaseFolded();
    if (folded_.contains(folded)) {
        lines_.resize(at); // a duplicate: its line goes again
        return;
    }
    folded_.insert(std::move(folded));
    entries_.push_back(entry);
}

QStringView ReminderCollector::lineOf(const Entry& e) const {
    return QStringView(lines_).mid(e.at, e.len);
}

QStringView ReminderCollector::fieldOf(const Entry& e, int from, int width) const {
    return lineOf(e).mid(e.shift + from, width).trimmed();
}

std::vector<qsizetype> ReminderCollector::order(const QLocale& locale) const {
    // The lines begin with the day number right-aligned in ten characters, so the text order is the
    // order of the numbers; the collator only decides between lines of one day.
    std::vector<qsizetype> idx(entries_.size());
    for (size_t k = 0; k < idx.size(); ++k) {
        idx[k] = static_cast<qsizetype>(k);
    }
    const auto dayOf = [this](qsizetype k) { return entries_[static_cast<size_t>(k)].day; };
    std::sort(idx.begin(), idx.end(), [&](qsizetype a, qsizetype b) { return dayOf(a) < dayOf(b); });
    // Lines of one day share their first ten characters, which the collator's direct comparison
    // passes over; it orders them as their sort keys would, without building any.
    const QCollator coll = listCollator(locale);
    for (size_t i = 0; i < idx.size();) {
        size_t j = i + 1;
        while (j < idx.size() && dayOf(idx[j]) == dayOf(idx[i])) {
            ++j;
        }
        if (j - i > 1) {
            sortFewComparisons(idx.begin() + static_cast<std::ptrdiff_t>(i),
                               idx.begin() + static_cast<std::ptrdiff_t>(j), [&](qsizetype a, qsizetype b) {
                                   const QStringView la = lineOf(entries_[static_cast<size_t>(a)]);
                                   const QStringView lb = lineOf(entries_[static_cast<size_t>(b)]);
                                   const int k = coll.compare(la, lb);
                                   return k != 0 ? k < 0 : la < lb;
                               });
        }
        i = j;
    }
    return idx;
}

QList<ReminderRow> ReminderCollector::rows(const QLocale& locale) const {
    QList<ReminderRow> out;
    const std::vector<qsizetype> idx = order(locale);
    out.reserve(static_cast<qsizetype>(idx.size()));
    for (const qsizetype k : idx) {
        const Entry& e = entries_[static_cast<size_t>(k)];
        ReminderRow row;
        row.termin = text::dateOfDayNumber(e.day);
        row.ereignis = fieldOf(e, 10, 25).toString();
        row.rubrik = fieldOf(e, 35, 25).toString();
        row.wann = fieldOf(e, 60, 10).toString();
        row.tageBisTermin = params_.today.daysTo(row.termin);
        out.append(std::move(row));
    }
    return out;
}

QList<QStringList> ReminderCollector::rowCells(const QLocale& locale) const {
    QList<QStringList> out;
    const std::vector<qsizetype> idx = order(locale);
    out.reserve(static_cast<qsizetype>(idx.size()));
    // The date and day cells are those of the row before while the day stays the same.
    qint64 day = 0;
    QString dateCell;
    QString daysCell;
    for (size_t n = 0; n < idx.size(); ++n) {
        const Entry& e = entries_[static_cast<size_t>(idx[n])];
        if (n == 0 || e.day != day) {
            day = e.day;
            const QDate termin = text::dateOfDayNumber(day);
            dateCell = text::padText(text::formatDate(termin), 10);
            daysCell = daysText(params_.today.daysTo(termin));
        }
        QStringList cells(5);
        QString* c = cells.data();
        c[0] = fieldOf(e, 35, 25).toString();
        c[1] = fieldOf(e, 10, 25).toString();
        c[2] = rightAligned(fieldOf(e, 60, 10), 10);
        c[3] = dateCell;
        c[4] = daysCell;
        out.append(std::move(cells));
    }
    return out;
}

bool highlightDateCell(const QString& cell, const QDate& today) {
    const auto date = text::readDate(cell);
    return date && *date <= today;
}

// --- Overview 2 ----------------------------------------------------------------------------------

QStringList appointmentCells(int nr, const AppointmentFields& a) {
    return {QString::number(nr),
            a.datum.trimmed(),
            a.zeit.trimmed(),
            text::padText(a.hinweis, -10),
            text::padText(a.fuerWen, -10),
            text::padText(a.termin, -10),
            text::padInt(a.vorlauf, 4)};
}

// --- Reading -------------------------------------------------------------------------------------

OverviewFill readEventOverview(const storage::DataFolder& folder, const QString& book, Uebersicht which,
                               const ReminderParams& params, const QLocale& locale) {
    OverviewFill fill;
    storage::EventBookReader reader(folder, book);
    fill.io = reader.open();
    if (reader.missing()) {
        fill.bookMissing = true;
        return fill;
    }
    if (!fill.io.ok()) {
        return fill;
    }
    using Leading = storage::EventLeading;
    Leading rec;
    if (which == Uebersicht::Rubriken) {
        CategoryCollector coll;
        while (reader.nextLeading(rec, Leading::kRubrikField | Leading::kWannField | Leading::kTerminField)) {
            coll.add(rec.Rubrik, rec.Wann, rec.Termin);
        }
        for (const CategoryRow& row : coll.rows(locale)) {
            fill.rows.append(row.cells());
        }
    } else {
        ReminderCollector coll(params);
        // Most records have no reminder that is listed: only their reminder date is decoded.
        while (const char* bytes = reader.nextLeadingBytes()) {
            Leading::decodeInto(rec, bytes, Leading::kTerminField);
            const std::optional<QDate> date = coll.listedDate(rec.Termin);
            if (!date) {
                continue;
            }
            Leading::decodeInto(rec, bytes,
                                Leading::kEreignisField | Leading::kRubrikField | Leading::kWannField);
            coll.add(*date, rec.Rubrik, rec.Ereignis, rec.Wann);
        }
        fill.rows = coll.rowCells(locale);
    }
    fill.io = reader.status();
    return fill;
}

OverviewFill readAppointmentOverview(const storage::DataFolder& folder) {
    OverviewFill fill;
    int nr = 0;
    fill.io = storage::termine_lesen(folder, [&](qint64, const storage::AppointmentRecord& a) {
        fill.rows.append(
            appointmentCells(++nr, {a.Datum, a.Zeit, a.Hinweis, a.FuerWen, a.Termin, a.Vorlauf}));
        fill.appointmentRules.append({a.Vorlauf, reminder::recurrenceOf(a.JedesJahr)});
        return true;
    });
    return fill;
}

} // namespace chronik::overview
