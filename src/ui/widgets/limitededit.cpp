#include "ui/widgets/limitededit.h"

#include "ui/platform/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace chronik::ui {

QString limitMessage(int limit) {
    return QStringLiteral("\n  Es sind nur %1 Zeichen möglich.  \n").arg(limit);
}

LimitedEdit::LimitedEdit(int limit, Platform& platform, QWidget* parent)
    : QLineEdit(parent), limit_(limit), platform_(platform) {
    setMaxLength(limit);
}

void LimitedEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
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
    QApplication::sendEvent(from, &tab);
}

const FormKeys::ArrowField* FormKeys::fieldOf(QObject* watched) const {
    for (const ArrowField& f : arrowFields_) {
        if (watched == f.field || (f.field->focusProxy() && watched == f.field->focusProxy())) {
            return &f;
        }
    }
    return nullptr;
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (description_ && watched == description_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                descriptionEntered_ = true;
                description_->textCursor().insertText(QStringLiteral("\n"));
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !descriptionEntered_ && widget) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && qobject_cast<QPushButton*>(button)) {
                button->click();
                return true;
            }
            moveFocus(widget, true);
            return true;
        }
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
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !key->isAutoRepeat()) {
            if (const ArrowField* field = fieldOf(watched)) {
                const bool down = key->key() == Qt::Key_Down;
                if (down ? field->down : field->up) {
                    QWidget* left = field->field;
                    moveFocus(qobject_cast<QWidget*>(watched), down);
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
