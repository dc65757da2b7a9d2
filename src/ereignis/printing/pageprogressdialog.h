#pragma once
// The progress of a print or PDF job: the page being written of all pages, a bar, and "Abbrechen",
// which stops the job between two pages. It does not block its print window, which goes on
// answering (and repainting) while the pages are written.
#include "ui/widgets/progressdialog.h"

class QLabel;

namespace chronik::ui {
class PageOutput;
}

namespace chronik::ereignis {

class ProgramState;

class PageProgressDialog : public ui::ProgressDialog {
    Q_OBJECT
public:
    PageProgressDialog(ProgramState& state, QWidget* parent);

    // Shows the dialog at once, follows job until it has finished, and hides it then.
    void follow(ui::PageOutput& job, const QString& title);

    QLabel* pageLabel() const { return page_; }

protected:
    bool running() const override { return job_ != nullptr; }
    void stop() override;

private:
    void showProgress(int done, int total);

    ProgramState& state_;
    ui::PageOutput* job_ = nullptr;
    QLabel* page_ = nullptr;
};

} // namespace chronik::ereignis
