/*
 * Builds the button bar and framed panel that the book dialogs stack, and shows their messages
 * through the platform with titles that fit their kind. The bar sets its buttons' size and height
 * once; their columns follow from each resize, so no layout manages them.
 */
#include "ereignis/books/bookparts.h"

#include "ui/widgets/placement.h"

#include <QVBoxLayout>

namespace chronik::ereignis {

ButtonBar::ButtonBar(const QString& left, const QString& middle, const QString& right, int buttonWidth,
                     QWidget* parent)
    : QFrame(parent), left_(new QPushButton(left, this)), middle_(new QPushButton(middle, this)),
      right_(new QPushButton(right, this)) {
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(48);
    for (QPushButton* b : {left_, middle_, right_}) {
        // The bar is 48 high and a button 28, so a top of 10 leaves 10 below as well: 10 + 28 + 10
        // = 48. The x value is only kept here, as resizeEvent sets it.
        b->setFixedSize(buttonWidth, 28);
        b->move(b->x(), 10);
        // In a QDialog push buttons are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
    }
}

void ButtonBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ui::placeThreeButtons(*left_, *middle_, *right_, width());
}

QFrame* newInnerPanel(QWidget* dialog) {
    auto* panel = new QFrame(dialog);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

void stackOverBar(QWidget& dialog, QWidget& content, ButtonBar& bar, QSize size) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(&content);
    layout->addWidget(&bar);
    dialog.setFixedSize(size);
}

void informUser(ui::Platform& platform, const QString& text, QWidget* parent) {
    platform.message(ui::MessageType::Information, QStringLiteral("Information"), text, ui::Buttons::Ok,
                     parent);
}

ui::Button askWarning(ui::Platform& platform, const QString& text, ui::Buttons buttons, QWidget* parent,
                      ui::Button defaultButton) {
    return platform.message(ui::MessageType::Warning, QStringLiteral("Warnung"), text, buttons, parent,
                            defaultButton);
}

void warnUser(ui::Platform& platform, const QString& text, QWidget* parent) {
    askWarning(platform, text, ui::Buttons::Ok, parent);
}

} // namespace chronik::ereignis
