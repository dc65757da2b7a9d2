#pragma once
// The event windows of Ereignis and the commands of the main window that open them. One object for
// the program's run, created by the main window, which wires its commands to these entry points:
//
//   "Ereignisse erfassen" / "Erfassen"                              -> openCapture()
//   "Ereignisbuch bearbeiten/ansehen", "Datensatz drucken",
//   "Bearbeiten"                                                    -> openWholeBook()
//   data screen double click (overview 0 or 1), category chooser     -> openCategory(category)
//   search dialog "Suchen >>"                                       -> openSearch(criterion)
//   "Einzelne Rubriken ansehen/bearbeiten" / "Rubrik"               -> openCategoryChooser(View)
//   "Rubrik drucken" / "Rubrik"                                     -> openCategoryChooser(Print)
//   "S&uchen" / "Suchen"                                            -> openSearchDialog()
//   "Berechnen" / "Berechnen"                                       -> openTotals()
#include "core/events/eventsearch.h"
#include "core/events/picklists.h"
#include "ereignis/events/categorychooserdialog.h"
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
class SearchDialog;
class TotalsCriteriaDialog;
class TotalsResultWindow;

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

    // The category chooser; with no category says so. Returns whether it opened.
    bool openCategoryChooser(ChooserMode mode);
    // Refills the pick lists and the book summary; with no record says so, otherwise opens the search.
    bool openSearchDialog();
    // The totals' criteria dialog.
    void openTotals();

    // The single-record print, once the printing exists: called by the editor's "Drucken".
    void setPrintRecord(std::function<void(qint64)> print);
    // The category print: called by the chooser's "Weiter >>" in print mode.
    void setPrintCategory(std::function<void(const QString&)> print);

    EventCaptureDialog& capture() const { return *capture_; }
    RecordEditorWindow& editor() const { return *editor_; }
    EventListWindow& list() const { return *list_; }
    CategoryChooserDialog& chooser() const { return *chooser_; }
    SearchDialog& search() const { return *search_; }
    TotalsCriteriaDialog& totalsCriteria() const { return *totalsCriteria_; }
    TotalsResultWindow& totalsResult() const { return *totalsResult_; }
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
    std::unique_ptr<CategoryChooserDialog> chooser_;
    std::unique_ptr<SearchDialog> search_;
    std::unique_ptr<TotalsCriteriaDialog> totalsCriteria_;
    std::unique_ptr<TotalsResultWindow> totalsResult_;
};

} // namespace chronik::ereignis
