#pragma once
// "Druckereinstellung": the settings of the four print jobs in Drucker.drk (font, font size, line
// width, lines per page, line spacing, left margin, description width). Modal; one object for the
// run. The dialog edits the in-memory record of the program state and writes it with "Speichern >>".
#include "core/storage/printersettings.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace chronik::ui {
class SpinEdit;
}

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class PrinterSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The spin edits in screen order.
    enum Field {
        Zeichengroesse,
        Linienstaerke,
        AnzahlZeilen,
        Zeilenabstand,
        LinkerRand,
        BreiteBeschreibung,
        kFields
    };

    explicit PrinterSettingsDialog(ProgramHost& host, QWidget* parent = nullptr);
    ~PrinterSettingsDialog() override;

    // "Druckereinstellungen": reads the settings, selects "Datendatei drucken" and shows the dialog
    // modally; returns when it is closed.
    void openFromMainWindow();

    // Selects a job: its title and its block in the controls.
    void selectJob(storage::PrintJob job);
    storage::PrintJob currentJob() const { return job_; }

    QLabel* titleLabel() const { return title_; }
    ui::SpinEdit* spinEdit(Field f) const { return spins_[f]; }
    QComboBox* fontList() const { return fonts_; }
    QLabel* usedFontLabel() const { return usedFont_; }
    QPushButton* jobButton(storage::PrintJob job) const;
    QPushButton* saveButton() const { return save_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* defaultsButton() const { return grund_; }
    QPushButton* helpButton() const { return help_; }
    QWidget* jobPanel() const { return jobPanel_; }

    // The font names the list offers: the installed families and the Windows names the program maps,
    // sorted.
    static QStringList fontNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void save();
    void restoreDefaults();
    void showUsedFont();

    ProgramHost& host_;
    ProgramState& state_;
    storage::PrintJob job_ = storage::PrintJob::Datendatei;
    QLabel* title_ = nullptr;
    std::array<ui::SpinEdit*, kFields> spins_{};
    QComboBox* fonts_ = nullptr;
    QLabel* usedFont_ = nullptr;
    QWidget* jobPanel_ = nullptr;
    std::array<QPushButton*, 4> jobs_{};
    QPushButton* save_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* grund_ = nullptr;
    QPushButton* help_ = nullptr;
};

} // namespace chronik::ereignis
