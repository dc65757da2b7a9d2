#pragma once
// The printer of the run: one QPrinter that every print of the program uses, made at start-up.
// "Anderen Drucker wählen" edits it through the Platform's printer setup; the choice holds for the
// following prints until the program ends.
#include <QPrinter>

namespace chronik::ereignis {

class PrinterChoice {
public:
    PrinterChoice() : printer_(QPrinter::HighResolution) {}
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    QPrinter& printer() { return printer_; }

private:
    QPrinter printer_;
};

} // namespace chronik::ereignis
