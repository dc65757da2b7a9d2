/*
 * Guards the length of typed text and handles the focus keys of a form. LimitedEdit checks a key
 * before the line edit sees it. FormKeys is an event filter on the form's widgets: it turns Enter
 * and the arrow keys into Tab presses, and it puts a line break into the description on entry.
 * That break is tracked by position and document revision, which decide whether it may be removed
 * again.
 */
#include "ui/widgets/limitededit.h"

#include "ui/platform/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace chronik::ui {

QString limitMessage(int limit) {
    return QStringLiteral("\n  Es sind nur %1 Zeichen möglich.  \n").arg(limit);
}

LimitedEdit::LimitedEdit(int limit, Platform& platform, QWidget* parent)
    : QLineEdit(parent), limit_(limit), platform_(platform) {
    // This alone would drop an extra typed character without a word, so keyPressEvent has to step
    // in first to show the message.
    setMaxLength(limit);
}

void LimitedEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Selected text is about to be replaced and so does not count. With a limit of 20 and 20
    // characters of which 3 are selected, one more key gives 18 and passes.
    if (printable && text().size() - selectedText().size() + typed.size() > limit_) {
        event->accept();
        platform_.message(MessageType::Information, QStringLiteral("Information"), limitMessage(limit_),
                          Buttons::Ok, this);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

FormKeys::FormKeys(QWidget* form, QPlainTextEdit* description)
    : QObject(form), form_(form), description_(description) {}

void FormKeys::attach() {
    // The search is recursive, so widgets nested inside others are watched too. Those created
    // later are not.
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
}

void FormKeys::moveFocus(QWidget* from, bool forward) {
    if (!from) {
        return;
    }
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    // sendEvent delivers at once, so the key has been handled when this returns. The event passes
    // eventFilter as well, which lets Tab through.
    QApplication::sendEvent(from, &tab);
}

const FormKeys::ArrowField* FormKeys::fieldOf(QObject* watched) const {
    for (const ArrowField& f : arrowFields_) {
        // A field with a focus proxy gets its keys through the proxy, so either object stands for
        // the field.
        if (watched == f.field || (f.field->focusProxy() && watched == f.field->focusProxy())) {
            return &f;
        }
    }
    return nullptr;
}

bool FormKeys::focusBreakPending() const {
    // An edit after the insertion raises the document's revision. The stored position may then be
    // stale, and the break counts as part of the user's text.
    return description_ && focusBreakAt_ >= 0 && description_->document()->revision() == focusBreakRevision_;
}

void FormKeys::dropFocusBreak() {
    if (focusBreakPending()) {
        QTextCursor cursor(description_->document());
        cursor.setPosition(focusBreakAt_);
        cursor.setPosition(focusBreakAt_ + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Cleared even if the break stayed in, so a later call cannot remove a character at an old
    // position.
    focusBreakAt_ = -1;
}

QString FormKeys::descriptionText() const {
    if (!description_) {
        return {};
    }
    QString text = description_->toPlainText();
    // Only the returned copy is shortened; the document stays as it is, so this can be called
    // while the description has the focus.
    if (focusBreakPending()) {
        text.remove(focusBreakAt_, 1);
    }
    return text;
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (description_ && watched == description_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                descriptionEntered_ = true;
                QTextCursor cursor = description_->textCursor();
                cursor.insertText(QStringLiteral("\n"));
                description_->setTextCursor(cursor);
                // insertText leaves the cursor behind the new break: with the caret at 5 the break
                // sits at 5, the cursor at 6, and 5 is stored. The revision must be read after the
                // insertion, or the break would never count as pending.
                focusBreakAt_ = cursor.position() - 1;
                focusBreakRevision_ = description_->document()->revision();
            }
        }
        break;
    }
    case QEvent::FocusOut: {
        if (description_ && watched == description_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or a menu takes the focus for a moment; the user has not left.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                dropFocusBreak();
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !descriptionEntered_ && widget) {
            // Only push buttons are clicked. A check box or radio button is also a
            // QAbstractButton, but Enter moves on from it as from a field.
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && qobject_cast<QPushButton*>(button)) {
                button->click();
                return true;
            }
            moveFocus(widget, true);
            return true;
        }
        // The keypad modifier keeps the minus and plus of the main keyboard available for typing.
        if (stepField_ && (key->modifiers() & Qt::KeypadModifier) &&
            (key->key() == Qt::Key_Minus || key->key() == Qt::Key_Plus) &&
            (watched == stepField_ || watched == stepField_->focusProxy())) {
            emit stepped(key->key() == Qt::Key_Minus ? -1 : 1);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Releases produced by auto-repeat are skipped, so holding an arrow key down moves the
        // focus once, when it is let go.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !key->isAutoRepeat()) {
            if (const ArrowField* field = fieldOf(watched)) {
                const bool down = key->key() == Qt::Key_Down;
                if (down ? field->down : field->up) {
                    QWidget* left = field->field;
                    moveFocus(qobject_cast<QWidget*>(watched), down);
                    // The signal carries the registered field even when its proxy had the focus,
                    // and it is sent after the focus key was delivered.
                    emit arrowMoved(left, down);
                    return true;
                }
            }
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace chronik::ui
