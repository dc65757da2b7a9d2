#pragma once
// An upper bound of the width a one-line text is painted with in a font, cheap enough to take for
// every cell of a long list: the sum of its characters' advances plus, for each pair of neighbours,
// the pair's positive adjustment (kerning, ligatures), measured once for the font over every pair of
// printable Windows-1252 characters. The automatic column widths measure exactly only the cells whose
// bound exceeds the widest cell measured so far.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>
#include <array>
#include <vector>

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
    // The place of a printable character in the tables: its code up to 0xFF, its Windows-1252 byte
    // for the characters beyond Latin-1; -1 for any other character.
    int slot(char16_t c) const;

    QFontMetricsF metrics_;
    std::array<qreal, 256> advances_{}; // -1 where no printable character lies
    std::vector<float> pairs_;          // 256 x 256: the positive adjustment of the pair (a, b)
    QHash<char16_t, int> beyondLatin1_; // "€", "–", ... to their byte
    qreal maxPair_ = 0;
};

} // namespace chronik::ui
