#pragma once
// "Dokumente/Bilder scannen/ansehen": the documents of "Dokumente/" in a list, a name field with
// its look-up, the scanners, "Dokument scannen", the preview, "Speichern", "Beenden", "Hilfe" and
// the view button that opens the document viewer. Modal; the scanner list is filled when the
// device list arrives, and a scan runs behind the modal "Scannen …" box.
#include "ui/platform/scanner.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace chronik::ereignis {

class DocumentViewer;
class PrinterChoice;
class ProgramHost;
class ProgramState;

// The box a scan runs behind, with a running bar; "Abbrechen" (or its close box) stops the scan.
class ScanProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScanProgressDialog(QWidget* parent);
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* bar() const { return bar_; }

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void requestCancel();

    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool finishing_ = false;
    friend class ScanDialog;
};

class ScanDialog : public QDialog {
    Q_OBJECT
public:
    // printer: the run's printer, on which the viewer prints.
    ScanDialog(ProgramHost& host, PrinterChoice& printer, QWidget* parent);
    ~ScanDialog() override;

    // Opens the dialog from the main window: the name field empty, no preview, the lists filled,
    // the device list asked for. Modal; returns at once.
    void openFromMainWindow();

    // What the dialog works on.
    QString documentName() const { return documentName_; }
    QString pictureFileName() const { return pictureFileName_; }
    // The last scanned picture (null before a scan arrived).
    const QImage& scannedImage() const { return scanned_; }
    // The picture the preview shows (null: the placeholder).
    const QImage& previewImage() const { return preview_; }
    bool previewShown() const;
    bool scanRunning() const { return scanRunning_; }

    QListWidget* fileList() const { return files_; }
    QLineEdit* nameEdit() const { return name_; }
    QToolButton* viewButton() const { return view_; }
    QPushButton* scanButton() const { return scan_; }
    QListWidget* scannerList() const { return scanners_; }
    // The settings of the chosen scanner (disabled where the device has no such option).
    QComboBox* resolutionBox() const { return resolution_; }
    QComboBox* modeBox() const { return mode_; }
    QComboBox* sourceBox() const { return source_; }
    QComboBox* paperBox() const { return paper_; }
    QGroupBox* settingsGroup() const { return settingsGroup_; }
    // What the settings show.
    documents::ScanSettings shownSettings() const;
    QPushButton* saveButton() const { return save_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }
    QWidget* buttonPanel() const { return buttonPanel_; }
    QLabel* previewLabel() const { return previewLabel_; }
    QLabel* placeholder() const { return placeholder_; }
    ScanProgressDialog* progress() const { return progress_; }
    DocumentViewer& viewer() const { return *viewer_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshFiles();
    void fileChosen(int row);
    void nameTyped();
    void startScan();
    void scanArrived(const ui::ScanResult& result);
    void devicesArrived(const ui::ScannerList& list);
    void scannerChosen();
    void optionsArrived(const QString& device, const documents::DeviceOptions& options);
    void settingChanged();
    QString chosenDevice() const;
    // Saves the scanned picture under the field's name; true when it was saved.
    bool save();
    void openViewer();
    void finish();
    // Asks before an unsaved scan is dropped; true when there is none or the user lets it go.
    bool dropUnsavedScan();
    void showPreview(const QImage& image);
    void showPlaceholder();
    // Shows the books' message for a name that makes no file name; true when the name is refused.
    bool refuseName(const QString& name);

    ProgramHost& host_;
    ProgramState& state_;
    QGroupBox* filesGroup_;
    QListWidget* files_;
    QGroupBox* scanGroup_;
    QLineEdit* name_;
    QToolButton* view_;
    QPushButton* scan_;
    QGroupBox* scannersGroup_;
    QListWidget* scanners_;
    QGroupBox* settingsGroup_;
    QComboBox* resolution_;
    QComboBox* mode_;
    QComboBox* source_;
    QComboBox* paper_;
    QString describedDevice_; // the device the settings show
    QLabel* previewLabel_;
    QLabel* placeholder_;
    QWidget* buttonPanel_;
    QPushButton* save_;
    QPushButton* quit_;
    QPushButton* help_;
    ScanProgressDialog* progress_;
    DocumentViewer* viewer_;

    QString documentName_;
    QString pictureFileName_;
    QImage scanned_;       // the last picture a scan delivered
    bool unsaved_ = false; // scanned_ is not yet on disk
    QImage preview_;
    bool scanRunning_ = false;
    bool notInstalledShown_ = false;
    // What is known of the scanners since the dialog opened.
    enum class Devices { Searching, Listed, NoLibrary, NotResponding };
    Devices devices_ = Devices::Searching;
    bool finished_ = true;
};

} // namespace chronik::ereignis
