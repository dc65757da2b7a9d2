/*
 * Turns the stored appearance settings into table styles, fonts and cell colours, and applies a
 * style to a grid. Two constant tables of member pointers let one function read either the main or
 * the output fields. The data screen starts from the main style and then takes its fonts from the
 * block for the current screen and density. Settings are only read here; applyTableStyle alone
 * changes an object, the grid it is given.
 */
#include "core/appearance/tablestyle.h"

#include "core/appearance/screenclass.h"

namespace chronik::appearance {

// Returns a reference into s, so it must not outlive the settings. fontBlockIndex yields 0 to 7
// for any screen, which is why no range check is made here.
const storage::FontBlock& currentFontBlock(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    return s.Schriftbloecke[static_cast<size_t>(fontBlockIndex(screen, dpi))];
}

namespace {

using storage::AppearanceSettings;

// Where a kind of table keeps its settings in the appearance file.
struct TableFields {
    std::int32_t AppearanceSettings::*kopfHg;
    std::int32_t AppearanceSettings::*kopfSchrift;
    std::int32_t AppearanceSettings::*datenHg;
    std::int32_t AppearanceSettings::*datenSchrift;
    QString AppearanceSettings::*titelSchrift;
    std::int32_t AppearanceSettings::*titelGroesse;
    QString AppearanceSettings::*datenSchriftName;
    std::int32_t AppearanceSettings::*datenGroesse;
    std::int32_t AppearanceSettings::*kopf3D;
    std::int32_t AppearanceSettings::*daten3D;
    std::int32_t AppearanceSettings::*verlaufEnde;
};

// The initialisers are positional and must follow the field order of TableFields. Most fields
// share one type, so two swapped entries would compile and only show as wrong colours or sizes.
constexpr TableFields kHauptFelder{
    &AppearanceSettings::HauptKopfHgFarbe,    &AppearanceSettings::HauptKopfSchriftFarbe,
    &AppearanceSettings::HauptDatenHgFarbe,   &AppearanceSettings::HauptDatenSchriftFarbe,
    &AppearanceSettings::TitelSchrift,        &AppearanceSettings::TitelGroesse,
    &AppearanceSettings::DatenSchrift,        &AppearanceSettings::DatenGroesse,
    &AppearanceSettings::HauptKopf3D,         &AppearanceSettings::HauptDaten3D,
    &AppearanceSettings::HauptVerlaufEndFarbe};

constexpr TableFields kAusgabeFelder{
    &AppearanceSettings::AusgabeKopfHgFarbe,    &AppearanceSettings::AusgabeKopfSchriftFarbe,
    &AppearanceSettings::AusgabeDatenHgFarbe,   &AppearanceSettings::AusgabeDatenSchriftFarbe,
    &AppearanceSettings::AusgabeTitelSchrift,   &AppearanceSettings::AusgabeTitelGroesse,
    &AppearanceSettings::AusgabeDatenSchrift,   &AppearanceSettings::AusgabeDatenGroesse,
    &AppearanceSettings::AusgabeKopf3D,         &AppearanceSettings::AusgabeDaten3D,
    &AppearanceSettings::AusgabeVerlaufEndFarbe};

// Each s.*f.member reads the setting that the given table names, so a new kind of table needs only
// another TableFields constant.
TableStyle tableStyle(const AppearanceSettings& s, const TableFields& f) {
    TableStyle t;
    t.kopfHg = s.*f.kopfHg;
    t.kopfSchrift = s.*f.kopfSchrift;
    t.datenHg = s.*f.datenHg;
    t.datenSchrift = s.*f.datenSchrift;
    t.titel = {s.*f.titelSchrift, s.*f.titelGroesse};
    t.daten = {s.*f.datenSchriftName, s.*f.datenGroesse};
    // Only a stored 1 means gradient; any other number counts as off, the same reading as in the
    // 3D coupling rules.
    t.kopfVerlauf = s.*f.kopf3D == 1;
    t.datenVerlauf = s.*f.daten3D == 1;
    t.verlaufEnde = s.*f.verlaufEnde;
    return t;
}

} // namespace

TableStyle hauptTabellenStil(const storage::AppearanceSettings& s) {
    return tableStyle(s, kHauptFelder);
}

// Colours and gradient flags come from the main style; only the two fonts are replaced by those of
// the block, so they fit the screen even when the current fields were stored for another one.
TableStyle dataScreenStyle(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    TableStyle t = hauptTabellenStil(s);
    const storage::FontBlock& b = currentFontBlock(s, screen, dpi);
    t.titel = {b.TitelSchrift, b.TitelGroesse};
    t.daten = {b.DatenSchrift, b.DatenGroesse};
    return t;
}

TableStyle ausgabeTabellenStil(const storage::AppearanceSettings& s) {
    return tableStyle(s, kAusgabeFelder);
}

void applyTableStyle(grid::Grid& g, const TableStyle& t) {
    for (int c = 0; c < g.colCount(); ++c) {
        grid::ColInfo& info = g.colInfoC(c);
        // Starts from the column's own title font, or the grid's font if it has none, and
        // overwrites only name, size and colour. Other attributes the column had set therefore
        // survive a change of style.
        grid::FontText title = info.titFont ? *info.titFont : g.font();
        title.name = t.titel.name;
        title.size = t.titel.size;
        title.color = t.kopfSchrift;
        info.titFont = title;
        info.titColor = t.kopfHg;
        // Columns from fixedCols() on hold data and get the data font and colours.
        if (c >= g.fixedCols()) {
            grid::FontText data = info.datFont ? *info.datFont : g.font();
            data.name = t.daten.name;
            data.size = t.daten.size;
            data.color = t.datenSchrift;
            info.datFont = data;
            info.datColor = t.datenHg;
        } else {
            // Fixed columns look like headers all the way down, so their data cells reuse the
            // title font and header background.
            info.datFont = title;
            info.datColor = t.kopfHg;
        }
        info.titAlign = 37;
    }
    // Comes after the loop, when the entries changed in place through the colInfoC references are
    // complete.
    g.colInfoSet(-1);
    g.setFixedColor(t.kopfHg);
    if (t.kopfVerlauf) {
        g.setDrawingStyle(grid::DrawingStyle::Gradient);
        g.setGradientColors(t.kopfHg, t.verlaufEnde);
    } else {
        // Set explicitly, so that a grid styled with a gradient before returns to the plain look.
        g.setDrawingStyle(grid::DrawingStyle::Classic);
    }
    // Set in both cases, because the grid may still carry the flag from an earlier style.
    g.setGradientToAllCells(t.datenVerlauf);
}

FontSpec dataScreenButtonFont(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    // Takes only the name from the block; the size is fixed at 9 whatever the block stores.
    return {currentFontBlock(s, screen, dpi).TitelSchrift, 9};
}

FontSpec outputListFont(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    const storage::FontBlock& b = currentFontBlock(s, screen, dpi);
    return {b.AusgabeDatenSchrift, b.AusgabeDatenGroesse};
}

CellColours selectedRowColours(const storage::AppearanceSettings& s) {
    return {s.MarkiertHgFarbe, s.MarkiertSchriftFarbe, false};
}

CellColours highlightColours(const storage::AppearanceSettings& s) {
    // The colour for expired entries takes the place that the marked background has in
    // selectedRowColours, combined with the normal text colour of the main table.
    return {s.AbgelaufenFarbe, s.HauptDatenSchriftFarbe, true};
}

QString backgroundPicturePath(const storage::AppearanceSettings& s, const storage::DataFolder& folder) {
    // An empty path means that no picture is to be shown. The colour setting wins even when a
    // picture name is still stored, so switching to a colour need not erase the name.
    if (s.HintergrundAlsFarbe == 1 || s.HintergrundBild.isEmpty()) {
        return QString();
    }
    return folder.file(QStringLiteral("Hintergrund"), s.HintergrundBild);
}

} // namespace chronik::appearance
