/*
 * Offers the visual styles by name and switches the application between them. applyVisualStyle
 * sorts a name into one of three kinds: the platform default, a named palette drawn with Fusion,
 * or one of Qt's own styles. It sets the style first and the palette second. The platform's style
 * key and the name last applied are kept as dynamic properties of the application object, so
 * currentVisualStyle needs no state of its own here.
 */
#include "ui/style/visualstyles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>

namespace chronik::ui {

namespace {

// A named palette: a handful of colours from which the whole QPalette is derived.
struct NamedPalette {
    // Both the text shown in the list and the key findPalette compares exactly; a renamed entry is
    // no longer found under its old name.
    const char* name;
    // The colours are written without an alpha byte; QColor's constructor from a QRgb ignores
    // alpha and makes them opaque.
    QRgb window;
    QRgb button;
    QRgb base;
    QRgb text;
    QRgb highlight;
    QRgb highlightedText;
};

// Light palettes first, the dark ones at the end.
constexpr NamedPalette kPalettes[] = {
    {"Lavender Classico", 0xE6E1F0, 0xDCD5EC, 0xFFFFFF, 0x1E1A2E, 0x7B68B5, 0xFFFFFF},
    {"Iceberg Classico", 0xE3EEF4, 0xD3E4EE, 0xFFFFFF, 0x15262F, 0x3D7FA6, 0xFFFFFF},
    {"Slate Classico", 0xDDE2E6, 0xCDD4DA, 0xFFFFFF, 0x1B2229, 0x56687A, 0xFFFFFF},
    {"Emerald Light Slate", 0xE0EAE4, 0xCFDFD5, 0xFFFFFF, 0x17261D, 0x2E8B57, 0xFFFFFF},
    {"Sky", 0xEAF3FB, 0xD8E8F6, 0xFFFFFF, 0x102234, 0x2F80ED, 0xFFFFFF},
    {"Silver", 0xE8E8E8, 0xDADADA, 0xFFFFFF, 0x1A1A1A, 0x6E7B8B, 0xFFFFFF},
    {"Smokey Quartz", 0xE7E2DD, 0xD9D1C9, 0xFFFFFF, 0x2A211B, 0x8A6F5C, 0xFFFFFF},
    {"Golden Graphite", 0x3A3A3A, 0x474747, 0x2C2C2C, 0xEEEEEE, 0xC9A227, 0x1A1A1A},
    {"Ruby Graphite", 0x383336, 0x463F43, 0x2A2628, 0xEEE8EA, 0xB0283C, 0xFFFFFF},
    {"Carbon", 0x2B2B2B, 0x3A3A3A, 0x1F1F1F, 0xE6E6E6, 0x4A90D9, 0xFFFFFF},
};

const NamedPalette* findPalette(const QString& name) {
    for (const auto& p : kPalettes) {
        if (name == QLatin1String(p.name)) {
            // Points into the constant table, so it stays valid for the whole run.
            return &p;
        }
    }
    return nullptr;
}

QPalette buildPalette(const NamedPalette& p) {
    const QColor window(p.window), button(p.button), base(p.base), text(p.text);
    // Decides how the derived shades are made: 0x3A3A3A has lightness 58 and counts as dark,
    // 0xE8E8E8 has 232 and counts as light.
    const bool dark = window.lightness() < 128;
    // Qt works out the bevel shades (light, mid, dark) from the button colour here; the calls
    // below replace the roles that need exact colours.
    QPalette pal(button, window);
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::AlternateBase, dark ? base.lighter(120) : window.lighter(104));
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::ToolTipBase, dark ? base : QColor(0xFFFFF0));
    pal.setColor(QPalette::ToolTipText, text);
    pal.setColor(QPalette::PlaceholderText, dark ? text.darker(160) : text.lighter(250));
    pal.setColor(QPalette::Highlight, QColor(p.highlight));
    pal.setColor(QPalette::HighlightedText, QColor(p.highlightedText));
    pal.setColor(QPalette::Link, QColor(p.highlight));
    pal.setColor(QPalette::BrightText, dark ? QColor(0xFFFFFF) : QColor(0xB00000));
    const QColor disabledText = dark ? text.darker(190) : QColor(0x8A8A8A);
    // These must follow the calls above, which set a role in all colour groups and would overwrite
    // the disabled colours.
    pal.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, window.darker(130));
    return pal;
}

