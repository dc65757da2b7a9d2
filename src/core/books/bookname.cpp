#include "core/books/bookname.h"

#include "core/text/cp1252.h"

namespace chronik::books {

bool isReservedDeviceName(const QString& name) {
    // Windows looks at the part before the first dot, with trailing blanks ignored.
    QString base = name.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' '))) {
        base.chop(1);
    }
    base = base.toUpper();
    if (base == u"CON" || base == u"PRN" || base == u"AUX" || base == u"NUL") {
        return true;
    }
    if (base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT"))) {
        const QChar d = base.at(3);
        // Windows also reserves the superscript digits 1, 2 and 3, which Windows-1252 holds.
        return (d >= QLatin1Char('1') && d <= QLatin1Char('9')) || d == QChar(0x00B9) || d == QChar(0x00B2) ||
               d == QChar(0x00B3);
    }
    return false;
}

bool isAcceptableFileName(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    static const QString forbidden = QStringLiteral("/\\:*?[]<>\"|");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.category() == QChar::Other_Control || forbidden.contains(c) ||
            c.isSurrogate() || !text::cp1252Holds(c)) {
            return false;
        }
    }
    if (name.contains(u"..")) {
        return false;
    }
    const QChar first = name.front();
    const QChar last = name.back();
    if (first == QLatin1Char(' ') || first == QLatin1Char('.') || last == QLatin1Char(' ') ||
        last == QLatin1Char('.')) {
        return false;
    }
    // A no-break blank (which Windows-1252 holds) at either end is as invisible as a blank.
    if (first.isSpace() || last.isSpace()) {
        return false;
    }
    return !isReservedDeviceName(name);
}

BookNameCheck checkBookName(const QString& name) {
    if (name.isEmpty()) {
        return BookNameCheck::Empty;
    }
    if (name.size() > kMaxBookNameLength) {
        return BookNameCheck::TooLong;
    }
    return isAcceptableFileName(name) ? BookNameCheck::Ok : BookNameCheck::Refused;
}

} // namespace chronik::books
