#pragma once
// The scanners of the system through SANE, reached in the scanner service (scannerdienst), a
// process of its own that this object starts at the first request and ends when destroyed (waited
// for at most three seconds, then killed). SANE keeps one state per process, and a backend can block
// for ever or break the process it runs in; in the service neither touches the program.
//
// Every answer comes at once when it is due: "Abbrechen" answers the running scan as cancelled
// (a late answer of that scan is dropped). A request the service has not begun within two seconds,
// because it is still stuck in an earlier call, is answered as not responding, and the service is
// ended; the next request starts a fresh one.
#include "ui/platform/scanner.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace chronik::ui::sane {

struct AnswerMessage;

class SaneScanner : public Scanner {
    Q_OBJECT
public:
    // service: the path of the scanner service's executable.
    explicit SaneScanner(QString service, QObject* parent = nullptr);
    ~SaneScanner() override;

    // The service beside the running program.
    static QString serviceBesideProgram();
    // How long a request may wait for the service to begin it.
    static constexpr int kBeginWait = 2000;

    void listDevices() override;
    void describe(const QString& device) override;
    void scan(const QString& device, const documents::ScanSettings& settings = {}) override;
    void cancel() override;

private:
    bool ensureService();
    void send(const QByteArray& message);
    void received();
    void answered(const AnswerMessage& m);
    void beginOverdue();
    void serviceEnded();
    void endService();

    QString servicePath_;
    QProcess* service_ = nullptr;
    QByteArray input_;
    QTimer beginWait_;
    qint32 lastId_ = 0;
    qint32 pendingScan_ = 0; // the scan not answered yet; 0: none
    qint32 pendingList_ = 0; // the list not answered yet; 0: none
    qint32 pendingDescribe_ = 0;
    QString describedDevice_;
    qint32 lastBegun_ = 0; // the last request the service began
};

} // namespace chronik::ui::sane
