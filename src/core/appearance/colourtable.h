#pragma once
// The rules of the colour and font dialog that need no widget: its four modes, the 21 colour buttons
// (which setting each chooses, whether the chooser opens on the current value, whether the main
// window takes the colour at once), the font rows of each mode and where a font change is stored,
// the coupling of the two 3D check boxes, and the names the background chooser lists.
#include "core/storage/appearance.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace chronik::appearance {

// The modes of the dialog, in the order of its radio buttons.
enum class DialogMode { Hauptbildschirm = 0, Listen = 1, Datenausgabe = 2, Style = 3 };
inline constexpr int kDialogModes = 4;

// The radio button's caption and the title above the preview ("&&" shows one "&").
QString modeCaption(DialogMode mode);
QString modeTitle(DialogMode mode);

// One colour button: its caption, the mode that shows it, the setting it chooses, whether the
// chooser opens with the setting's current value, and whether the main window takes the colour at
// once (the others reach it with the next refresh).
struct ColourButton {
    QString caption;
    DialogMode mode;
    std::int32_t storage::AppearanceSettings::*setting;
    bool preset;
    bool appliesToMainWindow;
};

// The 21 colour buttons, in the order the modes show them.
const QList<ColourButton>& colourButtons();
// The colour buttons of one mode, in their order.
QList<ColourButton> colourButtonsOf(DialogMode mode);

// --- fonts ---------------------------------------------------------------------------------------

enum class FontRow { Ueberschrift = 0, Daten = 1 };

// The caption of a font row in a mode: "Überschrift", "Datenfelder" ("Datenfeld" for lists).
QString fontRowCaption(DialogMode mode, FontRow row);
// Whether the row changes anything in that mode (for lists only the data row does; the style mode
// has no fonts).
bool fontRowActs(DialogMode mode, FontRow row);
// The longest font name the row's field holds: 30 for ListeSchriftart, 20 for the table fonts.
int fontNameCap(DialogMode mode, FontRow row);

// The font a row shows: the font block's entry for the main screen and the data output tables, the
// list font for lists. Nothing for a row that does not act.
struct RowFont {
    QString name;
    int size = 0;
    friend bool operator==(const RowFont&, const RowFont&) = default;
};
std::optional<RowFont> rowFont(const storage::AppearanceSettings& s, DialogMode mode, FontRow row, int block);
// Stores a row's font at once: into the block and into the current fields of the tables (the
// names cut to their field), or into the list font. Returns false (and changes nothing) for a row
// that does not act.
bool setRowFont(storage::AppearanceSettings& s, DialogMode mode, FontRow row, int block, const RowFont& font);

// --- the 3D look ---------------------------------------------------------------------------------

// The two flags of a table mode (Hauptbildschirm, Datenausgabe): headers drawn as a gradient, and
// the data cells too. Null pointers for the other modes.
std::int32_t* kopf3D(storage::AppearanceSettings& s, DialogMode mode);
std::int32_t* daten3D(storage::AppearanceSettings& s, DialogMode mode);
// Brings the data flag in line with the header flag: without the header gradient the data flag is 0
// (a stored header 0 with data 1 opens with both boxes clear).
void couple3D(storage::AppearanceSettings& s);
// The check boxes change the flags: clearing the header flag clears the data flag; the data flag
// can only be set while the header flag is.
void setKopf3D(storage::AppearanceSettings& s, DialogMode mode, bool on);
void setDaten3D(storage::AppearanceSettings& s, DialogMode mode, bool on);

// --- the background chooser ----------------------------------------------------------------------

inline const QString kBackgroundFolder = QStringLiteral("Hintergrund");
inline constexpr int kBackgroundNameCap = 50;
// The pictures the chooser lists: the ".bmp" files of the folder (any spelling of the suffix),
// sorted ignoring case, without names that HintergrundBild cannot hold (longer than 50 characters
// or with a character Windows-1252 lacks).
QStringList backgroundPictureNames(const storage::DataFolder& folder);
// The chooser's size for its preview area at a logical pixel density (Qt has already scaled the
// fonts and the pixels, so the density only adds the extra room): the preview and the list side by
// side, the list column listWidth wide (120 from 144 pixels per inch); below them the 50-pixel
// button bar and 40 pixels more (at 96), 50 from 120, 110 from 144, 60 from 160 and 70 from 192
// (the last matching rule wins; other densities keep 40).
inline constexpr int kChooserButtonBarHeight = 50;
QSize backgroundChooserSize(QSize previewArea, int listWidth, int dpi);
// Whether a name fits a field of cap characters and Windows-1252 (the font lists and the chooser).
bool fitsField(const QString& name, int cap);

} // namespace chronik::appearance
