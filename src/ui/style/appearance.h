#pragma once
// The appearance settings at run time: colour values as Qt colours, the fonts, and one small function
// per kind of control that gives it the settings that concern it. Each window calls them for its own
// panels, groups, lists and tables when the main window opens it.
#include "core/appearance/tablestyle.h"
#include "core/storage/appearance.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>
#include <cstdint>

class QLabel;
class QPainter;
class QPixmap;
class QWidget;

namespace chronik::ui {

// A stored colour (0x00BBGGRR; a negative value is a system colour, taken from palette).
QColor farbe(std::int32_t value, const QPalette& palette = QPalette());
// A font by name and point size (the Windows names are mapped to fonts that exist at start).
QFont schrift(const appearance::FontSpec& block);
// A font by name and pixel height, as the main window's labels are given.
QFont fontPixels(const QString& name, int pixels, bool bold = false, bool italic = false);

// Fills widget's background with colour (its own palette, so that a named palette of the visual
// style does not override it).
void setBackground(QWidget& widget, const QColor& colour);
// Sets the text colour of a label or other widget.
void setTextColour(QWidget& widget, const QColor& colour);

// --- How the settings reach the windows ---------------------------------------------------------

// HauptHintergrundFarbe: the main window's background when it is a colour.
void applyMainBackgroundColour(QWidget& clientArea, const storage::AppearanceSettings& s);
// The background picture tiled over area from the top left, unscaled, at the places
// appearance::tilePositions gives (one tiled fill, so that a tiny picture costs no more than a large one).
// picture is the tile; a small picture is best widened first with backgroundTile.
void paintTiledBackground(QPainter& painter, const QPixmap& picture, QSize area);
// The tile to paint a background picture with: the picture itself when both edges are at least
// minEdge pixels, otherwise whole copies of it side by side and one under the other up to at least
// minEdge, so that the tiled pattern is the same and a tiny picture does not cost a fill per pixel.
QPixmap backgroundTile(const QPixmap& picture, int minEdge = 128);
// SchriftzugFarbe: the title lettering on the main screen.
void applyTitleLettering(QLabel& label, const storage::AppearanceSettings& s);
// MenueleisteFarbe: the main window's menu and button bar, and its status bar.
void applyMenuBarColour(QWidget& bar, const storage::AppearanceSettings& s);
// DatenbildFarbe: the data screen's panels (title bar, button bar, frame).
void applyDataScreenPanel(QWidget& panel, const storage::AppearanceSettings& s);
// UmrandungFarbe: a dialog's window background and its outer panels.
void applyDialogFrame(QWidget& windowOrPanel, const storage::AppearanceSettings& s);
// InnenFarbe: group boxes and inner panels of the dialogs.
void applyInnerPanel(QWidget& groupOrPanel, const storage::AppearanceSettings& s);
// ListeHgFarbe, ListeSchriftFarbe, ListeSchriftart, ListeSchriftgroesse: list boxes, file lists and
// edits of the dialogs.
void applyListColours(QWidget& listOrEdit, const storage::AppearanceSettings& s);
// AusgabeDatenSchrift/AusgabeDatenGroesse of the current screen class with AusgabeDatenHgFarbe and
// AusgabeDatenSchriftFarbe: the lists of the search, category chooser, totals criteria and record
// editor.
void applyOutputList(QWidget& list, const storage::AppearanceSettings& s, QSize screen, int dpi);

} // namespace chronik::ui
