/*
 * Funnels the button, the close box and Escape into one path: a click on the button, which calls
 * the subclass's stop() while running() is true. A subclass calls setRows once and prepare before
 * each job, since a stopped job leaves the button disabled.
 */
#include "ui/widgets/progressdialog.h"

#include "ui/style/appearance.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ui {

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (running()) {
            stop();
            cancel_->setEnabled(false);
        }
    });
}

void ProgressDialog::setRows(std::initializer_list<QWidget*> rows) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    for (QWidget* w : rows) {
        layout->addWidget(w);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel_);
    row->addStretch();
    layout->addLayout(row);
}

void ProgressDialog::prepare(const QString& title, const storage::AppearanceSettings& settings) {
    setWindowTitle(title);
    applyDialogFrame(*this, settings);
    cancel_->setEnabled(true);
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    // Refused even when no job runs, so hiding the window is left to other code. A disabled button
    // ignores click(), so closing again does not call stop() twice.
    event->ignore();
    if (running()) {
        cancel_->click();
    }
}

void ProgressDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (running()) {
            cancel_->click();
        }
        // QDialog would reject and hide the dialog on Escape, so the key stops here.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace chronik::ui
