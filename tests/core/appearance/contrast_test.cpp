// Contrast ratios as WCAG 2 defines them, and readable colours found for dark and light backgrounds.
#include "core/appearance/contrast.h"

#include <gtest/gtest.h>

using chronik::appearance::contrastRatio;
using chronik::appearance::readableOn;
using chronik::appearance::Rgb;

namespace {

TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9) << "either order";
    EXPECT_NEAR(contrastRatio({90, 90, 90}, {90, 90, 90}), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.01); // just below 4.5
    EXPECT_NEAR(contrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio({255, 0, 0}, {255, 255, 255}), 4.0, 0.01);
}

TEST(Contrast, ReadableColoursKeepWhatReadsAndLiftWhatDoesNot) {
    const Rgb carbon{0x2B, 0x2B, 0x2B};
    const Rgb lavender{0xE6, 0xE1, 0xF0};
    const Rgb caption{0x24, 0x49, 0x64}; // the reminder window's default caption colour
    EXPECT_EQ(readableOn(caption, lavender), caption) << "already readable on a light style";
    const Rgb lifted = readableOn(caption, carbon);
    EXPECT_GE(contrastRatio(lifted, carbon), 4.5);
    EXPECT_LT(contrastRatio(lifted, carbon), 4.8) << "the smallest step, not plain white";
    EXPECT_GT(lifted.blue, lifted.red) << "the hue stays";
    // On light grey a light colour is darkened.
    const Rgb grey{0xDD, 0xDD, 0xDD};
    const Rgb darkened = readableOn({0xC0, 0xD0, 0xFF}, grey);
    EXPECT_GE(contrastRatio(darkened, grey), 4.5);
    EXPECT_LT(darkened.red, 0xC0);
}

} // namespace
