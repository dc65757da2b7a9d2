#pragma once
// The test double of the Platform: records every message and request, answers from queues, and fixes
// the clock, the locale (de_DE) and the screen. Nothing here opens a window.
//
// A message that needs an answer (more than one button) takes the next queued answer. When the queue
// is empty, or the queued answer is not one of the buttons offered, the message is recorded as
// unexpected and a default is returned: Cancel, else No, else Abort, else Ok. Boxes with a single
// button (Ok, Cancel) answer with it and leave the queue alone. A box with a button of its own (an
// offer) answers as it would without it unless the test asked for its offer (answerOffer): the
// offer is opt-in, so a box that offers something only where it is not scripted never stops a run.
// The same holds for file dialogs,
// printer setups and colour choices: an empty queue is unexpected and answers "cancelled". File
// dialogs open where the Platform places them (the folder kept for their kind); fileDialogs()
// records each request with that folder.
// Tests check unexpected() (the test harness does it for them).
#include "support/scriptedscanner.h"
#include "ui/platform/desktopnotifier.h"
#include "ui/platform/platform.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace chronik::ui {

struct RecordedMessage {
    MessageType type = MessageType::Plain;
    Buttons buttons = Buttons::Ok;
    QString title;
    QString text;
    Button answer = Button::None;
    Button defaultButton = Button::None; // the button Enter presses
    QString offer;                       // the caption of the box's button of its own, if any
};

// A message box with buttons named by their texts (Platform::choose).
struct RecordedChoice {
    MessageType type = MessageType::Plain;
    QString title;
    QString text;
    QStringList buttons;
    int defaultIndex = 0;
    int escapeIndex = -1;
    int answer = -1; // the index pressed
};

struct RecordedFileDialog {
    enum Kind { Save, Open, Folder };
    Kind kind = Save;
    FileDialogRequest request;
    std::optional<QString> answer;
    QString chosenFilter; // the one answered to a save dialog, else the request's first
};

struct RecordedColourChoice {
    QColor initial;
    CustomColours customIn;
    std::optional<QColor> answer;
};

struct RecordedStart {
    QString program;
    QString folder;
};

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();

    // --- scripting -------------------------------------------------------------------------------
    // The answer to the next message box that needs one.
    void answerMessage(Button answer);
    // Called for every message box before the queue is asked; returning a button answers the box
    // (useful to act while a box is "open", e.g. to check the window state). Empty: use the queue.
    void onMessage(std::function<std::optional<Button>(const RecordedMessage&)> handler);
    // The next box with a button of its own is answered with it (Button::Offer).
    void answerOffer() { ++offerAnswers_; }
    // The answer to the next box with named buttons: the text of the button to press.
    void answerChoice(const QString& buttonText) { choiceAnswers_.push_back(buttonText); }
    // The answer to the next file dialog: a path, or std::nullopt for "cancelled".
    void answerFileDialog(std::optional<QString> path);
    // The filter the next save dialog's name is chosen under (without one: the request's first).
    void answerFileFilter(const QString& filter) { filterAnswers_.push_back(filter); }
    // The answer to the next printer setup; change (optional) edits the printer as the user would.
    void answerPrinterSetup(bool accept, std::function<void(QPrinter&)> change = {});
    // The answer to the next colour choice (std::nullopt: cancelled), and optionally the custom
    // colours the user leaves behind.
    void answerColour(std::optional<QColor> colour, std::optional<CustomColours> customOut = std::nullopt);
    // The result of the next startProgram calls (Started until set).
    void setStartResult(StartResult result) { startResult_ = result; }
    // Whether playSound succeeds (true until set; a missing file fails either way).
    void setSoundWorks(bool works) { soundWorks_ = works; }
    // The printers the system has (none until set).
    void setInstalledPrinters(const QStringList& names) { printers_ = names; }
    // The user's paper (A4 until set).
    void setPaper(const QPageSize& paper) { paper_ = paper; }

    void setToday(const QDate& date); // keeps the time of day
    void setNow(const QDateTime& now) { now_ = now; }
    void setLocale(const QLocale& locale) { locale_ = locale; }
    // The home folder; until set, a temporary folder of this platform, so that no test writes into
    // the real home.
    void setHomeFolder(const QString& path) { home_ = path; }
    void setScreen(QSize size, QRect workArea, int dpi);
    // The scripted scanner that scanner() gives, unless useScanner put another one (such as the
    // real SANE scanner on its test backend) in its place; nullptr returns to the scripted one.
    ScriptedScanner& scriptedScanner() { return scriptedScanner_; }
    void useScanner(Scanner* scanner) { scanner_ = scanner; }
    // The bus notifications go to (a private bus of the test with a notification service of its
    // own); until set, a bus that is not connected, where no service answers.
    void useNotificationBus(const QDBusConnection& bus);
    // Whether the desktop has a system tray (none until set).
    void setSystemTray(bool available) { systemTray_ = available; }

    // --- what happened ---------------------------------------------------------------------------
    const QList<RecordedMessage>& messages() const { return messages_; }
    // The texts of the messages shown, in order.
    QStringList messageTexts() const;
    const QList<RecordedChoice>& choices() const { return choices_; }
    const QList<RecordedFileDialog>& fileDialogs() const { return fileDialogs_; }
    const QList<RecordedColourChoice>& colourChoices() const { return colourChoices_; }
    int printerSetups() const { return printerSetups_; }
    const QList<int>& helpTopics() const { return helpTopics_; }
    // The window each showHelp was asked from (its top-level window; null when none was given or
    // it is gone).
    QList<QWidget*> helpOwners() const;
    int helpCloses() const { return helpCloses_; }
    bool helpOpen() const { return helpOpen_; }
    const QList<RecordedStart>& starts() const { return starts_; }
    int beeps() const { return beeps_; }
    const QStringList& soundsPlayed() const { return sounds_; }
    int soundStops() const { return soundStops_; }

    // Everything that went against the script, one line each ("unexpected message: Question YesNo
    // "Titel" "Text""). Empty when the run went as scripted.
    const QStringList& unexpected() const { return unexpected_; }
    // Queued answers nobody asked for, one line each.
    QStringList unusedAnswers() const;
    // Forgets what was recorded (not the queues or the fixed values).
    void clearRecords();

    // --- Platform --------------------------------------------------------------------------------
    Button message(MessageType type, const QString& title, const QString& text, Buttons buttons,
                   QWidget* parent = nullptr, Button defaultButton = Button::None,
                   const QString& offer = QString()) override;
    int choose(MessageType type, const QString& title, const QString& text, const QStringList& buttonTexts,
               QWidget* parent = nullptr, int defaultIndex = 0, int escapeIndex = -1) override;
    bool printerSetup(QPrinter& printer, QWidget* parent = nullptr) override;
    QStringList installedPrinters() const override { return printers_; }
    QPageSize paper() const override { return paper_; }
    std::optional<QColor> chooseColour(const QColor& initial, CustomColours& custom,
                                       QWidget* parent = nullptr) override;
    QDate today() const override { return now_.date(); }
    QDateTime now() const override { return now_; }
    QLocale locale() const override { return locale_; }
    QString homeFolder() const override;
    QSize screenSize() const override { return screenSize_; }
    QRect workArea() const override { return workArea_; }
    int pixelDensity() const override { return dpi_; }
    void setHelpFile(const QString& path) override { helpFile_ = path; }
    QString helpFile() const override { return helpFile_; }
    bool showHelp(int topic, QWidget* from = nullptr) override;
    void closeHelp() override;
    StartResult startProgram(const QString& program, const QString& folder) override;
    void beep() override { ++beeps_; }
    bool playSound(const QString& waveFile) override;
    void stopSound() override { ++soundStops_; }
    Scanner& scanner() override { return scanner_ ? *scanner_ : scriptedScanner_; }
    DesktopNotifier& notifier() override;
    bool hasSystemTray() const override { return systemTray_; }

