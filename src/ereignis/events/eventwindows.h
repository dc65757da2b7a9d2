#pragma once
// The event windows of Ereignis and the commands of the main window that open them. One object for
// the program's run, created by the main window, which wires its commands to these entry points:
//
//   "Ereignisse erfassen" / "Erfassen"                              -> openCapture()
//   "Ereignisbuch bearbeiten/ansehen", "Datensatz drucken",
//   "Bearbeiten"                                                    -> openWholeBook()
//   data screen double click (overview 0 or 1), category chooser     -> openCategory(category)
//   search dialog "Suchen >>"                                       -> openSearch(criterion)
#include "core/events/eventsearch.h"
#include "core/events/picklists.h"
#include "ereignis/state/programhost.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace chronik::ereignis {

class EventCaptureDialog;
class EventListWindow;
class ProgramHost;
class ProgramState;
class RecordEditorWindow;

class EventWindows : public QObject {
    Q_OBJECT
public:
    // host: how the windows reach the program. parent: the main window (the windows stay top-level).
    explicit EventWindows(ProgramHost& host, QWidget* parent = nullptr);
    ~EventWindows() override;

    // Reads the book summary (a missing book file shows the no-book message, clears the active book
    // and writes Ereignis.opt); opens the capture dialog when the book file exists, otherwise says
    // that the book does not exist. Returns whether the dialog opened.
    bool openCapture();
    // Reads the book summary; with no record says so, otherwise fills the list with the whole book.
    bool openWholeBook();
    // The list in category mode ("Rubrik ansehen/bearbeiten").
    bool openCategory(const QString& category);
    // The list in search mode ("Gesuchten Datensatz bearbeiten").
    bool openSearch(const events::SearchCriterion& criterion);

    // The single-record print, once the printing exists: called by the editor's "Drucken".
    void setPrintRecord(std::function<void(qint64)> print);

    EventCaptureDialog& capture() const { return *capture_; }
    RecordEditorWindow& editor() const { return *editor_; }
    EventListWindow& list() const { return *list_; }
    events::EventPickLists& pickLists() { return pickLists_; }

private:
    void opened();
    void restore();

    ProgramHost& host_;
    ProgramState& state_;
    events::EventPickLists pickLists_;
    std::unique_ptr<EventCaptureDialog> capture_;
    std::unique_ptr<RecordEditorWindow> editor_;
    std::unique_ptr<EventListWindow> list_;
};

} // namespace chronik::ereignis
