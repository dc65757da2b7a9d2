#pragma once
// The progress of a print or PDF job: the page being written of all pages, a bar, and "Abbrechen",
// which stops the job between two pages. It does not block its print window, which goes on
// answering (and repainting) while the pages are written.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace chronik::ui {
class PageOutput;
}

namespace chronik::ereignis {

class ProgramState;

class PageProgressDialog : public QDialog {
    Q_OBJECT
public:
    PageProgressDialog(ProgramState& state, QWidget* parent);

    // Shows the dialog at once, follows job until it has finished, and hides it then.
    void follow(ui::PageOutput& job, const QString& title);

    QLabel* pageLabel() const { return page_; }
    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showProgress(int done, int total);

    ProgramState& state_;
    ui::PageOutput* job_ = nullptr;
    QLabel* page_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace chronik::ereignis
