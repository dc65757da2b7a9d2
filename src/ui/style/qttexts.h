#pragma once
// Qt's own texts (file dialog, standard buttons, the edits' context menus) in German, to match the
// programs' German windows.
class QCoreApplication;

namespace chronik::ui {

// Loads Qt's German translation once per application: from Qt's translation folder, or from the
// program's own folder where an installation ships it. Returns whether one is installed.
bool installGermanQtTexts(QCoreApplication& app);

} // namespace chronik::ui
