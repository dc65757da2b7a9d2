#include "ereignis/state/folderwatch.h"

#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"

#include <QFileInfo>

namespace chronik::ereignis {

FolderWatch::FolderWatch(ProgramState& state, std::function<void(const QStringList&)> refresh,
                         QObject* parent)
    : QObject(parent), state_(state), refresh_(std::move(refresh)) {
    gather_.setSingleShot(true);
    gather_.setInterval(300);
    connect(&gather_, &QTimer::timeout, this, [this] {
        followActiveBook();
        compareNow();
    });
    // The first signal opens the 300 ms window; the ones within it join it, so that a file written
    // without pause is still compared every 300 ms.
    const auto changed = [this](const QString&) {
        if (!gather_.isActive()) {
            gather_.start();
        }
    };
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    watcher_.addPath(state_.dataFolder().path());
}

void FolderWatch::followActiveBook() {
    QStringList wanted;
    for (const QString& path : {state_.bookFile(), state_.ownerFile(), state_.appointmentsFile()}) {
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            wanted << path;
        }
    }
    // A file replaced by a rename is a new file: its watch is set again.
    const QStringList watched = watcher_.files();
    if (!watched.isEmpty()) {
        watcher_.removePaths(watched);
    }
    if (!wanted.isEmpty()) {
        watcher_.addPaths(wanted);
    }
}

void FolderWatch::compareNow() {
    QStringList changed;
    for (const QString& path : {state_.bookFile(), state_.ownerFile(), state_.appointmentsFile()}) {
        if (!path.isEmpty() && state_.knownFiles.compare(path)) {
            changed << path;
        }
    }
    if (!changed.isEmpty() && refresh_) {
        refresh_(changed);
    }
}

bool outsideChangeTold(ProgramState& state, const QStringList& files, QWidget* parent) {
    if (!state.knownFiles.takeChange(files)) {
        return false;
    }
    state.platform().message(ui::MessageType::Information, QStringLiteral("Norvik-Chronik"),
                             QStringLiteral("Die Datei wurde außerhalb des Programms geändert."),
                             ui::Buttons::Ok, parent);
    return true;
}

} // namespace chronik::ereignis
