#pragma once
// The print window: lays one print job out page by page into the preview, shows it maximised, and
// prints it on the run's printer or writes it as a PDF file. A new window is made for every job and
// deleted at "Beenden" (the close box acts the same).
#include "core/printing/layouts.h"
#include "core/storage/printersettings.h"

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace chronik::ui {
class NicePreview;
class PageOutput;
struct OutputTarget;
} // namespace chronik::ui

namespace chronik::ereignis {

class PageProgressDialog;
class PrinterChoice;
class ProgramHost;
class ProgramState;

class PrintWindow : public QWidget {
    Q_OBJECT
public:
    enum class Job { Record, Category, Book, Appointments };

    PrintWindow(ProgramHost& host, PrinterChoice& printer, Job job, QWidget* parent = nullptr);
    ~PrintWindow() override;

    // Shows the window and lays the job out: record is the 1-based record number of the record job,
    // category the category of the category job.
    void run(qint64 record = 0, const QString& category = QString());

    Job job() const { return job_; }
    ui::NicePreview& preview() const { return *preview_; }
    QPushButton* twoPagesButton() const { return twoPages_; }
    QPushButton* onePageButton() const { return onePage_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* otherPrinterButton() const { return otherPrinter_; }
    QPushButton* pdfButton() const { return pdf_; }
    QPushButton* quitButton() const { return quit_; }
    QWidget* buttonPanel() const { return panel_; }
    QLabel* pageLabel() const { return pageLabel_; }
    QLineEdit* goToField() const { return goTo_; }
    // Whether the pages are still being laid out (the preview shows those done so far).
    bool layoutRunning() const { return layoutJob_ != nullptr; }
    // The print or PDF job being written, or null.
    ui::PageOutput* output() const { return output_.get(); }
    PageProgressDialog* progressDialog() const { return progress_; }

signals:
    // "Beenden" (or the close box): the window is about to be deleted.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    storage::PrintJob settingsBlock() const;
    void print();
    void pdfErstellen();
    void writeOwner();
    // Writes the preview's pages to target off the window thread, with the progress window.
    void startOutput(const ui::OutputTarget& target, bool pdfFile);
    void outputEnded();
    void updateOutputButtons();
    // Lays out pages for a slice of the event loop (the first slice until page 1 is done).
    void layoutSlice(bool first);
    void showPageNumber();
    void goToPage();

    ProgramHost& host_;
    ProgramState& state_;
    PrinterChoice& printer_;
    Job job_;
    bool finished_ = false;
    ui::NicePreview* preview_ = nullptr;
    QWidget* panel_ = nullptr;
    QPushButton* twoPages_ = nullptr;
    QPushButton* onePage_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* otherPrinter_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* quit_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* goToLabel_ = nullptr;
    QLineEdit* goTo_ = nullptr;
    printing::JobContext jobContext_;
    std::unique_ptr<printing::EventListJob> layoutJob_;
    QTimer* layoutSlices_ = nullptr;
    std::unique_ptr<ui::PageOutput> output_;
    bool outputIsPdfFile_ = false;
    QString pdfPath_; // the PDF file being written, told when it is done
    PageProgressDialog* progress_ = nullptr;
};

} // namespace chronik::ereignis
