#include "core/grid/sortkeys.h"

#include "core/grid/conversions.h"
#include "core/grid/separators.h"
#include "core/text/numbers.h"

#include <QCollatorSortKey>
#include <QDate>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>

namespace chronik::grid {
namespace {

// Fixed width makes text order follow number order: 12.5 becomes 0000000012.5000, ten whole places
// and four decimals. A negative value is written as a blank and its distance from minus one
// billion, so -7 gives 999999993.0000 and comes before -5 with 999999995.0000. The blank keeps
// negatives apart from positives, and the form holds for values down to -1000000000.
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
constexpr std::array<char16_t, 15> kKeyChars{u' ', u',', u'-', u'.', u'0', u'1', u'2',     u'3',
                                             u'4', u'5', u'6', u'7', u'8', u'9', u'\u00AB'};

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
        if (collator.compare(str(idx[k]) + QStringLiteral("99"), str(idx[k + 1]) + QStringLiteral("00")) >=
            0) {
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
    case u' ':
        return 0;
    case u',':
        return 1;
    case u'-':
        return 2;
    case u'.':
        return 3;
    case u'\u00AB':
        return 14;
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
        if (const std::optional<double> v = text::MoneyReader(locale).read(t)) {
            return numberKey(*v, locale);
        }
        return numberKey(strToFloat(t, locale), locale);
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

SortKeyMaker::SortKeyMaker(const QLocale& locale) : locale_(locale), money_(locale) {
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    simple_ = dec.size() == 1 && group.size() <= 1;
    dec_ = dec.isEmpty() ? QChar() : dec.at(0);
    group_ = group.isEmpty() ? QChar(0xFFFF) : group.at(0);
}

namespace {

bool digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "0.0000" of a non-negative value left-padded with "0" to width, when its shortest exact text has
// at most four decimals (then fixed notation only pads zeros).
bool appendFixed4(QString& out, double x, QChar dec, int width) {
    char buf[48];
    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // 0.5 gives "0.5", which only needs zeros added.
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    if (res.ec != std::errc()) {
        return false;
    }
    const std::string_view sv(buf, static_cast<std::size_t>(res.ptr - buf));
    if (sv.find_first_of("eE-") != std::string_view::npos) {
        return false;
    }
    const std::size_t point = sv.find('.');
    const std::string_view whole = sv.substr(0, point);
    const std::string_view frac = point == std::string_view::npos ? std::string_view() : sv.substr(point + 1);
    // More decimals would need rounding, which is left to sortKey. Nothing has been written to out
    // yet at this point.
    if (frac.size() > 4) {
        return false;
    }
    // The 5 stands for the decimal character and four decimals.
    const int len = static_cast<int>(whole.size()) + 5;
    for (int k = len; k < width; ++k) {
        out.append(QLatin1Char('0'));
    }
    for (char ch : whole) {
        out.append(QLatin1Char(ch));
    }
    out.append(dec);
    for (char ch : frac) {
        out.append(QLatin1Char(ch));
    }
    for (std::size_t k = frac.size(); k < 4; ++k) {
        out.append(QLatin1Char('0'));
    }
    return true;
}

} // namespace

namespace {

// Writes value (in units of 1/10000, non-negative) as "0.0000" left-padded with "0" to width.
void appendUnits(QString& out, qint64 units, QChar dec, int width) {
    // Holds the padded result, so width must not exceed 40.
    char16_t buf[40];
    int n = 0;
    char16_t digits[24];
    int d = 0;
    qint64 whole = units / 10000;
    // Collects the digits from the last to the first; do-while gives a whole part of 0 its one
    // digit. For 125000 units it collects 2 and 1, and width 15 then takes 15 - 7 = 8 zeros in
    // front.
    do {
        digits[d++] = static_cast<char16_t>(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    for (int k = d + 5; k < width; ++k) {
        buf[n++] = u'0';
    }
    while (d > 0) {
        buf[n++] = digits[--d];
    }
    buf[n++] = dec.unicode();
    qint64 frac = units % 10000;
    // Filled from the right so that leading zeros survive: 500 units of fraction become "0500".
    for (int k = 3; k >= 0; --k) {
        buf[n + k] = static_cast<char16_t>(u'0' + frac % 10);
        frac /= 10;
    }
    n += 4;
    out.append(QStringView(buf, n));
}

// "-1.234,56" (optionally followed by a blank and anything) with at most ten whole and four
// decimal digits, read exactly in units of 1/10000.
bool readUnits(QStringView t, QChar dec, QChar group, qint64& units, bool& negative) {
    qsizetype i = 0;
    negative = i < t.size() && t.at(i) == QLatin1Char('-');
    if (negative) {
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (digit(c)) {
            whole = whole * 10 + (c.unicode() - '0');
            // Leading zeros count here too, so the limit lies above ten; 18 digits still fit in a
            // qint64. The value itself is limited after the loop.
            if (++digits > 10 + 8) {
                return false;
            }
        } else if (c != group) {
            // Group separators are skipped wherever they stand among the whole digits; their
            // spacing is not checked.
            break;
        }
    }
    if (digits == 0 || whole >= 1000000000LL * 10) {
        return false;
    }
    qint64 frac = 0;
    int fracDigits = 0;
    if (i < t.size() && t.at(i) == dec) {
        ++i;
        for (; i < t.size() && digit(t.at(i)); ++i) {
            if (++fracDigits > 4) {
                return false;
            }
            frac = frac * 10 + (t.at(i).unicode() - '0');
        }
        if (fracDigits == 0) {
            return false;
        }
    }
    // After the number only the end or a blank may follow: "12,5 kg" is read as 12,5 with a
    // decimal comma, while "12,5kg" is refused.
    if (i < t.size() && t.at(i) != QLatin1Char(' ')) {
        return false;
    }
    // Scales the fraction to four places: in "-1.234,5" the 5 becomes 5000, and units is 1234 *
    // 10000 + 5000 = 12345000. The sign is passed back only in negative.
    for (int k = fracDigits; k < 4; ++k) {
        frac *= 10;
    }
    units = whole * 10000 + frac;
    return true;
}

} // namespace

bool SortKeyMaker::appendUnitsKey(QString& out, qint64 units, bool negative) const {
    if (!negative || units == 0) {
        appendUnits(out, units, dec_, 15);
        return true;
    }
    constexpr qint64 kBillion = 1000000000LL * 10000;
    if (units <= kBillion) {
        out.append(QLatin1Char(' '));
        appendUnits(out, kBillion - units, dec_, 14);
        return true;
    }
    return false;
}

bool SortKeyMaker::appendNumber(QString& out, QStringView t) const {
    qint64 units = 0;
    bool negative = false;
    if (readUnits(t, dec_, group_, units, negative)) {
        return appendUnitsKey(out, units, negative);
    }
    const auto read = readPlainNumber(t, dec_, group_);
    if (!read) {
        return false;
    }
    double x = *read;
    if (x == 0.0) {
        x = 0.0;
    }
    const qsizetype mark = out.size();
    const bool ok = x >= 0 ? appendFixed4(out, x, dec_, 15)
                           : (out.append(QLatin1Char(' ')), appendFixed4(out, x + 1000000000.0, dec_, 14));
    if (!ok) {
        out.truncate(mark);
    }
    return ok;
}

void SortKeyMaker::append(QString& out, QChar typ, const QString& cellText) const {
    const QStringView t = QStringView(cellText).trimmed();
    switch (typ.unicode()) {
    case 'C':
        // The money format first: "-1 234,50 €" (de_AT) must not read as the plain number -1.
        if (const std::optional<double> v = money_.read(t)) {
            // Money has two decimals: its units of 1/10000 are exact. Beyond the range of the
            // direct keys the general key is written.
            const double magnitude = std::fabs(*v);
            if (!(simple_ && magnitude < 1e9 &&
                  appendUnitsKey(out, static_cast<qint64>(std::llround(magnitude * 10000)), *v < 0))) {
                out.append(numberKey(*v, locale_));
            }
            return;
        }
        if (simple_ && appendNumber(out, t)) {
            return;
        }
        break;
    case 'F':
    case 'I':
        if (simple_ && appendNumber(out, t)) {
            return;
        }
        break;
    case 'D':
    case 'T':
    case 'd':
        if (t.isEmpty()) {
            out.append(QLatin1String("00000000000000"));
            return;
        }
        if (t.size() == 10 && t.at(2) == QLatin1Char('.') && t.at(5) == QLatin1Char('.')) {
            const int pos[8] = {6, 7, 8, 9, 3, 4, 0, 1}; // yyyy mm dd
            bool ok = true;
            for (int k = 0; k < 8 && ok; ++k) {
                ok = digit(t.at(pos[k]));
            }
            if (ok) {
                auto num = [&](int a, int len) {
                    int v = 0;
                    for (int k = 0; k < len; ++k) {
                        v = v * 10 + (t.at(pos[a + k]).unicode() - '0');
                    }
                    return v;
                };
                if (QDate::isValid(num(0, 4), num(4, 2), num(6, 2)) && num(0, 4) >= 1) {
                    for (int k = 0; k < 8; ++k) {
                        out.append(t.at(pos[k]));
                    }
                    out.append(QLatin1String("000000"));
                    return;
                }
            }
        }
        break;
    default:
        break;
    }
    out.append(sortKey(typ, cellText, locale_));
}

// Row 42 gives "000042«". The fixed width lets equal keys fall back to row order; from 1000000 on
// the number is wider. The text must match the one workLine builds.
void appendRowNumber(QString& out, int row) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, row);
    for (auto k = res.ptr - buf; k < 6; ++k) {
        out.append(QLatin1Char('0'));
    }
    for (const char* c = buf; c < res.ptr; ++c) {
        out.append(QLatin1Char(*c));
    }
    out.append(kRowTz);
}

QString workLine(const QString& keys, int row) {
    return keys + text::zeroPadInt(row, 6) + kRowTz;
}

std::vector<int> collatedOrder(const std::vector<QString>& lines, const QCollator& collator) {
    return collatedOrder(std::vector<QStringView>(lines.begin(), lines.end()), collator);
}

std::vector<int> collatedOrder(const std::vector<QStringView>& lines, const QCollator& collator) {
    const int n = static_cast<int>(lines.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    if (n < 2) {
        return order;
    }
    bool plain = true;
    for (QStringView line : lines) {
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
        // Ranks 1..15 fit in four bits; two per byte, the rest zero (a shorter line sorts first,
        // as it does for the collator).
        qsizetype maxLen = 0;
        for (QStringView line : lines) {
            maxLen = std::max(maxLen, line.size());
        }
        const std::size_t width = static_cast<std::size_t>((maxLen + 1) / 2);
        std::vector<unsigned char> packed(width * static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            const QStringView line = lines[static_cast<std::size_t>(i)];
            unsigned char* p = packed.data() + width * static_cast<std::size_t>(i);
            for (qsizetype j = 0; j < line.size(); ++j) {
                const unsigned char r =
                    (*ranks)[static_cast<std::size_t>(keyCharIndex(line.at(j).unicode()))];
                p[j / 2] = static_cast<unsigned char>(p[j / 2] | ((j % 2 == 0) ? (r << 4) : r));
            }
        }
        if (width <= 16) {
            struct Packed {
                quint64 hi;
                quint64 lo;
                int idx;
            };
            std::vector<Packed> keys(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const unsigned char* p = packed.data() + width * static_cast<std::size_t>(i);
                quint64 hi = 0;
                quint64 lo = 0;
                for (std::size_t b = 0; b < 16; ++b) {
                    const quint64 byte = b < width ? p[b] : 0;
                    if (b < 8) {
                        hi = (hi << 8) | byte;
                    } else {
                        lo = (lo << 8) | byte;
                    }
                }
                keys[static_cast<std::size_t>(i)] = Packed{hi, lo, i};
            }
            std::sort(keys.begin(), keys.end(), [](const Packed& a, const Packed& b) {
                return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
            });
            for (int i = 0; i < n; ++i) {
                order[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)].idx;
            }
            return order;
        }
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return std::memcmp(packed.data() + width * static_cast<std::size_t>(a),
                               packed.data() + width * static_cast<std::size_t>(b), width) < 0;
        });
        return order;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (QStringView line : lines) {
        keys.push_back(collator.sortKey(line.toString()));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    return order;
}

} // namespace chronik::grid
