#pragma once
// The help of Ereignis's windows: the "Hilfe" button and F1 open the window's topic through
// showHelpTopic, which says "Die Hilfe-Datei kann nicht geöffnet werden" when the file is missing.
#include <functional>

class QAbstractButton;
class QWidget;

namespace chronik::ui {
class Platform;
} // namespace chronik::ui

namespace chronik::ereignis {

// topic gives the topic of the moment (a window with pages or modes has several); 0 opens nothing.
void connectWindowHelp(ui::Platform& platform, QWidget& window, QAbstractButton* button,
                       std::function<int()> topic);
// The same for a window with one topic.
void connectWindowHelp(ui::Platform& platform, QWidget& window, QAbstractButton* button, int topic);

} // namespace chronik::ereignis
