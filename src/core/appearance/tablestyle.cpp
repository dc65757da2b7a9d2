#include "core/appearance/tablestyle.h"

#include "core/appearance/screenclass.h"

namespace chronik::appearance {

const storage::FontBlock& currentFontBlock(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    return s.Schriftbloecke[static_cast<size_t>(fontBlockIndex(screen, dpi))];
}

TableStyle hauptTabellenStil(const storage::AppearanceSettings& s) {
    TableStyle t;
    t.kopfHg = s.HauptKopfHgFarbe;
    t.kopfSchrift = s.HauptKopfSchriftFarbe;
    t.datenHg = s.HauptDatenHgFarbe;
    t.datenSchrift = s.HauptDatenSchriftFarbe;
    t.titel = {s.TitelSchrift, s.TitelGroesse};
    t.daten = {s.DatenSchrift, s.DatenGroesse};
    t.kopfVerlauf = s.HauptKopf3D == 1;
    t.datenVerlauf = s.HauptDaten3D == 1;
    t.verlaufEnde = s.HauptVerlaufEndFarbe;
    return t;
}

TableStyle datenbildStil(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    TableStyle t = hauptTabellenStil(s);
    const storage::FontBlock& b = currentFontBlock(s, screen, dpi);
    t.titel = {b.TitelSchrift, b.TitelGroesse};
    t.daten = {b.DatenSchrift, b.DatenGroesse};
    return t;
}

TableStyle ausgabeTabellenStil(const storage::AppearanceSettings& s) {
    TableStyle t;
    t.kopfHg = s.AusgabeKopfHgFarbe;
    t.kopfSchrift = s.AusgabeKopfSchriftFarbe;
    t.datenHg = s.AusgabeDatenHgFarbe;
    t.datenSchrift = s.AusgabeDatenSchriftFarbe;
    t.titel = {s.AusgabeTitelSchrift, s.AusgabeTitelGroesse};
    t.daten = {s.AusgabeDatenSchrift, s.AusgabeDatenGroesse};
    t.kopfVerlauf = s.AusgabeKopf3D == 1;
    t.datenVerlauf = s.AusgabeDaten3D == 1;
    t.verlaufEnde = s.AusgabeVerlaufEndFarbe;
    return t;
}

void applyTableStyle(grid::Grid& g, const TableStyle& t) {
    for (int c = 0; c < g.colCount(); ++c) {
        grid::ColInfo& info = g.colInfoC(c);
        grid::FontText title = info.titFont ? *info.titFont : g.font();
        title.name = t.titel.name;
        title.size = t.titel.size;
        title.color = t.kopfSchrift;
        info.titFont = title;
        info.titColor = t.kopfHg;
        if (c >= g.fixedCols()) {
            grid::FontText data = info.datFont ? *info.datFont : g.font();
            data.name = t.daten.name;
            data.size = t.daten.size;
            data.color = t.datenSchrift;
            info.datFont = data;
            info.datColor = t.datenHg;
        } else {
            info.datFont = title;
            info.datColor = t.kopfHg;
        }
        info.titAlign = 37;
    }
    g.colInfoSet(-1);
    g.setFixedColor(t.kopfHg);
    if (t.kopfVerlauf) {
        g.setDrawingStyle(grid::DrawingStyle::Gradient);
        g.setGradientColors(t.kopfHg, t.verlaufEnde);
    } else {
        g.setDrawingStyle(grid::DrawingStyle::Classic);
    }
    g.setGradientToAllCells(t.datenVerlauf);
}

FontSpec datenbildKnopfSchrift(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    return {currentFontBlock(s, screen, dpi).TitelSchrift, 9};
}

FontSpec ausgabeListenSchrift(const storage::AppearanceSettings& s, QSize screen, int dpi) {
    const storage::FontBlock& b = currentFontBlock(s, screen, dpi);
    return {b.AusgabeDatenSchrift, b.AusgabeDatenGroesse};
}

CellColours selectedRowColours(const storage::AppearanceSettings& s) {
    return {s.MarkiertHgFarbe, s.MarkiertSchriftFarbe, false};
}

CellColours highlightColours(const storage::AppearanceSettings& s) {
    return {s.AbgelaufenFarbe, s.HauptDatenSchriftFarbe, true};
}

QString backgroundPicturePath(const storage::AppearanceSettings& s, const storage::DataFolder& folder) {
    if (s.HintergrundAlsFarbe == 1 || s.HintergrundBild.isEmpty()) {
        return QString();
    }
    return folder.file(QStringLiteral("Hintergrund/") + s.HintergrundBild);
}

} // namespace chronik::appearance
