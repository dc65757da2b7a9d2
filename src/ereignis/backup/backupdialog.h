#pragma once
// "Norvik-Chronik Datensicherung": backs the whole data folder up into a folder named with today's
// date beside the target, copies chosen files of a backup back, and switches the automatic backup at
// program end. Two pages, "Datensicherung" and "Datenwiederherstellung", share one button row; both
// are prepared anew at each opening and each page switch. Modal; exists once for the run.
#include <QDialog>
#include <QPersistentModelIndex>
#include <QStringList>

#include <functional>

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace chronik::ereignis {

class CopyProgressDialog;
class ProgramHost;
class ProgramState;

class BackupDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupDialog(ProgramHost& host, QWidget* parent = nullptr);
    ~BackupDialog() override;

    // "&Datensicherung && Wiederherstellung" / "Backup": reads Ereignis.opt, prepares the backup page and
    // shows the dialog modally (without waiting for it).
    void openFromMainWindow();

    // What a click on a folder of the page's tree does (only an existing folder counts).
    void chooseTargetFolder(const QString& path);
    void chooseRestoreFolder(const QString& path);
    // The pages; showing one prepares it.
    void showBackupPage();
    void showRestorePage();
    bool onRestorePage() const;

    // The controls, for the tests.
    QLineEdit* sourceEdit() const { return sourceEdit_; }
    QLineEdit* targetEdit() const { return targetEdit_; }
    QCheckBox* autoBackupBox() const { return autoBox_; }
    QLineEdit* restoreFromEdit() const { return restoreFromEdit_; }
    QLineEdit* restoreToEdit() const { return restoreToEdit_; }
    QRadioButton* oneOrMoreButton() const { return oneRadio_; }
    QRadioButton* allFilesButton() const { return allRadio_; }
    QListWidget* fileList() const { return fileList_; }
    QTreeView* targetTree() const { return targetTree_; }
    QTreeView* restoreTree() const { return restoreTree_; }
    QPushButton* actionButton() const { return action_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }
    QTabWidget* pages() const { return tabs_; }
    CopyProgressDialog* progressDialog() const { return progress_; }
    // The names selected in the file list, in list order.
    QStringList selectedFiles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lets a move of tree's selection by the user choose its folder through choose.
    void followUser(QTreeView& tree, const std::function<void(const QString&)>& choose);
    // Marks path in tree without choosing it.
    void showFolder(QTreeView& tree, const QString& path);
    QWidget* buildBackupPage();
    QWidget* buildRestorePage();
    void prepareBackupPage();
    void prepareRestorePage();
    void pageChanged(int index);
    void targetTyped(const QString& text);
    void autoBackupClicked(bool checked);
    void selectAllFiles();
    void fileClicked();
    void backUp();
    void restore();
    void rereadRestored(const QStringList& names);
    void closed();
    void writeOptions();

    ProgramHost& host_;
    ProgramState& state_;
    QFileSystemModel* folders_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* backupPanel_ = nullptr;
    QWidget* restorePanel_ = nullptr;
    QLineEdit* sourceEdit_ = nullptr;
    QLineEdit* targetEdit_ = nullptr;
    QTreeView* targetTree_ = nullptr;
    QCheckBox* autoBox_ = nullptr;
    QLineEdit* restoreFromEdit_ = nullptr;
    QLineEdit* restoreToEdit_ = nullptr;
    QRadioButton* oneRadio_ = nullptr;
    QRadioButton* allRadio_ = nullptr;
    QTreeView* restoreTree_ = nullptr;
    QListWidget* fileList_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* help_ = nullptr;
    CopyProgressDialog* progress_ = nullptr;
    QString restoreFolder_; // the backup folder the files come from
    QString restoreTarget_; // where they go
    bool preparing_ = false;
    bool showing_ = false;             // the program moves a tree's selection to show a folder
    bool choosing_ = false;            // a move of the user's is being carried out
    QPersistentModelIndex justChosen_; // the folder a move of the selection chose, before its click
    bool foldersWatched_ = false;
};

} // namespace chronik::ereignis
