#pragma once
// The harness for Weckling (weckling_tests only).
#include "support/program_harness.h"
#include "weckling/wecklingapp.h"

namespace chronik::test {

using WecklingHarness = ProgramHarness<weckling::WecklingApp>;

} // namespace chronik::test
