#pragma once
// The grid file: a grid's cells, parameter lines, sort titles, column descriptions (or widths) and
// selection as a Windows-1252 text with one value per line.
//
//   version · column count · row count · parameter lines joined by "¯" · sort titles ·
//   every cell row by row, line breaks as "¯" ·
//   (with descriptions) count of descriptions, then one description per column, or 0 and one
//   width per column · selection top, left, bottom, right
#include "core/storage/ioresult.h"

#include <QString>
#include <QStringList>

namespace chronik::grid {

class Grid;

class GridFile {
public:
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    // The version written, and the one a load expects unless it is given another.
    int sollVersion() const { return versSoll_; }
    void setSollVersion(int v) { versSoll_ = v; }
    // The version of the file read last (-1 when it was unreadable or none was read).
    int istVersion() const { return versIst_; }
    // Lines of the caller's own, kept in the file with the grid.
    QStringList param() const { return param_; }
    void setParam(const QStringList& lines) { param_ = lines; }

    // Writes the grid (with its descriptions or widths and its selection when saveColInfo) and
    // clears its modified flag. Progress goes to the grid's progress handler when wmWait is set.
    storage::IoResult save(Grid& grid, bool saveColInfo, int wmWait = 0) const;
    // Reads a file of the expected version (fnVersion, -1 = sollVersion()) into the grid: counts
    // only grow it; with loadColInfo the descriptions (or widths) are read, with rowSelect the
    // selection, whose top row becomes current. Clears the modified flag and applies the titles and
    // widths of the descriptions unless widths were read.
    storage::IoResult load(Grid& grid, bool loadColInfo, bool rowSelect, int fnVersion = -1, int wmWait = 0);

private:
    QString fileName_;
    QStringList param_;
    int versIst_ = -1;
    int versSoll_ = 1;
};

} // namespace chronik::grid
