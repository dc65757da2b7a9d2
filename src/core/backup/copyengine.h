#pragma once
// The one copy of the backup and the restore. Every file is written beside its destination and renamed
// into place when it is whole (SafeWriter): a restore replaces live data, and a copy that stops leaves
// no half-written file. A restore (a plan with a root) writes nothing through a link in the data folder;
// a backup follows links in the target the user picked, as any program does. run() may be called on any
// thread; progress() and cancel() from any other.
#include "core/backup/copyplan.h"
#include "core/storage/ioresult.h"

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

namespace chronik::backup {

struct CopyProgress {
    int filesDone = 0;
    int filesTotal = 0;
    qint64 bytesDone = 0;
    qint64 bytesTotal = 0;
    QString source; // the entry being copied
    QString destination;
};

struct CopyOutcome {
    storage::IoResult io = storage::IoResult::success(); // the first failure, with its reason
    bool cancelled = false;
    int filesCopied = 0; // files and links written
    QStringList leftOut; // what the plan could not take (CopyPlan::leftOut): the copy is not complete

    // Whether everything the plan was to copy was copied.
    bool complete() const { return io.ok() && !cancelled && leftOut.isEmpty(); }
};

class CopyEngine {
public:
    // What happens to a destination file that exists: replaced, or kept (only missing files are
    // copied).
    enum class Existing { Replace, Keep };

    explicit CopyEngine(CopyPlan plan, Existing existing = Existing::Replace);
    CopyEngine(const CopyEngine&) = delete;
    CopyEngine& operator=(const CopyEngine&) = delete;

    // Copies the plan in its order: folders made, files copied in pieces, links made as links, the
    // modification times kept. Stops at the first failure, or between two pieces once cancel() was
    // called; what was copied until then stays.
    CopyOutcome run();
    void cancel() { cancelled_ = true; }
    bool cancelRequested() const { return cancelled_; }
    // A snapshot for the progress display; the totals are known before the first byte is copied.
    CopyProgress progress() const;
    // Called on run()'s thread after every piece and every entry, with the progress so far.
    void setObserver(std::function<void(const CopyProgress&)> observer) { observer_ = std::move(observer); }

private:
    storage::IoResult makeFolder(const CopyItem& item);
    storage::IoResult copyFile(const CopyItem& item, QByteArray& buffer, bool& stopped);
    storage::IoResult copyLink(const CopyItem& item);
    void advance(qint64 bytes, bool entryDone);
    void setCurrent(const CopyItem& item);

    CopyPlan plan_;
    Existing existing_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    CopyProgress progress_;
    std::function<void(const CopyProgress&)> observer_;
};

// The reasons the copy gives beside storage's read and write texts.
QString folderFailedText(const QString& path);
QString linkFailedText(const QString& path);

} // namespace chronik::backup