protected:
    // Each records its request with the folder the dialog was asked to open in.
    std::optional<QString> showSaveDialog(const FileDialogRequest& request, QWidget* parent,
                                          QString* chosenFilter) override;
    std::optional<QString> showOpenDialog(const FileDialogRequest& request, QWidget* parent) override;
    std::optional<QString> showFolderDialog(const FileDialogRequest& request, QWidget* parent) override;

private:
    std::optional<QString> fileDialog(RecordedFileDialog::Kind kind, const FileDialogRequest& request);

    struct PrinterAnswer {
        bool accept;
        std::function<void(QPrinter&)> change;
    };
    struct ColourAnswer {
        std::optional<QColor> colour;
        std::optional<CustomColours> customOut;
    };

    std::deque<Button> messageAnswers_;
    int offerAnswers_ = 0;
    std::deque<QString> choiceAnswers_;
    QList<RecordedChoice> choices_;
    std::function<std::optional<Button>(const RecordedMessage&)> messageHandler_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::deque<PrinterAnswer> printerAnswers_;
    std::deque<ColourAnswer> colourAnswers_;

    QDateTime now_;
    QLocale locale_;
    QString home_;
    mutable std::unique_ptr<QTemporaryDir> temporaryHome_;
    QSize screenSize_;
    QRect workArea_;
    int dpi_ = 96;
    QString helpFile_;
    StartResult startResult_ = StartResult::Started;
    bool soundWorks_ = true;
    QStringList printers_;
    QPageSize paper_{QPageSize::A4};

    QList<RecordedMessage> messages_;
    QList<RecordedFileDialog> fileDialogs_;
    std::deque<QString> filterAnswers_;
    QList<RecordedColourChoice> colourChoices_;
    int printerSetups_ = 0;
    QList<int> helpTopics_;
    QList<QPointer<QWidget>> helpOwners_;
    int helpCloses_ = 0;
    bool helpOpen_ = false;
    QList<RecordedStart> starts_;
    int beeps_ = 0;
    QStringList sounds_;
    int soundStops_ = 0;
    QStringList unexpected_;
    ScriptedScanner scriptedScanner_;
    Scanner* scanner_ = nullptr;
    std::unique_ptr<DesktopNotifier> notifier_;
    bool systemTray_ = false;
};

} // namespace chronik::ui
