/*
 * Writes the dialog-open flag first and only then has the derived class hide or show the main
 * screen.
 */
#include "ereignis/state/programhost.h"

#include "ereignis/state/programstate.h"

namespace chronik::ereignis {

void ProgramHost::windowOpened() {
    state_.setDialogOpen(true);
    hideMainScreen();
}

void ProgramHost::windowClosed() {
    state_.setDialogOpen(false);
    showMainScreen();
}

} // namespace chronik::ereignis
