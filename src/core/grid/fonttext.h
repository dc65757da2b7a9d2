#pragma once
// A font as the grid describes it, without any toolkit font: name, point size, colour and styles.
// Its text form is Name*Size*Colour*Styles*, for example "Arial*10*0*B*".
#include "core/grid/colors.h"

#include <QString>
#include <optional>

namespace chronik::grid {

struct FontText {
    QString name = QStringLiteral("Tahoma");
    int size = 8;
    Color color = clWindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontText&) const = default;
};

// The text of a font; an absent font gives an empty text.
QString fontToText(const std::optional<FontText>& font);
QString fontToText(const FontText& font);
// Reads a font text into font: ";" counts as "*"; an empty name, size or colour part leaves that
// attribute; the styles are cleared and set from the letters B, I, U, S of the fourth part. A part
// that cannot be read leaves the font partly set and gives false.
bool fontFromText(const QString& text, FontText& font);

} // namespace chronik::grid
