#pragma once
// Everything that reaches beyond the program's own windows: message boxes, file and printer dialogs,
// the colour chooser, the clock, the locale, the screen, help, starting programs and sound.
// Windows receive a Platform& from their owner; QtPlatform is the real one, ScriptedPlatform the one
// the tests use.
#include "core/storage/datafolder.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QPrinter;
class QWidget;

namespace chronik::ui {

class DesktopNotifier;
class Scanner;

// The kind of a message box, which decides its icon.
enum class MessageType {
    Plain, // no icon: the program's simple "OK" boxes
    Information,
    Warning,
    Question, // confirmation
    Error,
};

// The buttons a message box offers, in the order they are shown.
enum class Buttons {
    Ok,
    Cancel,
    OkCancel,
    YesNo,
    YesAbort,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
};

// The button the user pressed. None: the box was closed without a button (QtPlatform maps the close
// box to Cancel or No where the box has one). Offer: the box's button of its own (see message()).
enum class Button { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore, Offer };

// The buttons of set in the order they are shown.
QList<Button> buttonsOf(Buttons set);
// Whether button is one of the buttons of set.
bool offers(Buttons set, Button button);
// The button Enter presses in a box of set: wanted when the box offers it, else the first.
Button presetButton(Buttons set, Button wanted);
// Names for test output and logs: "Information", "YesNo", "Yes" ...
QString typeName(MessageType type);
QString buttonsName(Buttons set);
QString buttonName(Button button);

// The kinds of file dialogs. A dialog of a kind opens in the folder the last one of its kind chose
// from (see Platform::keepFoldersIn); None keeps no folder.
enum class FileKind { None, Pdf, Export, CalendarExport, CalendarImport, Statement };
// The key a kind's folder is kept under in the program's settings ("PDF", "Export", ...); empty
// for None.
QString fileKindKey(FileKind kind);

// A file dialog: title, the folder it opens in (when none is kept for its kind), the proposed file name, the
// filter
// ("Textdateien (*.txt);;Alle Dateien (*)") and the suffix added to a name typed without one.
struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter; // one filter, or several joined by ";;" (the first is chosen when the dialog opens)
    QString defaultSuffix;
    // Whether a save dialog asks before a file of the chosen name is replaced. false: the caller
    // asks itself, as it does for the name it makes of the chosen one.
    bool confirmOverwrite = true;
    FileKind kind = FileKind::None;
};

// The 16 custom colours of the colour chooser (farb.txt holds them between runs).
using CustomColours = std::array<QColor, 16>;

