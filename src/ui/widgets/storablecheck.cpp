/*
 * Reads the text of different kinds of edit, tests it against Windows-1252 and leads the user to
 * the first field that fails. checkStorable takes each text from fieldText and, on a refusal,
 * shows the message before focusField moves the focus. Later fields are not looked at, so one call
 * shows at most one message.
 */
#include "ui/widgets/storablecheck.h"

#include "core/text/cp1252.h"
#include "ui/platform/platform.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace chronik::ui {

QString fieldText(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
        return line->text();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) {
        return plain->toPlainText();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(field)) {
        return rich->toPlainText();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) {
        // The text as displayed, including a prefix or suffix of the spin box.
        return spin->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) {
        return combo->currentText();
    }
    return {};
}

void focusField(QWidget* field) {
    // From the outside in, so that an inner page is brought forward within its outer one.
    QList<QWidget*> chain;
    for (QWidget* w = field; w; w = w->parentWidget()) {
        chain.prepend(w);
    }
    for (int i = 0; i + 1 < chain.size(); ++i) {
        auto* stack = qobject_cast<QStackedWidget*>(chain[i]);
        // A stack can be an ancestor without the next widget in the chain being one of its pages;
        // indexOf then gives -1 and nothing is switched.
        if (!stack || stack->indexOf(chain[i + 1]) < 0) {
            continue;
        }
        // A tab widget's pages change through the tab widget, which keeps its tab bar in step.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            tabs->setCurrentWidget(chain[i + 1]);
        } else {
            stack->setCurrentWidget(chain[i + 1]);
        }
    }
    // Comes last, since switching a page can itself move the focus.
    field->setFocus(Qt::OtherFocusReason);
}

bool checkStorable(Platform& platform, const QList<LabelledField>& fields, QWidget* parent) {
    for (const LabelledField& f : fields) {
        const QString refusal = text::cp1252Refusal(f.label, fieldText(f.field));
        if (refusal.isEmpty()) {
            continue;
        }
        platform.message(MessageType::Warning, QStringLiteral("Warnung"), refusal, Buttons::Ok, parent);
        focusField(f.field);
        return false;
    }
    return true;
}

} // namespace chronik::ui
