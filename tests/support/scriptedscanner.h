#pragma once
// The scanner of the tests: answers from a script, each answer delivered from the event loop (as the
// real scanner's arrive), so that a window's "Scannen …" box is open when it comes.
#include "ui/platform/scanner.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace chronik::ui {

class ScriptedScanner : public Scanner {
    Q_OBJECT
public:
    using Scanner::Scanner;

    // The list every listDevices answers with (installed, no device until set).
    void setDevices(ScannerList list) { list_ = std::move(list); }
    // What describe answers for device (empty options until set).
    void setOptions(const QString& device, documents::DeviceOptions options) {
        options_[device] = std::move(options);
    }
    // The answer to the next scan. Without one, a scan waits until cancel().
    void answerScan(ScanResult result) { answers_.append(std::move(result)); }

    int listRequests() const { return listRequests_; }
    const QStringList& scannedDevices() const { return scanned_; }
    const QList<documents::ScanSettings>& scanSettings() const { return settings_; }
    int cancels() const { return cancels_; }
    bool scanning() const { return scanning_; }

    void listDevices() override;
    void describe(const QString& device) override;
    void scan(const QString& device, const documents::ScanSettings& settings = {}) override;
    void cancel() override;

private:
    ScannerList list_;
    QMap<QString, documents::DeviceOptions> options_;
    QList<documents::ScanSettings> settings_;
    QList<ScanResult> answers_;
    int listRequests_ = 0;
    QStringList scanned_;
    int cancels_ = 0;
    bool scanning_ = false;
};

} // namespace chronik::ui
