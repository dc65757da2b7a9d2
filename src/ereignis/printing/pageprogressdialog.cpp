#include "ereignis/printing/pageprogressdialog.h"

#include "core/text/placement.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/pageoutput.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

PageProgressDialog::PageProgressDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    page_ = new QLabel(this);
    page_->setMinimumWidth(320);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setMinimumWidth(120);
    cancel_->setAutoDefault(false);
    layout->addWidget(page_);
    layout->addWidget(bar_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel_);
    row->addStretch();
    layout->addLayout(row);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (job_) {
            job_->cancel();
            cancel_->setEnabled(false);
        }
    });
}

void PageProgressDialog::follow(ui::PageOutput& job, const QString& title) {
    setWindowTitle(title);
    ui::applyDialogFrame(*this, state_.appearance);
    job_ = &job;
    cancel_->setEnabled(true);
    showProgress(0, job.total());
    connect(&job, &ui::PageOutput::progress, this, &PageProgressDialog::showProgress);
    connect(&job, &ui::PageOutput::finished, this, [this] {
        job_ = nullptr;
        hide();
    });
    adjustSize();
    // Over the middle of its window, else of the screen.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (over && over->isVisible()) {
        move(over->geometry().center() - QPoint(width() / 2, height() / 2));
    } else {
        move(text::centredPosition(state_.platform().screenSize(), size(), 0, 0));
    }
    show();
    raise();
}

void PageProgressDialog::showProgress(int done, int total) {
    const QLocale locale = state_.platform().locale();
    // The page being written; the last one once all are done.
    const int page = std::min(done + 1, std::max(total, 1));
    page_->setText(QStringLiteral("Seite %1 von %2").arg(locale.toString(page), locale.toString(total)));
    bar_->setRange(0, std::max(total, 1));
    bar_->setValue(done);
}

void PageProgressDialog::closeEvent(QCloseEvent* event) {
    // The close box stops the job like "Abbrechen"; the dialog goes when the job has stopped.
    event->ignore();
    if (job_) {
        cancel_->click();
    }
}

void PageProgressDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (job_) {
            cancel_->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace chronik::ereignis
