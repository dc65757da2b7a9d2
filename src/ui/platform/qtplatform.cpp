#include "ui/platform/qtplatform.h"

#include "core/text/numbers.h"

#include "ui/platform/desktopnotifier.h"
#include "ui/platform/helpwindow.h"
#include "ui/platform/scanner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDBusConnection>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QSpacerItem>
#include <QSystemTrayIcon>
#include <QTreeView>
#include <QUrl>
#include <cerrno>

namespace chronik::ui {

namespace {

QMessageBox::Icon iconFor(MessageType type) {
    switch (type) {
    case MessageType::Plain:
        return QMessageBox::NoIcon;
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Question:
        return QMessageBox::Question;
    case MessageType::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Ties one Qt button to the program's own value and its caption. The caption is UTF-8 and is
// decoded in message(); an ampersand marks the shortcut letter.
struct QtButton {
    QMessageBox::StandardButton standard;
    Button ours;
    const char* caption;
};

// The buttons of each set with the captions of a German desktop.
QList<QtButton> buttonsFor(Buttons set) {
    const QtButton ok{QMessageBox::Ok, Button::Ok, "OK"};
    const QtButton cancel{QMessageBox::Cancel, Button::Cancel, "Abbrechen"};
    const QtButton yes{QMessageBox::Yes, Button::Yes, "&Ja"};
    const QtButton no{QMessageBox::No, Button::No, "&Nein"};
    const QtButton retry{QMessageBox::Retry, Button::Retry, "&Wiederholen"};
    const QtButton abort{QMessageBox::Abort, Button::Abort, "&Abbrechen"};
    const QtButton ignore{QMessageBox::Ignore, Button::Ignore, "&Ignorieren"};
    switch (set) {
    case Buttons::Ok:
        return {ok};
    case Buttons::Cancel:
        return {cancel};
    case Buttons::OkCancel:
        return {ok, cancel};
    case Buttons::YesNo:
        return {yes, no};
    case Buttons::YesAbort:
        return {yes, abort};
    case Buttons::YesNoCancel:
        return {yes, no, cancel};
    case Buttons::RetryCancel:
        return {retry, cancel};
    case Buttons::AbortRetryIgnore:
        return {abort, retry, ignore};
    }
    return {ok};
}

constexpr int kFileDialogWidth = 900;
constexpr int kFileDialogHeight = 560;

std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    // Qt's own dialog opens too narrow for its name, size, type and date columns: it gets more
    // room, the names take what the other columns leave, and those fit their texts.
    const QScreen* screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        dialog.resize(
            QSize(kFileDialogWidth, kFileDialogHeight).boundedTo(screen->availableGeometry().size() * 0.9));
    }
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        if (header->count() > 1) {
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int section = 1; section < header->count(); ++section) {
                header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
            }
        }
    }
    if (!request.filter.isEmpty()) {
        dialog.setNameFilter(request.filter); // several are joined by ";;"
    }
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString messageBoxHtml(const QString& text) {
    // The program's messages are laid out with blanks and line breaks, as a Windows message box
    // shows them: keep every blank, break only where the text breaks ("\r\n", "\r" or "\n") and
    // never wrap a line, which QMessageBox would do to plain text wider than 500 pixels.
    QString lines = text;
    // The pair has to go first. "a\r\nb" then becomes "a\nb"; replacing the single "\r" first
    // would make two breaks of it and show an empty line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList html;
    // Each line is escaped before the break tags are joined in. Escaping the joined text would
    // show the tags themselves, and without escaping a less-than sign in a message could swallow
    // the words after it.
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        html << line.toHtmlEscaped();
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

namespace {

// Null when no screen is connected, so callers need a fallback of their own.
QScreen* screen() {
    return QGuiApplication::primaryScreen();
}

// A message box sits over its parent. Without a visible parent (during start-up the main window
// is still hidden) Qt would place it over the hidden window's corner, or wherever the focus is;
// such a box centres itself on the screen once its size is known.
class PlacedMessageBox : public QMessageBox {
public:
    // Room a title bar takes beside its text: the window's icon and its three buttons.
    static constexpr int kTitleBarButtons = 110;

    PlacedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent),
          overScreen_(!parent || !parent->window()->isVisible()) {
        // Wide enough for its title beside the frame's buttons, so that the window manager need
        // not shorten it above a short text.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            const int titleWidth = QFontMetrics(font()).horizontalAdvance(title) + kTitleBarButtons;
            grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // fixes the box's size
        QScreen* s = screen();
        if (overScreen_ && s) {
            const QRect frame = frameGeometry();
            // Moves by the distance between the two centres, counting the title bar and borders.
            // With the screen's centre at (960, 540), the frame's at (300, 200) and the box at
            // (100, 100), it goes to (760, 440).
            move(pos() + (s->geometry().center() - frame.center()));
        }
    }

private:
    bool overScreen_;
};

} // namespace

QtPlatform::QtPlatform() = default;
// Defined here because the header only declares the classes held by the smart pointers, and
// deleting them needs the full types. The help pointer is null if an owner window has already
// deleted the help; deleting null does nothing.
QtPlatform::~QtPlatform() {
    delete help_.data();
}

namespace {

// The button Escape and the close box press in a box of set.
Button escapeAnswer(Buttons set) {
    for (Button b : {Button::Cancel, Button::No, Button::Abort}) {
        if (offers(set, b)) {
            return b;
        }
    }
    return set == Buttons::Ok ? Button::Ok : Button::None;
}

} // namespace

Button QtPlatform::message(MessageType type, const QString& title, const QString& text, Buttons buttons,
                           QWidget* parent, Button defaultButton, const QString& offer) {
    PlacedMessageBox box(iconFor(type), title, messageBoxHtml(text), parent);
    box.setTextFormat(Qt::RichText);
    const QList<QtButton> list = buttonsFor(buttons);
    QMessageBox::StandardButtons standard;
    for (const QtButton& b : list) {
        standard |= b.standard;
    }
    box.setStandardButtons(standard);
    for (const QtButton& b : list) {
        box.button(b.standard)->setText(QString::fromUtf8(b.caption));
    }
    const Button preset = presetButton(buttons, defaultButton);
    const Button escape = escapeAnswer(buttons);
    for (const QtButton& b : list) {
        if (b.ours == preset) {
            box.setDefaultButton(b.standard);
        }
        // With a button of its own beside them Qt would find no escape button by itself.
        if (b.ours == escape && !offer.isEmpty()) {
            box.setEscapeButton(box.button(b.standard));
        }
    }
    QPushButton* offerButton = offer.isEmpty() ? nullptr : box.addButton(offer, QMessageBox::ActionRole);
    const int pressed = box.exec();
    if (offerButton && box.clickedButton() == offerButton) {
        return Button::Offer;
    }
    for (const QtButton& b : list) {
        if (pressed == b.standard) {
            return b.ours;
        }
    }
    // Closed by the close box or Escape without an escape button.
    return escape;
}

int QtPlatform::choose(MessageType type, const QString& title, const QString& text,
                       const QStringList& buttonTexts, QWidget* parent, int defaultIndex, int escapeIndex) {
    PlacedMessageBox box(iconFor(type), title, messageBoxHtml(text), parent);
    box.setTextFormat(Qt::RichText);
    QList<QPushButton*> pushButtons;
    for (const QString& caption : buttonTexts) {
        // Each button in a role of its own keeps the given order on every style.
        pushButtons.append(box.addButton(caption, QMessageBox::ActionRole));
    }
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size()) {
        box.setDefaultButton(pushButtons.at(defaultIndex));
    }
    if (escapeIndex >= 0 && escapeIndex < pushButtons.size()) {
        box.setEscapeButton(pushButtons.at(escapeIndex));
    }
    box.exec();
    const int pressed = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return pressed >= 0 ? pressed : escapeIndex;
}

