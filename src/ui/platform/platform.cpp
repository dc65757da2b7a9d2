/*
 * Holds the parts of Platform that do not depend on the system, and the helpers that turn its
 * enums into buttons, names and settings keys. The public file dialog methods wrap the virtual
 * ones: they fill in the folder kept for the request's kind, let the implementation show the
 * dialog, and store the folder chosen from. Nothing is stored or looked up until keepFoldersIn()
 * has supplied a valid settings folder.
 */
#include "ui/platform/platform.h"

#include "core/storage/programsettings.h"

#include <QFileInfo>

namespace chronik::ui {

// The order matters beyond display, because presetButton() falls back on the first entry.
QList<Button> buttonsOf(Buttons set) {
    switch (set) {
    case Buttons::Ok:
        return {Button::Ok};
    case Buttons::Cancel:
        return {Button::Cancel};
    case Buttons::OkCancel:
        return {Button::Ok, Button::Cancel};
    case Buttons::YesNo:
        return {Button::Yes, Button::No};
    case Buttons::YesAbort:
        return {Button::Yes, Button::Abort};
    case Buttons::YesNoCancel:
        return {Button::Yes, Button::No, Button::Cancel};
    case Buttons::RetryCancel:
        return {Button::Retry, Button::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Button::Abort, Button::Retry, Button::Ignore};
    }
    // Reached only by a value outside the enum; the list is thus never empty, which constFirst()
    // in presetButton() requires.
    return {Button::Ok};
}

bool offers(Buttons set, Button button) {
    return buttonsOf(set).contains(button);
}

Button presetButton(Buttons set, Button wanted) {
    // For YesNo, a wanted No stays No, while None or Retry gives Yes.
    return offers(set, wanted) ? wanted : buttonsOf(set).constFirst();
}

QString typeName(MessageType type) {
    switch (type) {
    case MessageType::Plain:
        return QStringLiteral("Plain");
    case MessageType::Information:
        return QStringLiteral("Information");
    case MessageType::Warning:
        return QStringLiteral("Warning");
    case MessageType::Question:
        return QStringLiteral("Question");
    case MessageType::Error:
        return QStringLiteral("Error");
    }
    // Answers a value outside the enum, as in the other name functions below.
    return QStringLiteral("?");
}

QString buttonsName(Buttons set) {
    switch (set) {
    case Buttons::Ok:
        return QStringLiteral("Ok");
    case Buttons::Cancel:
        return QStringLiteral("Cancel");
    case Buttons::OkCancel:
        return QStringLiteral("OkCancel");
    case Buttons::YesNo:
        return QStringLiteral("YesNo");
    case Buttons::YesAbort:
        return QStringLiteral("YesAbort");
    case Buttons::YesNoCancel:
        return QStringLiteral("YesNoCancel");
    case Buttons::RetryCancel:
        return QStringLiteral("RetryCancel");
    case Buttons::AbortRetryIgnore:
        return QStringLiteral("AbortRetryIgnore");
    }
    return QStringLiteral("?");
}

QString buttonName(Button button) {
    switch (button) {
    case Button::None:
        return QStringLiteral("None");
    case Button::Ok:
        return QStringLiteral("Ok");
    case Button::Cancel:
        return QStringLiteral("Cancel");
    case Button::Yes:
        return QStringLiteral("Yes");
    case Button::No:
        return QStringLiteral("No");
    case Button::Retry:
        return QStringLiteral("Retry");
    case Button::Abort:
        return QStringLiteral("Abort");
    case Button::Ignore:
        return QStringLiteral("Ignore");
    case Button::Offer:
        return QStringLiteral("Offer");
    }
    return QStringLiteral("?");
}

QString startResultName(StartResult result) {
    switch (result) {
    case StartResult::Started:
        return QStringLiteral("Started");
    case StartResult::ProgramNotFound:
        return QStringLiteral("ProgramNotFound");
    case StartResult::FolderNotFound:
        return QStringLiteral("FolderNotFound");
    case StartResult::NotExecutable:
        return QStringLiteral("NotExecutable");
    case StartResult::OutOfMemory:
        return QStringLiteral("OutOfMemory");
    case StartResult::Failed:
        return QStringLiteral("Failed");
    }
    return QStringLiteral("?");
}

// These strings are keys in the settings file, not display text: after renaming one, the folder
// kept under the old key is no longer found.
QString fileKindKey(FileKind kind) {
    switch (kind) {
    case FileKind::None:
        return QString();
    case FileKind::Pdf:
        return QStringLiteral("PDF");
    case FileKind::Export:
        return QStringLiteral("Export");
    case FileKind::CalendarExport:
        return QStringLiteral("Kalenderexport");
    case FileKind::CalendarImport:
        return QStringLiteral("Kalenderimport");
    case FileKind::Statement:
        return QStringLiteral("Kontoauszug");
    }
    return QString();
}

namespace {
const QString kFolderGroup = QStringLiteral("Ordner");
}

// Affects later dialogs only; an invalid folder switches the keeping off again.
void Platform::keepFoldersIn(const storage::DataFolder& folder) {
    settingsFolder_ = folder;
}

QString Platform::startFolder(FileKind kind, const QString& fallback) const {
    if (kind == FileKind::None || !settingsFolder_.isValid()) {
        return fallback;
    }
    // A kind without an entry yields an empty string here, which also leads to the fallback.
    const QString kept =
        storage::readSettingsGroup(settingsFolder_, kFolderGroup).value(fileKindKey(kind)).toString();
    // A folder removed since falls back to the caller's.
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : fallback;
}

FileDialogRequest Platform::placed(const FileDialogRequest& request) const {
    // Works on a copy, so the caller's request keeps its own folder; title, filter and the other
    // fields pass through unchanged.
    FileDialogRequest shown = request;
    shown.folder = startFolder(request.kind, request.folder);
    return shown;
}

void Platform::chosenFrom(FileKind kind, const QString& folder) {
    // An empty folder is never stored, so it cannot overwrite a useful entry.
    if (kind == FileKind::None || !settingsFolder_.isValid() || folder.isEmpty()) {
        return;
    }
    // The whole group is read and handed back with one entry changed, so that the write carries
    // the folders of the other kinds too.
    QMap<QString, QVariant> folders = storage::readSettingsGroup(settingsFolder_, kFolderGroup);
    // Choosing from the same folder again causes no write.
    if (folders.value(fileKindKey(kind)).toString() == folder) {
        return;
    }
    folders.insert(fileKindKey(kind), folder);
    // A folder that cannot be kept costs the user a step in the next dialog, no more: the program
    // does not interrupt the work it was chosen for to say so.
    storage::writeSettingsGroup(settingsFolder_, kFolderGroup, folders);
}

std::optional<QString> Platform::saveFileName(const FileDialogRequest& request, QWidget* parent,
                                              QString* chosenFilter) {
    std::optional<QString> path = showSaveDialog(placed(request), parent, chosenFilter);
    // A cancelled dialog or a blank name leaves the kept folder as it was; the path itself is
    // returned untouched either way.
    if (path && !path->trimmed().isEmpty()) {
        // absolutePath() drops the file name: "/home/u/a.pdf" keeps "/home/u".
        chosenFrom(request.kind, QFileInfo(*path).absolutePath());
    }
    return path;
}

std::optional<QString> Platform::openFileName(const FileDialogRequest& request, QWidget* parent) {
    std::optional<QString> path = showOpenDialog(placed(request), parent);
    if (path && !path->trimmed().isEmpty()) {
        chosenFrom(request.kind, QFileInfo(*path).absolutePath());
    }
    return path;
}

std::optional<QString> Platform::existingFolder(const FileDialogRequest& request, QWidget* parent) {
    std::optional<QString> path = showFolderDialog(placed(request), parent);
    if (path && !path->trimmed().isEmpty()) {
        // The chosen path is itself the folder, hence absoluteFilePath(): "/home/u/Export" is kept
        // whole, where absolutePath() would keep its parent "/home/u".
        chosenFrom(request.kind, QFileInfo(*path).absoluteFilePath());
    }
    return path;
}

bool Platform::taskBarAutoHide() const {
    // Position and size must both match. On a 1920 x 1080 screen a work area of 1920 x 1040 means
    // a visible bar, so the result is false.
    return workArea() == QRect(QPoint(0, 0), screenSize());
}

// The system is settled at compile time. name must come without a suffix, since on Windows ".exe"
// is appended without a check.
QString programFileName(const QString& name) {
#ifdef Q_OS_WIN
    return name + QStringLiteral(".exe");
#else
    return name;
#endif
}

} // namespace chronik::ui
