/*
 * Runs the statement import on the active book and brings the program up to date afterwards.
 * Without an active book it only shows a message. The host is told before the modal window opens
 * and after it closes, and the main window is refreshed even after a cancel.
 */
#include "ereignis/import/statementimportcommand.h"

#include "core/storage/eventbook.h"
#include "ereignis/import/statementimportdialog.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"

namespace chronik::ereignis {

StatementImportCommand::StatementImportCommand(ProgramHost& host, QObject* parent)
    : QObject(parent), host_(host) {}

void StatementImportCommand::run() {
    ProgramState& state = host_.state();
    if (!state.hasActiveBook()) {
        state.platform().message(ui::MessageType::Information, QStringLiteral("Kontoauszug importieren"),
                                 QStringLiteral("Es ist kein Ereignisbuch gewählt."), ui::Buttons::Ok,
                                 host_.mainWidget());
        return;
    }
    host_.windowOpened();
    StatementImportDialog dialog(state, host_.mainWidget());
    const bool imported = dialog.exec() == QDialog::Accepted;
    host_.windowClosed();
    // Accepted means the rows were written, so the summary in memory may be out of date.
    if (imported) {
        state.summary = storage::buch_einlesen(state.dataFolder(), state.activeBook(), state.summary);
        host_.rereadDataScreen();
    }
    host_.refreshMainWindow();
}

} // namespace chronik::ereignis
