#pragma once
// Text exchange of the filter grid: whole rows as list lines or as one parameter string, and single
// columns as lists or parameter strings. None of it touches a file; the caller reads and writes the
// texts (the grid file is gridfile.h).
#include "core/grid/separators.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace chronik::grid {

class Grid;

// One line per row from startRow: the cells from startCol on, trailing blanks removed, each
// followed by tz (and enclosed in double quotes when isQuote).
QStringList exportToList(const Grid& grid, int startRow = 0, int startCol = 0, bool isQuote = false,
                         QChar tz = kColTz);
// Writes the lines into the rows from startRow (negative: after the last row) and the columns from
// startCol, growing the grid as needed. A double quote toggles quoting, tz outside quotes ends a
// field; with isQuote a field's enclosing quotes are dropped.
void importFromList(Grid& grid, const QStringList& lines, int startRow = 0, int startCol = 0,
                    bool isQuote = false, QChar tz = kColTz);
// The rows from startRow joined by "«", each cell (trailing blanks removed) followed by "¬".
QString exportToParamStr(const Grid& grid, int startRow = 0, int startCol = 0);
void importFromParamStr(Grid& grid, const QString& ps, int startRow = 0, int startCol = 0);

// The cells of a column (with the title rows when titel), duplicates left out unless duplicate.
void colToLst(const Grid& grid, int col, bool titel, bool duplicate, QStringList& list);
// The cells of a column, each followed by "¯".
QString colToParamStr(const Grid& grid, int col, bool titel);
// Fills a column from row 0 (titel) or from row 1 (the title stays), growing the rows as needed;
// rows beyond the list are emptied. Sets the modified flag.
void colFromLst(Grid& grid, int col, const QStringList& list, bool titel);
void colFromParamStr(Grid& grid, const QString& param, int col, bool titel);

} // namespace chronik::grid
