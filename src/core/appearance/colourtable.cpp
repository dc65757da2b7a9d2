/*
 * Holds the colour and font dialog's rules as one static button table and functions over a
 * caller-owned AppearanceSettings. Buttons name their setting by pointer to member, so the table
 * itself never touches settings data. Font reads and writes pass the same gate, fontRowActs plus a
 * block range check, before a block is indexed. The 3D setters and couple3D keep one invariant for
 * the table modes: the data flag is 0 unless the header flag is exactly 1. The background
 * chooser's names are filtered by fitsField, which measures length and character set.
 */
#include "core/appearance/colourtable.h"

#include "core/text/cp1252.h"

#include <algorithm>

namespace chronik::appearance {

namespace {

using S = storage::AppearanceSettings;
using M = DialogMode;

// Builds the whole table in display order; colourButtonsOf keeps that order, so moving a row here
// moves the button within its mode. The caption "Endfarbe" occurs in two modes, so a caption alone
// doesn't identify a button; mode or setting must be used with it.
QList<ColourButton> makeButtons() {
    // The two trailing booleans fill preset and appliesToMainWindow in that order. They have the
    // same type, so swapping them in a row compiles silently.
    const auto b = [](const char* caption, M mode, std::int32_t S::*setting, bool preset, bool atOnce) {
        // The captions are narrow literals with umlauts, so they must be decoded as UTF-8 here.
        return ColourButton{QString::fromUtf8(caption), mode, setting, preset, atOnce};
    };
    return {
        b("Hauptbildschirmhintergrund als Farbe", M::Hauptbildschirm, &S::HauptHintergrundFarbe, false, true),
        b("Schriftfarbe Tabelle Überschriften", M::Hauptbildschirm, &S::HauptKopfSchriftFarbe, true, false),
        b("Hintergrund Tabelle Überschriften", M::Hauptbildschirm, &S::HauptKopfHgFarbe, true, false),
        b("Schriftfarbe Tabelle Datenausgabe", M::Hauptbildschirm, &S::HauptDatenSchriftFarbe, true, false),
        b("Hintergrund Tabelle Datenausgabe", M::Hauptbildschirm, &S::HauptDatenHgFarbe, true, false),
        b("Farbe Schriftzug Norvik-Chronik", M::Hauptbildschirm, &S::SchriftzugFarbe, false, false),
        b("Hintergrund Menübar", M::Hauptbildschirm, &S::MenueleisteFarbe, false, true),
        b("Farbe für abgelaufene Termine", M::Hauptbildschirm, &S::AbgelaufenFarbe, true, false),
        b("Endfarbe", M::Hauptbildschirm, &S::HauptVerlaufEndFarbe, true, false),
        b("Umrandungen", M::Listen, &S::UmrandungFarbe, true, false),
        b("Listboxhintergrund", M::Listen, &S::ListeHgFarbe, true, false),
        b("Listboxschriftfarbe", M::Listen, &S::ListeSchriftFarbe, true, false),
        b("Farbe Fensterinnnenflächen", M::Listen, &S::InnenFarbe, true, false),
        b("Hintergrundfarbe Datenbereich", M::Datenausgabe, &S::AusgabeDatenHgFarbe, true, false),
        b("Hintergrundfarbe Überschrift", M::Datenausgabe, &S::AusgabeKopfHgFarbe, true, false),
        b("Schriftfarbe Überschrift", M::Datenausgabe, &S::AusgabeKopfSchriftFarbe, true, false),
        b("Schriftfarbe Datenfelder", M::Datenausgabe, &S::AusgabeDatenSchriftFarbe, true, false),
        b("Hintergrund markierte Zeile", M::Datenausgabe, &S::MarkiertHgFarbe, true, false),
        b("Schriftfarbe markierte Zeile", M::Datenausgabe, &S::MarkiertSchriftFarbe, true, false),
        b("Hintergrund Summenzeile", M::Datenausgabe, &S::SummenzeileFarbe, false, false),
        b("Endfarbe", M::Datenausgabe, &S::AusgabeVerlaufEndFarbe, true, false),
    };
}

// Counts UTF-16 units; a name already within the cap comes back whole.
QString cut(const QString& name, int cap) {
    return name.left(cap);
}

} // namespace

QString modeCaption(DialogMode mode) {
    switch (mode) {
    case M::Hauptbildschirm:
        return QStringLiteral("Hauptbildschirm");
    case M::Listen:
        return QStringLiteral("Listboxen und  Umrandung");
    case M::Datenausgabe:
        return QStringLiteral("Datenausgabe");
    case M::Style:
        return QStringLiteral("Style oder Farbe");
    }
    // Reached only by a value outside the four enumerators, such as an unchecked cast from an
    // integer.
    return QString();
}

QString modeTitle(DialogMode mode) {
    switch (mode) {
    case M::Hauptbildschirm:
        return QStringLiteral("Hauptbildschirm");
    case M::Listen:
        return QString::fromUtf8("Listbox, Umrandung && Fensterinnenflächen");
    case M::Datenausgabe:
        return QStringLiteral("Datenausgabe");
    case M::Style:
        return QStringLiteral("Style oder Farben");
    }
    return QString();
}

const QList<ColourButton>& colourButtons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const QList<ColourButton> buttons = makeButtons();
    return buttons;
}

