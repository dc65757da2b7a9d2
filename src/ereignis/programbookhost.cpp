/*
 * Gives the book windows their access to the program by passing calls on to the shared
 * ProgramState or the main window. It keeps references to both, so they must outlive it. Changes
 * made through options(), owner() or summary() reach the state directly, while activeBook()
 * returns a copy and the name changes only through setActiveBook().
 */
#include "ereignis/programbookhost.h"

#include "ereignis/app/mainwindow.h"
#include "ereignis/state/programstate.h"

namespace chronik::ereignis {

ProgramBookHost::ProgramBookHost(ProgramState& state, MainWindow& window) : state_(state), window_(window) {}

const storage::DataFolder& ProgramBookHost::dataFolder() const {
    return state_.dataFolder();
}

ui::Platform& ProgramBookHost::platform() const {
    return state_.platform();
}

const storage::AppearanceSettings& ProgramBookHost::appearance() const {
    return state_.appearance;
}

storage::OptionsRecord& ProgramBookHost::options() {
    return state_.options;
}

QString ProgramBookHost::activeBook() const {
    return state_.activeBook();
}

void ProgramBookHost::setActiveBook(const QString& name) {
    // The book windows store the name in `Ereignisbuch` themselves where the option file changes.
    state_.setActiveBook(name);
}

storage::OwnerRecord& ProgramBookHost::owner() {
    return state_.owner;
}

storage::BookSummary& ProgramBookHost::summary() {
    return state_.summary;
}

void ProgramBookHost::setAccessGranted(bool granted) {
    state_.setAccessGranted(granted);
}

QWidget* ProgramBookHost::mainWidget() {
    return &window_;
}

void ProgramBookHost::dialogOpened() {
    window_.openDialog();
}

void ProgramBookHost::dialogClosed() {
    window_.restoreAfterDialog();
}

// The owner record is taken over first, so that the refresh already works with its values.
void ProgramBookHost::refreshMainWindow() {
    window_.ownerRecordRead();
    window_.refresh();
}

void ProgramBookHost::setToolButtonWidth(int width) {
    window_.setKnopfbreite(width);
}

// Access is withdrawn before the close, so code that runs during the close already finds it gone.
void ProgramBookHost::endProgram() {
    state_.setAccessGranted(false);
    window_.close();
}

} // namespace chronik::ereignis
