#pragma once
// Bringing a running program forward: the holder of a folder lock listens on a local server whose
// name is derived from the folder; a second start sends the line "zeigen" and the holder answers
// "ok" once it has shown itself. Ereignis and Weckling each have their own server (by prefix).
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace chronik::ui {

inline const QString kEreignisInstancePrefix = QStringLiteral("norvik-chronik-");
inline const QString kWecklingInstancePrefix = QStringLiteral("norvik-weckling-");

// prefix + the first 16 hex digits of the SHA-256 of the folder's canonical path (a raw path is no
// usable server name: too long, and it holds separators).
QString instanceServerName(const QString& folderPath, const QString& prefix = kEreignisInstancePrefix);

// The listening side. Only the lock holder listens, so a server name left behind by a crashed holder
// is removed before listening.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    // show is called for every "zeigen"; the answer "ok" follows it.
    InstanceServer(QString name, std::function<void()> show, QObject* parent = nullptr);
    ~InstanceServer() override;

    bool listen();
    bool isListening() const;
    const QString& name() const { return name_; }

private:
    void acceptConnection();

    QString name_;
    std::function<void()> show_;
    QLocalServer* server_;
};

// Asks the program listening under name to show itself. Runs a local event loop while it waits, so
// the server may even be in this process. False when none answers "ok" within timeoutMs.
bool askToShow(const QString& name, int timeoutMs = 2000);

} // namespace chronik::ui
