#include "core/overview/overview.h"

#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <algorithm>
#include <optional>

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
    // Most records repeat the category of the one before; every other spelling is looked up once.
    if (last_ < 0 || rubrik != lastSpelling_) {
        auto it = index_.constFind(rubrik);
        if (it == index_.constEnd()) {
            it = index_.insert(rubrik, static_cast<qsizetype>(stats_.size()));
            stats_.emplace_back();
            // A spelling met for the first time: listed unless the list holds it in other letter case.
            if (rubrik.compare(kBlank) > 0) {
                const QString folded = rubrik.toCaseFolded();
                if (!listed_.contains(folded)) {
                    listed_.insert(folded);
                    list_.append(rubrik);
                }
            }
        }
        last_ = it.value();
        lastSpelling_ = rubrik;
    }
    Stats& st = stats_[static_cast<size_t>(last_)];
    ++st.anzahl;
    if (!st.vonGesetzt && wann.compare(kBlank) > 0) {
        st.vonJahr = yearOf(wann);
        st.vonGesetzt = true;
    }
    st.letztesWann = wann;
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
        row.bisJahr = st.letztesWann.isEmpty() ? QString() : yearOf(st.letztesWann);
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
    QString line = text::padInt(text::dayNumber(termin), 10);
    line += ereignis.leftJustified(25, QChar(' '), true);
    line += rubrik.leftJustified(25, QChar(' '), true);
    line += wann.leftJustified(10, QChar(' '), true);
    return line;
}

QStringList ReminderRow::cells() const {
    return {rubrik, ereignis, text::padText(wann, 10), text::padText(text::formatDate(termin), 10),
            text::padText(text::padInt(tageBisTermin, 4), 10)};
}

ReminderRow reminderRowFromLine(const QString& line, const QDate& today) {
    ReminderRow row;
    row.termin = text::dateOfDayNumber(line.mid(0, 10).trimmed().toLongLong());
    row.ereignis = line.mid(10, 25).trimmed();
    row.rubrik = line.mid(35, 25).trimmed();
    row.wann = line.mid(60, 10).trimmed();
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
    const QString line = reminderLine(*date, ereignis, rubrik, wann);
    const QString folded = line.toCaseFolded();
    if (!folded_.contains(folded)) {
        folded_.insert(folded);
        lines_.append(line);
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
        const QString* line;
        std::optional<QCollatorSortKey> key;
    };
    std::vector<Item> items;
    items.reserve(lines_.size());
    for (const QString& l : lines_) {
        items.push_back({QStringView(l).left(10).trimmed().toLongLong(), &l, std::nullopt});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.day < b.day; });
    const QCollator coll = listCollator(locale);
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        while (j < items.size() && items[j].day == items[i].day) {
            ++j;
        }
        if (j - i > 1) {
            for (size_t k = i; k < j; ++k) {
                items[k].key = coll.sortKey(*items[k].line);
            }
            std::sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                      [](const Item& a, const Item& b) {
                          const int k = a.key->compare(*b.key);
                          return k != 0 ? k < 0 : *a.line < *b.line;
                      });
        }
        i = j;
    }
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const Item& it : items) {
        out.append(reminderRowFromLine(*it.line, params_.today));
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
        for (const ReminderRow& row : coll.rows(locale)) {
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
