#pragma once
// The password gate: asks for the password of a protected book before anything of it is shown, at
// start and after a switch (Start), and before a protected book is re-created or deleted (Confirm).
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace chronik::ereignis {

class ProgramHost;
class HiddenEntry;

enum class GateMode {
    Start,   // "Weiter >>", "Beenden", "Datei wechseln"
    Confirm, // "Weiter >>", "Abbrechen"
};

enum class GateResult {
    Granted,    // the book's password or the master password
    Wrong,      // neither: the gate's message has been shown; in Start mode the program is to end
    Quit,       // "Beenden" (or the gate closed otherwise): the program is to end
    SwitchBook, // "Datei wechseln"
    Cancelled,  // "Abbrechen" in Confirm mode: nothing is to change
};

class PasswordGate : public QDialog {
    Q_OBJECT
public:
    // book: the book whose owner file holds the password. In Start mode the check reads it into the
    // host's owner record (stamm_lesen); in Confirm mode it is only read.
    // masterOnly: the book's owner file is damaged, so only the master password opens it.
    PasswordGate(ProgramHost& host, QString book, GateMode mode, QWidget* parent = nullptr,
                 bool masterOnly = false);
    ~PasswordGate() override;

    // Shows the gate modally (the host's data screen hidden) and returns how it ended.
    GateResult run();

    HiddenEntry* entry() const { return entry_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* switchButton() const { return switch_; } // null in Confirm mode

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void check();
    void finish(GateResult result);

    ProgramHost& host_;
    QString book_;
    GateMode mode_;
    bool masterOnly_ = false;
    GateResult result_ = GateResult::Quit;
    HiddenEntry* entry_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* line1_ = nullptr;
    QWidget* textPanel_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* switch_ = nullptr;
};

} // namespace chronik::ereignis
