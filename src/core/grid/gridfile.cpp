/*
 * Writes a grid to a text file with one value per line and reads it back. The lines carry no
 * names, so save and load must keep the same order: header, cells, descriptions or widths,
 * selection. The reader moves one shared position through the lines, and each part starts where
 * the one before stopped. The version is checked before the grid is touched; the grid is then
 * filled inside one update.
 */
#include "core/grid/gridfile.h"

#include "core/grid/colinfo.h"
#include "core/grid/grid.h"
#include "core/grid/separators.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace chronik::grid {

using storage::IoResult;

namespace {

const QString kNoFileName = QStringLiteral("F\u00FCr die Tabelle ist keine Datei angegeben.");

QString versionText(const QString& path, int found, int expected) {
    return QStringLiteral("Die Datei \u201E%1\u201C hat die Version %2; erwartet wird die Version %3.")
        .arg(QDir::toNativeSeparators(path))
        .arg(found)
        .arg(expected);
}

} // namespace

IoResult GridFile::save(Grid& grid, bool saveColInfo, int wmWait) const {
    if (fileName_.isEmpty()) {
        return IoResult::failure(kNoFileName);
    }
    const int cols = grid.colCount();
    const int rows = grid.rowCount();
    QStringList lines;
    lines.append(QString::number(versSoll_));
    lines.append(QString::number(cols));
    lines.append(QString::number(rows));
    lines.append(lineBreaksToMark(param_.join(QLatin1Char('\n'))));
    lines.append(grid.sortierCols());
    grid.progress(wmWait, 0, rows);
    int index = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // A line break would split the one-line-per-cell layout; it is stored as "¯".
            lines.append(lineBreaksToMark(grid.cell(c, r)));
            // Counts cells, not rows, though the value reported is the row. With a step of 10 and
            // 4 columns, cells 0, 10 and 20 report rows 0, 2 and 5.
            if (index++ % grid.waitStep() == 0) {
                grid.progress(wmWait, 1, r);
            }
        }
    }
    if (saveColInfo) {
        bool any = false;
        for (int c = 0; c < grid.colInfoCount() && !any; ++c) {
            any = grid.colInfo(c) != nullptr;
        }
        // One description anywhere switches the whole block to descriptions; without any, 0
        // announces widths. Either way one line per column follows, which the reader needs to find
        // the selection.
        lines.append(QString::number(any ? cols : 0));
        for (int c = 0; c < cols; ++c) {
            lines.append(any ? colInfoToParamStr(grid.colInfo(c)) : QString::number(grid.colWidth(c)));
        }
        const Selection& s = grid.selection();
        lines.append(QString::number(s.top));
        lines.append(QString::number(s.left));
        lines.append(QString::number(s.bottom));
        lines.append(QString::number(s.right));
    }
    QString text = lines.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    IoResult result = storage::writeWholeFile(fileName_, text::toCp1252(text));
    grid.progress(wmWait, 2, 0);
    // A failed write leaves the modified flag as it was, so the changes still count as unsaved.
    if (result) {
        grid.modiDatenFalse();
    }
    return result;
}

IoResult GridFile::load(Grid& grid, bool loadColInfo, bool rowSelect, int fnVersion, int wmWait) {
    if (fileName_.isEmpty()) {
        return IoResult::failure(kNoFileName);
    }
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) {
        return IoResult::failure(storage::readFailedText(fileName_));
    }
    const QByteArray bytes = file.readAll();
    // readAll gives back what it got without a sign of failure; only error() tells that the bytes
    // may be cut short.
    if (file.error() != QFileDevice::NoError) {
        return IoResult::failure(storage::readFailedText(fileName_));
    }
    file.close();
    const QStringList lines = splitLines(text::fromCp1252(bytes));
    qsizetype at = 0;
    auto more = [&] { return at < lines.size(); };
    // Past the end this gives empty texts, for which nextInt gives its fallback, so a short file
    // never indexes beyond the list.
    auto next = [&] { return more() ? lines.at(at++) : QString(); };
    auto nextInt = [&](int fallback) {
        bool ok = false;
        const int v = next().trimmed().toInt(&ok);
        return ok ? v : fallback;
    };
    // Set before the check, so istVersion() tells the version found even when the file is refused.
    // A first line that is no number gives -1.
    versIst_ = nextInt(-1);
    const int expected = fnVersion == -1 ? versSoll_ : fnVersion;
    if (versIst_ != expected) {
        return IoResult::failure(versionText(fileName_, versIst_, expected));
    }
    bool widthsRead = false;
    // No return may stand between this and endUpdate(), or the view would go on waiting for its
    // reset.
    grid.beginUpdate();
    const int cols = nextInt(0);
    const int rows = nextInt(0);
    if (cols > grid.colCount()) {
        grid.setColCount(cols);
    }
    if (rows > grid.rowCount()) {
        grid.setRowCount(rows);
    }
    QString param = next();
    param.replace(kLineMark, QLatin1Char('\n'));
    param_ = splitLines(param);
    grid.restoreSortierCols(next());
    grid.progress(wmWait, 0, rows);
    // When the lines run out, the remaining cells keep what the grid held.
    for (int r = 0; r < rows && more(); ++r) {
        for (int c = 0; c < cols && more(); ++c) {
            grid.setCell(c, r, next());
        }
        if (r % grid.waitStep() == 0) {
            grid.progress(wmWait, 1, r);
        }
    }
    if (more()) {
        const int count = nextInt(0);
        if (loadColInfo) {
            if (count != 0) {
                grid.colInfoClear();
                for (int c = 0; c < count && more(); ++c) {
                    paramStrToColInfo(grid, c, next());
                }
            } else {
                for (int c = 0; c < cols && more(); ++c) {
                    grid.setColWidth(c, nextInt(grid.colWidth(c)));
                }
                // Keeps colInfoSet below from laying the widths of descriptions over those just
                // read.
                widthsRead = true;
            }
        } else {
            // Skip the descriptions or widths to reach the selection.
            for (int c = 0; c < (count != 0 ? count : cols) && more(); ++c) {
                next();
            }
        }
    }
    if (rowSelect && more()) {
        Selection s;
        s.top = nextInt(-1);
        s.left = nextInt(-1);
        s.bottom = nextInt(-1);
        s.right = nextInt(-1);
        // The current cell moves only when the saved top row exists; its column is clamped into
        // the grid. Missing lines leave -1.
        if (s.top >= 0 && s.top < grid.rowCount()) {
            grid.setCurrentCell(std::clamp(s.left, 0, grid.colCount() - 1), s.top);
        }
        grid.setSelection(s);
    }
    grid.colInsertEt(-1);
    grid.endUpdate();
    grid.progress(wmWait, 2, 0);
    grid.modiDatenFalse();
    if (!widthsRead) {
        grid.colInfoSet(-1);
    }
    return IoResult::success();
}

} // namespace chronik::grid
