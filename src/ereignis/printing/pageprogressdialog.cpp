/*
 * Ties a small non-modal window to one page output: follow() takes the job, and from then on the
 * job's signals drive label and bar until its finished signal hides the window. The job pointer is
 * held just for that time and is what running() reads. stop() uses it unchecked, so it needs a
 * followed job.
 */
#include "ereignis/printing/pageprogressdialog.h"

#include "core/text/placement.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"
#include "ui/widgets/pageoutput.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace chronik::ereignis {

PageProgressDialog::PageProgressDialog(ProgramState& state, QWidget* parent)
    : ui::ProgressDialog(parent), state_(state) {
    setModal(false);
    page_ = new QLabel(this);
    page_->setMinimumWidth(320);
    cancelButton()->setMinimumWidth(120);
    cancelButton()->setAutoDefault(false);
    setRows({page_, bar()});
}

void PageProgressDialog::stop() {
    job_->cancel();
}

void PageProgressDialog::follow(ui::PageOutput& job, const QString& title) {
    prepare(title, state_.appearance);
    job_ = &job;
    showProgress(0, job.total());
    connect(&job, &ui::PageOutput::progress, this, &PageProgressDialog::showProgress);
    connect(&job, &ui::PageOutput::finished, this, [this] {
        // Dropped before hide(), so running() is already false when the window goes.
        job_ = nullptr;
        hide();
    });
    // Both ways of centring below use the current size, so the layout must settle first.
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
    // Qt shows a range of 0 to 0 as a busy bar, so a job without pages gets 0 to 1.
    bar()->setRange(0, std::max(total, 1));
    bar()->setValue(done);
}

} // namespace chronik::ereignis
