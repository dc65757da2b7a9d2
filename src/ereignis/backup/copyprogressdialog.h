#pragma once
// The progress of a backup or restore: files and bytes copied of the totals, the file being copied,
// and "Abbrechen", which stops the copy between two pieces.
#include "core/backup/copyengine.h"
#include "ui/widgets/progressdialog.h"

class QLabel;

namespace chronik::ereignis {

class ProgramState;

class CopyProgressDialog : public ui::ProgressDialog {
    Q_OBJECT
public:
    explicit CopyProgressDialog(ProgramState& state, QWidget* parent = nullptr);

    // Shows the dialog modally over its parent, runs the copy off the window thread, and hides it.
    backup::CopyOutcome run(backup::CopyEngine& engine, const QString& title);

    QLabel* filesLabel() const { return files_; }
    QLabel* bytesLabel() const { return bytes_; }

protected:
    bool running() const override { return engine_ != nullptr; }
    void stop() override;

private:
    void showProgress(const backup::CopyProgress& p);

    ProgramState& state_;
    backup::CopyEngine* engine_ = nullptr;
    QLabel* files_ = nullptr;
    QLabel* bytes_ = nullptr;
    QLabel* current_ = nullptr;
};

} // namespace chronik::ereignis
