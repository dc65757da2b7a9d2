#pragma once
// One writer per data folder: a QLockFile in the folder, held by Ereignis for its whole run and by a
// tool that writes data files for the tool's run. A lock whose process is gone on this computer is
// taken over without a word; one written on another computer is never stale by itself, only the user
// can tell (removeForeign()).
#include "core/storage/datafolder.h"

#include <QDateTime>
#include <QString>
#include <functional>

#include <memory>
#include <optional>

class QLockFile;

namespace chronik::storage {

// Who holds a folder lock, as its file tells.
struct LockHolder {
    qint64 pid = 0;
    QString hostName;
    QString appName;
    QDateTime since; // when the lock file was written (local time)
    bool onThisHost = true;
};

class FolderLock {
public:
    static inline const QString kEreignisFile = QStringLiteral("Ereignis.lock");
    static inline const QString kWecklingFile = QStringLiteral("Weckling.lock");

    enum class Result {
        Taken,    // this object holds the lock now
        Held,     // another process holds it
        Unusable, // the folder cannot hold a lock file (no rights, a file system without locks)
    };

    explicit FolderLock(const DataFolder& folder, const QString& fileName = kEreignisFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries to take the lock, waiting up to timeoutMs (0: once).
    Result tryLock(int timeoutMs);
    bool isLocked() const;
    void unlock();

    // The holder named in the lock file; nothing when there is no readable lock file.
    std::optional<LockHolder> holder() const;
    // Removes a lock file that no running process holds (the user said its program on another
    // computer has ended). Fails while a process of this computer still holds it.
    bool removeForeign();

    const QString& path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> file_;
};

// The exit code of a tool refused because the folder is locked.
inline constexpr int kToolLockedExitCode = 3;

// What a tool that writes data files may do after asking for the lock.
struct ToolLockOutcome {
    bool refused = false; // exit with kToolLockedExitCode after writing text
    QString text;         // for standard error; empty when the lock was simply taken
};

// Takes lock for a tool's run, waiting up to 2 s (long enough for another tool's short write, far
// too short for a running program). Held: refused with „Ereignis läuft mit diesem Datenordner
// (Prozess …); …“. A folder without working locks lets the tool go on, with a warning.
ToolLockOutcome lockForTool(FolderLock& lock);
// A tool's lock step: lockForTool, its text handed to say; the exit code when the tool must stop.
std::optional<int> takeLockForTool(FolderLock& lock, const std::function<void(const QString&)>& say);

// Whether name is one of the lock files (Ereignis.lock, Weckling.lock, or Qt's "<lock>.rmlock" beside
// one), ignoring case. Backups, restores and the start's cleanup leave them alone.
bool isLockFileName(const QString& name);

} // namespace chronik::storage
