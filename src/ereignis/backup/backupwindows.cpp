/*
 * Both windows are built once and kept until this object dies, so each call only forwards to an
 * existing window; the dialog gets the whole host, the automatic one just the program state.
 */
#include "ereignis/backup/backupwindows.h"

#include "ereignis/backup/autobackupwindow.h"
#include "ereignis/backup/backupdialog.h"
#include "ereignis/state/programhost.h"

namespace chronik::ereignis {

BackupWindows::BackupWindows(ProgramHost& host, QWidget* parent)
    : QObject(parent),
      // Top-level windows of their own, owned here.
      dialog_(std::make_unique<BackupDialog>(host)),
      automatic_(std::make_unique<AutoBackupWindow>(host.state())) {}

BackupWindows::~BackupWindows() = default;

void BackupWindows::openBackup() {
    dialog_->openFromMainWindow();
}

void BackupWindows::runAutomaticBackup() {
    automatic_->run();
}

} // namespace chronik::ereignis
