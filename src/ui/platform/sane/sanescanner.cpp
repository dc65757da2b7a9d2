/*
 * Runs scanner requests in a separate service process, so that a device call that hangs does not
 * hang the program. A request makes sure the service runs, takes the next id, notes it as pending
 * for its kind and is written to the process; received cuts the output into messages, and answered
 * emits the signal if the id is still the pending one. A pending id of 0 means that nothing is
 * awaited. beginWait_ watches that requests are begun in time, and beginOverdue ends a service
 * that is stuck.
 */
#include "ui/platform/sane/sanescanner.h"

#include "ui/platform/sane/scannerprotocol.h"

#include <QCoreApplication>
#include <QDir>

namespace chronik::ui::sane {

namespace {

// The answer to a list request when the service cannot be started or has broken down.
ScannerList notInstalled() {
    ScannerList list;
    list.installed = false;
    return list;
}

ScanResult resultOf(ScanResult::Status status, const QString& error = QString()) {
    ScanResult r;
    r.status = status;
    r.error = error;
    return r;
}

} // namespace

SaneScanner::SaneScanner(QString service, QObject* parent)
    : Scanner(parent), servicePath_(std::move(service)) {
    // These types travel as signal arguments; registering them lets queued connections carry them.
    qRegisterMetaType<ScannerList>();
    qRegisterMetaType<ScanResult>();
    qRegisterMetaType<documents::DeviceOptions>();
    beginWait_.setSingleShot(true);
    beginWait_.setInterval(kBeginWait);
    connect(&beginWait_, &QTimer::timeout, this, &SaneScanner::beginOverdue);
}

SaneScanner::~SaneScanner() {
    endService();
}

QString SaneScanner::serviceBesideProgram() {
#ifdef Q_OS_WIN
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scannerdienst.exe"));
#else
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scannerdienst"));
#endif
}

// Returns true with a running service, starting one if needed, which can block the caller for up
// to five seconds. On false service_ is null, so send must not be called.
bool SaneScanner::ensureService() {
    if (service_ && service_->state() == QProcess::Running) {
        return true;
    }
    endService();
    service_ = new QProcess(this);
    // The service's error output goes to the program's own, which leaves standard output to the
    // messages alone.
    service_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(service_, &QProcess::readyReadStandardOutput, this, &SaneScanner::received);
    connect(service_, &QProcess::finished, this, &SaneScanner::serviceEnded);
    service_->start(servicePath_, QStringList());
    if (!service_->waitForStarted(5000)) {
        endService();
        return false;
    }
    // Half a message left by the ended service would garble the first one of the new service.
    input_.clear();
    lastBegun_ = lastId_; // what the ended service owed is not waited for
    return true;
}

void SaneScanner::send(const QByteArray& message) {
    service_->write(message);
    // The oldest request not begun yet sets the clock.
    if (!beginWait_.isActive()) {
        beginWait_.start();
    }
}

void SaneScanner::listDevices() {
    if (!ensureService()) {
        // The zero timer delivers the failure after this call has returned, as a real answer would
        // come.
        QTimer::singleShot(0, this, [this] { emit devicesListed(notInstalled()); });
        return;
    }
    const qint32 id = ++lastId_;
    // Only the latest request of a kind is remembered; the answer to an earlier one no longer
    // matches and is dropped in answered.
    pendingList_ = id;
    send(encode(RequestMessage{Request::List, id, QString(), {}}));
}

void SaneScanner::describe(const QString& device) {
    if (!ensureService()) {
        QTimer::singleShot(0, this,
                           [this, device] { emit optionsDescribed(device, documents::DeviceOptions{}); });
        return;
    }
    const qint32 id = ++lastId_;
    pendingDescribe_ = id;
    describedDevice_ = device;
    send(encode(RequestMessage{Request::Describe, id, device, {}}));
}

void SaneScanner::scan(const QString& device, const documents::ScanSettings& settings) {
    if (!ensureService()) {
        QTimer::singleShot(0, this, [this] { emit scanFinished(resultOf(ScanResult::NotInstalled)); });
        return;
    }
    const qint32 id = ++lastId_;
    pendingScan_ = id;
    send(encode(RequestMessage{Request::Scan, id, device, settings}));
}

void SaneScanner::cancel() {
    if (pendingScan_ == 0) {
        return;
    }
    // The scan ends now, whatever the device does; the service stops it when it can.
    if (service_ && service_->state() == QProcess::Running) {
        service_->write(encode(RequestMessage{Request::Cancel, pendingScan_, QString(), {}}));
    }
    // With the id cleared, a late result of this scan is ignored.
    pendingScan_ = 0;
    QTimer::singleShot(0, this, [this] { emit scanFinished(resultOf(ScanResult::Cancelled)); });
}

void SaneScanner::received() {
    input_.append(service_->readAllStandardOutput());
    bool broken = false;
    // One read may bring several messages or only part of one, so input_ keeps its bytes between
    // calls.
    while (const std::optional<QByteArray> body = takeMessage(input_, &broken)) {
        if (const std::optional<AnswerMessage> m = decodeAnswer(*body)) {
            answered(*m);
        }
        // A receiver of the signal may have made a new request whose service failed to start,
        // which leaves service_ null.
        if (!service_) {
            return;
        }
    }
    if (broken) {
        // endService cuts the connection to serviceEnded, so that is called by hand to answer the
        // open requests. It comes second, because endService looks at the pending ids to decide
        // how long to wait.
        endService();
        serviceEnded();
    }
}

void SaneScanner::answered(const AnswerMessage& m) {
    switch (m.kind) {
    case Answer::Began: {
        lastBegun_ = m.id;
        // Ids only rise, so a pending id above the last begun one is still waiting: with 4 and 5
        // pending, the begin of 4 restarts the clock for 5, and the begin of 5 stops it.
        const bool waiting =
            (pendingScan_ > lastBegun_) || (pendingList_ > lastBegun_) || (pendingDescribe_ > lastBegun_);
        if (waiting) {
            beginWait_.start();
        } else {
            beginWait_.stop();
        }
        return;
    }
    case Answer::Listed:
        if (m.id == pendingList_) {
            // Cleared before the signal, so that a receiver can make a new request at once without
            // its id being wiped.
            pendingList_ = 0;
            emit devicesListed(m.list);
        }
        return;
    case Answer::Described:
        if (m.id == pendingDescribe_) {
            pendingDescribe_ = 0;
            emit optionsDescribed(describedDevice_, m.options);
        }
        return;
    case Answer::Scanned:
        if (m.id == pendingScan_) {
            pendingScan_ = 0;
            emit scanFinished(m.result);
        }
        return;
    }
}

void SaneScanner::beginOverdue() {
    const bool scanWaits = pendingScan_ > lastBegun_;
    const bool listWaits = pendingList_ > lastBegun_;
    const bool describeWaits = pendingDescribe_ > lastBegun_;
    // Happens when the scan that started the clock was cancelled before it began.
    if (!scanWaits && !listWaits && !describeWaits) {
        return;
    }
    // The service is stuck in an earlier call. SANE cannot be started afresh in that process, so it
    // ends; the next request starts a new one.
    endService();
    if (listWaits) {
        pendingList_ = 0;
        ScannerList list;
        // Unlike notInstalled, this says that the service is there but does not answer.
        list.responding = false;
        emit devicesListed(list);
    }
    if (describeWaits) {
        pendingDescribe_ = 0;
        emit optionsDescribed(describedDevice_, documents::DeviceOptions{});
    }
    if (scanWaits) {
        pendingScan_ = 0;
        emit scanFinished(resultOf(ScanResult::NotResponding));
    }
}

void SaneScanner::serviceEnded() {
    // The service ended on its own (it broke): what it owed is answered.
    beginWait_.stop();
    if (pendingList_ != 0) {
        pendingList_ = 0;
        emit devicesListed(notInstalled());
    }
    if (pendingDescribe_ != 0) {
        pendingDescribe_ = 0;
        emit optionsDescribed(describedDevice_, documents::DeviceOptions{});
    }
    if (pendingScan_ != 0) {
        pendingScan_ = 0;
        emit scanFinished(
            resultOf(ScanResult::Failed, QStringLiteral("Die Verbindung zum Scanner ist abgebrochen.")));
    }
}

void SaneScanner::endService() {
    beginWait_.stop();
    if (!service_) {
        return;
    }
    // service_ is emptied and the signals are cut first, so that the waiting below cannot lead
    // back into received or serviceEnded.
    QProcess* service = std::exchange(service_, nullptr);
    service->disconnect(this);
    if (service->state() != QProcess::NotRunning) {
        // Its input closes, so it stops the device and ends SANE; a service stuck in a call is killed.
        service->closeWriteChannel();
        // A service that still owes an answer may be stuck and is killed without delay; an idle
        // one gets three seconds to end by itself.
        const bool owes = pendingScan_ != 0 || pendingList_ != 0 || pendingDescribe_ != 0;
        if (!service->waitForFinished(owes ? 0 : 3000)) {
            service->kill();
            if (!service->waitForFinished(1000)) {
                // A process that does not end even when killed (stuck in the kernel) is left to the
                // system: destroying its QProcess would wait for it once more.
                service->setParent(nullptr);
                return;
            }
        }
    }
    delete service;
}

} // namespace chronik::ui::sane
