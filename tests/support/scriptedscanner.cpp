/*
 * Answers scanner calls from prepared values and records what was asked; signals go out through
 * zero-delay timers, so the caller is back in its event loop before an answer reaches it.
 */
#include "support/scriptedscanner.h"

#include <QTimer>

namespace chronik::ui {

void ScriptedScanner::listDevices() {
    ++listRequests_;
    // The list is copied into the lambda, so a setDevices before the timer fires does not change
    // this answer.
    QTimer::singleShot(0, this, [this, list = list_] { emit devicesListed(list); });
}

void ScriptedScanner::describe(const QString& device) {
    QTimer::singleShot(0, this, [this, device, options = options_.value(device)] {
        emit optionsDescribed(device, options);
    });
}

void ScriptedScanner::scan(const QString& device, const documents::ScanSettings& settings) {
    scanned_.append(device);
    settings_.append(settings);
    scanning_ = true;
    // scanning_ stays true here, which is what lets a later cancel() deliver the Cancelled result.
    if (answers_.isEmpty()) {
        return; // waits for cancel()
    }
    ScanResult r = answers_.takeFirst();
    QTimer::singleShot(0, this, [this, r] {
        scanning_ = false;
        emit scanFinished(r);
    });
}

void ScriptedScanner::cancel() {
    ++cancels_;
    if (!scanning_) {
        return;
    }
    QTimer::singleShot(0, this, [this] {
        // Looked at again when the timer fires: a scripted answer or an earlier cancel() may have
        // ended the scan meanwhile, and one scan must not finish twice.
        if (!scanning_) {
            return;
        }
        scanning_ = false;
        ScanResult r;
        r.status = ScanResult::Cancelled;
        emit scanFinished(r);
    });
}

} // namespace chronik::ui
