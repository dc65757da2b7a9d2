#pragma once
// Windows-1252, the code page of every text in the data files and exports.
#include <QByteArray>
#include <QString>

namespace chronik::text {

// The character of one byte; the five undefined bytes map to their C1 controls.
QChar cp1252ToChar(unsigned char byte);
// The byte of one character, or '?' when the code page cannot hold it.
char charToCp1252(QChar c);
// Whether the code page holds the character.
bool cp1252Holds(QChar c);

QString fromCp1252(const char* data, qsizetype size);
// The characters of size bytes into out (room for size characters).
void fromCp1252(const char* data, qsizetype size, char16_t* out);
QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);

} // namespace chronik::text
