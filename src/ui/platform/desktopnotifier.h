#pragma once
// Desktop notifications through the freedesktop notification service (org.freedesktop.Notifications
// over D-Bus). Every call is asynchronous: the server's capabilities are asked first, then the
// notification is sent as they allow (markup escaped where the server reads it, actions only where
// it offers them). Where no service answers nothing happens; the caller's window is the reminder.
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QDBusPendingCallWatcher;

namespace chronik::ui {

// One action of a notification: the key the server reports back and the label it shows.
struct NotificationAction {
    QString key;
    QString label;
};

struct DesktopNotification {
    QString summary;
    QStringList bodyLines; // plain text, one line each
    QString iconPath;      // an absolute file path; empty: none
    QList<NotificationAction> actions;
};

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    // bus: the session bus in the program, a private bus in tests; appName names the sender.
    DesktopNotifier(const QDBusConnection& bus, QString appName, QObject* parent = nullptr);
    ~DesktopNotifier() override;

    // Sends notification, in place of the one this notifier showed last.
    void show(const DesktopNotification& notification);
    // Withdraws the notification shown last. Waits up to timeoutMs for the server (the program may
    // be ending, and a notification left behind would offer actions nobody answers).
    void withdraw(int timeoutMs = 1000);

    // The server's id of the notification on show; 0 for none.
    uint currentId() const { return id_; }

    // The body text the server gets for lines: joined by line breaks; "&", "<" and ">" written as
    // entities when the server reads markup.
    static QString bodyText(const QStringList& lines, bool markup);

signals:
    // The user chose an action of the notification on show ("default": the notification itself).
    void actionInvoked(const QString& key);
    // The server took the notification (id) or did not answer at all.
    void shown(uint id);
    void unavailable();

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    void send(const DesktopNotification& notification, const QStringList& capabilities);

    QDBusConnection bus_;
    QString appName_;
    uint id_ = 0;
    quint64 generation_ = 0; // of the last show(); a late answer to an earlier one is dropped
    bool withdrawn_ = false;
    std::optional<QDBusPendingCall> pendingNotify_; // a Notify whose id has not come back yet
};

} // namespace chronik::ui
