#pragma once
// "Datenbildschirm verändern": width, height and offsets of the data screen for the current screen
// class, with a live preview on the main window, "Speichern", "Grundeinstellung" and "Hilfe".
#include <QDialog>

class QLabel;
class QPushButton;

namespace chronik::ui {
class SpinEdit;
}

namespace chronik::ereignis {

class MainWindow;
class ProgramState;

class GeometryDialog : public QDialog {
    Q_OBJECT
public:
    GeometryDialog(ProgramState& state, MainWindow& mainWindow);

    // Opens the dialog from the main window's menu: the data screen stays visible (shown even when
    // it is off), the title labels are hidden, the spin edits take the current slot's values.
    // The dialog is modal; open() returns at once, the buttons end it.
    void openFromMainWindow();

    // The spin edits: 0 Breite, 1 Hoehe, 2 Links, 3 Oben.
    ui::SpinEdit* spinEdit(int index) const { return spins_[index]; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* defaultsButton() const { return grund_; }
    QPushButton* helpButton() const { return help_; }
    QWidget* upperPanel() const { return upper_; }
    QWidget* buttonBar() const { return buttonBar_; }

    // The slot the dialog changes on this screen.
    int slot() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void preview();
    void save();
    void restoreDefaults();
    void finish();
    void placeButtons();

    ProgramState& state_;
    MainWindow& main_;
    QWidget* upper_;
    QWidget* buttonBar_;
    ui::SpinEdit* spins_[4];
    QPushButton* save_;
    QPushButton* grund_;
    QPushButton* help_;
    bool previewSuppressed_ = false;
    bool finished_ = true;
};

} // namespace chronik::ereignis
