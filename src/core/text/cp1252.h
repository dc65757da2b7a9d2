#pragma once
// Windows-1252, the code page of every text in the data files and exports.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The distinct characters of text that the code page cannot hold, in order of first appearance;
// a character beyond the basic plane (two UTF-16 units) is one character.
QStringList charsOutsideCp1252(const QString& text);

// The name of a field as a message names it: its label without mnemonic "&", outer blanks and a
// final ":" ("  &Wo: " gives "Wo").
QString fieldNameOfLabel(const QString& label);

// The refusal of a field whose text holds characters the code page cannot hold, such as
// „Das Zeichen „Ł“ im Feld „Wo“ kann nicht gespeichert werden.“; empty when the text can be
// saved. fieldLabel is the field's label as shown.
QString cp1252Refusal(const QString& fieldLabel, const QString& text);

} // namespace chronik::text
