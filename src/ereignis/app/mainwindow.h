#pragma once
// The main window of Ereignis: the menu bar, the 73-pixel tool-bar panel of flat buttons, the data
// screen or the two title labels on a background of colour or tiled picture, and the status bar.
// Every function of the program starts from one of its commands; a command whose window is not
// built yet stays in the menu and the tool bar, disabled.
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace chronik::ereignis {

class DataScreen;
class ProgramHost;
class ProgramState;

// The commands of the menu and the tool bar.
enum class Command {
    Erfassen,             // "Ereignisse erfassen" / "Erfassen"
    TerminErfassen,       // "Allgemeinen Termin erfassen" / "Termin"
    BuchWechseln,         // "Ereignisbuch wechseln" / "Wechseln"
    BuchLoeschen,         // "Ereignisbuch löschen"
    BuchAnlegen,          // "Neues Ereignisbuch anlegen"
    Bearbeiten,           // "Ereignisbuch bearbeiten/ansehen" / "Bearbeiten"
    RubrikAnsehen,        // "Einzelne Rubriken ansehen/bearbeiten" / "Rubrik"
    TermineAnzeigen,      // "Termin anzeigen/bearbeiten "
    Suchen,               // "S&uchen" / "Suchen"
    Berechnen,            // "Berechnen" / "Berechnen"
    Scannen,              // "Dokumente scannen" / "Scannen"
    Konvertieren,         // "Dokumente von *.Bmp nach *.Jpg konvertieren"
    RubrikDrucken,        // "Rubrik drucken" / "Rubrik"
    DateiDrucken,         // "Datei drucken" / "Gesamt"
    DatensatzDrucken,     // "Datensatz drucken"
    TermineDrucken,       // "Termine drucken"
    Druckereinstellungen, // "Druckereinstellungen"
    Stammdaten,           // "Stammdaten && &Passwort" / "Einstellugen"
    Datensicherung,       // "&Datensicherung && Wiederherstellung" / "Backup"
    DatenbildEinAus,      // "Datenbildschirm Ein/Aus"
    DatenbildGeometrie,   // "Datenbildschirm  in Grösse && Position verändern"
    Farben,               // "&Farben und Schriften einstellen" / "Farben"
    SoBeginnenSie,        // "So beginnen Sie"
    HilfeInhalt,          // "&Inhalt"
    HilfeAllgemein,       // "&Allgemein"
    Angebote,             // the maker's offer button
    Beenden,              // "Beenden"
    KalenderExport,       // "Termine als Kalenderdatei exportieren"
    KontoImport,          // "Kontoauszug importieren …"
    KalenderImport,       // "Termine aus Kalenderdatei importieren …"
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ProgramHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& state() const { return state_; }

    // The ten creation steps of the start: options read again, help file, background colour, status
    // bar, title labels, overview buttons, data screen and titles hidden, tool-bar width, window
    // size, data screen placement.
    void runCreationSteps();

    // --- services for the dialogs ----------------------------------------------------------------
    // Marks a dialog open through the host: hides the data screen and both title labels.
    void openDialog();
    // After a dialog, through the host: clears dialog open and shows the data screen or the title labels.
    void restoreAfterDialog();
    // Hides the data screen and both title labels (the host's part of opening a dialog).
    void hideMainScreen();
    // hauptfenster_auffrischen: colours, status bar, caption, the chosen overview, visibility.
    void refresh();
    // Re-reads the visible overview (Bildschirm_einlesen or Termindaten) and fits its columns.
    void fillOverview();
    // After the owner file was read: the chosen overview button is marked, the check mark of the
    // data-screen entry follows Datenbildschirm, and overview 2 is filled.
    void ownerRecordRead();
    // Applies the data screen's slot for the current screen (Datenbild_setzen).
    void placeDataScreen();
    // The background (colour, or the picture read again from its file) and the menu and button bar
    // colours at once, without the rest of refresh(): the colour dialog's immediate changes.
    void applyBackgroundAndMenuBar();
    // Gives the tool-bar buttons another width at once (the owner dialog's width setting).
    void setToolButtonWidth(int width);
    // Shows or hides the "Bitte warten . . ." label, centred.
    void showPleaseWait(bool shown);

    // Connects a command to what it does and enables its menu entry and tool-bar button.
    void wireCommand(Command command, std::function<void()> action);

    // The pieces, for the dialogs and the tests.
    DataScreen* dataScreen() const { return dataScreen_; }
    QWidget* clientArea() const { return client_; }
    QWidget* toolBarPanel() const { return toolBar_; }
    QLabel* titleLabel(int index) const { return index == 0 ? title1_ : title2_; }
    QLabel* pleaseWaitLabel() const { return pleaseWait_; }
    QLabel* statusPanel(int index) const { return index == 0 ? status1_ : status2_; }
    // The menu entry of a command (nullptr for a tool-bar-only command).
    QAction* menuAction(Command command) const;
    // The tool-bar button of a command (nullptr for a menu-only command).
    QToolButton* toolButton(Command command) const;
    // The tool-bar buttons in their order.
    QList<QToolButton*> toolButtons() const { return toolButtonsInOrder_; }
    // The tiled background picture, when one is drawn (null otherwise).
    const QPixmap& backgroundPicture() const { return background_; }
    // The tile the background is painted with (the picture, widened when it is small).
    const QPixmap& backgroundTile() const { return backgroundTile_; }

    // "Beenden": the exit steps, then the window closes.
    void quit();
    // "Datenbildschirm Ein/Aus".
    void toggleDataScreen();
    // Whether the exit steps ran before the window closed.
    bool exitStepsRan() const { return exitStepsRan_; }

    // Shows the data screen or the title labels by the state they depend on (no dialog open:
    // Datenbildschirm decides) and fits the appointment grid's columns. Called on every change of
    // that state, never from a paint event.
    void updateVisibility();

signals:
    // The window closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void applyColours();
    void loadBackground();
    void layoutToolBar();
    void layoutTitles();
    void runAutomaticBackup();
    void addCommandAction(QMenu* menu, Command command, const QString& caption);

    ProgramHost& host_;
    ProgramState& state_;
    QWidget* client_ = nullptr;
    QWidget* toolBar_ = nullptr;
    DataScreen* dataScreen_ = nullptr;
    QLabel* title1_ = nullptr;
    QLabel* title2_ = nullptr;
    QLabel* pleaseWait_ = nullptr;
    QLabel* status1_ = nullptr;
    QLabel* status2_ = nullptr;
    std::map<Command, QAction*> menuActions_;
    std::map<Command, QToolButton*> toolButtons_;
    QList<QToolButton*> toolButtonsInOrder_;
    QPixmap background_;
    QPixmap backgroundTile_;
    int knopfbreite_ = 70;
    bool exitStepsRan_ = false;
};

} // namespace chronik::ereignis
