#pragma once
// One Ereignis per data folder: the folder lock taken at start, the messages when another program
// holds it, and the local server through which a second start brings this program forward.
#include "core/storage/datafolder.h"
#include "core/storage/folderlock.h"

#include <QString>

#include <functional>
#include <memory>

namespace chronik::ui {
class Platform;
class InstanceServer;
} // namespace chronik::ui

namespace chronik::ereignis {

class FolderGuard {
public:
    // comeForward is called when a second start asks this program to show itself.
    FolderGuard(storage::DataFolder folder, ui::Platform& platform, std::function<void()> comeForward);
    ~FolderGuard();
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

    // Takes the folder's lock for the run and starts listening. When another program holds it, says
    // „Norvik-Chronik läuft bereits …“ and lets the user bring that one forward, end, or (for a lock
    // of another computer) remove the lock and try again. A folder that cannot hold a lock is said
    // once, and the program goes on without it. false: this start is to end.
    bool takeAtStart();

    bool holdsLock() const { return lock_.isLocked(); }
    const storage::FolderLock& lock() const { return lock_; }

private:
    // Asks the holder to come forward; says so when it does not answer.
    void bringHolderForward();
    // The holder's own question before its lock is removed; true when the user said it has ended.
    bool confirmForeignEnded(const QString& host);

    storage::DataFolder folder_;
    ui::Platform& platform_;
    std::function<void()> comeForward_;
    storage::FolderLock lock_;
    std::unique_ptr<ui::InstanceServer> server_;
};

} // namespace chronik::ereignis
