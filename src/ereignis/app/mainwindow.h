#pragma once
// The main window of Ereignis. For now a frame with its caption and an empty central area.
#include <QMainWindow>

namespace chronik::ereignis {

class ProgramState;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ProgramState& state, QWidget* parent = nullptr);

    ProgramState& state() const { return state_; }

private:
    ProgramState& state_;
};

} // namespace chronik::ereignis
