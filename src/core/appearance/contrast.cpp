/*
 * Measures the contrast of two colours and, when it is too low, shifts the text colour step by
 * step towards white or black until the wanted ratio is met.
 */
#include "core/appearance/contrast.h"

#include <cmath>

namespace chronik::appearance {

namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) {
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

int mix(int from, int to, int step) {
    // Adding 50 before the division rounds an upward step: 100 towards 255 at step 10 gives 100 +
    // 1600 / 100 = 116.
    return from + ((to - from) * step + 50) / 100;
}

} // namespace

double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Rgb readableOn(const Rgb& colour, const Rgb& background, double minimum) {
    if (contrastRatio(colour, background) >= minimum) {
        return colour;
    }
    // Towards the end that lies farther from the background: white on dark, black on light.
    const bool dark = luminance(background) < 0.18;
    // Near luminance 0.18 both ends give about 4.6, so the chosen one can reach the default
    // minimum.
    const int target = dark ? 255 : 0;
    for (int step = 1; step <= 100; ++step) {
        const Rgb mixed{mix(colour.red, target, step), mix(colour.green, target, step),
                        mix(colour.blue, target, step)};
        if (contrastRatio(mixed, background) >= minimum) {
            return mixed;
        }
    }
    // Also the answer when minimum is out of reach, so callers may get less than they asked for.
    return Rgb{target, target, target};
}

} // namespace chronik::appearance
