#pragma once
// The description of one grid column and its text form (ten fields joined by "«"), the list of
// descriptions a grid keeps, and the grid's texts built from them: the column features, the column
// titles and the fixed-column texts.
#include "core/grid/colors.h"
#include "core/grid/fonttext.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace chronik::grid {

// Copies a cell text into the bound editor control.
using CellToCompProc = std::function<void(QObject* comp, const QString& cellText)>;
// Copies the bound control's value into the cell text (which it may leave as it is).
using CompToCellProc = std::function<void(QObject* comp, QString& cellText)>;

// DrawText format flags as stored in the descriptions.
inline constexpr qint32 kDtCenter = 0x01;
inline constexpr qint32 kDtRight = 0x02;
inline constexpr qint32 kDtVCenter = 0x04;
inline constexpr qint32 kDtBottom = 0x08;
inline constexpr qint32 kDtWordBreak = 0x10;
inline constexpr qint32 kDtSingleLine = 0x20;
inline constexpr qint32 kDtDefault = 36;

struct ColInfo {
    // Reserved lists of containers and components; the grid does not use them.
    QList<QObject*> containerLst;
    QList<QObject*> compLst;
    // The bound editor control and its two copy callbacks.
    QObject* object = nullptr;
    CellToCompProc cellToComp;
    CompToCellProc compToCell;

    QString titel;
    qint32 titAlign = kDtDefault;
    std::optional<FontText> titFont;
    Color titColor = clBtnFace;
    qint32 width = 64;
    QChar typ = QLatin1Char(' ');
    qint32 dez = 0;
    qint32 datAlign = kDtDefault;
    std::optional<FontText> datFont;
    Color datColor = clWindow;

    // Copies every field from titel to datColor; the binding stays.
    void assign(const ColInfo& source);
    bool multiLine() const { return (datAlign & kDtWordBreak) != 0; }
};

// One description per column, by column number; an entry may be empty (the column has none).
class ColInfoList {
public:
    int size() const { return static_cast<int>(infos_.size()); }
    // The description of col, or nullptr when it has none (or col is outside the list).
    const ColInfo* at(int col) const;
    ColInfo* at(int col);
    // Replaces the entry of col, growing the list with empty entries.
    ColInfo& put(int col, ColInfo info);
    void set(int col, std::optional<ColInfo> info);
    void swap(int a, int b);
    // Inserts an entry before col (at col when the list is shorter).
    void insert(int col, std::optional<ColInfo> info);
    void erase(int col);
    void clear() { infos_.clear(); }
    // Makes the list n empty entries.
    void reset(int n) { infos_.assign(static_cast<std::size_t>(std::max(n, 0)), std::nullopt); }
    // Unbinds the editor control of col (-1: of every column).
    void clearBinding(int col);

private:
    void ensureSize(int n);
    std::vector<std::optional<ColInfo>> infos_;
};

// The text of a description (empty for none).
QString colInfoToParamStr(const ColInfo* info);
// Reads a description text into info: an empty piece leaves its field as it is. Gives false when a
// piece could not be read (that field keeps its value).
bool paramStrToColInfo(const QString& text, ColInfo& info);

class Grid;

// Gives col a description read from param over the grid's defaults (nothing for an empty text).
void paramStrToColInfo(Grid& grid, int col, const QString& param);
// The text of col's description (empty for none).
QString colInfoToParamStr(const Grid& grid, int col);
// One description text per column, ";" standing for "«"; the column count grows as needed. Then
// the titles and widths are applied.
void setParamArrayToColInfo(Grid& grid, const QStringList& params);

// The column features: the column count, each column's description and the sort titles, joined by
// "¯". Setting them changes nothing when the count is not a number above 0.
QString colFeatures(const Grid& grid);
void setColFeatures(Grid& grid, const QString& text);
// The titles of row 0 joined by ";" (empty unless the grid has exactly one fixed row). Setting them
// also sizes each column to its title.
QString colNamen(const Grid& grid);
void setColNamen(Grid& grid, const QString& text);
// The cells of column 0 joined by ";".
QString fixedColsText(const Grid& grid);
void setFixedColsText(Grid& grid, const QString& text);

} // namespace chronik::grid
