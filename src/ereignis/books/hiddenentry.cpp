#include "ereignis/books/hiddenentry.h"

#include "core/books/password.h"

#include <QKeyEvent>
#include <sodium.h>

namespace chronik::ereignis {

HiddenEntry::HiddenEntry(int maxLength, QWidget* parent) : QLineEdit(parent), maxLength_(maxLength) {
    entry_.reserve(maxLength + 6); // one buffer for the whole entry, so that wiping reaches all of it
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

HiddenEntry::~HiddenEntry() {
    wipeEntry();
}

void HiddenEntry::setHiding(bool hiding) {
    hiding_ = hiding;
    display();
}

void HiddenEntry::wipeEntry() {
    if (!entry_.isEmpty()) {
        sodium_memzero(entry_.data(), static_cast<size_t>(entry_.size()) * sizeof(QChar));
    }
    entry_.resize(0);
    display();
}

void HiddenEntry::display() {
    // setText also clears the edit's undo history, which would otherwise keep earlier texts.
    setText(hiding_ ? QString(entry_.size(), QLatin1Char('#')) : entry_);
    end(false);
}

void HiddenEntry::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (event->key() == Qt::Key_Backspace && mods == Qt::NoModifier) {
        if (!entry_.isEmpty()) {
            entry_[entry_.size() - 1] = QChar(0);
            entry_.resize(entry_.size() - 1);
            display();
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && books::gateTakesAll(typed) && mods == Qt::NoModifier) {
        if (entry_.size() + typed.size() <= maxLength_) {
            entry_.append(typed);
            display();
        }
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
        QWidget::keyPressEvent(event); // left to the dialog
        return;
    default:
        event->accept(); // cursor moves, Delete, paste, undo: the entry is typed only
        return;
    }
}

void HiddenEntry::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}

} // namespace chronik::ereignis
