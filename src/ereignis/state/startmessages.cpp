/*
 * Turns conditions of the program and results of storage operations into message boxes, all shown
 * through the Platform. The functions keep no state of their own; what must be remembered about
 * the start's message lies in ProgramState. Storage results take one of two ways: reportFailure
 * stays silent on a plain success, while showExportResult always answers the user.
 */
#include "ereignis/state/startmessages.h"

#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"

namespace chronik::ereignis {

namespace {
const QString kTitle = QStringLiteral("Norvik-Chronik");

QString noActiveBookText() {
    return QStringLiteral("                    Es ist kein aktives Ereignisbuch vorhanden.               \n"
                          "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<  \n"
                          "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.     \n"
                          "                                                                                ");
}

} // namespace

// Shown on every call; only the start's variant below remembers that it has spoken.
void showNoActiveBook(ui::Platform& platform, QWidget* parent) {
    platform.message(ui::MessageType::Information, kTitle, noActiveBookText(), ui::Buttons::Ok, parent);
}

void tellNoActiveBookAtStart(ProgramState& state, QWidget* parent) {
    if (state.noBookToldAtStart) {
        return;
    }
    // Set before the box opens, so that a start step running while it is up does not open a second
    // one.
    state.noBookToldAtStart = true;
    // In a folder without any book (the first start) the message offers the way in; where books
    // exist, the user may as well switch to one.
    const bool noBookAtAll = state.dataFolder().filesWithSuffix(QStringLiteral(".was")).isEmpty();
    // A single .was file in the folder is enough to drop the offer.
    const QString offer = noBookAtAll ? QStringLiteral("Neues Ereignisbuch anlegen") : QString();
    // Closing the box with OK leaves the request false; only the offer button sets it.
    state.newBookAskedAtStart =
        state.platform().message(ui::MessageType::Information, kTitle, noActiveBookText(), ui::Buttons::Ok,
                                 parent, ui::Button::Ok, offer) == ui::Button::Offer;
}

// Does not look for the file itself: the caller has found it missing and passes the path to show.
void showHelpFileMissing(ui::Platform& platform, const QString& path, QWidget* parent) {
    platform.message(ui::MessageType::Plain, kTitle, QStringLiteral("Hilfe-Datei nicht gefunden\r") + path,
                     ui::Buttons::Ok, parent);
}

// The help is tried first and the message follows only when the Platform reports failure, so no
// check for the file is needed beforehand.
void showHelpTopic(ui::Platform& platform, int topic, QWidget* parent) {
    if (!platform.showHelp(topic, parent)) {
        platform.message(ui::MessageType::Error, kTitle,
                         QStringLiteral("Die Hilfe-Datei kann nicht geöffnet werden:\n") +
                             platform.helpFile(),
                         ui::Buttons::Ok, parent);
    }
}

void showNotice(ui::Platform& platform, const storage::IoResult& io, QWidget* parent) {
    if (!io.notice().isEmpty()) {
        platform.message(ui::MessageType::Warning, kTitle, io.notice(), ui::Buttons::Ok, parent);
    }
}

// True means the operation succeeded, even if a warning with its notice was shown on the way. On
// failure only the reason appears, and the caller should not go on as if the data were stored.
bool reportFailure(ui::Platform& platform, const storage::IoResult& io, QWidget* parent) {
    if (io.ok()) {
        showNotice(platform, io, parent);
        return true;
    }
    platform.message(ui::MessageType::Warning, kTitle, io.reason(), ui::Buttons::Ok, parent);
    return false;
}

// The addition is appended to the success text as it stands, so it must bring its own line breaks;
// on failure it is ignored and the reason takes its place.
void showExportResult(ui::Platform& platform, const storage::IoResult& io, QWidget* parent,
                      const QString& addition) {
    if (io) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral(" Die Daten wurden exportiert.  ") + addition, ui::Buttons::Ok,
                         parent);
    } else {
        platform.message(ui::MessageType::Error, QStringLiteral("Fehler"),
                         QStringLiteral("  Die Daten wurden nicht exportiert.  \n  ") + io.reason() +
                             QStringLiteral("  "),
                         ui::Buttons::Ok, parent);
    }
}

} // namespace chronik::ereignis
