#pragma once
// The program-wide state of Ereignis, owned by the start-up object for the whole run and handed to
// every window. Nothing of it is global.
#include "core/storage/datafolder.h"

#include <QString>

namespace chronik::ui {
class Platform;
}

namespace chronik::ereignis {

class ProgramState {
public:
    // The program version, as stored in Version.ver and shown to the user.
    static constexpr int kVersion = 402;
    static inline const QString kVersionText = QStringLiteral("4.02");

    ProgramState(storage::DataFolder folder, ui::Platform& platform);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    const storage::DataFolder& dataFolder() const { return folder_; }
    ui::Platform& platform() const { return platform_; }

    // The password gate's verdict: false until the gate lets the user in.
    bool accessGranted() const { return accessGranted_; }
    void setAccessGranted(bool granted) { accessGranted_ = granted; }

    // Whether a dialog of the main window is open (the data screen and title are hidden meanwhile).
    bool dialogOpen() const { return dialogOpen_; }
    void setDialogOpen(bool open) { dialogOpen_ = open; }

    // Still to come here, each read at start-up: the options, screen layout and version records,
    // the active book's owner record, the appearance settings and the active book's summary.

private:
    storage::DataFolder folder_;
    ui::Platform& platform_;
    bool accessGranted_ = false;
    bool dialogOpen_ = false;
};

} // namespace chronik::ereignis
