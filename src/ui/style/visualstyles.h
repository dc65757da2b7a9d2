#pragma once
// The visual styles both programs offer: the platform's default look ("Windows", as the name is
// stored in Styledat.txt), Qt's own styles, and a few named palettes of our own drawn with Fusion.
// A named palette changes only what Qt draws itself; the colours of the appearance settings still
// colour the panels and tables that the windows colour.
#include <QString>
#include <QStringList>

class QApplication;

namespace chronik::ui {

// The name that stands for the platform's default look.
inline const QString kDefaultStyleName = QStringLiteral("Windows");
// The style set first at start of the main program.
inline const QString kStartStyleName = QStringLiteral("Lavender Classico");

// Every style name offered, in the order a list shows them: "Windows" first, then the named
// palettes, then Qt's styles (Qt's own style called "Windows" is offered as "Windows Klassisch",
// because the bare name means the platform look).
QStringList visualStyleNames();

// Whether name is one of visualStyleNames() (exact spelling).
bool isVisualStyle(const QString& name);

// Applies the style name to app. "Windows" (and an empty name) give the platform's default look as
// it was when the application first came here. Returns false and keeps the current look for an
// unknown name.
bool applyVisualStyle(QApplication& app, const QString& name);

// The name last applied with applyVisualStyle ("Windows" before any).
QString currentVisualStyle(const QApplication& app);

} // namespace chronik::ui
