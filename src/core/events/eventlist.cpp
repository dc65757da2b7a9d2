/*
 * Builds the rows of the event list and hands them to a grid. collectListRows opens the book,
 * walks its records once, keeps those the filter accepts and lets one RowBuilder turn each into
 * its cell texts; putListRows then replaces the grid's content in a single update. The highlight
 * tests and rowNumber go the other way: they read finished cell texts, not records, so a changed
 * cell format must remain readable to them. The column order is shared by listColumns, RowBuilder
 * and the kCol constants, which have to change together.
 */
#include "core/events/eventlist.h"

#include "core/grid/grid.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <QHash>
#include <algorithm>
#include <cstdint>

namespace chronik::events {

QString listTitle(ListMode mode) {
    switch (mode) {
    case ListMode::WholeBook:
        return QStringLiteral("Ereignisbuch bearbeiten/ansehen");
    case ListMode::Category:
        return QStringLiteral("Rubrik ansehen/bearbeiten");
    case ListMode::Search:
        return QStringLiteral("Gesuchten Datensatz bearbeiten");
    }
    return QString();
}

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::array<ListColumn, kListColumns>& listColumns() {
    static const std::array<ListColumn, kListColumns> columns{{
        {QStringLiteral("Nr. "), QChar('I'), kAlignCentre},
        {QStringLiteral("Ereignis"), QChar(' '), kAlignLeft},
        {QStringLiteral("Rubrik"), QChar(' '), kAlignLeft},
        {QStringLiteral("Wann"), QChar('D'), kAlignCentre},
        {QStringLiteral("Wo"), QChar(' '), kAlignLeft},
        {QStringLiteral("Betrag"), QChar('C'), kAlignRight},
        {QStringLiteral("Termin"), QChar('D'), kAlignCentre},
        {QStringLiteral("Vorlauf"), QChar(' '), kAlignCentre},
    }};
    return columns;
}

namespace {

// text padded on the left to width, then one blank.
QString padLeftAndBlank(const QString& text, int width) {
    QString out;
    // The difference is negative for a text longer than width; the limit of 0 then leaves the text
    // whole. A text of 6 characters with width 12 gets 6 blanks in front and one behind, 13
    // characters in all.
    const qsizetype pad = std::max<qsizetype>(0, width - text.size());
    out.reserve(pad + text.size() + 1);
    // Given a size, fill also sets the string's length, so the text lands right behind the blanks.
    out.fill(QChar(' '), pad);
    out.append(text);
    out.append(QChar(' '));
    return out;
}

// text followed by blanks up to width; never cut.
QString padRight(QStringView text, int width) {
    const qsizetype size = std::max<qsizetype>(text.size(), width);
    QString out;
    out.reserve(size);
    out.append(text);
    out.resize(size, QChar(' '));
    return out;
}

// The "Nr. " cell: the number and one blank, in one allocation.
QString nrCell(qint64 number) {
    // Holds the digits lowest first. A 64-bit value has at most 20 of them, so the buffer cannot
    // overflow.
    char16_t digits[24];
    int len = 0;
    const bool negative = number < 0;
    // Negated as an unsigned value, because the smallest qint64 has no positive counterpart and
    // negating it directly would overflow.
    quint64 v = negative ? 0 - static_cast<quint64>(number) : static_cast<quint64>(number);
    // The body runs at least once, so 0 yields the digit "0".
    do {
        digits[len++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    // The length covers digits, closing blank and a possible minus sign. The characters start
    // uninitialized, so the code below has to write each one. For 120 the buffer holds 0, 2, 1;
    // read backwards with the blank added, this gives the four characters "120 ".
    QString out(len + (negative ? 2 : 1), Qt::Uninitialized);
    QChar* dst = out.data();
    if (negative) {
        *dst++ = QChar(u'-');
    }
    while (len > 0) {
        *dst++ = QChar(digits[--len]);
    }
    *dst = QChar(u' ');
    return out;
}

// "%4d Tage".
QString vorlaufCell(std::int32_t days) {
    return text::padInt(days, 4) + QStringLiteral(" Tage");
}

// "%10s" of the reminder date.
QString terminCell(QStringView termin) {
    return termin.size() >= 10 ? termin.toString() : text::padText(termin.toString(), 10);
}

// Both tests ask for a value above 0, so a negative stored amount gives an empty cell just as 0
// does. An expense of 12.5 is formatted as -12.5.
QString betragCellOf(double ausgaben, double einnahmen, const QLocale& locale) {
    if (ausgaben > 0) {
        return padLeftAndBlank(text::formatMoney(-ausgaben, locale), 12);
    }
    if (einnahmen > 0) {
        return padLeftAndBlank(text::formatMoney(einnahmen, locale), 12);
    }
    return QString();
}

// Builds the rows of one fill. Amounts, reminder dates and lead times repeat a lot: each distinct
// cell of those is made once per fill and shared by every row that shows it (a copy of a QString
// shares its characters), so the money formatting runs once per amount and the rows hold one text
// of each.
class RowBuilder {
public:
    // The widths are minimums for the padding, not limits: a longer text keeps its full length in
    // either mode.
    RowBuilder(ListMode mode, const QLocale& locale)
        : locale_(locale), width_(mode == ListMode::WholeBook ? 25 : 30),
          rubrikWidth_(mode == ListMode::WholeBook ? 20 : 30) {}

    QStringList row(qint64 number, const storage::EventLeading& rec) {
        return row(number, rec.Ereignis, rec.Rubrik, rec.Wann, rec.Wo, rec.Ausgaben, rec.Einnahmen,
                   rec.Termin, rec.Vorlauf);
    }

private:
    QStringList row(qint64 number, QStringView ereignis, QStringView rubrik, QStringView wann, QStringView wo,
                    double ausgaben, double einnahmen, QStringView termin, std::int32_t vorlauf) {
        QStringList cells;
        cells.reserve(kListColumns);
        cells.append(nrCell(number));
        cells.append(padRight(ereignis, width_));
        cells.append(padRight(rubrik, rubrikWidth_));
        cells.append(wann.trimmed().toString());
        cells.append(wo.trimmed().toString());
        cells.append(betrag(ausgaben, einnahmen));
        cells.append(terminText(termin));
        cells.append(vorlaufText(vorlauf));
        return cells;
    }
    QString betrag(double ausgaben, double einnahmen) {
        // Repeats the choice made in betragCellOf, so the two must change together. The key
        // carries the sign: an expense of 5 is stored under -5 and an income of 5 under 5, which
        // keeps their cells apart.
        const double value = ausgaben > 0 ? -ausgaben : einnahmen > 0 ? einnahmen : 0.0;
        if (value == 0.0) {
            return QString();
        }
        auto it = betragCells_.constFind(value);
        if (it == betragCells_.constEnd()) {
            it = betragCells_.insert(value, betragCellOf(ausgaben, einnahmen, locale_));
        }
        return it.value();
    }
    QString terminText(QStringView termin) {
        if (termin == text::kBlankDate) {
            return text::kBlankDate; // most records have no reminder
        }
        // The hash needs a text of its own, since the view refers to a record that collectListRows
        // reuses for the next read.
        const QString key = termin.toString();
        auto it = terminCells_.constFind(key);
        if (it == terminCells_.constEnd()) {
            it = terminCells_.insert(key, terminCell(termin));
        }
        return it.value();
    }
    QString vorlaufText(std::int32_t days) {
        auto it = vorlaufCells_.constFind(days);
        if (it == vorlaufCells_.constEnd()) {
            it = vorlaufCells_.insert(days, vorlaufCell(days));
        }
        return it.value();
    }

    // Held by reference, so the locale passed to the constructor must outlive the builder.
    const QLocale& locale_;
    int width_;
    int rubrikWidth_;
    QHash<double, QString> betragCells_;        // the cell of each amount shown (never 0)
    QHash<QString, QString> terminCells_;       // the cell of each other reminder text
    QHash<std::int32_t, QString> vorlaufCells_; // the cell of each lead time
};

} // namespace

QString betragCell(const storage::EventLeading& rec, const QLocale& locale) {
    return betragCellOf(rec.Ausgaben, rec.Einnahmen, locale);
}

// Creates a builder for a single row, so nothing is shared between calls; a whole fill should go
// through collectListRows, which keeps one builder.
QStringList listRow(qint64 number, const storage::EventLeading& rec, ListMode mode, const QLocale& locale) {
    return RowBuilder(mode, locale).row(number, rec);
}

bool categoryMatches(const QString& rubrik, const QString& chosen) {
    return rubrik.trimmed().compare(chosen.trimmed(), Qt::CaseInsensitive) == 0;
}

bool terminCellHighlighted(const QString& cell, const QDate& today) {
    const std::optional<QDate> d = text::readDate(cell);
    // A cell that cannot be read as a date counts as highlighted, and so does today's date. With
    // today at 10.05.2024, the cell "10.05.2024" is highlighted and "11.05.2024" is not.
    return !(d && *d > today);
}

bool betragCellHighlighted(const QString& cell, const QLocale& locale) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    // Accepts the locale's own minus sign, the Unicode minus and an opening bracket, as currency
    // formats differ in how they show negative values. The sign is searched for anywhere because
    // some formats place it behind the amount.
    return t.contains(locale.negativeSign()) || t.startsWith(QChar('(')) || t.contains(QChar(0x2212));
}

qint64 rowNumber(const QString& nrCell) {
    bool ok = false;
    const qint64 n = nrCell.trimmed().toLongLong(&ok);
    // 0 can stand for "no number" because records are numbered from 1.
    return ok ? n : 0;
}

ListContent collectListRows(const storage::DataFolder& folder, const QString& book, const ListFilter& filter,
                            const QLocale& locale) {
    ListContent out;
    storage::EventBookReader reader(folder, book);
    out.io = reader.open();
    if (!out.io) {
        return out;
    }
    // Reached only after a successful open, so a missing book is reported here apart from the
    // errors in io.
    out.bookMissing = reader.missing();
    out.bookCount = reader.count();
    // Only this mode knows the number of rows beforehand; a filter may accept just a few records.
    if (filter.mode == ListMode::WholeBook) {
        out.rows.reserve(reader.count());
    }
    RowBuilder builder(filter.mode, locale);
    storage::EventLeading rec;
    while (reader.nextLeading(rec)) {
        bool listed = true;
        if (filter.mode == ListMode::Category) {
            listed = categoryMatches(rec.Rubrik, filter.category);
        } else if (filter.mode == ListMode::Search) {
            const SearchMatch m = matchEvent(filter.criterion, rec, locale);
            // matchEvent returns Stop because of the criterion, whatever the record holds. It
            // therefore comes at the first record and the list stays empty.
            if (m == SearchMatch::Stop) {
                break;
            }
            listed = m == SearchMatch::Yes;
        }
        if (listed) {
            // 0 means that no record has been listed yet.
            if (out.firstNumber == 0) {
                out.firstNumber = reader.number();
            }
            // The number is the record's place in the book, not the row's place in the list: if a
            // filter accepts records 3 and 7, the cells read "3 " and "7 ".
            out.rows.append(builder.row(reader.number(), rec));
        }
    }
    // The loop ends in the same way at the end of the book and on a read error; only the status
    // tells them apart. Rows read before an error are kept.
    if (!reader.status()) {
        out.io = reader.status();
    }
    if (out.firstNumber > 0) {
        storage::EventRecord first;
        // A separate read, since the loop does not load descriptions. If it fails,
        // firstDescription stays empty and io is unchanged.
        if (storage::ereignis_lesen(folder, book, out.firstNumber, first)) {
            out.firstDescription = first.Beschreibung;
        }
    }
    return out;
}

void applyListColumns(grid::Grid& g, std::span<const ListColumn> columns) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        grid::ColInfo& info = g.colInfoC(static_cast<int>(c));
        info.titel = columns[c].title;
        info.typ = columns[c].typ;
        info.datAlign = columns[c].align;
        info.titAlign = kAlignCentre;
    }
}

void putListRows(grid::Grid& g, QList<QStringList>&& rows) {
    g.beginUpdate(); // one reset for the view instead of one change per row
    g.clearGrid(true);
    QStringList titles;
    for (const ListColumn& c : listColumns()) {
        titles.append(c.title);
    }
    g.setRowCells(0, titles);
    // Placed below the fixed rows, so the titles in row 0 stay. The rows are moved, and the caller
    // must not rely on its list afterwards.
    g.setRowsFrom(g.fixedRows(), std::move(rows));
    g.endUpdate();
}

} // namespace chronik::events
