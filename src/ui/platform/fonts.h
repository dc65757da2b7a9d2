#pragma once
// Fonts the programs ask for by their Windows names, mapped once at start to fonts Linux has.
#include <QList>
#include <QPair>
#include <QString>

namespace chronik::ui {

// The pairs (font asked for, font used instead).
QList<QPair<QString, QString>> fontSubstitutionTable();
// Registers the table with QFont::insertSubstitution. Call once after the QApplication exists.
void installFontSubstitutions();

} // namespace chronik::ui
