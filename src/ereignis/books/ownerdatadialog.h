#pragma once
// "Stammdaten & Passwort": the owner data, the settings of the active book, the tool-bar button
// width, and the book's password. Created once; openModal() reads the owner file and shows it.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace chronik::ui {
class SpinEdit;
}

namespace chronik::ereignis {

class ProgramHost;
class HiddenEntry;

class OwnerDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit OwnerDataDialog(ProgramHost& host, QWidget* parent = nullptr);
    ~OwnerDataDialog() override;

    // Reads the active book's owner file, fills the fields and shows the dialog modally; returns when
    // it is closed. Without an active book it says so and does not open.
    void openModal();

    // The controls, for the tests.
    QTabWidget* pages() const { return pages_; }
    QLineEdit* ownerEdit(int i) const {
        return ownerEdits_[i];
    } // Name, Vorname, Strasse, PlzOrt, Telefon, Fax
    QCheckBox* allAppointments() const { return allAppointments_; }
    ui::SpinEdit* dataScreenDays() const { return dataScreenDays_; }
    ui::SpinEdit* reminderDays() const { return reminderDays_; }
    QLineEdit* currencyEdit() const { return currency_; }
    QPushButton* euroButton() const { return euro_; }
    ui::SpinEdit* rowHeight() const { return rowHeight_; }
    QRadioButton* widthRadio() const { return widthRadio_; }
    ui::SpinEdit* widthSpin() const { return widthSpin_; }
    HiddenEntry* firstEntry() const { return first_; }
    HiddenEntry* secondEntry() const { return second_; }
    QLabel* shortPasswordHint() const { return shortHint_; }
    QCheckBox* hideCheck() const { return hide_; }
    QLabel* statusLine() const { return status_; }
    QLabel* instructionLine() const { return instruction_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* helpButton() const { return help_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildOwnerPage();
    QWidget* buildSettingsPage();
    QWidget* buildPasswordPage();
    void fill();
    void save();
    void wipeEntries();

    ProgramHost& host_;
    QString book_;
    bool saved_ = false;

    QTabWidget* pages_ = nullptr;
    QLineEdit* ownerEdits_[6] = {};
    QList<QWidget*> ownerLabels_;
    QCheckBox* allAppointments_ = nullptr;
    QList<QWidget*> dataScreenLine_;
    ui::SpinEdit* dataScreenDays_ = nullptr;
    ui::SpinEdit* reminderDays_ = nullptr;
    QLineEdit* currency_ = nullptr;
    QPushButton* euro_ = nullptr;
    ui::SpinEdit* rowHeight_ = nullptr;
    QRadioButton* widthRadio_ = nullptr;
    ui::SpinEdit* widthSpin_ = nullptr;
    HiddenEntry* first_ = nullptr;
    HiddenEntry* second_ = nullptr;
    QLabel* shortHint_ = nullptr;
    QCheckBox* hide_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* instruction_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    QList<QWidget*> arrowFields_;
};

} // namespace chronik::ereignis
