/*
 * Converts colours between three forms: the packed value a grid stores, separate red, green and
 * blue channels, and text. Packing and shifting go through one clamp, so an overshooting sum
 * cannot spill into the neighbouring channel. Text is looked up in a fixed table of names first
 * and read as a number after that. Nothing here holds state, and text that cannot be read gives an
 * empty optional instead of a substitute colour.
 */
#include "core/grid/colors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace chronik::grid {
namespace {

int clampChannel(int v) {
    return std::clamp(v, 0, 255);
}

struct NamedColor {
    const char* name;
    Color value;
};

// Plain entries have red in the lowest byte, so clMaroon is 0x000080 (red 128) and clNavy is
// 0x800000 (blue 128). Some names share a value, such as clGray and clDkGray, so a value does not
// lead back to one name.
constexpr std::array kNames{
    NamedColor{"clBlack", 0x000000},
    NamedColor{"clMaroon", 0x000080},
    NamedColor{"clGreen", 0x008000},
    NamedColor{"clOlive", 0x008080},
    NamedColor{"clNavy", 0x800000},
    NamedColor{"clPurple", 0x800080},
    NamedColor{"clTeal", 0x808000},
    NamedColor{"clGray", 0x808080},
    NamedColor{"clSilver", 0xC0C0C0},
    NamedColor{"clRed", 0x0000FF},
    NamedColor{"clLime", 0x00FF00},
    NamedColor{"clYellow", 0x00FFFF},
    NamedColor{"clBlue", 0xFF0000},
    NamedColor{"clFuchsia", 0xFF00FF},
    NamedColor{"clAqua", 0xFFFF00},
    NamedColor{"clWhite", 0xFFFFFF},
    NamedColor{"clMoneyGreen", 0xC0DCC0},
    NamedColor{"clSkyBlue", 0xF0CAA6},
    NamedColor{"clCream", 0xF0FBFF},
    NamedColor{"clMedGray", 0xA4A0A0},
    NamedColor{"clLtGray", 0xC0C0C0},
    NamedColor{"clDkGray", 0x808080},
    NamedColor{"clScrollBar", clScrollBar},
    NamedColor{"clBackground", clBackground},
    NamedColor{"clActiveCaption", clActiveCaption},
    NamedColor{"clInactiveCaption", clInactiveCaption},
    NamedColor{"clMenu", clMenu},
    NamedColor{"clWindow", clWindow},
    NamedColor{"clWindowFrame", clWindowFrame},
    NamedColor{"clMenuText", clMenuText},
    NamedColor{"clWindowText", clWindowText},
    NamedColor{"clCaptionText", clCaptionText},
    NamedColor{"clActiveBorder", clActiveBorder},
    NamedColor{"clInactiveBorder", clInactiveBorder},
    NamedColor{"clAppWorkSpace", clAppWorkSpace},
    NamedColor{"clHighlight", clHighlight},
    NamedColor{"clHighlightText", clHighlightText},
    NamedColor{"clBtnFace", clBtnFace},
    NamedColor{"clBtnShadow", clBtnShadow},
    NamedColor{"clGrayText", clGrayText},
    NamedColor{"clBtnText", clBtnText},
    NamedColor{"clInactiveCaptionText", clInactiveCaptionText},
    NamedColor{"clBtnHighlight", clBtnHighlight},
    NamedColor{"cl3DDkShadow", cl3DDkShadow},
    NamedColor{"cl3DLight", cl3DLight},
    NamedColor{"clInfoText", clInfoText},
    NamedColor{"clInfoBk", clInfoBk},
    NamedColor{"clNone", clNone},
    NamedColor{"clDefault", clDefault},
};

} // namespace

// The unsigned copy keeps the shifts free of sign extension. The top byte is dropped, so a system
// colour must be resolved first: clWindow would come out as red 5, its index.
Rgb rgbOf(Color plain) {
    const auto v = static_cast<quint32>(plain);
    return Rgb{static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
               static_cast<int>((v >> 16) & 0xFF)};
}

Color colorOf(Rgb rgb) {
    return static_cast<Color>(static_cast<quint32>(clampChannel(rgb.r)) |
                              (static_cast<quint32>(clampChannel(rgb.g)) << 8) |
                              (static_cast<quint32>(clampChannel(rgb.b)) << 16));
}

// The clamp acts on the finished sum, not on the difference. With base 200, start 50 and end 150
// the sum is 300, which becomes 255.
Rgb shiftColor(Rgb base, Rgb start, Rgb end) {
    return Rgb{clampChannel(base.r + end.r - start.r), clampChannel(base.g + end.g - start.g),
               clampChannel(base.b + end.b - start.b)};
}

// Channels must already lie in 0..255, because the result is not clamped; 300 would give -45.
Rgb invertRgb(Rgb c) {
    return Rgb{255 - c.r, 255 - c.g, 255 - c.b};
}

std::optional<Color> colorFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    for (const auto& n : kNames) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            return n.value;
        }
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$'))) {
        v = t.mid(1).toLongLong(&ok, 16);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        v = t.mid(2).toLongLong(&ok, 16);
    } else {
        v = t.toLongLong(&ok, 10);
    }
    // The range covers both the signed and the unsigned spelling of 32 bits. "$80000005" reads as
    // 2147483653 and wraps in the cast to -2147483643, the same clWindow that the decimal text
    // "-2147483643" gives.
    if (!ok || v < -2147483648LL || v > 0xFFFFFFFFLL) {
        return std::nullopt;
    }
    return static_cast<Color>(static_cast<quint32>(v));
}

} // namespace chronik::grid
