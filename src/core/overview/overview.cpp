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
    case Uebersicht::Rubriken: return QStringLiteral("Übersicht Rubriken");
    case Uebersicht::EreignisTermine: return QStringLiteral("Übersicht Ereignis-Termine");
    case Uebersicht::AllgemeineTermine: break;
    }
    return QStringLiteral("Übersicht Allgemeine Termine");
}

QString overviewButtonCaption(Uebersicht which) {
    switch (which) {
    case Uebersicht::Rubriken: return QStringLiteral("Rubriken");
    case Uebersicht::EreignisTermine: return QStringLiteral("Ereignis-Termine");
    case Uebersicht::AllgemeineTermine: break;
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
    if (last_ < 0 || rubrik != spellings_[static_cast<size_t>(last_)]) {
        auto it = index_.constFind(rubrik);
        if (it == index_.constEnd()) {
            const QString own = ownCopy(rubrik);
            it = index_.insert(own, static_cast<qsizetype>(stats_.size()));
            stats_.emplace_back();
            spellings_.push_back(own);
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
    }
    Stats& st = stats_[static_cast<size_t>(last_)];
    ++st.anzahl;
    if (!st.vonGesetzt && wann.compare(kBlank) > 0) {
        st.vonJahr = yearOf(wann);
        st.vonGesetzt = true;
    }
    // Only the year of the last Wann is shown: its characters are kept, not the string.
    st.letztesLeer = wann.isEmpty();
    const qsizetype n = std::clamp<qsizetype>(wann.size() - 6, 0, 4);
    st.letztesJahrLaenge = static_cast<quint8>(n);
    for (qsizetype i = 0; i < n; ++i) {
        st.letztesJahr[i] = wann.at(6 + i).unicode();
    }
    if (text::dateFilledIn(termin)) {
        ++st.termine;
    }
}

void CategoryCollector::add(const storage::EventLeading& rec) {
    add(rec.Rubrik, rec.Wann, rec.Termin);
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
        row.bisJahr = st.letztesLeer ? QString()
                                     : QString(reinterpret_cast<const QChar*>(st.letztesJahr), st.letztesJahrLaenge);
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

QString reminderLine(const QDate& termin, const QString& ereignis, const QString& rubrik, const QString& wann) {
    // Built in one buffer of blanks: the day number, then each field cut to its width.
    QString line(70, QChar(' '));
    QChar* out = line.data();
    const QString day = QString::number(text::dayNumber(termin));
    if (day.size() > 10) {
        line = day + line.mid(10);
        out = line.data() + (day.size() - 10);
    } else {
        std::copy_n(day.constData(), day.size(), out + (10 - day.size()));
    }
    const auto field = [&out](const QString& s, qsizetype at, qsizetype width) {
        std::copy_n(s.constData(), std::min(s.size(), width), out + at);
    };
    field(ereignis, 10, 25);
    field(rubrik, 35, 25);
    field(wann, 60, 10);
    return line;
}

namespace {

// "dd.mm.yyyy" written directly for the years 1 to 9999; formatDate for any other.
QString reminderDateText(const QDate& date) {
    int d = 0;
    int m = 0;
    int y = 0;
    date.getDate(&y, &m, &d);
    if (!date.isValid() || y < 1 || y > 9999) {
        return text::formatDate(date);
    }
    QString s(10, QChar('.'));
    QChar* c = s.data();
    c[0] = QChar(u'0' + d / 10);
    c[1] = QChar(u'0' + d % 10);
    c[3] = QChar(u'0' + m / 10);
    c[4] = QChar(u'0' + m % 10);
    c[6] = QChar(u'0' + y / 1000);
    c[7] = QChar(u'0' + y / 100 % 10);
    c[8] = QChar(u'0' + y / 10 % 10);
    c[9] = QChar(u'0' + y % 10);
    return s;
}

// The case folding of the characters below 256 that fold to one character of the same kind, as
// QString::toCaseFolded gives it; 0 for any other.
struct Latin1Fold {
    char16_t to[256] = {};
    Latin1Fold() {
        for (char16_t c = 0; c < 256; ++c) {
            const QString f = QString(QChar(c)).toCaseFolded();
            if (f.size() == 1 && f.at(0).unicode() < 256) {
                to[c] = f.at(0).unicode();
            }
        }
    }
};

const Latin1Fold& latin1Fold() {
    static const Latin1Fold table;
    return table;
}

// Visits the characters of line.toCaseFolded(); those of a line of characters in the table are
// taken from it without building the folded text.
template <typename F>
void forFolded(const QString& line, F&& visit) {
    const Latin1Fold& t = latin1Fold();
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (c >= 256 || (t.to[c] == 0 && c != 0)) {
            for (const QChar f : line.toCaseFolded()) {
                visit(f.unicode());
            }
            return;
        }
    }
    for (const QChar ch : line) {
        visit(t.to[ch.unicode()]);
    }
}

size_t foldedHash(const QString& line) {
    size_t h = 1469598103934665603ull;
    forFolded(line, [&h](char16_t c) { h = (h ^ c) * 1099511628211ull; });
    return h;
}

bool foldedEqual(const QString& a, const QString& b) {
    std::u16string fa;
    std::u16string fb;
    forFolded(a, [&fa](char16_t c) { fa.push_back(c); });
    forFolded(b, [&fb](char16_t c) { fb.push_back(c); });
    return fa == fb;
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

// A field as the line holds it and gives it back: cut to width, blanks trimmed.
QString lineField(const QString& s, qsizetype width) {
    return QStringView(s).left(width).trimmed().toString();
}

} // namespace

QStringList ReminderRow::cells() const {
    return {rubrik, ereignis, text::padText(wann, 10), text::padText(reminderDateText(termin), 10),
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

void ReminderCollector::add(const QString& rubrik, const QString& ereignis, const QString& wann,
                            const QString& termin) {
    if (termin.compare(kReminderFloor) <= 0) {
        return;
    }
    const auto date = text::readDate(termin);
    if (!date || (!params_.alleTermine && date->addDays(params_.tageDatenbild) < params_.today)) {
        return;
    }
    QString line = reminderLine(*date, ereignis, rubrik, wann);
    // Listed unless a listed line is the same with letter case ignored (equal case foldings).
    const size_t h = foldedHash(line);
    bool seen = false;
    for (auto it = folded_.constFind(h); it != folded_.cend() && it.key() == h; ++it) {
        if (foldedEqual(entries_[static_cast<size_t>(it.value())].line, line)) {
            seen = true;
            break;
        }
    }
    if (!seen) {
        folded_.insert(h, static_cast<qsizetype>(entries_.size()));
        entries_.push_back({text::dayNumber(*date), std::move(line), lineField(ereignis, 25), lineField(rubrik, 25),
                            lineField(wann, 10)});
    }
}

void ReminderCollector::add(const storage::EventLeading& rec) {
    add(rec.Rubrik, rec.Ereignis, rec.Wann, rec.Termin);
}

QList<ReminderRow> ReminderCollector::rows(const QLocale& locale) const {
    QList<ReminderRow> out;
    // The lines begin with the day number right-aligned in ten characters, so the text order is the
    // order of the numbers; the collator only decides between lines of one day.
    struct Item {
        qint64 day;
        const Entry* entry;
    };
    std::vector<Item> items;
    items.reserve(entries_.size());
    for (const Entry& e : entries_) {
        items.push_back({QStringView(e.line).left(10).trimmed().toLongLong(), &e});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.day < b.day; });
    // Lines of one day are few and share their first ten characters, which the collator's direct
    // comparison passes over; it orders them as their sort keys would, without building any.
    const QCollator coll = listCollator(locale);
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        while (j < items.size() && items[j].day == items[i].day) {
            ++j;
        }
        if (j - i > 1) {
            std::sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                      [&coll](const Item& a, const Item& b) {
                          const int k = coll.compare(a.entry->line, b.entry->line);
                          return k != 0 ? k < 0 : a.entry->line < b.entry->line;
                      });
        }
        i = j;
    }
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const Item& it : items) {
        ReminderRow row;
        row.termin = text::dateOfDayNumber(it.day);
        row.ereignis = it.entry->ereignis;
        row.rubrik = it.entry->rubrik;
        row.wann = it.entry->wann;
        row.tageBisTermin = params_.today.daysTo(row.termin);
        out.append(std::move(row));
    }
    return out;
}

bool highlightDateCell(const QString& cell, const QDate& today) {
    const auto date = text::readDate(cell);
    return date && *date <= today;
}

// --- Overview 2 ----------------------------------------------------------------------------------

QStringList appointmentCells(int nr, const AppointmentFields& a) {
    return {QString::number(nr),     a.datum.trimmed(),         a.zeit.trimmed(),
            text::padText(a.hinweis, -10), text::padText(a.fuerWen, -10), text::padText(a.termin, -10),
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
    storage::EventLeading rec;
    if (which == Uebersicht::Rubriken) {
        CategoryCollector coll;
        while (reader.nextLeading(rec)) {
            coll.add(rec);
        }
        for (const CategoryRow& row : coll.rows(locale)) {
            fill.rows.append(row.cells());
        }
    } else {
        ReminderCollector coll(params);
        while (reader.nextLeading(rec)) {
            coll.add(rec);
        }
        const QList<ReminderRow> rows = coll.rows(locale);
        fill.rows.reserve(rows.size());
        for (const ReminderRow& row : rows) {
            fill.rows.append(row.cells());
        }
    }
    fill.io = reader.status();
    return fill;
}

OverviewFill readAppointmentOverview(const storage::DataFolder& folder) {
    OverviewFill fill;
    int nr = 0;
    fill.io = storage::termine_lesen(folder, [&](qint64, const storage::AppointmentRecord& a) {
        fill.rows.append(appointmentCells(++nr, {a.Datum, a.Zeit, a.Hinweis, a.FuerWen, a.Termin, a.Vorlauf}));
        return true;
    });
    return fill;
}

} // namespace chronik::overview
