#pragma once
// An upper bound of the width a one-line text is painted with in a font, cheap enough to take for
// every cell of a long list: the sum of its characters' advances plus, for each gap between two
// characters, the font's largest positive pair adjustment (kerning, ligatures) over every pair of
// printable Windows-1252 characters, measured once for the font. The automatic column widths
// measure exactly only the cells whose bound reaches the widest cell measured so far.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>
#include <array>

namespace chronik::ui {

class TextWidthBound {
public:
    explicit TextWidthBound(const QFont& font);

    // A width in pixels that QFontMetrics(font).horizontalAdvance() of text with padding blanks on
    // either side never exceeds; -1 when text holds a character Windows-1252 lacks (no proven bound).
    int bound(QStringView text, int padding) const;
    // The largest positive change of a pair's advance against its two characters' own, in pixels.
    qreal maxPairAdjustment() const { return maxPair_; }

private:
    qreal advance(char16_t c) const;

    QFontMetricsF metrics_;
    std::array<qreal, 256> latin_{};
    QHash<char16_t, qreal> others_; // the characters of Windows-1252 beyond Latin-1 ("€", "–", ...)
    qreal maxPair_ = 0;
};

} // namespace chronik::ui
