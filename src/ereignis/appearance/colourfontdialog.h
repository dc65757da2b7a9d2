#pragma once
// "Farben & Schriften ändern.": the appearance settings with live previews in four modes (main
// screen, list boxes and frames, data output, style), the 21 colour buttons, the 3D check boxes,
// the font panel and the visual styles. Every change is made at once in the settings in memory;
// only "Speichern >>" and "Grundeinstellung" write farben.frb. The background colour and the menu
// bar reach the main window at once, everything else with the refresh after "Speichern >>".
#include "core/appearance/colourtable.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace chronik::ui {
class FilterGrid;
}

namespace chronik::ereignis {

class BackgroundChooser;
class ProgramHost;

class ColourFontDialog : public QDialog {
    Q_OBJECT
public:
    ColourFontDialog(ProgramHost& host, QWidget* parent);

    // "&Farben und Schriften einstellen" / "Farben": previews from the settings, mode
    // "Hauptbildschirm", centred 30 pixels below the middle, modal (returns at once).
    void openFromMainWindow();

    void selectMode(appearance::DialogMode mode);
    appearance::DialogMode mode() const { return mode_; }
    // The colour button of the table entry index (appearance::colourButtons()).
    void chooseColour(int index);
    void openBackgroundChooser();
    void openFontPanel();
    void save();
    void restoreDefaults();
    void quit();
    void activateStyle();
    void ownColours();

    // The controls, for the tests.
    QRadioButton* modeButton(appearance::DialogMode mode) const { return modeButtons_[size_t(mode)]; }
    QLabel* modeTitleLabel() const { return title_; }
    QPushButton* colourButton(int index) const { return colourButtons_.at(index); }
    QPushButton* pictureButton() const { return picture_; }
    QPushButton* frameOutsideButton() const { return frameOutside_; }
    QPushButton* fontButton(appearance::DialogMode mode) const;
    // The 3D boxes of the main screen (0) and of the data output (1).
    QCheckBox* kopf3DBox(int table) const { return kopf3D_[size_t(table)]; }
    QCheckBox* daten3DBox(int table) const { return daten3D_[size_t(table)]; }
    bool fontPanelShown() const;
    QLabel* fontRowLabel(appearance::FontRow row) const { return fontLabels_[size_t(row)]; }
    QComboBox* fontNameBox(appearance::FontRow row) const { return fontNames_[size_t(row)]; }
    QSpinBox* fontSizeBox(appearance::FontRow row) const { return fontSizes_[size_t(row)]; }
    QPushButton* backButton() const { return back_; }
    QWidget* mainPreview() const { return mainPreview_; }
    QLabel* mainPicture() const { return mainPicture_; }
    QLabel* letteringLabel() const { return lettering_; }
    QWidget* menuBarSample() const { return menuSample_; }
    ui::FilterGrid* mainGrid() const { return mainGrid_; }
    ui::FilterGrid* outputGrid() const { return outputGrid_; }
    QListWidget* sampleList() const { return sampleList_; }
    QGroupBox* innerGroup() const { return inner_; }
    QListWidget* styleList() const { return styleList_; }
    QLabel* activeStyleLabel() const { return activeStyle_; }
    QPushButton* activateButton() const { return activate_; }
    QPushButton* ownColoursButton() const { return ownColours_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* defaultsButton() const { return defaults_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }
    BackgroundChooser* backgroundChooser() const { return chooser_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildMainPreview();
    QWidget* buildListPreview();
    QWidget* buildOutputPreview();
    QWidget* buildStylePreview();
    QWidget* buildModePage(appearance::DialogMode mode);
    QWidget* buildFontPanel();
    QPushButton* newButton(const QString& caption, QWidget* parent);
    // Every preview, the check boxes and the dialog's own colours from the settings.
    void showSettings();
    void showStyleState();
    void fontChanged(appearance::FontRow row);
    // Closes the dialog (and the chooser) and gives the main window back; false when it was closed.
    bool leave();
    int fontBlock() const;

    ProgramHost& host_;
    BackgroundChooser* chooser_ = nullptr;
    appearance::DialogMode mode_ = appearance::DialogMode::Hauptbildschirm;
    appearance::DialogMode fontMode_ = appearance::DialogMode::Hauptbildschirm;
    bool finished_ = true;
    bool filling_ = false;

    std::array<QRadioButton*, appearance::kDialogModes> modeButtons_{};
    QWidget* captionPanel_ = nullptr;
    QLabel* title_ = nullptr;
    QStackedWidget* previews_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QList<QPushButton*> colourButtons_;
    QPushButton* picture_ = nullptr;
    QPushButton* frameOutside_ = nullptr;
    std::array<QPushButton*, 3> fontButtons_{};
    std::array<QCheckBox*, 2> kopf3D_{};
    std::array<QCheckBox*, 2> daten3D_{};
    QWidget* fontPanel_ = nullptr;
    std::array<QLabel*, 2> fontLabels_{};
    std::array<QComboBox*, 2> fontNames_{};
    std::array<QSpinBox*, 2> fontSizes_{};
    QPushButton* back_ = nullptr;

    QWidget* mainPreview_ = nullptr;
    QWidget* menuSample_ = nullptr;
    QLabel* mainPicture_ = nullptr;
    QLabel* lettering_ = nullptr;
    QLabel* mainCaption_ = nullptr;
    ui::FilterGrid* mainGrid_ = nullptr;
    QWidget* listPage_ = nullptr;
    QListWidget* sampleList_ = nullptr;
    QGroupBox* inner_ = nullptr;
    QList<QWidget*> sampleEdits_;
    ui::FilterGrid* outputGrid_ = nullptr;
    QListWidget* styleList_ = nullptr;
    QLabel* activeStyle_ = nullptr;
    QPushButton* activate_ = nullptr;
    QPushButton* ownColours_ = nullptr;

    QWidget* buttonBar_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* help_ = nullptr;
};

} // namespace chronik::ereignis
