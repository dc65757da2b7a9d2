#pragma once
// The scanners of the system through SANE. Every SANE call runs on one worker thread, never on the
// window thread: starting the library and listing the devices can take seconds, and stopping a scan
// may block while a backend stops. sane_init runs at the first request, sane_exit when the scanner
// is destroyed (waited for at most three seconds).
#include "ui/platform/scanner.h"

#include <atomic>
#include <memory>

class QThread;

namespace chronik::ui::sane {

class Worker;

class SaneScanner : public Scanner {
    Q_OBJECT
public:
    explicit SaneScanner(QObject* parent = nullptr);
    ~SaneScanner() override;

    void listDevices() override;
    void scan(const QString& device) override;
    void cancel() override;

private:
    QThread* thread_;
    Worker* worker_;
    std::shared_ptr<std::atomic<int>> wanted_;    // the scan the worker is to go on with; 0: none
    std::shared_ptr<std::atomic<bool>> stopping_; // the worker is stopping a device
    int lastScan_ = 0;
    int pending_ = 0; // the scan not answered yet; 0: none
};

} // namespace chronik::ui::sane