// Returns copies of the matching rows. Style yields an empty list, because no row of the table
// carries that mode.
QList<ColourButton> colourButtonsOf(DialogMode mode) {
    QList<ColourButton> out;
    for (const ColourButton& b : colourButtons()) {
        if (b.mode == mode) {
            out.append(b);
        }
    }
    return out;
}

QString fontRowCaption(DialogMode mode, FontRow row) {
    if (row == FontRow::Ueberschrift) {
        return QString::fromUtf8("Überschrift");
    }
    return mode == M::Listen ? QStringLiteral("Datenfeld") : QStringLiteral("Datenfelder");
}

// The common gate of rowFont and setRowFont: a row refused here can be neither read nor stored,
// which keeps both directions consistent.
bool fontRowActs(DialogMode mode, FontRow row) {
    switch (mode) {
    case M::Hauptbildschirm:
    case M::Datenausgabe:
        return true;
    case M::Listen:
        return row == FontRow::Daten;
    case M::Style:
        return false;
    }
    return false;
}

int fontNameCap(DialogMode mode, FontRow row) {
    // Only the list data row has the wider field; each other combination, including rows that do
    // not act, gets the table cap.
    return mode == M::Listen && row == FontRow::Daten ? 30 : storage::FontBlock::kNameCap;
}

std::optional<RowFont> rowFont(const storage::AppearanceSettings& s, DialogMode mode, FontRow row,
                               int block) {
    // The block is checked for lists too, although their font does not depend on it, so an index
    // out of range gives nothing in any mode. The check must come before the array access below.
    if (!fontRowActs(mode, row) || block < 0 || block >= S::kFontBlocks) {
        return std::nullopt;
    }
    const storage::FontBlock& b = s.Schriftbloecke[static_cast<size_t>(block)];
    // Selects the title or data pair of the block. The list branch ignores it, since the gate has
    // already let only the data row through.
    const bool header = row == FontRow::Ueberschrift;
    switch (mode) {
    case M::Hauptbildschirm:
        return header ? RowFont{b.TitelSchrift, b.TitelGroesse} : RowFont{b.DatenSchrift, b.DatenGroesse};
    case M::Datenausgabe:
        return header ? RowFont{b.AusgabeTitelSchrift, b.AusgabeTitelGroesse}
                      : RowFont{b.AusgabeDatenSchrift, b.AusgabeDatenGroesse};
    case M::Listen:
        return RowFont{s.ListeSchriftart, s.ListeSchriftgroesse};
    case M::Style:
        break;
    }
    return std::nullopt;
}

// Counterpart of rowFont with the same gate, so what is stored for a mode, row and block is what
// rowFont then returns, apart from a shortened name. The size is stored as given, without a range
// check.
bool setRowFont(storage::AppearanceSettings& s, DialogMode mode, FontRow row, int block,
                const RowFont& font) {
    if (!fontRowActs(mode, row) || block < 0 || block >= S::kFontBlocks) {
        return false;
    }
    storage::FontBlock& b = s.Schriftbloecke[static_cast<size_t>(block)];
    // Cut once before any assignment, so the block and the current field get the same text: a
    // 25-character name for a table row is stored as its first 20 characters in both places.
    const QString name = cut(font.name, fontNameCap(mode, row));
    const bool header = row == FontRow::Ueberschrift;
    switch (mode) {
    case M::Hauptbildschirm:
        if (header) {
            // Each value goes into the block for this screen class and into the current field
            // outside the blocks. Writing only one would let tables that read the block and tables
            // that read the current field show different fonts.
            b.TitelSchrift = s.TitelSchrift = name;
            b.TitelGroesse = s.TitelGroesse = font.size;
        } else {
            b.DatenSchrift = s.DatenSchrift = name;
            b.DatenGroesse = s.DatenGroesse = font.size;
        }
        return true;
    case M::Datenausgabe:
        if (header) {
            b.AusgabeTitelSchrift = s.AusgabeTitelSchrift = name;
            b.AusgabeTitelGroesse = s.AusgabeTitelGroesse = font.size;
        } else {
            b.AusgabeDatenSchrift = s.AusgabeDatenSchrift = name;
            b.AusgabeDatenGroesse = s.AusgabeDatenGroesse = font.size;
        }
        return true;
    case M::Listen:
        // The list font exists once, outside the blocks, so a change made with one block index
        // shows for all of them.
        s.ListeSchriftart = name;
        s.ListeSchriftgroesse = font.size;
        return true;
    case M::Style:
        break;
    }
    return false;
}

