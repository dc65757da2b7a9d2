#include "core/events/eventlist.h"

#include "core/text/datetext.h"
#include "core/text/numbers.h"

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

QString betragCell(const storage::EventLeading& rec, const QLocale& locale) {
    if (rec.Ausgaben > 0) {
        return text::formatMoneyWidth(-rec.Ausgaben, locale, 12) + QChar(' ');
    }
    if (rec.Einnahmen > 0) {
        return text::formatMoneyWidth(rec.Einnahmen, locale, 12) + QChar(' ');
    }
    return QString();
}

QStringList listRow(qint64 number, const storage::EventLeading& rec, ListMode mode, const QLocale& locale) {
    const int width = mode == ListMode::WholeBook ? 25 : 30;
    const int rubrikWidth = mode == ListMode::WholeBook ? 20 : 30;
    QStringList cells;
    cells.reserve(kListColumns);
    cells.append(QString::number(number) + QChar(' '));
    cells.append(text::padText(rec.Ereignis, -width));
    cells.append(text::padText(rec.Rubrik, -rubrikWidth));
    cells.append(rec.Wann.trimmed());
    cells.append(rec.Wo.trimmed());
    cells.append(betragCell(rec, locale));
    cells.append(text::padText(rec.Termin, 10));
    cells.append(text::padInt(rec.Vorlauf, 4) + QStringLiteral(" Tage"));
    return cells;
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
            out.rows.append(listRow(reader.number(), rec, filter.mode, locale));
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

} // namespace chronik::events
