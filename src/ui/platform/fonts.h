#pragma once
// Fonts the programs ask for by their Windows names, mapped once at start to fonts Linux has.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace chronik::ui {

// The pairs (font asked for, font used instead).
QList<QPair<QString, QString>> fontSubstitutionTable();
// Registers the table with QFont::insertSubstitution. Call once after the QApplication exists.
void installFontSubstitutions();

// The installed font families for a settings list, sorted ignoring case (German collation), each
// once. With maxLength > 0 only names that fit a field of that many characters and Windows-1252,
// so that a stored name always names a font.
QStringList settingsFontNames(int maxLength = 0);

} // namespace chronik::ui
