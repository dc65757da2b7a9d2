#pragma once
// A desktop notification service of the test's own: a private session bus (dbus-daemon --session,
// started for the test and ended with it) and a server of org.freedesktop.Notifications on it that
// records what it is sent. The server answers in a thread of its own, so that the program's calls,
// blocking ones too, get their answers while the test's thread waits.
#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <memory>

namespace chronik::test {

// The arguments of one Notify call, and the id the server gave.
struct ReceivedNotification {
    QString appName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
    uint id = 0;
};

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }
    // A new connection of the test to the bus, under a name of its own.
    QDBusConnection connect(const QString& name);

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit NotificationServer(QStringList capabilities) : capabilities_(std::move(capabilities)) {}

    QList<ReceivedNotification> received() const;
    QList<uint> closed() const;

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expire_timeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& spec_version);

private:
    const QStringList capabilities_;
    mutable QMutex mutex_;
    QList<ReceivedNotification> received_;
    QList<uint> closed_;
    uint next_ = 0;
};

// The server on the bus under org.freedesktop.Notifications.
class NotificationService {
public:
    NotificationService(PrivateBus& bus, const QStringList& capabilities);
    ~NotificationService();

    bool isRegistered() const { return registered_; }
    QList<ReceivedNotification> received() const { return server_->received(); }
    QList<uint> closed() const { return server_->closed(); }
    // The user clicks an action (key "default": the notification itself) of notification id.
    void invokeAction(uint id, const QString& key);

private:
    QThread thread_;
    NotificationServer* server_;
    QDBusConnection connection_;
    bool registered_ = false;
};

} // namespace chronik::test
