#pragma once
// The rows of the event book list in its three modes: which records are listed, the cell texts of
// the eight columns, the column descriptions and which cells are highlighted.
#include "core/events/eventsearch.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/ioresult.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

namespace chronik::grid {
class Grid;
}

namespace chronik::events {

enum class ListMode { WholeBook, Category, Search };

// The window title of a mode.
QString listTitle(ListMode mode);

// Alignments of the column descriptions.
inline constexpr int kAlignLeft = 36;
inline constexpr int kAlignCentre = 37;
inline constexpr int kAlignRight = 38;

struct ListColumn {
    QString title;
    QChar typ; // column type: 'I' integer, 'D' date, 'C' currency, ' ' text
    int align; // data alignment
};
inline constexpr int kListColumns = 8;
inline constexpr int kColNr = 0;
inline constexpr int kColEreignis = 1;
inline constexpr int kColRubrik = 2;
inline constexpr int kColWann = 3;
inline constexpr int kColWo = 4;
inline constexpr int kColBetrag = 5;
inline constexpr int kColTermin = 6;
inline constexpr int kColVorlauf = 7;
const std::array<ListColumn, kListColumns>& listColumns();
// Writes columns into the first column descriptions of g: title, type, data alignment, the title
// centred. The other fields of each description stay.
void applyListColumns(grid::Grid& g, std::span<const ListColumn> columns);

// The eight cell texts of the record with 1-based number in the book.
QStringList listRow(qint64 number, const storage::EventLeading& rec, ListMode mode, const QLocale& locale);
// The "Betrag" cell: "%12.2m" of the income, or of the negative expense (which wins when both are
// set), followed by one blank; empty when both are 0.
QString betragCell(const storage::EventLeading& rec, const QLocale& locale);

// The category mode's test (the list view from the chooser, the category print): both texts with
// blanks removed at both ends, compared without regard to letter case, as the chooser's list merges
// categories that differ only in case.
bool categoryMatches(const QString& rubrik, const QString& chosen);

// Highlights: a "Termin" cell that is not a date later than today (a due reminder, and also the blank
// mask), and a "Betrag" cell that shows a value below zero.
bool terminCellHighlighted(const QString& cell, const QDate& today);
bool betragCellHighlighted(const QString& cell, const QLocale& locale);

// The record number a row stands for: its "Nr. " cell without outer blanks as an integer, 0 when
// it is no number.
qint64 rowNumber(const QString& nrCell);

// Which records a fill lists.
struct ListFilter {
    ListMode mode = ListMode::WholeBook;
    QString category;          // category mode
    SearchCriterion criterion; // search mode
};

// What a fill found.
struct ListContent {
    QList<QStringList> rows;  // the listed records in file order
    qint64 bookCount = 0;     // records in the book at the time of the fill
    qint64 firstNumber = 0;   // number of the first listed record (0: none)
    QString firstDescription; // its Beschreibung
    bool bookMissing = false;
    storage::IoResult io = storage::IoResult::success(); // a read error ends the fill early
};

// Reads the book record by record (descriptions are not read, except the first listed one's).
ListContent collectListRows(const storage::DataFolder& folder, const QString& book, const ListFilter& filter,
                            const QLocale& locale);

// Hands the rows to the list's grid: the title row, then one data row per listed record, or one
// empty data row when there is none. The grid takes the rows over.
void putListRows(grid::Grid& g, QList<QStringList>&& rows);

} // namespace chronik::events
