#pragma once
// The SANE calls of the scanner service, on one thread: starting the library, the device list and
// one image per scan. SANE keeps one state per process, so this runs in a process of its own; a
// backend that blocks or breaks there never holds up the program's windows.
#include "ui/platform/scanner.h"

#include <functional>

namespace chronik::ui::sane {

class SaneSession {
public:
    SaneSession() = default;
    ~SaneSession(); // stops the device and ends the library
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;

    ScannerList listDevices();
    // What device allows: its resolutions, the values of its mode and source options and its area.
    documents::DeviceOptions describe(const QString& device);
    // One image from device with settings (what is not set, or not allowed, stays the device's own;
    // without a mode, colour). cancelled is asked before every call that may take long; when it says
    // yes the scan ends as Cancelled. The device stays open for stop().
    ScanResult scan(const QString& device, const documents::ScanSettings& settings,
                    const std::function<bool()>& cancelled);
    // Stops and closes the device of the last scan (may take long on some backends).
    void stop();

private:
    bool init();

    bool initialised_ = false;
    void* handle_ = nullptr;
};

} // namespace chronik::ui::sane
