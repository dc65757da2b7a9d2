#pragma once
// The rows of the appointment list: one row per appointment of Termin.trm in file order, the cell
// texts of its seven columns, the column descriptions, the "#" export's layout, and the stamp by
// which the list sees that Termin.trm changed since it was filled.
#include "core/events/eventexport.h"
#include "core/events/eventlist.h"
#include "core/reminder/duerule.h"
#include "core/storage/appointments.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace chronik::grid {
class Grid;
}

namespace chronik::appointments {

inline constexpr int kListColumns = 7;
inline constexpr int kColNr = 0;
inline constexpr int kColDatum = 1;
inline constexpr int kColZeit = 2;
inline constexpr int kColHinweis = 3;
inline constexpr int kColFuerWen = 4;
inline constexpr int kColTermin = 5;
inline constexpr int kColVorlauf = 6;

// Titles, column types and data alignments of the seven columns.
const std::array<events::ListColumn, kListColumns>& listColumns();

// The seven cell texts of appointment number (1-based): the number and one blank; Datum and Zeit
// without outer blanks; Hinweis, FuerWen and Termin padded to 30 characters; the lead days and
// " Tage" padded to 10. Nothing is cut.
QStringList listRow(qint64 number, const storage::AppointmentRecord& rec);

// What a fill read.
struct ListContent {
    QList<QStringList> rows;                             // every appointment in file order
    QList<reminder::AppointmentRule> rules;              // per record, for the "Datum" highlight
    storage::IoResult io = storage::IoResult::success(); // a read error ends the reading early
};
// Reads Termin.trm record by record; a missing file gives no row and is not created.
ListContent collectListRows(const storage::DataFolder& folder);

// Hands the rows to the list's grid: the title row, then the rows, or one empty data row when
// there is none. The grid takes the rows over.
void putListRows(grid::Grid& g, QList<QStringList>&& rows);

// The export: the titles of columns 1 to 6 (as the grid's title row shows them), then those
// columns of every row.
events::ExportLayout exportLayout(const QStringList& titleRow);

} // namespace chronik::appointments
