#include "ui/platform/platform.h"

namespace chronik::ui {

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
    return {Button::Ok};
}

bool offers(Buttons set, Button button) {
    return buttonsOf(set).contains(button);
}

Button presetButton(Buttons set, Button wanted) {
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

bool Platform::taskBarAutoHide() const {
    return workArea() == QRect(QPoint(0, 0), screenSize());
}

QString programFileName(const QString& name) {
#ifdef Q_OS_WIN
    return name + QStringLiteral(".exe");
#else
    return name;
#endif
}

} // namespace chronik::ui
