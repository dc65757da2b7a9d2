#pragma once
// The progress of reading a statement through the AqBanking process: the file's name, a bar that
// only shows that work goes on, and "Abbrechen", which kills the process. It shows only when a read
// takes longer than a moment, and keeps the program answering meanwhile.
#include "import/aqbankingreader.h"
#include "ui/widgets/progressdialog.h"

class QEventLoop;
class QLabel;

namespace chronik::ereignis {

class ProgramState;

class ReadProgressDialog : public ui::ProgressDialog {
    Q_OBJECT
public:
    ReadProgressDialog(ProgramState& state, QWidget* parent);

    // How long a read runs before the window shows: 300 ms unless a test says otherwise.
    void setShowAfter(int msecs) { showAfterMs_ = msecs; }

    // Waits up to msecs for process, reading file, while events go on: user input only once the
    // window shows (it is modal, so nothing else starts meanwhile). Hides again before it returns.
    import::AqWaitEnd wait(QProcess& process, int msecs, const QString& file);

    QLabel* textLabel() const { return text_; }

protected:
    bool running() const override { return loop_ != nullptr; }
    void stop() override;

private:
    ProgramState& state_;
    QLabel* text_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool stopped_ = false;
    int showAfterMs_ = 300;
};

} // namespace chronik::ereignis
