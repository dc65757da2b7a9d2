#pragma once
// The password entry of the owner dialog and the gate: the typed characters are kept here, not in
// the edit; when hidden the edit shows one "#" per character and never holds the real text. Only
// typing adds characters (at most maxLength) and Backspace removes the last; paste, drag and drop,
// the context menu and input methods are off. wipeEntry() overwrites the kept characters.
#include <QLineEdit>

namespace chronik::ereignis {

class HiddenEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit HiddenEntry(int maxLength, QWidget* parent = nullptr);
    ~HiddenEntry() override;

    // The typed text (a copy: the caller wipes it when done).
    QString entry() const { return entry_; }
    int entryLength() const { return entry_.size(); }
    bool isHiding() const { return hiding_; }
    void setHiding(bool hiding);
    // Forgets the typed text, overwriting it in memory.
    void wipeEntry();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void display();

    int maxLength_;
    bool hiding_ = true;
    QString entry_;
};

} // namespace chronik::ereignis
