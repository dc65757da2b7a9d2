#pragma once
// The harness for Ereignis (ereignis_tests only).
#include "ereignis/app/mainwindow.h"
#include "ereignis/ereignisapp.h"
#include "ereignis/state/programstate.h"
#include "support/program_harness.h"

namespace chronik::test {

using AppHarness = ProgramHarness<ereignis::EreignisApp>;

} // namespace chronik::test
