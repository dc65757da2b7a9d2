#pragma once
// The BookHost of the running program: its ProgramState and its MainWindow. The active book and
// the option record are the state's own, kept apart as the state describes.
#include "ereignis/books/bookhost.h"

namespace chronik::ereignis {

class MainWindow;
class ProgramState;

class ProgramBookHost : public BookHost {
public:
    ProgramBookHost(ProgramState& state, MainWindow& window);

    const storage::DataFolder& dataFolder() const override;
    ui::Platform& platform() const override;
    const storage::AppearanceSettings& appearance() const override;
    storage::OptionsRecord& options() override;
    QString activeBook() const override;
    void setActiveBook(const QString& name) override;
    storage::OwnerRecord& owner() override;
    storage::BookSummary& summary() override;
    bool creatingNewBook() const override { return creatingNewBook_; }
    void setCreatingNewBook(bool creating) override { creatingNewBook_ = creating; }
    void setAccessGranted(bool granted) override;
    QWidget* mainWidget() override;
    void dialogOpened() override;
    void dialogClosed() override;
    void refreshMainWindow() override;
    void setToolButtonWidth(int width) override;
    void endProgram() override;

private:
    ProgramState& state_;
    MainWindow& window_;
    bool creatingNewBook_ = false;
};

} // namespace chronik::ereignis
