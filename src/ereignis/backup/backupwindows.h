#pragma once
// The backup windows of Ereignis, created once for the run:
//
//   "&Datensicherung && Wiederherstellung" / "Backup"   -> openBackup()
//   "Beenden", with AutoSicherungAn set                 -> runAutomaticBackup()
#include <QObject>
#include <memory>

class QWidget;

namespace chronik::ereignis {

class AutoBackupWindow;
class BackupDialog;
class ProgramHost;

class BackupWindows : public QObject {
    Q_OBJECT
public:
    // host: how the windows reach the program. parent: the main window.
    explicit BackupWindows(ProgramHost& host, QWidget* parent = nullptr);
    ~BackupWindows() override;

    void openBackup();
    void runAutomaticBackup();

    BackupDialog& dialog() const { return *dialog_; }
    AutoBackupWindow& automatic() const { return *automatic_; }

private:
    std::unique_ptr<BackupDialog> dialog_;
    std::unique_ptr<AutoBackupWindow> automatic_;
};

} // namespace chronik::ereignis