std::int32_t* kopf3D(storage::AppearanceSettings& s, DialogMode mode) {
    // Returns a pointer into s, valid only as long as s lives. kopf3D and daten3D give null for
    // the same modes, so a caller that has checked one may dereference the other.
    return mode == M::Hauptbildschirm ? &s.HauptKopf3D : mode == M::Datenausgabe ? &s.AusgabeKopf3D : nullptr;
}

std::int32_t* daten3D(storage::AppearanceSettings& s, DialogMode mode) {
    return mode == M::Hauptbildschirm ? &s.HauptDaten3D
           : mode == M::Datenausgabe  ? &s.AusgabeDaten3D
                                      : nullptr;
}

void couple3D(storage::AppearanceSettings& s) {
    // Just the two table modes are visited, so neither pointer can be null and no check is needed.
    for (DialogMode mode : {M::Hauptbildschirm, M::Datenausgabe}) {
        // Only exactly 1 counts as set: a stored header value of 2 clears the data flag too, while
        // the header value itself is left as it is.
        if (*kopf3D(s, mode) != 1) {
            *daten3D(s, mode) = 0;
        }
    }
}

void setKopf3D(storage::AppearanceSettings& s, DialogMode mode, bool on) {
    std::int32_t* kopf = kopf3D(s, mode);
    if (!kopf) {
        return;
    }
    *kopf = on ? 1 : 0;
    // Switching the header on leaves the data flag alone; only switching it off has to restore the
    // coupling.
    if (!on) {
        *daten3D(s, mode) = 0;
    }
}

void setDaten3D(storage::AppearanceSettings& s, DialogMode mode, bool on) {
    std::int32_t* kopf = kopf3D(s, mode);
    // Switching off is accepted whatever the header holds; switching on without the header
    // gradient is ignored and changes nothing.
    if (!kopf || (on && *kopf != 1)) {
        return;
    }
    *daten3D(s, mode) = on ? 1 : 0;
}

// For a 400 x 300 preview and a 150-pixel list, 96 dpi gives 550 x 390 (300 + 50 + 40), while 144
// dpi gives 520 x 460 (300 + 50 + 110).
QSize backgroundChooserSize(QSize previewArea, int listWidth, int dpi) {
    const int width = previewArea.width() + (dpi >= 144 ? 120 : listWidth);
    int extra = 40;
    // The conditions overlap on purpose and must stay in ascending order: 160 dpi passes the first
    // three, setting 50, 110 and at last 60. The extra room therefore does not grow steadily with
    // the density.
    if (dpi >= 120) {
        extra = 50;
    }
    if (dpi >= 144) {
        extra = 110;
    }
    if (dpi >= 160) {
        extra = 60;
    }
    if (dpi >= 192) {
        extra = 70;
    }
    return QSize(width, previewArea.height() + kChooserButtonBarHeight + extra);
}

bool fitsField(const QString& name, int cap) {
    // An empty name is refused although it would fit, and a name of exactly cap characters passes.
    if (name.isEmpty() || name.size() > cap) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](QChar c) { return text::cp1252Holds(c); });
}

QStringList backgroundPictureNames(const storage::DataFolder& folder) {
    QStringList out;
    for (const QString& name : folder.filesWithSuffix(QStringLiteral(".bmp"), kBackgroundFolder)) {
        // A name that does not fit is left out rather than cut, since a shortened name would no
        // longer match its file. The order delivered by the folder is kept.
        if (fitsField(name, kBackgroundNameCap)) {
            out.append(name);
        }
    }
    return out;
}

} // namespace chronik::appearance
