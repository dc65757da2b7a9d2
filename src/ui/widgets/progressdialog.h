#pragma once
// A progress window of a job that runs while the program goes on: rows of text around a bar, and
// "Abbrechen" centred below, which stops the job. The close box and Escape press "Abbrechen" while the
// job runs; the window itself goes only when the job has stopped.
#include "core/storage/appearance.h"

#include <QDialog>
#include <initializer_list>

class QProgressBar;
class QPushButton;

namespace chronik::ui {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    explicit ProgressDialog(QWidget* parent);

    // Lays out rows from the top (the bar among them, where it belongs) above "Abbrechen".
    void setRows(std::initializer_list<QWidget*> rows);
    // Before a job is shown: its title, the appearance's frame, "Abbrechen" ready again.
    void prepare(const QString& title, const storage::AppearanceSettings& settings);

    // Whether a job runs.
    virtual bool running() const = 0;
    // "Abbrechen" while the job runs: asks the job to stop; the button is disabled afterwards.
    virtual void stop() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace chronik::ui
