/*
 * Lets a second start of a program reach the first over a local socket and have it come forward.
 * instanceServerName turns a folder into a server name that both sides compute alike.
 * InstanceServer listens under that name once listen() is called and runs its callback for a valid
 * request, while askToShow is the client that sends the request and waits for the answer. A
 * connection serves one request and is then closed.
 */
#include "ui/platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace chronik::ui {

namespace {
const QByteArray kShowRequest = QByteArrayLiteral("zeigen");
const QByteArray kShowAnswer = QByteArrayLiteral("ok");
// A request longer than this is not ours; the connection is dropped.
constexpr qint64 kMaxLine = 64;
} // namespace

QString instanceServerName(const QString& folderPath, const QString& prefix) {
    const QFileInfo info(folderPath);
    QString path = info.canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; the cleaned absolute path
    // stands in, with symbolic links left unresolved.
    if (path.isEmpty()) {
        path = QDir::cleanPath(info.absoluteFilePath());
    }
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return prefix + QString::fromLatin1(hash.left(16));
}

InstanceServer::InstanceServer(QString name, std::function<void()> show, QObject* parent)
    : QObject(parent), name_(std::move(name)), show_(std::move(show)), server_(new QLocalServer(this)) {
    // Only this user's programs may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::acceptConnection);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen() {
    if (server_->isListening()) {
        return true;
    }
    if (server_->listen(name_)) {
        return true;
    }
    // A crashed holder's socket file stays behind; the caller holds the lock, so it is not in use.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

bool InstanceServer::isListening() const {
    return server_->isListening();
}

void InstanceServer::acceptConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line may arrive in pieces: nothing is done until its newline is there, but 65
            // bytes without one end the connection.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxLine) {
                    socket->disconnectFromServer();
                }
                return;
            }
            const QByteArray line = socket->readLine(kMaxLine).trimmed();
            if (line == kShowRequest) {
                if (show_) {
                    show_();
                }
                // Written only after the callback has returned; disconnectFromServer below still
                // sends what is pending before it closes.
                socket->write(kShowAnswer + '\n');
                socket->flush();
            }
            socket->disconnectFromServer();
        });
        // A client that never finishes its line does not keep the socket.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
    }
}

bool askToShow(const QString& name, int timeoutMs) {
    QLocalSocket socket;
    // The context of the handlers below. It is destroyed before socket, so none of them runs while
    // socket is torn down.
    QEventLoop loop;
    bool answered = false;
    QByteArray received;
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        socket.write(kShowRequest + '\n');
        socket.flush();
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        if (received.contains('\n')) {
            answered = received.left(received.indexOf('\n')).trimmed() == kShowAnswer;
            loop.quit();
        } else if (received.size() > kMaxLine) {
            loop.quit();
        }
    });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&] { loop.quit(); });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, [&] { loop.quit(); });
    QTimer::singleShot(timeoutMs, &loop, [&] { loop.quit(); });
    socket.connectToServer(name);
    // connectToServer can fail at once, and a quit before exec is lost: without this test such a
    // failure would sit out the whole timeout.
    if (socket.state() != QLocalSocket::UnconnectedState ||
        socket.error() == QLocalSocket::UnknownSocketError) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!answered && socket.bytesAvailable() > 0) {
        received += socket.readAll();
        answered = received.left(received.indexOf('\n')).trimmed() == kShowAnswer;
    }
    socket.abort();
    return answered;
}

} // namespace chronik::ui
