/*
 * Turns appointment records into the cell texts of a list grid and works out which columns an
 * export takes. collectListRows reads the records into rows and matching rules, putListRows moves
 * such rows into the grid below the titles from listColumns, and exportLayout cuts the exported
 * titles out of the grid's title row.
 */
#include "core/appointments/appointmentlist.h"

#include "core/grid/grid.h"
#include "core/text/numbers.h"

#include <QFileInfo>

namespace chronik::appointments {

const std::array<events::ListColumn, kListColumns>& listColumns() {
    static const std::array<events::ListColumn, kListColumns> columns{{
        {QStringLiteral("Nr. "), QChar('I'), events::kAlignRight},
        {QStringLiteral("Datum"), QChar('D'), events::kAlignCentre},
        {QStringLiteral("Zeit"), QChar('D'), events::kAlignCentre},
        {QStringLiteral("Hinweis"), QChar(' '), events::kAlignLeft},
        {QStringLiteral("Für wen"), QChar(' '), events::kAlignLeft},
        {QStringLiteral("Termin"), QChar(' '), events::kAlignLeft},
        {QStringLiteral("Vorlauf"), QChar(' '), events::kAlignLeft},
    }};
    return columns;
}

QStringList listRow(qint64 number, const storage::AppointmentRecord& rec) {
    // "%10s" pads on the left and never cuts, so trimming afterwards leaves the text without its
    // outer blanks.
    return {QString::number(number) + QLatin1Char(' '),
            rec.Datum.trimmed(),
            rec.Zeit.trimmed(),
            text::padText(rec.Hinweis, -30),
            text::padText(rec.FuerWen, -30),
            text::padText(rec.Termin, -30),
            text::padText(QString::number(rec.Vorlauf) + QStringLiteral(" Tage"), -10)};
}

ListContent collectListRows(const storage::DataFolder& folder) {
    ListContent out;
    out.io = storage::termine_lesen(folder, [&](qint64 number, const storage::AppointmentRecord& rec) {
        out.rows.append(listRow(number, rec));
        // Rows and rules grow together, so rules[i] always belongs to rows[i]; appending to only
        // one of them would shift the rules onto other appointments.
        out.rules.append({rec.Vorlauf, reminder::recurrenceOf(rec.JedesJahr)});
        return true;
    });
    return out;
}

void putListRows(grid::Grid& g, QList<QStringList>&& rows) {
    g.beginUpdate();
    g.clearGrid(true);
    QStringList titles;
    for (const events::ListColumn& c : listColumns()) {
        titles.append(c.title);
    }
    g.setRowCells(0, titles);
    g.setRowsFrom(g.fixedRows(), std::move(rows));
    g.endUpdate();
}

events::ExportLayout exportLayout(const QStringList& titleRow) {
    // With the columns 1 to 6, mid takes 6 - 1 + 1 = 6 titles from index 1 on, so the running
    // number stays out; a shorter title row gives fewer titles.
    return events::ExportLayout{titleRow.mid(kColDatum, kColVorlauf - kColDatum + 1), kColDatum, kColVorlauf};
}

} // namespace chronik::appointments
