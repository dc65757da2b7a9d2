#pragma once
// The automatic backup at program end: copies the event books, owner files, printer, colour and option
// files into the dated folder of the backup target, showing each file read and written. Not modal,
// without buttons; it closes when the backup is done or given up.
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace chronik::ereignis {

class ProgramState;

class AutoBackupWindow : public QWidget {
    Q_OBJECT
public:
    explicit AutoBackupWindow(ProgramState& state, QWidget* parent = nullptr);

    // The whole backup: the floppy check (Windows, drive A:), the window shown, the target and the dated
    // folder created, the files copied, the messages of a failure, the window closed.
    void run();

    QLineEdit* sourceEdit() const { return source_; }
    QLineEdit* destinationEdit() const { return destination_; }
    QWidget* panel() const { return panel_; }
    // Called with the window shown, after each update of the two edits (for looking at it).
    void setProgressObserver(std::function<void()> observer) { observer_ = std::move(observer); }

private:
    bool floppyUsable(const QString& drive);
    void message(const QString& text, bool information);

    ProgramState& state_;
    QWidget* panel_ = nullptr;
    QLineEdit* source_ = nullptr;
    QLineEdit* destination_ = nullptr;
    std::function<void()> observer_;
};

} // namespace chronik::ereignis
