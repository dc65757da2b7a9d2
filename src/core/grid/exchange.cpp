/*
 * Moves cell texts between a grid and line lists or single parameter strings, for whole ranges and
 * for one column. Range export ends every field with the separator, and the line splitter on the
 * import side relies on that to see where the last field stops. The parameter string import only
 * turns its row marks into line breaks and then uses the list import. Imports enlarge the grid
 * where needed, do not shrink it, and write between beginUpdate and endUpdate, which must stay
 * paired.
 */
#include "core/grid/exchange.h"

#include "core/grid/grid.h"

#include <algorithm>

namespace chronik::grid {
namespace {

// Cuts blanks and control characters (code 32 and below) at the end only; leading blanks belong to
// the cell text and stay.
QString trimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).unicode() <= 32) {
        --n;
    }
    return s.left(n);
}

// The fields of one list line: a double quote toggles quoting (and stays), tz outside quotes ends
// a field; splitting stops when the rest is blank.
QStringList splitListLine(const QString& line, QChar tz) {
    QStringList fields;
    qsizetype pos = 0;
    // "a;b;" yields two fields and no empty third one, since nothing follows the last separator. A
    // blank line yields none. If tz is itself white space, such as a tab, empty fields at the end
    // are dropped as well.
    while (!line.mid(pos).trimmed().isEmpty()) {
        QString field;
        bool inQuote = false;
        qsizetype i = pos;
        for (; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('"')) {
                inQuote = !inQuote;
            } else if (c == tz && !inQuote) {
                break;
            }
            field.append(c);
        }
        fields.append(field);
        pos = i + 1;
        // Reaching the end of the line without a separator closes the last field; an unclosed
        // quote also runs up to here.
        if (i >= line.size()) {
            break;
        }
    }
    return fields;
}

// "Bonn" in quotes loses the first one, then the last, as it is the single one left. A field that
// does not begin with a quote is returned unchanged.
QString unquote(QString f) {
    if (f.startsWith(QLatin1Char('"'))) {
        f.remove(0, 1);
        if (f.endsWith(QLatin1Char('"')) && f.count(QLatin1Char('"')) == 1) {
            f.chop(1);
        }
    }
    return f;
}

} // namespace

// Negative start values count as 0. Two cells a and b with tz ";" give a;b; as their line.
QStringList exportToList(const Grid& grid, int startRow, int startCol, bool isQuote, QChar tz) {
    QStringList lines;
    for (int r = std::max(startRow, 0); r < grid.rowCount(); ++r) {
        QString line;
        for (int c = std::max(startCol, 0); c < grid.colCount(); ++c) {
            const QString t = trimRight(grid.cell(c, r));
            if (isQuote) {
                line += QLatin1Char('"') + t + QLatin1Char('"');
            } else {
                line += t;
            }
            line += tz;
        }
        lines.append(line);
    }
    return lines;
}

void importFromList(Grid& grid, const QStringList& lines, int startRow, int startCol, bool isQuote,
                    QChar tz) {
    grid.beginUpdate();
    // A negative start row appends: with 5 rows and 3 lines the texts go to rows 5 to 7, and the
    // grid grows to 8 rows.
    if (startRow < 0) {
        startRow = grid.rowCount();
    }
    startCol = std::max(startCol, 0);
    const int needed = startRow + static_cast<int>(lines.size());
    if (grid.rowCount() < needed) {
        grid.setRowCount(needed);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList fields = splitListLine(lines.at(i), tz);
        // Splitting heeds quotes in either case; isQuote only decides whether they are taken off
        // afterwards.
        if (isQuote) {
            for (QString& f : fields) {
                f = unquote(f);
            }
        }
        // Lines may differ in length, so the column count is checked for each one before its
        // fields are written.
        const int cols = startCol + static_cast<int>(fields.size());
        if (grid.colCount() < cols) {
            grid.setColCount(cols);
        }
        grid.setRowCells(startRow + static_cast<int>(i), fields, startCol);
    }
    grid.endUpdate();
}

QString exportToParamStr(const Grid& grid, int startRow, int startCol) {
    QString out;
    for (int r = std::max(startRow, 0); r < grid.rowCount(); ++r) {
        // Row marks stand between rows, with none after the last, whereas column marks follow
        // every cell.
        if (r != std::max(startRow, 0)) {
            out += kRowTz;
        }
        for (int c = std::max(startCol, 0); c < grid.colCount(); ++c) {
            out += trimRight(grid.cell(c, r));
            out += kColTz;
        }
    }
    return out;
}

void importFromParamStr(Grid& grid, const QString& ps, int startRow, int startCol) {
    QString s = ps;
    s.replace(kRowTz, QLatin1Char('\n'));
    importFromList(grid, splitLines(s), startRow, startCol, false, kColTz);
}

// Appends to list without clearing it. With duplicate off, a text is also skipped when the list
// held it before the call. Each check searches the whole list, so long columns become slow.
void colToLst(const Grid& grid, int col, bool titel, bool duplicate, QStringList& list) {
    for (int r = titel ? 0 : grid.fixedRows(); r < grid.rowCount(); ++r) {
        const QString& t = grid.cell(col, r);
        if (duplicate || !list.contains(t)) {
            list.append(t);
        }
    }
}

QString colToParamStr(const Grid& grid, int col, bool titel) {
    QString out;
    for (int r = titel ? 0 : grid.fixedRows(); r < grid.rowCount(); ++r) {
        out += grid.cell(col, r);
        out += kLineMark;
    }
    return out;
}

void colFromLst(Grid& grid, int col, const QStringList& list, bool titel) {
    if (col < 0 || col >= grid.colCount()) {
        return;
    }
    QStringList l = list;
    // Putting the present header text in front makes list index and row number agree and writes
    // row 0 back unchanged.
    if (!titel) {
        l.prepend(grid.cell(col, 0));
    }
    grid.beginUpdate();
    if (grid.rowCount() < l.size()) {
        grid.setRowCount(static_cast<int>(l.size()));
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        // value() gives an empty text past the end of the list, so leftover rows are cleared. With
        // 5 rows, two texts and titel off, rows 1 and 2 are filled and rows 3 and 4 emptied.
        grid.setCell(col, r, l.value(r));
    }
    grid.endUpdate();
    grid.modiDatenTrue();
}

void colFromParamStr(Grid& grid, const QString& param, int col, bool titel) {
    QString s = param;
    // After this, line feeds already in param separate cells just as the line marks do.
    s.replace(kLineMark, QLatin1Char('\n'));
    colFromLst(grid, col, splitLines(s), titel);
}

} // namespace chronik::grid
