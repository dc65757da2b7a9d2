#pragma once
// The Platform of the running program: Qt's message boxes, dialogs, screen, clock and sound.
#include "ui/platform/platform.h"

#include <QPointer>
#include <memory>

class QDBusConnection;
class QSoundEffect;

namespace chronik::ui {

class DesktopNotifier;
class HelpWindow;
class Scanner;

// The rich text QtPlatform shows for a message text: every blank kept, lines broken only where the
// text breaks, never wrapped.
QString messageBoxHtml(const QString& text);

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    Button message(MessageType type, const QString& title, const QString& text, Buttons buttons,
                   QWidget* parent = nullptr, Button defaultButton = Button::None,
                   const QString& offer = QString()) override;
    int choose(MessageType type, const QString& title, const QString& text, const QStringList& buttonTexts,
               QWidget* parent = nullptr, int defaultIndex = 0, int escapeIndex = -1) override;
    bool printerSetup(QPrinter& printer, QWidget* parent = nullptr) override;
    QStringList installedPrinters() const override;
    QPageSize paper() const override;
    std::optional<QColor> chooseColour(const QColor& initial, CustomColours& custom,
                                       QWidget* parent = nullptr) override;
    QDate today() const override;
    QDateTime now() const override;
    QString homeFolder() const override;
    QLocale locale() const override;
    QSize screenSize() const override;
    QRect workArea() const override;
    int pixelDensity() const override;
    void setHelpFile(const QString& path) override;
    QString helpFile() const override;
    bool showHelp(int topic, QWidget* from = nullptr) override;
    void closeHelp() override;
    StartResult startProgram(const QString& program, const QString& folder) override;
    void beep() override;
    bool playSound(const QString& waveFile) override;
    void stopSound() override;
    Scanner& scanner() override;
    DesktopNotifier& notifier() override;
    bool hasSystemTray() const override;

    // The scanner library the program brings (Ereignis hands its SANE scanner over at start;
    // Weckling none, so it never loads one).
    void setScanner(std::unique_ptr<Scanner> scanner);
    // The bus notifications go to: the session bus in the program. Until one is given they go
    // nowhere.
    void setNotificationBus(const QDBusConnection& bus, const QString& appName);

protected:
    std::optional<QString> showSaveDialog(const FileDialogRequest& request, QWidget* parent,
                                          QString* chosenFilter) override;
    std::optional<QString> showOpenDialog(const FileDialogRequest& request, QWidget* parent) override;
    std::optional<QString> showFolderDialog(const FileDialogRequest& request, QWidget* parent) override;

private:
    QString helpFile_;
    // A window of the window it was last opened from (which may delete it), or of none.
    QPointer<HelpWindow> help_;
    std::unique_ptr<QSoundEffect> sound_;
    std::unique_ptr<Scanner> scanner_;
    std::unique_ptr<DesktopNotifier> notifier_;
};

} // namespace chronik::ui