// Qt's style keys other than the one called "Windows" (that name means the platform look here).
QStringList qtStyleKeys() {
    QStringList keys;
    for (const QString& key : QStyleFactory::keys()) {
        if (key.compare(QLatin1String("Windows"), Qt::CaseInsensitive) != 0) {
            keys << key;
        }
    }
    return keys;
}

const QString kQtWindowsStyle = QStringLiteral("Windows Klassisch");
// Property names on the application object: the first holds the platform's style key, the second
// the name last applied.
constexpr const char* kDefaultStyleProp = "chronik.defaultStyleKey";
constexpr const char* kCurrentStyleProp = "chronik.visualStyle";

// The platform's default style key, taken from the application the first time we change its style.
QString defaultStyleKey(QApplication& app) {
    // An invalid value means the key was never stored, so this is the first call and the
    // application still has the style it started with.
    const QVariant stored = app.property(kDefaultStyleProp);
    if (stored.isValid()) {
        return stored.toString();
    }
    const QString key = QApplication::style() ? QApplication::style()->name() : QString();
    app.setProperty(kDefaultStyleProp, key);
    return key;
}

bool setStyleKey(const QString& key) {
    QStyle* style = QStyleFactory::create(key);
    // An unknown key gives null; returning before setStyle leaves the current style in place.
    if (!style) {
        return false;
    }
    QApplication::setStyle(style); // the application takes ownership
    return true;
}

} // namespace

QStringList visualStyleNames() {
    QStringList names{kDefaultStyleName};
    for (const auto& p : kPalettes) {
        names << QLatin1String(p.name);
    }
    names << qtStyleKeys();
    // Offered only where Qt has that style, since applyVisualStyle could not create it otherwise.
    if (QStyleFactory::keys().contains(QLatin1String("Windows"), Qt::CaseInsensitive)) {
        names << kQtWindowsStyle;
    }
    return names;
}

bool isVisualStyle(const QString& name) {
    return visualStyleNames().contains(name);
}

bool applyVisualStyle(QApplication& app, const QString& name) {
    // Must come before any setStyleKey call: once the style has changed, the platform's own key
    // can no longer be read from the application.
    const QString defaultKey = defaultStyleKey(app);
    bool applied = false;
    if (name.isEmpty() || name == kDefaultStyleName) {
        applied = setStyleKey(defaultKey);
        if (applied) {
            // A palette set for a named style would otherwise outlive it and colour the new style
            // as well.
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
    } else if (const NamedPalette* p = findPalette(name)) {
        applied = setStyleKey(QStringLiteral("Fusion"));
        if (applied) {
            QApplication::setPalette(buildPalette(*p));
        }
    } else if (name == kQtWindowsStyle || qtStyleKeys().contains(name)) {
        // Translates the offered name back to Qt's key: "Windows Klassisch" creates "Windows",
        // other names are keys already.
        applied = setStyleKey(name == kQtWindowsStyle ? QStringLiteral("Windows") : name);
        if (applied) {
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
    }
    // After a failure the property keeps the earlier name, which still matches what is on screen.
    if (applied) {
        app.setProperty(kCurrentStyleProp, name.isEmpty() ? kDefaultStyleName : name);
    }
    return applied;
}

QString currentVisualStyle(const QApplication& app) {
    const QVariant v = app.property(kCurrentStyleProp);
    return v.isValid() ? v.toString() : kDefaultStyleName;
}

} // namespace chronik::ui
