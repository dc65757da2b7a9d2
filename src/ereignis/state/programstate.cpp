/*
 * Moves the given data folder into the state and ties it to the caller's platform.
 */
#include "ereignis/state/programstate.h"

namespace chronik::ereignis {

ProgramState::ProgramState(storage::DataFolder folder, ui::Platform& platform)
    : folder_(std::move(folder)), platform_(platform) {}

} // namespace chronik::ereignis
