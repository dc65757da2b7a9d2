#pragma once
// Colours as the grid stores them: 32-bit values 0x00BBGGRR, system colours as negative values
// (0x80000000 | index of the system colour).
#include <QString>
#include <QtGlobal>
#include <optional>

namespace chronik::grid {

using Color = qint32;

inline constexpr Color kSystemColorBase = static_cast<Color>(0x80000000u);
inline constexpr Color clScrollBar = kSystemColorBase | 0;
inline constexpr Color clBackground = kSystemColorBase | 1;
inline constexpr Color clActiveCaption = kSystemColorBase | 2;
inline constexpr Color clInactiveCaption = kSystemColorBase | 3;
inline constexpr Color clMenu = kSystemColorBase | 4;
inline constexpr Color clWindow = kSystemColorBase | 5; // -2147483643
inline constexpr Color clWindowFrame = kSystemColorBase | 6;
inline constexpr Color clMenuText = kSystemColorBase | 7;
inline constexpr Color clWindowText = kSystemColorBase | 8; // -2147483640
inline constexpr Color clCaptionText = kSystemColorBase | 9;
inline constexpr Color clActiveBorder = kSystemColorBase | 10;
inline constexpr Color clInactiveBorder = kSystemColorBase | 11;
inline constexpr Color clAppWorkSpace = kSystemColorBase | 12;
inline constexpr Color clHighlight = kSystemColorBase | 13; // -2147483635
inline constexpr Color clHighlightText = kSystemColorBase | 14;
inline constexpr Color clBtnFace = kSystemColorBase | 15; // -2147483633
inline constexpr Color clBtnShadow = kSystemColorBase | 16;
inline constexpr Color clGrayText = kSystemColorBase | 17;
inline constexpr Color clBtnText = kSystemColorBase | 18;
inline constexpr Color clInactiveCaptionText = kSystemColorBase | 19;
inline constexpr Color clBtnHighlight = kSystemColorBase | 20;
inline constexpr Color cl3DDkShadow = kSystemColorBase | 21;
inline constexpr Color cl3DLight = kSystemColorBase | 22;
inline constexpr Color clInfoText = kSystemColorBase | 23;
inline constexpr Color clInfoBk = kSystemColorBase | 24;
inline constexpr Color clNone = 0x1FFFFFFF;
inline constexpr Color clDefault = 0x20000000;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clBlue = 0xFF0000;

inline bool isSystemColor(Color c) {
    return c < 0;
}
inline int systemColorIndex(Color c) {
    return static_cast<int>(static_cast<quint32>(c) & 0xFFu);
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// The channels of a plain (non-system) colour value.
Rgb rgbOf(Color plain);
Color colorOf(Rgb rgb);

// The gradient colour shift: base moved by (end - start) per channel, each clamped to 0..255.
Rgb shiftColor(Rgb base, Rgb start, Rgb end);
// The bitwise complement of the RGB value (font colour of a selected cell without description).
Rgb invertRgb(Rgb c);

// A colour given as a name ("clRed", "clBtnFace") or as a decimal or "$"/"0x" hexadecimal number.
std::optional<Color> colorFromText(const QString& text);

} // namespace chronik::grid
