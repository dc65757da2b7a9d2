/*
 * Shows one desktop notification at a time over D-Bus and takes it back on request. show() asks
 * the server for its capabilities, and the answer leads to send(), which issues Notify and learns
 * the notification's id from the reply. generation_ and withdrawn_ are shared by these
 * asynchronous steps: each answer checks them to see whether a later show() or a withdraw() has
 * overtaken it. id_ ties the rest together, as it replaces, closes and recognises the notification
 * on show.
 */
#include "ui/platform/desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>
#include <QVariantMap>

namespace chronik::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// How long a Notify may wait for the server's answer (withdraw() waits for it at the end).
constexpr int kNotifyTimeoutMs = 2000;

QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QString appName, QObject* parent)
    : QObject(parent), bus_(bus), appName_(std::move(appName)) {
    if (bus_.isConnected()) {
        // An empty service name matches signals from whichever sender, so the slots have to
        // compare ids themselves.
        bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString)));
        bus_.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                     SLOT(onClosed(uint, uint)));
    }
}

DesktopNotifier::~DesktopNotifier() {
    if (bus_.isConnected()) {
        bus_.disconnect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                        SLOT(onActionInvoked(uint, QString)));
        bus_.disconnect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                        SLOT(onClosed(uint, uint)));
    }
}

QString DesktopNotifier::bodyText(const QStringList& lines, bool markup) {
    QString body = lines.join(QLatin1Char('\n'));
    if (markup) {
        // The ampersand goes first: "a<b" becomes "a&lt;b", whereas replacing it last would turn
        // that into "a&amp;lt;b".
        body.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
        body.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        body.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    }
    return body;
}

void DesktopNotifier::show(const DesktopNotification& notification) {
    // Two quick calls take 1 and 2; the answer to the first then finds generation_ at 2 and stops.
    const quint64 generation = ++generation_;
    withdrawn_ = false;
    if (!bus_.isConnected()) {
        emit unavailable();
        return;
    }
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(methodCall(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        // Nothing has been sent at this point, so dropping the answer leaves nothing to close on
        // the server.
        if (generation != generation_ || withdrawn_) {
            return;
        }
        if (reply.isError()) {
            emit unavailable();
            return;
        }
        send(notification, reply.value());
    });
}

void DesktopNotifier::send(const DesktopNotification& n, const QStringList& capabilities) {
    QStringList actions;
    if (capabilities.contains(QStringLiteral("actions"))) {
        for (const NotificationAction& a : n.actions) {
            // The protocol wants one flat list of keys and labels in turn, so two actions make
            // four strings.
            actions << a.key << a.label;
        }
    }
    QDBusMessage call = methodCall(QStringLiteral("Notify"));
    const QString icon = n.iconPath.isEmpty() ? QString() : QUrl::fromLocalFile(n.iconPath).toString();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("norvik-chronik"));
    // Order and types are fixed by the Notify signature. id_ names the notification to replace, 0
    // asks for a new one, and the final -1 leaves the display time to the server.
    call << appName_ << id_ << icon << n.summary
         << bodyText(n.bodyLines, capabilities.contains(QStringLiteral("body-markup"))) << actions << hints
         << qint32(-1);
    const quint64 generation = generation_;
    pendingNotify_ = bus_.asyncCall(call, kNotifyTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(*pendingNotify_, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        // An id equal to id_ is left alone, since that notification is the one the later call
        // replaces.
        if (generation != generation_) {
            // A later show() went out before this id came back, so it did not replace this one.
            if (reply.isValid() && reply.value() != 0 && reply.value() != id_) {
                QDBusMessage close = methodCall(QStringLiteral("CloseNotification"));
                close << reply.value();
                bus_.asyncCall(close);
            }
            return;
        }
        if (withdrawn_) {
            return; // withdraw() took its id and closed it
        }
        // With the answer in, withdraw() has no call left to wait for.
        pendingNotify_.reset();
        if (reply.isError()) {
            emit unavailable();
            return;
        }
        id_ = reply.value();
        emit shown(id_);
    });
}

void DesktopNotifier::withdraw(int timeoutMs) {
    // Set before the wait below, so that the handlers of answers still under way see it and
    // neither send nor report anything.
    withdrawn_ = true;
    if (pendingNotify_) {
        // The server has it, or is about to: its id is needed to take it back.
        pendingNotify_->waitForFinished();
        const QDBusPendingReply<uint> reply = *pendingNotify_;
        if (reply.isValid()) {
            id_ = reply.value();
        }
        pendingNotify_.reset();
    }
    if (id_ == 0 || !bus_.isConnected()) {
        return;
    }
    QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
    call << id_;
    // Cleared before the call goes out, so the server's closing signal no longer matches and the
    // next show() starts a new notification.
    id_ = 0;
    QDBusPendingCall pending = bus_.asyncCall(call, timeoutMs);
    pending.waitForFinished();
}

void DesktopNotifier::onActionInvoked(uint id, const QString& key) {
    // Signals about other programs' notifications arrive here as well; 0 means none of ours is on
    // show.
    if (id != 0 && id == id_) {
        emit actionInvoked(key);
    }
}

void DesktopNotifier::onClosed(uint id, uint) {
    if (id != 0 && id == id_) {
        // The next show() then asks for a new notification instead of replacing a closed one.
        id_ = 0;
    }
}

} // namespace chronik::ui
