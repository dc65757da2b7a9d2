#pragma once
// A window's help: its "Hilfe" button and F1 anywhere in the window run one and the same call, so
// that both open the same topic and tell the user the same when the help cannot be opened.
#include <functional>

class QAbstractButton;
class QWidget;

namespace chronik::ui {

// Connects button (may be null: F1 only) and F1 in window to show. F1 is a shortcut of window
// alone, so that the help of a dialog is the dialog's, not its parent's.
void connectHelp(QWidget& window, QAbstractButton* button, std::function<void()> show);

} // namespace chronik::ui