// The outcome of starting a program. Callers turn failures into their own messages.
enum class StartResult {
    Started,
    ProgramNotFound, // no such file
    FolderNotFound,  // the working folder does not exist
    NotExecutable,   // the file exists but may not be run
    OutOfMemory,     // the system had no memory (or no process slot) to start it
    Failed,          // the system refused to start it
};
QString startResultName(StartResult result);

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box of the given type with the given buttons; returns the button pressed.
    // defaultButton is the one Enter presses (a question that destroys data passes No); None, or a
    // button the box does not offer, makes it the first. offer, when given, is the caption of one
    // more button after them, the way on the message suggests ("Neues Ereignisbuch anlegen"):
    // pressing it returns Offer; Escape and the close box still press what they would without it.
    virtual Button message(MessageType type, const QString& title, const QString& text, Buttons buttons,
                           QWidget* parent = nullptr, Button defaultButton = Button::None,
                           const QString& offer = QString()) = 0;
    // A modal message box whose buttons are named by their texts, shown in the given order.
    // Returns the index of the button pressed; Enter presses defaultIndex, Escape and the close box
    // press escapeIndex (-1 when the box is closed without a button and escapeIndex is -1).
    virtual int choose(MessageType type, const QString& title, const QString& text,
                       const QStringList& buttonTexts, QWidget* parent = nullptr, int defaultIndex = 0,
                       int escapeIndex = -1) = 0;

    // File dialogs: the chosen path, or nothing when the user cancelled.
    // *chosenFilter (when given) receives the filter the name was chosen under (one of request.filter's).
    // A dialog of a kind opens in the folder the last dialog of that kind chose from, while that
    // folder exists; without one in request.folder. Every implementation gets its dialogs placed so.
    std::optional<QString> saveFileName(const FileDialogRequest& request, QWidget* parent = nullptr,
                                        QString* chosenFilter = nullptr);
    std::optional<QString> openFileName(const FileDialogRequest& request, QWidget* parent = nullptr);
    std::optional<QString> existingFolder(const FileDialogRequest& request, QWidget* parent = nullptr);
    // The folders chosen from are kept per kind in the program's settings file of folder
    // (Norvik-Chronik.ini, group "Ordner"), so that they are known again at the next start. Until
    // this is called no folder is kept.
    void keepFoldersIn(const storage::DataFolder& folder);
    // The folder the next dialog of kind opens in when its request gives fallback.
    QString startFolder(FileKind kind, const QString& fallback) const;

    // The printer setup dialog on printer; true when the user confirmed (printer then holds the choice).
    virtual bool printerSetup(QPrinter& printer, QWidget* parent = nullptr) = 0;
    // The names of the printers installed on the system (empty when there is none).
    virtual QStringList installedPrinters() const = 0;
    // The paper the user prints on: the default printer's, else the system's paper setting, else A4.
    virtual QPageSize paper() const = 0;

    // The colour chooser. initial is the preset colour (an invalid QColor: no preset). custom holds the
    // 16 custom colours on entry and the user's custom colours on return, also when cancelled.
    // Returns the chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial, CustomColours& custom,
                                               QWidget* parent = nullptr) = 0;

    // The clock.
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;

    // The user's locale: the system's, or de_DE when the system has none (C or POSIX).
    virtual QLocale locale() const = 0;

    // The user's home folder (absolute), where the backup target lies when none is set.
    virtual QString homeFolder() const = 0;

    // The whole screen in pixels, the work area (the screen without the task bar) and the logical
    // pixel density in dots per inch.
    virtual QSize screenSize() const = 0;
    virtual QRect workArea() const = 0;
    virtual int pixelDensity() const = 0;
    // The task bar counts as hidden when the work area fills the whole screen.
    bool taskBarAutoHide() const;

    // Help: the program's help file (an HTML file with one anchor "topic-N" per topic). showHelp
    // opens the help window on a topic; false when the help file does not exist. from is the window
    // the help is asked for in: the help becomes a window of it, so that it shows above it and takes
    // input while that window is modal or stays on top.
    virtual void setHelpFile(const QString& path) = 0;
    virtual QString helpFile() const = 0;
    virtual bool showHelp(int topic, QWidget* from = nullptr) = 0;
    // Closes the help window when it is open.
    virtual void closeHelp() = 0;

    // Starts program (a path, or a name relative to folder) detached, with folder as working folder.
    virtual StartResult startProgram(const QString& program, const QString& folder) = 0;

    // A short beep, and a wave file played without waiting (false when it cannot be played).
    virtual void beep() = 0;
    virtual bool playSound(const QString& waveFile) = 0;
    virtual void stopSound() = 0;

    // The scanners (device list, one image per scan). Without a scanner library every request
    // answers "not installed".
    virtual Scanner& scanner() = 0;

    // The desktop's notification service (org.freedesktop.Notifications); where no service answers,
    // a notification goes nowhere.
    virtual DesktopNotifier& notifier() = 0;
    // Whether the desktop shows icons of programs in a system tray.
    virtual bool hasSystemTray() const = 0;

protected:
    // The dialogs themselves, on a request whose folder is already the one to open in.
    virtual std::optional<QString> showSaveDialog(const FileDialogRequest& request, QWidget* parent,
                                                  QString* chosenFilter) = 0;
    virtual std::optional<QString> showOpenDialog(const FileDialogRequest& request, QWidget* parent) = 0;
    virtual std::optional<QString> showFolderDialog(const FileDialogRequest& request, QWidget* parent) = 0;

private:
    FileDialogRequest placed(const FileDialogRequest& request) const;
    void chosenFrom(FileKind kind, const QString& folder);

    storage::DataFolder settingsFolder_; // invalid: no folder kept
};

// The file name of a program of ours on this system: name, or name + ".exe" on Windows.
QString programFileName(const QString& name);

} // namespace chronik::ui
