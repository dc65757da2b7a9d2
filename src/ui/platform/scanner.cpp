/*
 * Answers each request as not installed or with empty options, from the event loop, so the signal
 * comes after the call has returned.
 */
#include "ui/platform/scanner.h"

#include <QTimer>

namespace chronik::ui {

void NoScanner::listDevices() {
    QTimer::singleShot(0, this, [this] { emit devicesListed(ScannerList{false, {}}); });
}

void NoScanner::describe(const QString& device) {
    // device is captured by copy, as the reference may have ended by then.
    QTimer::singleShot(0, this,
                       [this, device] { emit optionsDescribed(device, documents::DeviceOptions{}); });
}

void NoScanner::scan(const QString&, const documents::ScanSettings&) {
    QTimer::singleShot(0, this, [this] {
        ScanResult r;
        r.status = ScanResult::NotInstalled;
        emit scanFinished(r);
    });
}

} // namespace chronik::ui
