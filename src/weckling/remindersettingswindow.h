#pragma once
// "Farb- und Schriftwahl": the settings of the reminder window. Style mode lists the visual styles,
// font mode the installed fonts; the three colours and the melody act at once, sizes and font at
// "Speichern >>" in font mode. Only "Speichern >>" and "Grundeinst." write quorin.cfg and
// Weckling.cfg (the desktop notification and the watch in the background, which act at once as the
// melody does); a style activation and both of them write Styledat1.txt; a colour choice writes
// farb.txt.
#include "core/storage/datafolder.h"
#include "core/storage/reminderoptions.h"
#include "core/storage/wecklingsettings.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QStringListModel;
class QToolButton;

namespace chronik::ui {
class Platform;
}

namespace chronik::weckling {

class ReminderWindow;

class ReminderSettingsWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Style = 1, Font = 2 };
    // Which colour a colour button chooses.
    enum Colour { TitleColour = 0, CaptionColour = 1, ValueColour = 2 };

    // options, settings and styleName are the program's, changed in place; reminder is the window
    // that follows the choices (none when the settings are opened alone).
    ReminderSettingsWindow(ui::Platform& platform, storage::DataFolder folder,
                           storage::ReminderOptions& options, storage::WecklingSettings& settings,
                           QString& styleName, ReminderWindow* reminder);

    // Places the window (centred, 50 pixels below the vertical centre) and shows it, not modal.
    void open();
    // Closes the window without ending the reminder window's wait (the program is ending).
    void closeWithoutEffect();

    Mode mode() const { return mode_; }

    // The controls, for the tests.
    QPushButton* styleModeButton() const { return styleMode_; }
    QPushButton* fontModeButton() const { return fontMode_; }
    QLabel* titleSizeLabel() const { return titleSizeLabel_; }
    QLabel* textSizeLabel() const { return textSizeLabel_; }
    QSpinBox* titleSizeSpin() const { return titleSize_; }
    QSpinBox* textSizeSpin() const { return textSize_; }
    QLabel* colourSample(Colour c) const { return samples_.at(size_t(c)); }
    QToolButton* colourButton(Colour c) const { return colourButtons_.at(size_t(c)); }
    QCheckBox* melodyBox() const { return melody_; }
    QCheckBox* notifyBox() const { return notify_; }
    QCheckBox* backgroundBox() const { return background_; }
    QLabel* headingLabel() const { return heading_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QLabel* activeNamePanel() const { return activeName_; }
    QListView* list() const { return list_; }
    QStringListModel* listModel() const { return model_; }
    QPushButton* activateButton() const { return activate_; }
    QPushButton* defaultsButton() const { return defaults_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

signals:
    // "Speichern >>", "Beenden" and the close box end the reminder window's wait, as "Nächster" does.
    void waitEnded();

public slots:
    void enterStyleMode();
    void enterFontMode();
    void chooseColour(Colour which);
    void save();
    void resetToDefaults();
    void quitSettings();
    void activateSelected();
    void showHelp();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list of the mode's names under its heading, the active one shown, "Aktivieren" disabled.
    void enterMode(Mode mode, const QStringList& names, const QString& heading, const QString& active);
    void takeEntry(const QString& name);
    void showColours();
    void setMelodyCaption();
    void showSettingsBoxes();
    // A failed write's reason, or the notice of one that set a damaged part of its file aside.
    void report(const storage::IoResult& io);
    void leave(bool endWait);

    ui::Platform& platform_;
    storage::DataFolder folder_;
    storage::ReminderOptions& options_;
    storage::WecklingSettings& settings_;
    QString& styleName_;
    ReminderWindow* reminder_;
    Mode mode_ = Mode::Style;
    bool leaving_ = false;

    QPushButton* styleMode_ = nullptr;
    QPushButton* fontMode_ = nullptr;
    QLabel* titleSizeLabel_ = nullptr;
    QLabel* textSizeLabel_ = nullptr;
    QSpinBox* titleSize_ = nullptr;
    QSpinBox* textSize_ = nullptr;
    std::array<QLabel*, 3> samples_{};
    std::array<QToolButton*, 3> colourButtons_{};
    QCheckBox* melody_ = nullptr;
    QCheckBox* notify_ = nullptr;
    QCheckBox* background_ = nullptr;
    QLabel* heading_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* activeName_ = nullptr;
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
    QPushButton* activate_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* help_ = nullptr;
};

// The names the style list offers: "Windows" and every style of the program, each once, sorted.
QStringList settingsStyleNames();

} // namespace chronik::weckling
