/*
 * Writes a font as text parts, each closed by the font separator, and reads such a text back over
 * an existing font. Reading goes part by part and stops at the first unreadable one, so what came
 * before it is already stored.
 */
#include "core/grid/fonttext.h"

#include "core/grid/separators.h"

#include <QStringList>

namespace chronik::grid {

QString fontToText(const std::optional<FontText>& font) {
    return font ? fontToText(*font) : QString();
}

QString fontToText(const FontText& font) {
    QString styles;
    if (font.bold) {
        styles += QLatin1Char('B');
    }
    if (font.italic) {
        styles += QLatin1Char('I');
    }
    if (font.underline) {
        styles += QLatin1Char('U');
    }
    if (font.strikeOut) {
        styles += QLatin1Char('S');
    }
    const QChar t = kFontTz;
    return font.name + t + QString::number(font.size) + t + QString::number(font.color) + t + styles + t;
}

bool fontFromText(const QString& text, FontText& font) {
    QString s = text;
    s.replace(kParamTz, kFontTz);
    const QStringList parts = s.split(kFontTz);
    // value() gives an empty text for a missing part, so "Arial" alone changes the name and keeps
    // size and colour.
    if (!parts.value(0).isEmpty()) {
        font.name = parts.value(0);
    }
    if (!parts.value(1).isEmpty()) {
        bool ok = false;
        const int size = parts.value(1).trimmed().toInt(&ok);
        if (!ok) {
            return false;
        }
        font.size = size;
    }
    if (!parts.value(2).isEmpty()) {
        const auto c = colorFromText(parts.value(2));
        if (!c) {
            return false;
        }
        font.color = *c;
    }
    // Styles are replaced, not merged: a text without a fourth part switches all four off.
    const QString styles = parts.value(3);
    font.bold = styles.contains(QLatin1Char('B'));
    font.italic = styles.contains(QLatin1Char('I'));
    font.underline = styles.contains(QLatin1Char('U'));
    font.strikeOut = styles.contains(QLatin1Char('S'));
    return true;
}

} // namespace chronik::grid
