/*
 * Runs a dbus-daemon, reads its address from standard output and puts a recording notification
 * server on that bus. Calls from the program arrive in the service's thread and are stored under a
 * mutex, while the test's thread fetches copies through received() and closed(). The bus has to be
 * created before the service and outlive it, because the service unregisters itself over its
 * connection when destroyed.
 */
#include "support/notificationservice.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutexLocker>

namespace chronik::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

PrivateBus::PrivateBus() {
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // Keeps error output out of the channel that the address line is read from.
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start();
    if (!daemon_.waitForStarted(10000)) {
        return;
    }
    // Ends with a complete line, or when the daemon exits or is silent for 10 seconds; with
    // nothing read the address stays empty and isRunning() is false.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    // Gives up the connections by name while the daemon still runs.
    for (const QString& name : names_) {
        QDBusConnection::disconnectFromBus(name);
    }
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    names_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

QList<ReceivedNotification> NotificationServer::received() const {
    const QMutexLocker lock(&mutex_);
    return received_;
}

QList<uint> NotificationServer::closed() const {
    const QMutexLocker lock(&mutex_);
    return closed_;
}

QStringList NotificationServer::GetCapabilities() {
    return capabilities_;
}

uint NotificationServer::Notify(const QString& app_name, uint replaces_id, const QString& app_icon,
                                const QString& summary, const QString& body, const QStringList& actions,
                                const QVariantMap& hints, int expire_timeout) {
    const QMutexLocker lock(&mutex_);
    // Ids start at 1, since 0 in replaces_id means a new notification. Calls with replaces_id 0,
    // 0, 1 return 1, 2, 1 and leave three entries in received_: a replacement is appended, not
    // merged.
    const uint id = replaces_id != 0 ? replaces_id : ++next_;
    received_.append({app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout, id});
    return id;
}

// Records any id, even one Notify never gave, and sends no signal back.
void NotificationServer::CloseNotification(uint id) {
    const QMutexLocker lock(&mutex_);
    closed_.append(id);
}

// QtDBus sends the reference parameters as further reply values after the returned name.
QString NotificationServer::GetServerInformation(QString& vendor, QString& version, QString& spec_version) {
    vendor = QStringLiteral("Norvik-Chronik tests");
    version = QStringLiteral("1");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("test-notifications");
}

// The object's address keeps connection names of services living side by side apart; connectToBus
// would hand out the existing connection for a name already in use.
NotificationService::NotificationService(PrivateBus& bus, const QStringList& capabilities)
    : server_(new NotificationServer(capabilities)),
      connection_(bus.connect(QStringLiteral("notification-service-%1").arg(quintptr(this)))) {
    server_->moveToThread(&thread_);
    // The server has no parent, so the end of its thread is what deletes it.
    QObject::connect(&thread_, &QThread::finished, server_, &QObject::deleteLater);
    thread_.start();
    // The object goes on the bus before the service name, so whoever finds the name finds the
    // object too.
    registered_ = connection_.isConnected() &&
                  connection_.registerObject(kPath, server_, QDBusConnection::ExportAllSlots) &&
                  connection_.registerService(kService);
}

NotificationService::~NotificationService() {
    connection_.unregisterService(kService);
    connection_.unregisterObject(kPath);
    thread_.quit();
    thread_.wait();
}

// Goes out on the service's connection from the caller's thread; the id is not checked against
// received_.
void NotificationService::invokeAction(uint id, const QString& key) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    signal << id << key;
    connection_.send(signal);
}

} // namespace chronik::test
