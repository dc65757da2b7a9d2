#include "core/storage/folderlock.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

namespace chronik::storage {

FolderLock::FolderLock(const DataFolder& folder, const QString& fileName)
    : path_(folder.file(fileName)), file_(std::make_unique<QLockFile>(path_)) {
    // Held for a whole run: age never makes it stale, only a process that is gone.
    file_->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

FolderLock::Result FolderLock::tryLock(int timeoutMs) {
    if (file_->isLocked()) {
        return Result::Taken;
    }
    if (path_.isEmpty()) {
        return Result::Unusable;
    }
    if (file_->tryLock(timeoutMs)) {
        return Result::Taken;
    }
    if (file_->error() != QLockFile::LockFailedError) {
        return Result::Unusable;
    }
    if (holder()) {
        return Result::Held;
    }
    // A lock file that names no holder: one being written this instant, or one a crash of the
    // computer left empty. QLockFile never calls the latter stale; a holder that runs keeps its file
    // locked, so removing succeeds only when nobody holds it.
    QThread::msleep(100);
    if (file_->tryLock(0)) {
        return Result::Taken;
    }
    if (file_->error() == QLockFile::LockFailedError && !holder() && file_->removeStaleLockFile() &&
        file_->tryLock(0)) {
        return Result::Taken;
    }
    if (file_->error() != QLockFile::LockFailedError) {
        return Result::Unusable;
    }
    // Still no holder to name and nothing to remove: this folder's lock cannot work.
    return holder() ? Result::Held : Result::Unusable;
}

bool FolderLock::isLocked() const {
    return file_->isLocked();
}

void FolderLock::unlock() {
    file_->unlock();
}

std::optional<LockHolder> FolderLock::holder() const {
    LockHolder h;
    if (!file_->getLockInfo(&h.pid, &h.hostName, &h.appName)) {
        return std::nullopt;
    }
    h.since = QFileInfo(path_).lastModified();
    h.onThisHost = h.hostName.isEmpty() || h.hostName == QSysInfo::machineHostName();
    return h;
}

bool FolderLock::removeForeign() {
    if (file_->isLocked()) {
        return false;
    }
    return file_->removeStaleLockFile();
}

ToolLockOutcome lockForTool(FolderLock& lock) {
    switch (lock.tryLock(2000)) {
    case FolderLock::Result::Taken:
        return {};
    case FolderLock::Result::Unusable:
        return {false, QStringLiteral("Der Datenordner kann nicht gesperrt werden. Ein zweites Programm "
                                      "auf diesem Ordner wird nicht erkannt.")};
    case FolderLock::Result::Held:
        break;
    }
    const std::optional<LockHolder> h = lock.holder();
    const QString pid = h ? QString::number(h->pid) : QStringLiteral("?");
    const QString host = h ? h->hostName : QStringLiteral("?");
    return {true, QStringLiteral("Ereignis läuft mit diesem Datenordner (Prozess %1 auf %2); bitte dort "
                                 "importieren oder Ereignis beenden.")
                      .arg(pid, host)};
}

std::optional<int> takeLockForTool(FolderLock& lock, const std::function<void(const QString&)>& say) {
    const ToolLockOutcome locked = lockForTool(lock);
    if (!locked.text.isEmpty()) {
        say(locked.text);
    }
    return locked.refused ? std::optional<int>(kToolLockedExitCode) : std::nullopt;
}

bool isLockFileName(const QString& name) {
    for (const QString& lock : {FolderLock::kEreignisFile, FolderLock::kWecklingFile}) {
        if (name.compare(lock, Qt::CaseInsensitive) == 0 ||
            name.compare(lock + QStringLiteral(".rmlock"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace chronik::storage
