/*
 * The copy blocks a worker thread while a nested event loop polls its progress; the outcome is
 * read only after wait(), when the worker no longer writes it.
 */
#include "ereignis/backup/copyrunner.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <memory>

namespace chronik::ereignis {

backup::CopyOutcome runOffWindowThread(backup::CopyEngine& engine,
                                       const std::function<void(const backup::CopyProgress&)>& onProgress) {
    backup::CopyOutcome outcome;
    std::unique_ptr<QThread> thread(QThread::create([&engine, &outcome] { outcome = engine.run(); }));
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(40);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (onProgress) {
            onProgress(engine.progress());
        }
    });
    // Queued, so even if the copy finishes before exec() begins, the quit waits in the event queue
    // and still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    tick.start();
    thread->start();
    loop.exec();
    thread->wait();
    if (onProgress) {
        onProgress(engine.progress());
    }
    return outcome;
}

} // namespace chronik::ereignis
