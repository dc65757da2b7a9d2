#pragma once
// Book names become file names (<name>.was, <name>.sti in the data folder). Only names that make one
// plain file there, on Linux and on Windows alike, are accepted.
#include <QString>

namespace chronik::books {

// At most this many characters may be typed in the create dialog.
inline constexpr int kMaxBookNameLength = 15;

enum class BookNameCheck {
    Ok,
    Empty,
    TooLong, // more than kMaxBookNameLength characters
    Refused, // would not make one plain file in the data folder
};

// Checks a typed book name. The name is taken as typed: nothing is trimmed.
BookNameCheck checkBookName(const QString& name);

// The character rules of typed names that become file names (book names, document names): a name
// that is not empty and makes one plain file in its folder on Linux and on Windows alike. No path
// separator or character Windows refuses in file names, no control character, only characters
// Windows-1252 holds, no "..", no blank or dot at either end, no device name. Lengths are the
// caller's rule.
bool isAcceptableFileName(const QString& name);

// Whether name (without its extension) is one that Windows reserves for a device: CON, PRN, AUX,
// NUL, COM1 to COM9, LPT1 to LPT9 (ignoring case, and also with anything after a dot, as Windows
// reads "CON.x" as the device too).
bool isReservedDeviceName(const QString& name);

} // namespace chronik::books
