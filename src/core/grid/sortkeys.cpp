#include "core/grid/sortkeys.h"

#include "core/grid/conversions.h"
#include "core/grid/separators.h"
#include "core/text/numbers.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>

namespace chronik::grid {
namespace {

QString numberKey(double x, const QLocale& locale) {
    if (x == 0.0) {
        x = 0.0; // no "-0"
    }
    if (x >= 0) {
        return floatToFixed(x, 4, locale).rightJustified(15, QLatin1Char('0'));
    }
    return QLatin1Char(' ') + floatToFixed(x + 1000000000.0, 4, locale).rightJustified(14, QLatin1Char('0'));
}

// The characters of number and date keys, in code order; "«" ends the row number.
constexpr std::array<char16_t, 15> kKeyChars{u' ', u',', u'-', u'.', u'0', u'1', u'2', u'3', u'4',
                                             u'5', u'6', u'7', u'8', u'9', u'\u00AB'};

// Rank (1..15) of each key character under the collator, or nothing when the collator does not
// order them as distinct primaries (then only the collator itself gives the order).
std::optional<std::array<unsigned char, 15>> keyCharRanks(const QCollator& collator) {
    std::array<int, 15> idx{};
    std::iota(idx.begin(), idx.end(), 0);
    auto str = [](int i) { return QString(QChar(kKeyChars[static_cast<std::size_t>(i)])); };
    std::sort(idx.begin(), idx.end(), [&](int a, int b) { return collator.compare(str(a), str(b)) < 0; });
    for (std::size_t k = 0; k + 1 < idx.size(); ++k) {
        // A primary difference at one place must outweigh every later difference, and no
        // character may be ignored.
        if (collator.compare(str(idx[k]) + QStringLiteral("99"), str(idx[k + 1]) + QStringLiteral("00")) >= 0) {
            return std::nullopt;
        }
        if (collator.compare(str(idx[k]) + QStringLiteral("0"), QStringLiteral("0")) == 0) {
            return std::nullopt;
        }
    }
    // Digits compare one by one (no numeric mode).
    if (collator.compare(QStringLiteral("10"), QStringLiteral("9")) >= 0) {
        return std::nullopt;
    }
    if (collator.compare(QStringLiteral("1"), QStringLiteral("1 ")) >= 0) {
        return std::nullopt;
    }
    std::array<unsigned char, 15> rank{};
    for (std::size_t k = 0; k < idx.size(); ++k) {
        rank[static_cast<std::size_t>(idx[k])] = static_cast<unsigned char>(k + 1);
    }
    return rank;
}

int keyCharIndex(char16_t c) {
    switch (c) {
    case u' ': return 0;
    case u',': return 1;
    case u'-': return 2;
    case u'.': return 3;
    case u'\u00AB': return 14;
    default:
        if (c >= u'0' && c <= u'9') {
            return 4 + (c - u'0');
        }
        return -1;
    }
}

} // namespace

QString sortKey(QChar typ, const QString& cellText, const QLocale& locale) {
    const QString t = cellText.trimmed();
    switch (typ.unicode()) {
    case 'C':
    case 'F':
    case 'I':
        return numberKey(strToFloat(t, locale), locale);
    case 'D':
    case 'T':
    case 'd': {
        if (t.isEmpty()) {
            return QStringLiteral("00000000000000");
        }
        const auto v = parseDateTime(t);
        if (!v) {
            return t;
        }
        const auto key = dateTimeKey(*v);
        return key ? *key : t;
    }
    case 'M':
        return cellText == QStringLiteral("\t") ? QStringLiteral("J") : QStringLiteral("N");
    default:
        return t.leftJustified(15, QLatin1Char(' '), false);
    }
}

QString workLine(const QString& keys, int row) {
    return keys + text::zeroPadInt(row, 6) + kRowTz;
}

std::vector<int> collatedOrder(const std::vector<QString>& lines, const QCollator& collator) {
    const int n = static_cast<int>(lines.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    if (n < 2) {
        return order;
    }
    bool plain = true;
    for (const QString& line : lines) {
        for (QChar c : line) {
            if (keyCharIndex(c.unicode()) < 0) {
                plain = false;
                break;
            }
        }
        if (!plain) {
            break;
        }
    }
    const auto ranks = plain ? keyCharRanks(collator) : std::nullopt;
    if (ranks) {
        std::vector<std::string> keys(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QString& line = lines[static_cast<std::size_t>(i)];
            std::string& k = keys[static_cast<std::size_t>(i)];
            k.resize(static_cast<std::size_t>(line.size()));
            for (qsizetype j = 0; j < line.size(); ++j) {
                k[static_cast<std::size_t>(j)] =
                    static_cast<char>((*ranks)[static_cast<std::size_t>(keyCharIndex(line.at(j).unicode()))]);
            }
        }
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]; });
        return order;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (const QString& line : lines) {
        keys.push_back(collator.sortKey(line));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    return order;
}

} // namespace chronik::grid
