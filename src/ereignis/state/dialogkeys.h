#pragma once
// Enter and Escape in the program's dialogs, as a user of a desktop dialog expects them: Escape
// leaves the dialog, Enter presses the focused push button or else starts the dialog's action. The
// dialogs' buttons are not auto-default, so without this Enter on a focused button does nothing.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace chronik::ereignis {

// Returns whether the key was used. enter may be empty: Enter is then left to the dialog (and its
// fields' own handling); escape runs on Escape.
inline bool handleDialogKeys(QWidget& dialog, QKeyEvent* event, const std::function<void()>& enter,
                             const std::function<void()>& escape) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    if (event->key() == Qt::Key_Escape && escape) {
        escape();
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enter) {
        if (auto* button = qobject_cast<QPushButton*>(dialog.focusWidget()); button && button->isEnabled()) {
            button->click();
        } else {
            enter();
        }
        return true;
    }
    return false;
}

} // namespace chronik::ereignis
