#pragma once
// The start-up of Weckling, shared by main() and the tests. For now it shows an empty window; the
// reminder window and its due scan take its place later.
#include "core/storage/datafolder.h"

#include <memory>

class QWidget;

namespace chronik::ui {
class Platform;
}

namespace chronik::weckling {

class WecklingApp {
public:
    WecklingApp(storage::DataFolder folder, ui::Platform& platform);
    ~WecklingApp();
    WecklingApp(const WecklingApp&) = delete;
    WecklingApp& operator=(const WecklingApp&) = delete;

    // Shows the window; false when the program is to end at once.
    bool start();
    // start(), then the message loop; the process's exit code.
    int run();
    // Closes the window and lets pending events run.
    void shutdown();

    const storage::DataFolder& dataFolder() const { return folder_; }
    ui::Platform& platform() const { return platform_; }
    // Null before start() and after shutdown().
    QWidget* window() const { return window_.get(); }

private:
    storage::DataFolder folder_;
    ui::Platform& platform_;
    std::unique_ptr<QWidget> window_;
};

} // namespace chronik::weckling
