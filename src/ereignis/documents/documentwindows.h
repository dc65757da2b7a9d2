#pragma once
// The document windows of Ereignis, made once for the run, and the commands that open them:
//
//   "Dokumente scannen" / "Scannen"                          -> openScanDialog()
//   "Dokumente von *.Bmp nach *.Jpg konvertieren"            -> openConversion()
//
// The document viewer is a child window of the scan dialog.
#include <QObject>

class QWidget;

namespace chronik::ereignis {

class ConversionDialog;
class PrinterChoice;
class ProgramHost;
class ScanDialog;

class DocumentWindows : public QObject {
    Q_OBJECT
public:
    // host: how the windows reach the program; printer: the run's printer; parent: the main
    // window, parent of the dialogs.
    DocumentWindows(ProgramHost& host, PrinterChoice& printer, QWidget* parent);

    void openScanDialog();
    void openConversion();

    ScanDialog& scanDialog() const { return *scan_; }
    ConversionDialog& conversion() const { return *conversion_; }

private:
    ScanDialog* scan_;
    ConversionDialog* conversion_;
};

} // namespace chronik::ereignis
