/*
 * Creates the scan and the conversion dialog once, on the same parent as itself, and passes each
 * open command to that dialog's openFromMainWindow(), so every opening reuses the same objects.
 */
#include "ereignis/documents/documentwindows.h"

#include "ereignis/documents/conversiondialog.h"
#include "ereignis/documents/scandialog.h"

#include <QWidget>

namespace chronik::ereignis {

DocumentWindows::DocumentWindows(ProgramHost& host, PrinterChoice& printer, QWidget* parent)
    : QObject(parent), scan_(new ScanDialog(host, printer, parent)),
      conversion_(new ConversionDialog(host, parent)) {}

void DocumentWindows::openScanDialog() {
    scan_->openFromMainWindow();
}

void DocumentWindows::openConversion() {
    conversion_->openFromMainWindow();
}

} // namespace chronik::ereignis
