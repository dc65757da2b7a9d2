#include "ui/widgets/textwidthbound.h"

#include "core/text/cp1252.h"

#include <QList>
#include <QString>
#include <cmath>

namespace chronik::ui {

TextWidthBound::TextWidthBound(const QFont& font) : metrics_(font), pairs_(256 * 256, 0.0f) {
    // The printable characters of the code page: blank to "~" and 0x80 to 0xFF without the five
    // undefined bytes.
    QList<int> printable;
    advances_.fill(-1);
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            continue;
        }
        const QChar c = text::cp1252ToChar(static_cast<unsigned char>(b));
        if (c.unicode() > 0xFF) {
            beyondLatin1_.insert(c.unicode(), b);
        }
        const int at = c.unicode() > 0xFF ? b : c.unicode();
        advances_[static_cast<std::size_t>(at)] = metrics_.horizontalAdvance(c);
        printable.append(at);
    }
    // The code of a table place again (the place of a character beyond Latin-1 is its byte).
    const auto character = [](int at) {
        return at >= 0x80 && at <= 0x9F ? text::cp1252ToChar(uchar(at)) : QChar(at);
    };
    QString pair(2, QChar(' '));
    for (int a : printable) {
        pair[0] = character(a);
        for (int b : printable) {
            pair[1] = character(b);
            const qreal adjustment =
                metrics_.horizontalAdvance(pair) - advances_[std::size_t(a)] - advances_[std::size_t(b)];
            if (adjustment > 0) {
                // Rounded up to a float, so the table never holds less than measured.
                float kept = float(adjustment);
                if (qreal(kept) < adjustment) {
                    kept = std::nextafter(kept, 1.0f);
                }
                pairs_[std::size_t(a * 256 + b)] = kept;
                maxPair_ = std::max(maxPair_, adjustment);
            }
        }
    }
}

int TextWidthBound::slot(char16_t c) const {
    if (c <= 0xFF) {
        // The C1 controls share their codes with the bytes of the characters beyond Latin-1.
        return (c >= 0x80 && c <= 0x9F) ? -1 : int(c);
    }
    return beyondLatin1_.value(c, -1);
}

int TextWidthBound::bound(QStringView text, int padding) const {
    qreal sum = 0;
    int before = -1;
    const auto add = [&](int at) {
        sum += advances_[std::size_t(at)];
        if (before >= 0) {
            sum += qreal(pairs_[std::size_t(before * 256 + at)]);
        }
        before = at;
    };
    const int blank = ' ';
    for (int i = 0; i < padding; ++i) {
        add(blank);
    }
    for (const QChar c : text) {
        const int at = slot(c.unicode());
        if (at < 0 || advances_[std::size_t(at)] < 0) {
            return -1;
        }
        add(at);
    }
    for (int i = 0; i < padding; ++i) {
        add(blank);
    }
    // The exact width is the advance rounded to the nearest whole pixel, and rounding keeps the
    // order: the bound rounded the same way is never below it.
    return static_cast<int>(std::floor(sum + 0.5));
}

} // namespace chronik::ui
