#pragma once
// Contrast of text against its background as WCAG 2 measures it (relative luminance of sRGB), and
// the nearest colour of the same hue that reaches a wanted contrast.
#include <cstdint>

namespace chronik::appearance {

// A colour as red, green and blue, 0 to 255 each.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The contrast ratio (L1 + 0.05) / (L2 + 0.05), from 1 (the same) to 21 (black on white).
double contrastRatio(const Rgb& a, const Rgb& b);

// The ratio WCAG asks of normal text.
inline constexpr double kReadableContrast = 4.5;

// colour itself when it reaches minimum against background; else colour mixed towards white (on a
// dark background) or black (on a light one), in the smallest step that reaches it.
Rgb readableOn(const Rgb& colour, const Rgb& background, double minimum = kReadableContrast);

} // namespace chronik::appearance
