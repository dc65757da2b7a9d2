#pragma once
// The progress of a backup or restore: files and bytes copied of the totals, the file being copied,
// and "Abbrechen", which stops the copy between two pieces.
#include "core/backup/copyengine.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace chronik::ereignis {

class ProgramState;

class CopyProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit CopyProgressDialog(ProgramState& state, QWidget* parent = nullptr);

    // Shows the dialog modally over its parent, runs the copy off the window thread, and hides it.
    backup::CopyOutcome run(backup::CopyEngine& engine, const QString& title);

    QPushButton* cancelButton() const { return cancel_; }
    QLabel* filesLabel() const { return files_; }
    QLabel* bytesLabel() const { return bytes_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showProgress(const backup::CopyProgress& p);

    ProgramState& state_;
    backup::CopyEngine* engine_ = nullptr;
    QLabel* files_ = nullptr;
    QLabel* bytes_ = nullptr;
    QLabel* current_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace chronik::ereignis