std::optional<QString> QtPlatform::showSaveDialog(const FileDialogRequest& request, QWidget* parent,
                                                  QString* chosenFilter) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    std::optional<QString> path = runFileDialog(dialog, request);
    if (chosenFilter) {
        *chosenFilter = dialog.selectedNameFilter();
    }
    return path;
}

std::optional<QString> QtPlatform::showOpenDialog(const FileDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtPlatform::showFolderDialog(const FileDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runFileDialog(dialog, request);
}

QPageSize QtPlatform::paper() const {
    const QPageSize printer = QPrinterInfo::defaultPrinter().defaultPageSize();
    if (printer.isValid()) {
        return printer;
    }
#if defined(__GLIBC__)
    // glibc's LC_PAPER: the paper's width and height in millimetres, as numbers in the pointers
    // nl_langinfo returns for these items.
    const auto width = static_cast<unsigned>(reinterpret_cast<quintptr>(nl_langinfo(_NL_PAPER_WIDTH)));
    const auto height = static_cast<unsigned>(reinterpret_cast<quintptr>(nl_langinfo(_NL_PAPER_HEIGHT)));
    if (width > 0 && height > 0 && width < 10000 && height < 10000) {
        const QPageSize system(QSizeF(width, height), QPageSize::Millimeter, QString(),
                               QPageSize::FuzzyMatch);
        if (system.isValid()) {
            return system;
        }
    }
#endif
    return QPageSize(QPageSize::A4);
}

QStringList QtPlatform::installedPrinters() const {
    return QPrinterInfo::availablePrinterNames();
}

// The dialog works on the caller's printer object, so accepted settings are in it on return; the
// result only tells whether the user confirmed.
bool QtPlatform::printerSetup(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> QtPlatform::chooseColour(const QColor& initial, CustomColours& custom,
                                               QWidget* parent) {
    for (int i = 0; i < int(custom.size()); ++i) {
        QColorDialog::setCustomColor(i, custom[size_t(i)].isValid() ? custom[size_t(i)] : QColor(Qt::white));
    }
    QColorDialog dialog(initial.isValid() ? initial : QColor(Qt::white), parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < int(custom.size()); ++i) {
        custom[size_t(i)] = QColorDialog::customColor(i);
    }
    if (!accepted) {
        return std::nullopt;
    }
    return dialog.selectedColor();
}

QDate QtPlatform::today() const {
    return QDate::currentDate();
}

QDateTime QtPlatform::now() const {
    return QDateTime::currentDateTime();
}

QString QtPlatform::homeFolder() const {
    return QDir::homePath();
}

QLocale QtPlatform::locale() const {
    return text::localeOrGerman(QLocale::system());
}

QSize QtPlatform::screenSize() const {
    QScreen* s = screen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

// The screen without task bars and panels, where the desktop reports them; screenSize() includes
// them.
QRect QtPlatform::workArea() const {
    QScreen* s = screen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The logical density, which follows the desktop's font scaling, not the measured pixels per inch
// of the panel.
int QtPlatform::pixelDensity() const {
    QScreen* s = screen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void QtPlatform::setHelpFile(const QString& path) {
    helpFile_ = path;
}

QString QtPlatform::helpFile() const {
    return helpFile_;
}

bool QtPlatform::showHelp(int topic, QWidget* from) {
    if (helpFile_.isEmpty() || !QFileInfo(helpFile_).isFile()) {
        return false;
    }
    // The help is a window of the window it is opened from (else of the active modal dialog): a
    // modal dialog does not block its own windows, and the window manager keeps them above it.
    QWidget* owner = from ? from->window() : QApplication::activeModalWidget();
    if (help_ && help_->parentWidget() != owner) {
        delete help_.data();
    }
    // A help window already open stays where the user put it; a new one goes beside its owner.
    const bool place = !help_ || !help_->isVisible();
    if (!help_) {
        help_ = new HelpWindow(owner);
    }
    if (place && owner) {
        help_->placeBeside(*owner);
    }
    help_->setWindowFlag(Qt::WindowStaysOnTopHint,
                         owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    help_->showTopic(helpFile_, topic);
    help_->show();
    help_->raise();
    help_->activateWindow();
    return true;
}

void QtPlatform::closeHelp() {
    if (help_) {
        help_->close();
    }
}

// Checks from the outside in, so the result names the first obstacle: folder, then file, then the
// right to execute it. Started means only that the process was launched; it runs detached and its
// exit code is not seen.
StartResult QtPlatform::startProgram(const QString& program, const QString& folder) {
    const QFileInfo dir(folder);
    if (!dir.isDir()) {
        return StartResult::FolderNotFound;
    }
    const QFileInfo file(QDir(folder).filePath(program));
    if (!file.isFile()) {
        return StartResult::ProgramNotFound;
    }
    if (!file.isExecutable()) {
        return StartResult::NotExecutable;
    }
    // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    if (QProcess::startDetached(file.absoluteFilePath(), {}, dir.absoluteFilePath())) {
        return StartResult::Started;
    }
    // A fork refused for lack of memory or of process slots leaves its reason in errno.
    return errno == ENOMEM || errno == EAGAIN ? StartResult::OutOfMemory : StartResult::Failed;
}

void QtPlatform::beep() {
    QApplication::beep();
}

bool QtPlatform::playSound(const QString& waveFile) {
    if (!QFileInfo(waveFile).isFile()) {
        return false;
    }
    // Kept as a member because the sound plays on after this function has returned; a local object
    // would cut it off.
    if (!sound_) {
        sound_ = std::make_unique<QSoundEffect>();
    }
    sound_->stop();
    sound_->setSource(QUrl::fromLocalFile(waveFile));
    sound_->play();
    // Qt loads the file in the background, so true means that no error is known yet, not that the
    // sound was heard.
    return sound_->status() != QSoundEffect::Error;
}

void QtPlatform::stopSound() {
    if (sound_) {
        sound_->stop();
    }
}

// Never fails: without a scanner handed over, a NoScanner is made and kept. The reference holds
// only until the next setScanner().
Scanner& QtPlatform::scanner() {
    if (!scanner_) {
        scanner_ = std::make_unique<NoScanner>();
    }
    return *scanner_;
}

// Destroys the previous scanner, so references obtained from scanner() end here. After a null
// pointer the next scanner() call falls back to NoScanner.
void QtPlatform::setScanner(std::unique_ptr<Scanner> scanner) {
    scanner_ = std::move(scanner);
}

DesktopNotifier& QtPlatform::notifier() {
    if (!notifier_) {
        notifier_ = std::make_unique<DesktopNotifier>(QDBusConnection(QStringLiteral("chronik-no-bus")),
                                                      QCoreApplication::applicationName());
    }
    return *notifier_;
}

void QtPlatform::setNotificationBus(const QDBusConnection& bus, const QString& appName) {
    notifier_ = std::make_unique<DesktopNotifier>(bus, appName);
}

bool QtPlatform::hasSystemTray() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace chronik::ui
