#pragma once
// What the event windows ask of the main window.
#include <functional>

namespace chronik::ereignis {

struct EventWindowHooks {
    // A window opens: the data screen and the title labels are hidden.
    std::function<void()> dialogOpened;
    // The last window of the events closed: the data screen or the title labels are shown again and
    // the status line is refreshed.
    std::function<void()> restoreMainWindow;
    // The book changed (or a save was tried): the data screen is read again.
    std::function<void()> rereadDataScreen;
};

} // namespace chronik::ereignis
