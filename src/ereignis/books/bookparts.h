#pragma once
// Pieces the book windows share: the button bar with its three-button row, the framed panel over it,
// and their message boxes.
#include "core/storage/ioresult.h"
#include "ereignis/state/startmessages.h" // reportFailure: a failed write is shown with its reason
#include "ui/platform/platform.h"

#include <QFrame>
#include <QPushButton>

namespace chronik::ereignis {

// A bar of three equally wide buttons, placed by the three-button rule whenever the bar is resized.
class ButtonBar : public QFrame {
    Q_OBJECT
public:
    ButtonBar(const QString& left, const QString& middle, const QString& right, int buttonWidth,
              QWidget* parent = nullptr);
    QPushButton* left() const { return left_; }
    QPushButton* middle() const { return middle_; }
    QPushButton* right() const { return right_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* left_;
    QPushButton* middle_;
    QPushButton* right_;
};

// A new framed inner panel of a book dialog.
QFrame* newInnerPanel(QWidget* dialog);
// Lays out the dialog: content over the bar, 8 pixels from the edges, at the fixed size.
void stackOverBar(QWidget& dialog, QWidget& content, ButtonBar& bar, QSize size);

// The message boxes of the book windows, with the titles of their kind.
void informUser(ui::Platform& platform, const QString& text, QWidget* parent);
ui::Button askWarning(ui::Platform& platform, const QString& text, ui::Buttons buttons, QWidget* parent,
                      ui::Button defaultButton = ui::Button::None);
void warnUser(ui::Platform& platform, const QString& text, QWidget* parent);

} // namespace chronik::ereignis
