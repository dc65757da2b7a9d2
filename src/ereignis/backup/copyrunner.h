#pragma once
// Runs a CopyEngine on a thread of its own while the window thread keeps painting: the caller waits in
// a local event loop and is told the progress every few milliseconds.
#include "core/backup/copyengine.h"

#include <functional>

namespace chronik::ereignis {

// Runs engine.run() off the window thread; onProgress is called on the window thread while it runs
// (and once at the end). Returns the engine's outcome when the copy is over.
backup::CopyOutcome runOffWindowThread(backup::CopyEngine& engine,
                                       const std::function<void(const backup::CopyProgress&)>& onProgress);

} // namespace chronik::ereignis
