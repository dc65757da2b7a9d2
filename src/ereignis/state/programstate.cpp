/*
 * Derives the paths of the active book's files afresh at each call, so that they follow a change
 * of book at once.
 */
#include "ereignis/state/programstate.h"

#include "core/storage/appointments.h"

namespace chronik::ereignis {

ProgramState::ProgramState(storage::DataFolder folder, ui::Platform& platform)
    : folder_(std::move(folder)), platform_(platform) {}

QString ProgramState::bookFile() const {
    return hasActiveBook() ? storage::bookPath(folder_, activeBook_) : QString();
}

QString ProgramState::ownerFile() const {
    return hasActiveBook() ? folder_.file(storage::ownerFileName(activeBook_)) : QString();
}

QString ProgramState::appointmentsFile() const {
    return storage::appointmentsPath(folder_);
}

void ProgramState::recordKnownFiles() {
    // Without an active book the first two paths are empty and only the appointments file is
    // recorded.
    for (const QString& path : {bookFile(), ownerFile(), appointmentsFile()}) {
        if (!path.isEmpty()) {
            knownFiles.record(path);
        }
    }
}

} // namespace chronik::ereignis
