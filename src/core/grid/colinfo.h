#pragma once
// The description of one grid column and its text form: ten fields joined by "«".
#include "core/grid/colors.h"
#include "core/grid/fonttext.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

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

// The text of a description (empty for none).
QString colInfoToParamStr(const ColInfo* info);
// Reads a description text into info: an empty piece leaves its field as it is. Gives false when a
// piece could not be read (that field keeps its value).
bool paramStrToColInfo(const QString& text, ColInfo& info);

} // namespace chronik::grid
