#include "ui/widgets/textwidthbound.h"

#include "core/text/cp1252.h"

#include <QList>
#include <QString>
#include <cmath>

namespace chronik::ui {

TextWidthBound::TextWidthBound(const QFont& font) : metrics_(font) {
    // The printable characters of the code page: blank to "~" and 0x80 to 0xFF without the five
    // undefined bytes.
    QList<QChar> printable;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            continue;
        }
        printable.append(text::cp1252ToChar(static_cast<unsigned char>(b)));
    }
    latin_.fill(-1);
    for (QChar c : printable) {
        const qreal w = metrics_.horizontalAdvance(c);
        if (c.unicode() < latin_.size()) {
            latin_[c.unicode()] = w;
        } else {
            others_.insert(c.unicode(), w);
        }
    }
    QString pair(2, QChar(' '));
    for (QChar a : printable) {
        pair[0] = a;
        const qreal wa = advance(a.unicode());
        for (QChar b : printable) {
            pair[1] = b;
            maxPair_ = std::max(maxPair_, metrics_.horizontalAdvance(pair) - wa - advance(b.unicode()));
        }
    }
}

qreal TextWidthBound::advance(char16_t c) const {
    if (c < latin_.size()) {
        return latin_[c];
    }
    return others_.value(c, -1);
}

int TextWidthBound::bound(QStringView text, int padding) const {
    const qreal blank = latin_[u' '];
    qreal sum = 2 * padding * blank;
    for (const QChar c : text) {
        const qreal w = advance(c.unicode());
        if (w < 0) {
            return -1;
        }
        sum += w;
    }
    const qsizetype chars = text.size() + 2 * padding;
    if (chars > 1) {
        sum += (chars - 1) * maxPair_;
    }
    // The exact width is a rounded whole pixel: one more than the rounded-up sum covers it.
    return static_cast<int>(std::ceil(sum)) + 1;
}

} // namespace chronik::ui
