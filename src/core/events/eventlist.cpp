#include "core/events/eventlist.h"

#include "core/grid/grid.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <QHash>
#include <algorithm>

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

// text padded on the left to width, then one blank; built in one allocation.
QString padLeftAndBlank(const QString& text, int width) {
    QString out;
    const qsizetype pad = std::max<qsizetype>(0, width - text.size());
    out.reserve(pad + text.size() + 1);
    out.fill(QChar(' '), pad);
    out.append(text);
    out.append(QChar(' '));
    return out;
}

// "%4d Tage"; the usual lead times come from a table of shared texts.
QString vorlaufCell(std::int32_t days) {
    static const std::array<QString, 100> common = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i) {
            t[static_cast<std::size_t>(i)] = text::padInt(i, 4) + QStringLiteral(" Tage");
        }
        return t;
    }();
    if (days >= 0 && days < 100) {
        return common[static_cast<std::size_t>(days)];
    }
    return text::padInt(days, 4) + QStringLiteral(" Tage");
}

} // namespace

QString betragCell(const storage::EventLeading& rec, const QLocale& locale) {
    if (rec.Ausgaben > 0) {
        return padLeftAndBlank(text::formatMoney(-rec.Ausgaben, locale), 12);
    }
    if (rec.Einnahmen > 0) {
        return padLeftAndBlank(text::formatMoney(rec.Einnahmen, locale), 12);
    }
    return QString();
}

namespace {

// Builds the rows of one fill. Books repeat their categories, names and amounts a lot, so each
// distinct cell text is made once and then shared by every row that shows it.
class RowBuilder {
public:
    RowBuilder(ListMode mode, const QLocale& locale)
        : mode_(mode), locale_(locale), width_(mode == ListMode::WholeBook ? 25 : 30),
          rubrikWidth_(mode == ListMode::WholeBook ? 20 : 30) {}

    QStringList row(qint64 number, const storage::EventLeading& rec) {
        QStringList cells;
        cells.reserve(kListColumns);
        QString nr = QString::number(number);
        nr.append(QChar(' '));
        cells.append(std::move(nr));
        cells.append(padded(ereignisse_, rec.Ereignis, width_));
        cells.append(padded(rubriken_, rec.Rubrik, rubrikWidth_));
        cells.append(rec.Wann.trimmed());
        cells.append(rec.Wo.trimmed());
        cells.append(betrag(rec));
        cells.append(rec.Termin.size() >= 10 ? rec.Termin : text::padText(rec.Termin, 10));
        cells.append(vorlaufCell(rec.Vorlauf));
        return cells;
    }

private:
    static QString padded(QHash<QString, QString>& cache, const QString& text, int width) {
        auto it = cache.constFind(text);
        if (it == cache.constEnd()) {
            it = cache.insert(text, text::padText(text, -width));
        }
        return it.value();
    }
    QString betrag(const storage::EventLeading& rec) {
        const double value = rec.Ausgaben > 0 ? -rec.Ausgaben : rec.Einnahmen > 0 ? rec.Einnahmen : 0.0;
        if (value == 0.0) {
            return QString();
        }
        auto it = betraege_.constFind(value);
        if (it == betraege_.constEnd()) {
            it = betraege_.insert(value, betragCell(rec, locale_));
        }
        return it.value();
    }

    ListMode mode_;
    const QLocale& locale_;
    int width_;
    int rubrikWidth_;
    QHash<QString, QString> ereignisse_;
    QHash<QString, QString> rubriken_;
    QHash<double, QString> betraege_;
};

} // namespace

QStringList listRow(qint64 number, const storage::EventLeading& rec, ListMode mode, const QLocale& locale) {
    return RowBuilder(mode, locale).row(number, rec);
}

bool categoryMatches(const QString& rubrik, const QString& chosen) {
    return rubrik.trimmed() == chosen.trimmed();
}

bool terminCellHighlighted(const QString& cell, const QDate& today) {
    const std::optional<QDate> d = text::readDate(cell);
    return !(d && *d > today);
}

bool betragCellHighlighted(const QString& cell, const QLocale& locale) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    return t.contains(locale.negativeSign()) || t.startsWith(QChar('(')) || t.contains(QChar(0x2212));
}

qint64 rowNumber(const QString& nrCell) {
    bool ok = false;
    const qint64 n = nrCell.trimmed().toLongLong(&ok);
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
    out.bookMissing = reader.missing();
    out.bookCount = reader.count();
    out.rows.reserve(filter.mode == ListMode::WholeBook ? reader.count() : 0);
    RowBuilder builder(filter.mode, locale);
    storage::EventLeading rec;
    while (reader.nextLeading(rec)) {
        bool listed = true;
        if (filter.mode == ListMode::Category) {
            listed = categoryMatches(rec.Rubrik, filter.category);
        } else if (filter.mode == ListMode::Search) {
            const SearchMatch m = matchEvent(filter.criterion, rec, locale);
            if (m == SearchMatch::Stop) {
                break;
            }
            listed = m == SearchMatch::Yes;
        }
        if (listed) {
            if (out.firstNumber == 0) {
                out.firstNumber = reader.number();
            }
            out.rows.append(builder.row(reader.number(), rec));
        }
    }
    if (!reader.status()) {
        out.io = reader.status();
    }
    if (out.firstNumber > 0) {
        storage::EventRecord first;
        if (storage::ereignis_lesen(folder, book, out.firstNumber, first)) {
            out.firstDescription = first.Beschreibung;
        }
    }
    return out;
}

void putListRows(grid::Grid& g, const QList<QStringList>& rows) {
    g.clearGrid(true);
    QStringList titles;
    for (const ListColumn& c : listColumns()) {
        titles.append(c.title);
    }
    g.setRowCells(0, titles);
    g.setRowCount(g.fixedRows() + std::max<int>(1, static_cast<int>(rows.size())));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        g.setRowCells(g.fixedRows() + static_cast<int>(i), rows.at(i));
    }
}

} // namespace chronik::events
