/*
 * Turns stored appearance settings into palettes and fonts on widgets. Colours pass through farbe
 * and list fonts through schrift; the apply functions then copy a widget's palette, replace the
 * roles they are concerned with and set it again, most of them by way of setBackground or
 * setTextColour. Nothing is remembered here, so changed settings show only after the functions are
 * called again. A background picture goes through backgroundTile first and then
 * paintTiledBackground.
 */
#include "ui/style/appearance.h"

#include "core/appearance/mainframe.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace chronik::ui {

namespace {

// Maps the index of a Windows system colour to the nearest palette role; an index not listed
// counts as the window background.
QPalette::ColorRole systemRole(int index) {
    switch (index) {
    case 5:
        return QPalette::Base; // clWindow
    case 6:
        return QPalette::Shadow; // clWindowFrame
    case 7:
        return QPalette::WindowText; // clMenuText
    case 8:
        return QPalette::Text; // clWindowText
    case 9:
        return QPalette::HighlightedText; // clCaptionText
    case 12:
        return QPalette::Dark; // clAppWorkSpace
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button; // clBtnFace
    case 16:
        return QPalette::Dark; // clBtnShadow
    case 17:
        return QPalette::PlaceholderText; // clGrayText
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light; // clBtnHighlight
    case 21:
        return QPalette::Shadow; // cl3DDkShadow
    case 22:
        return QPalette::Midlight; // cl3DLight
    case 23:
        return QPalette::ToolTipText; // clInfoText
    case 24:
        return QPalette::ToolTipBase; // clInfoBk
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor farbe(std::int32_t value, const QPalette& palette) {
    // The low byte of a negative value is the system colour's index: 0x8000000F is negative as a
    // signed number and gives 15, the button face.
    if (value < 0) {
        return palette.color(QPalette::Active,
                             systemRole(static_cast<int>(static_cast<std::uint32_t>(value) & 0xFF)));
    }
    return QColor(storage::redPart(value), storage::greenPart(value), storage::bluePart(value));
}

QFont schrift(const appearance::FontSpec& block) {
    QFont f(block.name.isEmpty() ? QStringLiteral("Arial") : block.name);
    // Qt rejects a point size of zero or less, so such a setting falls back to 8 points.
    f.setPointSize(block.size > 0 ? block.size : 8);
    return f;
}

QFont fontPixels(const QString& name, int pixels, bool bold, bool italic) {
    QFont f(name);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setBackground(QWidget& widget, const QColor& colour) {
    QPalette pal = widget.palette();
    pal.setColor(QPalette::Window, colour);
    widget.setPalette(pal);
    // Without this a plain child widget would not paint its Window colour and its parent would
    // show through.
    widget.setAutoFillBackground(true);
}

void setTextColour(QWidget& widget, const QColor& colour) {
    // The enabled look only: a disabled control keeps the style's disabled text colour, so that it
    // looks disabled.
    QPalette pal = widget.palette();
    // Labels, edits and buttons read different roles for their text, so all three are set.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, colour);
        pal.setColor(group, QPalette::Text, colour);
        pal.setColor(group, QPalette::ButtonText, colour);
    }
    widget.setPalette(pal);
}

void applyMainBackgroundColour(QWidget& clientArea, const storage::AppearanceSettings& s) {
    setBackground(clientArea, farbe(s.HauptHintergrundFarbe));
}

void paintTiledBackground(QPainter& painter, const QPixmap& picture, QSize area) {
    if (picture.isNull() || area.isEmpty()) {
        return;
    }
    painter.drawTiledPixmap(QRect(QPoint(0, 0), area), picture, QPoint(0, 0));
}

QPixmap backgroundTile(const QPixmap& picture, int minEdge) {
    const QSize size = picture.size();
    // A null picture has size 0 x 0 and must leave here, before the divisions below.
    if (picture.isNull() || (size.width() >= minEdge && size.height() >= minEdge)) {
        return picture;
    }
    // Rounded up to whole copies: with minEdge 128 a 50 x 200 picture gives 177 / 50 = 3 across
    // and 327 / 200 = 1 down, a tile of 150 x 200.
    const int across = (minEdge + size.width() - 1) / size.width();
    const int down = (minEdge + size.height() - 1) / size.height();
    QPixmap tile(size.width() * across, size.height() * down);
    // A new pixmap's contents are undefined; clearing it also keeps the see-through parts of the
    // picture.
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    for (const QPoint& at : appearance::tilePositions(size, tile.size())) {
        p.drawPixmap(at, picture);
    }
    return tile;
}

void applyTitleLettering(QLabel& label, const storage::AppearanceSettings& s) {
    setTextColour(label, farbe(s.SchriftzugFarbe));
}

void applyMenuBarColour(QWidget& bar, const storage::AppearanceSettings& s) {
    QPalette pal = bar.palette();
    const QColor c = farbe(s.MenueleisteFarbe);
    // Both roles get the colour, so that buttons which inherit this palette match the bar.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    bar.setPalette(pal);
    bar.setAutoFillBackground(true);
}

void applyDataScreenPanel(QWidget& panel, const storage::AppearanceSettings& s) {
    setBackground(panel, farbe(s.DatenbildFarbe));
}

void applyDialogFrame(QWidget& windowOrPanel, const storage::AppearanceSettings& s) {
    setBackground(windowOrPanel, farbe(s.UmrandungFarbe));
}

void applyInnerPanel(QWidget& groupOrPanel, const storage::AppearanceSettings& s) {
    setBackground(groupOrPanel, farbe(s.InnenFarbe));
}

void applyListColours(QWidget& listOrEdit, const storage::AppearanceSettings& s) {
    QPalette pal = listOrEdit.palette();
    // Set without a colour group, these apply to the disabled state too, unlike setTextColour.
    pal.setColor(QPalette::Base, farbe(s.ListeHgFarbe));
    pal.setColor(QPalette::Text, farbe(s.ListeSchriftFarbe));
    listOrEdit.setPalette(pal);
    listOrEdit.setFont(schrift({s.ListeSchriftart, s.ListeSchriftgroesse}));
}

void applyOutputList(QWidget& list, const storage::AppearanceSettings& s, QSize screen, int dpi) {
    QPalette pal = list.palette();
    pal.setColor(QPalette::Base, farbe(s.AusgabeDatenHgFarbe));
    pal.setColor(QPalette::Text, farbe(s.AusgabeDatenSchriftFarbe));
    list.setPalette(pal);
    // The font depends on the screen size and dpi passed in, so a change of either needs a new
    // call.
    list.setFont(schrift(appearance::outputListFont(s, screen, dpi)));
}

} // namespace chronik::ui
