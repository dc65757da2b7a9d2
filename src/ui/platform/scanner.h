#pragma once
// Scanners as the program sees them: a list of devices and one image per scan. The work happens
// elsewhere (the SANE implementation runs it in a process of its own); the answers arrive as
// signals on the window thread. Without a scanner library every request answers "not installed".
#include "core/documents/scansettings.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

namespace chronik::ui {

struct ScannerDevice {
    QString name;  // what the scanner library opens it by ("test:0")
    QString label; // what the list shows: "vendor model", plus the name where two look alike
};

// The answer to a device list request.
struct ScannerList {
    bool installed = true; // false: no scanner library, or it could not start
    QList<ScannerDevice> devices;
    bool responding = true; // false: the scanner library is stuck in an earlier call
};

// The answer to a scan.
struct ScanResult {
    enum Status {
        Scanned,       // image holds the picture
        Cancelled,     // the user stopped it
        Failed,        // error says why
        NotInstalled,  // no scanner library
        NotResponding, // the scanner library is stuck in an earlier call
    };
    Status status = Failed;
    QImage image;
    QString error;           // for Failed: the text to show (lines broken with "\n")
    int announcedLines = -1; // the lines the device announced; -1: it did not know beforehand
};

class Scanner : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Scanner() override = default;

    // Asks for the devices; devicesListed follows. The first request starts the scanner library.
    virtual void listDevices() = 0;
    // Asks what device allows (resolutions, modes, sources, area); optionsDescribed follows, with
    // empty options when the device cannot be asked.
    virtual void describe(const QString& device) = 0;
    // Scans one image on device with settings; scanFinished follows, once per scan.
    virtual void scan(const QString& device, const documents::ScanSettings& settings = {}) = 0;
    // Stops the running scan: it finishes as Cancelled at once, whatever the device does; nothing
    // when none runs.
    virtual void cancel() = 0;

signals:
    void devicesListed(const chronik::ui::ScannerList& list);
    void optionsDescribed(const QString& device, const chronik::documents::DeviceOptions& options);
    void scanFinished(const chronik::ui::ScanResult& result);
};

// The scanner of a system without a scanner library: every request answers "not installed".
class NoScanner : public Scanner {
    Q_OBJECT
public:
    using Scanner::Scanner;
    void listDevices() override;
    void describe(const QString& device) override;
    void scan(const QString& device, const documents::ScanSettings& settings = {}) override;
    void cancel() override {}
};

} // namespace chronik::ui

Q_DECLARE_METATYPE(chronik::ui::ScannerList)
Q_DECLARE_METATYPE(chronik::ui::ScanResult)
Q_DECLARE_METATYPE(chronik::documents::DeviceOptions)
