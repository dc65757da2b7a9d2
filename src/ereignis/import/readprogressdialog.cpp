/*
 * Waits for an AqBanking process without freezing the program. The wait has two stages: a short
 * event loop without user input and, if the process is still running, the modal window with a
 * second loop. One time limit spans both stages. The result says whether the process finished, ran
 * out of time or was stopped by the user.
 */
#include "ereignis/import/readprogressdialog.h"

#include "core/text/placement.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace chronik::ereignis {

ReadProgressDialog::ReadProgressDialog(ProgramState& state, QWidget* parent)
    : ui::ProgressDialog(parent), state_(state) {
    setWindowModality(Qt::ApplicationModal);
    text_ = new QLabel(this);
    text_->setMinimumWidth(320);
    bar()->setRange(0, 0);
    cancelButton()->setMinimumWidth(120);
    cancelButton()->setAutoDefault(false);
    setRows({text_, bar()});
}

// Only valid while the window's loop runs, since loop_ is null otherwise; running() tells which.
void ReadProgressDialog::stop() {
    stopped_ = true;
    loop_->quit();
}

import::AqWaitEnd ReadProgressDialog::wait(QProcess& process, int msecs, const QString& file){
    // A process that has already ended sends no further finished signal, so the loop would sit out
    // the time limit.
    if (process.state() == QProcess::NotRunning){return import::AqWaitEnd::Finished;
} // namespace chronik::ereignis
QEventLoop loop;
bool timedOut = false;
stopped_ = false;
connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
QTimer limit;
limit.setSingleShot(true);
connect(&limit, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
});
// Not restarted for the second loop: of 60000 ms, 59700 are left when the window shows after 300.
limit.start(msecs);
QTimer later;
later.setSingleShot(true);
connect(&later, &QTimer::timeout, &loop, &QEventLoop::quit);
later.start(showAfterMs_);

// A quick read ends before the window would show; till then user input waits in the queue.
loop.exec(QEventLoop::ExcludeUserInputEvents);
if (process.state() != QProcess::NotRunning && !timedOut) {
    prepare(QStringLiteral("Kontoauszug importieren"), state_.appearance);
    text_->setText(QStringLiteral("Kontoauszug „%1“ wird gelesen …").arg(QFileInfo(file).fileName()));
    adjustSize();
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (over && over->isVisible()) {
        move(over->geometry().center() - QPoint(width() / 2, height() / 2));
    } else {
        move(text::centredPosition(state_.platform().screenSize(), size(), 0, 0));
    }
    // The window's own arrow over "Abbrechen", not the reading window's wait cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    show();
    raise();
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    hide();
    QApplication::restoreOverrideCursor();
}
if (stopped_) {
    return import::AqWaitEnd::Stopped;
}
// A process that ends just as the limit strikes still counts as finished.
return timedOut && process.state() != QProcess::NotRunning ? import::AqWaitEnd::TimedOut
                                                           : import::AqWaitEnd::Finished;
}

} // namespace chronik::ereignis
