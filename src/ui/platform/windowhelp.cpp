/*
 * Ties one callback to F1 and to an optional button, with the window as the context of both
 * connections.
 */
#include "ui/platform/windowhelp.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace chronik::ui {

void connectHelp(QWidget& window, QAbstractButton* button, std::function<void()> show) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setObjectName(QStringLiteral("HelpShortcut"));
    f1->setContext(Qt::WindowShortcut);
    // Copied, not moved, because the button below still needs it.
    QObject::connect(f1, &QShortcut::activated, &window, show);
    if (button) {
        QObject::connect(button, &QAbstractButton::clicked, &window, std::move(show));
    }
}

} // namespace chronik::ui
