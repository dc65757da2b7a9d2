/*
 * Converts text between UTF-16 and Windows-1252 and words the message for text that does not fit.
 * Decoding looks each byte up in a table built at compile time; encoding works the other way, one
 * UTF-16 unit to one byte, with "?" for what has no byte. Since that loss is silent, cp1252Refusal
 * lets a caller find such characters before saving.
 */
#include "core/text/cp1252.h"

#include <array>

namespace chronik::text {
namespace {

// 0x80..0x9F; the undefined bytes keep their C1 control.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of every byte: one look-up per byte for the readers of whole books.
constexpr std::array<char16_t, 256> kChars = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        // Outside 0x80..0x9F byte and character have the same number: 0xE4 stays 0xE4, while 0x80
        // takes kHigh[0], 0x20AC.
        t[std::size_t(b)] = (b >= 0x80 && b <= 0x9F) ? kHigh[std::size_t(b - 0x80)] : char16_t(b);
    }
    return t;
}();

} // namespace

QChar cp1252ToChar(unsigned char byte) {
    return QChar(kChars[byte]);
}

char charToCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return static_cast<char>(u);
    }
    // The index gives the byte back: 0x2019 stands at index 18, so it becomes 0x80 + 18 = 0x92.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

bool cp1252Holds(QChar c) {
    // "?" is also the sign of failure in charToCp1252, so a real question mark has to be let
    // through first.
    return c == QChar('?') || charToCp1252(c) != '?';
}

void fromCp1252(const char* data, qsizetype size, char16_t* out) {
    // Where char is signed, bytes from 0x80 up would be negative indexes into the table.
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = kChars[src[i]];
    }
}

QString fromCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    fromCp1252(data, size, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(bytes.constData(), bytes.size());
}

QByteArray toCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        dst[i] = charToCp1252(text.at(i));
    }
    return out;
}

QStringList charsOutsideCp1252(const QString& text) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Taking the low surrogate here keeps the loop from reporting it again; a surrogate
            // without its partner is listed alone.
            ch.append(text.at(++i));
        } else if (cp1252Holds(text.at(i))) {
            continue;
        }
        if (!found.contains(ch)) {
            found.append(ch);
        }
    }
    return found;
}

QString fieldNameOfLabel(const QString& label) {
    QString name;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == QChar('&') && i + 1 < label.size()) {
            ++i; // "&x" shows "x", "&&" shows "&"
        }
        name.append(label.at(i));
    }
    // Trimmed first so that a ":" before trailing blanks is found, and again at the end for a
    // label such as "Wo :".
    name = name.trimmed();
    if (name.endsWith(QChar(':'))) {
        name.chop(1);
    }
    return name.trimmed();
}

QString cp1252Refusal(const QString& fieldLabel, const QString& text) {
    const QStringList chars = charsOutsideCp1252(text);
    if (chars.isEmpty()) {
        return {};
    }
    const QString field = fieldNameOfLabel(fieldLabel);
    // arg() with two arguments fills both places in one pass, so a "%1" within the field name
    // stays plain text.
    if (chars.size() == 1) {
        return QStringLiteral("Das Zeichen „%1“ im Feld „%2“ kann nicht gespeichert werden.")
            .arg(chars.first(), field);
    }
    return QStringLiteral("Die Zeichen „%1“ im Feld „%2“ können nicht gespeichert werden.")
        .arg(chars.join(QChar(' ')), field);
}

} // namespace chronik::text
