#pragma once
// The lock helper (tests/support/lock_helper.cpp) run as a second program on a data folder.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>

namespace chronik::test {

class LockHelper {
public:
    ~LockHelper() { stop(); }

    // Starts "lock_helper hold folder" and waits until it holds the lock (true) or says it cannot.
    bool hold(const QString& folder, const QStringList& more = {}) {
        process_.start(QStringLiteral(CHRONIK_LOCK_HELPER),
                       QStringList{QStringLiteral("hold"), folder} + more);
        if (!process_.waitForStarted(5000)) {
            return false;
        }
        return waitForLine("gesperrt", 10000);
    }

    // Waits (letting this process's events run, so a server here can answer) for the line.
    bool waitForLine(const QByteArray& line, int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            while (process_.canReadLine()) {
                const QByteArray got = process_.readLine().trimmed();
                lines_ << QString::fromUtf8(got);
                if (got == line) {
                    return true;
                }
            }
            if (process_.state() == QProcess::NotRunning && !process_.canReadLine()) {
                process_.waitForReadyRead(0);
                if (!process_.canReadLine()) {
                    return false;
                }
                continue;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process_.waitForReadyRead(20);
        }
        return false;
    }

    qint64 pid() const { return process_.processId(); }
    // Every line the helper wrote so far.
    const QStringList& lines() const { return lines_; }

    // Kills it at once, leaving its lock file behind.
    void kill() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(5000);
    }
    // Ends it the ordinary way: closing its input makes it release the lock.
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    QProcess& process() { return process_; }

private:
    QProcess process_;
    QStringList lines_;
};

} // namespace chronik::test
