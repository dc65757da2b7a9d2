#pragma once
// Which settings a table takes: the main-screen tables (the data screen) and the data output tables
// (list view, totals result, appointment list), each with header and data colours, fonts and the
// gradient flags; and the fonts of the current screen class.
#include "core/grid/grid.h"
#include "core/storage/appearance.h"
#include "core/storage/datafolder.h"

#include <QSize>
#include <QString>
#include <cstdint>

namespace chronik::appearance {

// The font block of the screen class of screen at dpi (see screenclass.h).
const storage::FontBlock& currentFontBlock(const storage::AppearanceSettings& s, QSize screen, int dpi);

struct FontSpec {
    QString name;
    int size = 8; // points
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// What the table styling rule gives a table: for data columns the data font in the data colour on
// the data background, for fixed columns the header font and background; headers centred.
struct TableStyle {
    std::int32_t kopfHg = 0;       // header background, gradient start
    std::int32_t kopfSchrift = 0;  // header font colour
    std::int32_t datenHg = 0;      // data background
    std::int32_t datenSchrift = 0; // data font colour
    FontSpec titel;
    FontSpec daten;
    bool kopfVerlauf = false;     // headers drawn as a gradient (the 3D look)
    bool datenVerlauf = false;    // data cells drawn as a gradient too
    std::int32_t verlaufEnde = 0; // gradient end colour
    friend bool operator==(const TableStyle&, const TableStyle&) = default;
};

// The data screen's two grids: the main-screen colours and gradient flags with the fonts of the
// current screen class's block.
TableStyle dataScreenStyle(const storage::AppearanceSettings& s, QSize screen, int dpi);
// The main-screen tables with the current main-screen fonts (TitelSchrift/TitelGroesse,
// DatenSchrift/DatenGroesse).
TableStyle hauptTabellenStil(const storage::AppearanceSettings& s);
// The data output tables with the current output fonts.
TableStyle ausgabeTabellenStil(const storage::AppearanceSettings& s);

// The table styling rule on a grid: every column gets a description (created when missing) with a
// header font (a copy of the grid's font when missing) in the header name, size and colour on the
// header background, centred; data columns the data font and colour on the data background, fixed
// columns the header font and background for their data too. Then titles and widths are applied
// (ColInfo_Set(-1)). The header flag draws the grid in the gradient style from the header
// background to the end colour (else classic on the header background); the data flag gives data
// cells the gradient too.
void applyTableStyle(grid::Grid& grid, const TableStyle& style);

// The font of the data screen's button bar: the block's header font at 9 points.
FontSpec dataScreenButtonFont(const storage::AppearanceSettings& s, QSize screen, int dpi);
// The lists of the search, category chooser, totals criteria and record editor: the block's
// output data font.
FontSpec outputListFont(const storage::AppearanceSettings& s, QSize screen, int dpi);

// The colours of a painted cell after the row-colour rules that every table shares: the selected
// row takes MarkiertHgFarbe and MarkiertSchriftFarbe; a highlighted date cell takes
// AbgelaufenFarbe with HauptDatenSchriftFarbe and a regular font.
struct CellColours {
    std::int32_t hintergrund = 0;
    std::int32_t schrift = 0;
    bool regular = false; // font style reset to regular
};
CellColours selectedRowColours(const storage::AppearanceSettings& s);
CellColours highlightColours(const storage::AppearanceSettings& s);

// The background picture of the main window: the data folder's "Hintergrund/" + HintergrundBild
// (found ignoring case); empty when the settings choose the colour, name no picture or name one that
// is not a plain file name of that folder. The caller checks that the file exists.
QString backgroundPicturePath(const storage::AppearanceSettings& s, const storage::DataFolder& folder);

} // namespace chronik::appearance
