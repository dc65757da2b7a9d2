/*
 * Plays the user and the desktop for code under test. Each request is written to a record and
 * answered from what the test has set up beforehand: queues for dialogs, fixed values for the
 * clock, the screen and program starts. Whatever doesn't fit the script adds a line to unexpected_
 * and gets a fallback answer, so the code under test runs on and the test can judge afterwards.
 * Queues are used up in the order they were filled, so a test has to queue its answers before the
 * code asks.
 */
#include "support/scriptedplatform.h"

#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

namespace chronik::ui {

namespace {

// Keeps a report on one line: a text of two lines, A and B, is shown as "A\nB" with the backslash
// written out.
QString quoted(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The answer given when the script has none: the least harmful button.
Button defaultAnswer(Buttons set) {
    // The order decides: a box with Yes and No has no Cancel, so it gets No.
    for (Button b : {Button::Cancel, Button::No, Button::Abort}) {
        if (offers(set, b)) {
            return b;
        }
    }
    return Button::Ok;
}

// Such a box leaves nothing to decide, so message() answers it without touching the queue.
bool singleButton(Buttons set) {
    return set == Buttons::Ok || set == Buttons::Cancel;
}

} // namespace

// The fixed start values: 5 March 2025, 10:00, and a work area 40 pixels lower in height than the
// screen (1024 - 984), as if a panel lay along the bottom edge.
ScriptedPlatform::ScriptedPlatform()
    : now_(QDate(2025, 3, 5), QTime(10, 0)), locale_(QLocale::German, QLocale::Germany),
      screenSize_(1280, 1024), workArea_(0, 0, 1280, 984) {}

DesktopNotifier& ScriptedPlatform::notifier() {
    if (!notifier_) {
        // Made on first use. A connection built from a name that was never connected is simply not
        // connected, so nothing reaches the desktop's real bus.
        notifier_ = std::make_unique<DesktopNotifier>(QDBusConnection(QStringLiteral("chronik-no-bus")),
                                                      QStringLiteral("Weckling"));
    }
    return *notifier_;
}

void ScriptedPlatform::useNotificationBus(const QDBusConnection& bus) {
    // Replaces the notifier, so a reference taken from notifier() earlier is no longer valid. Call
    // this before the code under test asks for one.
    notifier_ = std::make_unique<DesktopNotifier>(bus, QStringLiteral("Weckling"));
}

QString ScriptedPlatform::homeFolder() const {
    if (!home_.isEmpty()) {
        return home_;
    }
    // Created on the first request and kept, so every later call gives the same path. The folder
    // is removed together with the platform.
    if (!temporaryHome_) {
        temporaryHome_ = std::make_unique<QTemporaryDir>();
    }
    return temporaryHome_->path();
}

void ScriptedPlatform::answerMessage(Button answer) {
    messageAnswers_.push_back(answer);
}

void ScriptedPlatform::onMessage(std::function<std::optional<Button>(const RecordedMessage&)> handler) {
    messageHandler_ = std::move(handler);
}

void ScriptedPlatform::answerFileDialog(std::optional<QString> path) {
    fileAnswers_.push_back(std::move(path));
}

void ScriptedPlatform::answerPrinterSetup(bool accept, std::function<void(QPrinter&)> change) {
    printerAnswers_.push_back({accept, std::move(change)});
}

void ScriptedPlatform::answerColour(std::optional<QColor> colour, std::optional<CustomColours> customOut) {
    colourAnswers_.push_back({colour, customOut});
}

void ScriptedPlatform::setToday(const QDate& date) {
    // With the start values, setting 24.12.2025 gives 24.12.2025, 10:00.
    now_ = QDateTime(date, now_.time());
}

void ScriptedPlatform::setScreen(QSize size, QRect workArea, int dpi) {
    screenSize_ = size;
    workArea_ = workArea;
    dpi_ = dpi;
}

// Reads the queues without emptying them, so it can be called more than once.
QStringList ScriptedPlatform::unusedAnswers() const {
    QStringList lines;
    for (Button b : messageAnswers_) {
        lines << QStringLiteral("unused message answer: %1").arg(buttonName(b));
    }
    // Offers are only counted, as there is nothing to tell one from another.
    for (int i = 0; i < offerAnswers_; ++i) {
        lines << QStringLiteral("unused offer answer");
    }
    for (const QString& a : choiceAnswers_) {
        lines << QStringLiteral("unused choice answer: %1").arg(quoted(a));
    }
    for (const QString& f : filterAnswers_) {
        lines << QStringLiteral("unused file filter answer: %1").arg(quoted(f));
    }
    for (const auto& a : fileAnswers_) {
        // A cancel stands without quotes, which keeps it apart from a path that is really called
        // "cancel".
        lines
            << QStringLiteral("unused file dialog answer: %1").arg(a ? quoted(*a) : QStringLiteral("cancel"));
    }
    for (const auto& a : printerAnswers_) {
        lines << QStringLiteral("unused printer setup answer: %1").arg(a.accept ? "accept" : "cancel");
    }
    for (const auto& a : colourAnswers_) {
        lines << QStringLiteral("unused colour answer: %1")
                     .arg(a.colour ? a.colour->name() : QStringLiteral("cancel"));
    }
    return lines;
}

// The help window's open state isn't a record and stays as it is.
void ScriptedPlatform::clearRecords() {
    messages_.clear();
    choices_.clear();
    fileDialogs_.clear();
    colourChoices_.clear();
    printerSetups_ = 0;
    helpTopics_.clear();
    helpOwners_.clear();
    helpCloses_ = 0;
    starts_.clear();
    beeps_ = 0;
    sounds_.clear();
    soundStops_ = 0;
    unexpected_.clear();
}

// Four sources are asked in turn: the handler, the requested offer, the single button, the queue.
// The first that gives an answer wins, and the later ones keep what they hold.
Button ScriptedPlatform::message(MessageType type, const QString& title, const QString& text, Buttons buttons,
                                 QWidget*, Button defaultButton, const QString& offer) {
    // The handler sees the box with the answer still None. The box joins messages_ only at the
    // end, so boxes raised from within the handler are recorded before it.
    RecordedMessage m{type, buttons, title, text, Button::None, presetButton(buttons, defaultButton), offer};
    QString described =
        QStringLiteral("%1 %2 %3 %4").arg(typeName(type), buttonsName(buttons), quoted(title), quoted(text));
    if (!offer.isEmpty()) {
        described += QStringLiteral(" offer ") + quoted(offer);
    }
    std::optional<Button> answer;
    if (messageHandler_) {
        answer = messageHandler_(m);
    }
    // A requested offer waits through boxes that have none and is used up by the first one that
    // does.
    if (!answer && !offer.isEmpty() && offerAnswers_ > 0) {
        --offerAnswers_;
        answer = Button::Offer;
    }
    if (!answer && singleButton(buttons)) {
        answer = buttons == Buttons::Ok ? Button::Ok : Button::Cancel;
    }
    if (!answer) {
        if (messageAnswers_.empty()) {
            unexpected_ << QStringLiteral("unexpected message: %1").arg(described);
            answer = defaultAnswer(buttons);
        } else {
            answer = messageAnswers_.front();
            messageAnswers_.pop_front();
        }
    }
    // Checks the handler's answers as well as queued ones. A queued Yes for a box with Ok and
    // Cancel is used up, reported, and replaced by Cancel.
    if (!offers(buttons, *answer) && !(*answer == Button::Offer && !offer.isEmpty())) {
        unexpected_
            << QStringLiteral("answer %1 not offered by message: %2").arg(buttonName(*answer), described);
        answer = defaultAnswer(buttons);
    }
    m.answer = *answer;
    messages_.append(m);
    return *answer;
}

int ScriptedPlatform::choose(MessageType type, const QString& title, const QString& text,
                             const QStringList& buttonTexts, QWidget*, int defaultIndex, int escapeIndex) {
    // The last value is the answer, preset to the escape index. An empty queue or an unknown text
    // leaves it there, so the caller sees the box as dismissed.
    RecordedChoice c{type, title, text, buttonTexts, defaultIndex, escapeIndex, escapeIndex};
    const QString described =
        QStringLiteral("%1 [%2] %3 %4")
            .arg(typeName(type), buttonTexts.join(QStringLiteral(", ")), quoted(title), quoted(text));
    if (choiceAnswers_.empty()) {
        unexpected_ << QStringLiteral("unexpected choice: %1").arg(described);
    } else {
        const QString wanted = choiceAnswers_.front();
        choiceAnswers_.pop_front();
        // The whole text has to match: with "Ja" and "Nein" on the buttons, the answer "Nein"
        // gives 1.
        const int index = buttonTexts.indexOf(wanted);
        if (index < 0) {
            unexpected_
                << QStringLiteral("answer %1 not offered by choice: %2").arg(quoted(wanted), described);
        } else {
            c.answer = index;
        }
    }
    choices_.append(c);
    return c.answer;
}

// Save, open and folder dialogs share one queue, so answers must be queued in the order the
// dialogs appear, whatever their kind.
std::optional<QString> ScriptedPlatform::fileDialog(RecordedFileDialog::Kind kind,
                                                    const FileDialogRequest& request) {
    // Filters are separated by ";;": of "Text (*.txt);;Alle (*)" the first part, "Text (*.txt)",
    // is recorded.
    RecordedFileDialog d{kind, request, std::nullopt, request.filter.section(QStringLiteral(";;"), 0, 0)};
    if (fileAnswers_.empty()) {
        unexpected_ << QStringLiteral("unexpected file dialog: %1").arg(quoted(request.title));
    } else {
        d.answer = fileAnswers_.front();
        fileAnswers_.pop_front();
    }
    fileDialogs_.append(d);
    return d.answer;
}

std::optional<QString> ScriptedPlatform::showSaveDialog(const FileDialogRequest& request, QWidget*,
                                                        QString* chosenFilter) {
    const QStringList offered = request.filter.split(QStringLiteral(";;"));
    QString filter = offered.value(0);
    if (!filterAnswers_.empty()) {
        filter = filterAnswers_.front();
        filterAnswers_.pop_front();
        // A filter that isn't in the list is reported but still handed on.
        if (!offered.contains(filter)) {
            unexpected_ << QStringLiteral("filter %1 not offered").arg(quoted(filter));
        }
    }
    std::optional<QString> answer = fileDialog(RecordedFileDialog::Save, request);
    // Has to follow fileDialog(), which appends the record corrected here. The filter is recorded
    // and returned even when the dialog is cancelled.
    fileDialogs_.last().chosenFilter = filter;
    if (chosenFilter) {
        *chosenFilter = filter;
    }
    return answer;
}

std::optional<QString> ScriptedPlatform::showOpenDialog(const FileDialogRequest& request, QWidget*) {
    return fileDialog(RecordedFileDialog::Open, request);
}

std::optional<QString> ScriptedPlatform::showFolderDialog(const FileDialogRequest& request, QWidget*) {
    return fileDialog(RecordedFileDialog::Folder, request);
}

bool ScriptedPlatform::printerSetup(QPrinter& printer, QWidget*) {
    ++printerSetups_;
    if (printerAnswers_.empty()) {
        unexpected_ << QStringLiteral("unexpected printer setup");
        return false;
    }
    // Taken out of the queue before the change runs, so that the callback may queue further
    // answers.
    PrinterAnswer a = std::move(printerAnswers_.front());
    printerAnswers_.pop_front();
    // A cancelled setup leaves the printer untouched, even if a change was given.
    if (a.accept && a.change) {
        a.change(printer);
    }
    return a.accept;
}

std::optional<QColor> ScriptedPlatform::chooseColour(const QColor& initial, CustomColours& custom, QWidget*) {
    // Copies the custom colours as they came in, before the answer can overwrite them.
    RecordedColourChoice c{initial, custom, std::nullopt};
    if (colourAnswers_.empty()) {
        unexpected_ << QStringLiteral("unexpected colour choice");
    } else {
        ColourAnswer a = colourAnswers_.front();
        colourAnswers_.pop_front();
        c.answer = a.colour;
        // Independent of the colour itself: custom colours are handed back even when the choice is
        // cancelled.
        if (a.customOut) {
            custom = *a.customOut;
        }
    }
    colourChoices_.append(c);
    return c.answer;
}

QList<QWidget*> ScriptedPlatform::helpOwners() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : helpOwners_) {
        // A window destroyed since then gives null but keeps its place, so the list stays in step
        // with helpTopics().
        out.append(w.data());
    }
    return out;
}

bool ScriptedPlatform::showHelp(int topic, QWidget* from) {
    // Recorded before the file is checked, so a request that fails for want of a help file shows
    // up too.
    helpTopics_.append(topic);
    helpOwners_.append(from ? from->window() : nullptr);
    if (helpFile_.isEmpty() || !QFileInfo(helpFile_).isFile()) {
        return false;
    }
    helpOpen_ = true;
    return true;
}

void ScriptedPlatform::closeHelp() {
    // Counts every call, also when no help is open.
    ++helpCloses_;
    helpOpen_ = false;
}

StartResult ScriptedPlatform::startProgram(const QString& program, const QString& folder) {
    // No program is run; each start gets the same preset result until the test changes it.
    starts_.append({program, folder});
    return startResult_;
}

bool ScriptedPlatform::playSound(const QString& waveFile) {
    // The request is recorded even if it then fails, and nothing is played.
    sounds_.append(waveFile);
    return soundWorks_ && QFileInfo(waveFile).isFile();
}

QStringList ScriptedPlatform::messageTexts() const {
    QStringList out;
    for (const RecordedMessage& m : messages_) {
        out << m.text;
    }
    return out;
}

} // namespace chronik::ui
