#pragma once
// The printing of Ereignis and the commands that start it. One object for the program's run, made
// at start-up (which also creates a missing Drucker.drk with the defaults):
//
//   "Datei drucken" / "Gesamt"                      -> printBook()
//   "Termine drucken"                               -> printAppointments()
//   "Druckereinstellungen"                          -> openSettings()
//   the record editor's "Drucken"                   -> printRecord(number)
//   the category chooser in print mode "Weiter >>"  -> printCategory(category)
//
// Every job opens a new print window; the main window counts as having a dialog open from the
// first print window until the last one is closed.
#include "ereignis/printing/printwindow.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace chronik::ereignis {

class PrinterChoice;
class PrinterSettingsDialog;
class ProgramHost;
class ProgramState;

class PrintWindows : public QObject {
    Q_OBJECT
public:
    PrintWindows(ProgramHost& host, PrinterChoice& printer, QWidget* parent = nullptr);
    ~PrintWindows() override;

    // The whole book: counts the records afresh; with none says so and opens nothing.
    PrintWindow* printBook();
    // The general appointments: counts them; with none says so and opens nothing.
    PrintWindow* printAppointments();
    // One record (1-based) of the active book.
    PrintWindow* printRecord(qint64 number);
    // The records of one category.
    PrintWindow* printCategory(const QString& category);
    // "Druckereinstellungen" (modal).
    void openSettings();

    PrinterSettingsDialog& settings() const { return *settings_; }
    // The print windows open now.
    int openWindows() const { return open_; }

private:
    PrintWindow* start(PrintWindow::Job job, qint64 record, const QString& category);

    ProgramHost& host_;
    ProgramState& state_;
    PrinterChoice& printer_;
    QWidget* parent_;
    std::unique_ptr<PrinterSettingsDialog> settings_;
    int open_ = 0;
};

} // namespace chronik::ereignis
