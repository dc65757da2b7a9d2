/*
 * Creates the event windows once, connects them and opens them for the main window's commands. The
 * constructor holds the whole wiring: list to editor, editor back to list, chooser and search
 * dialog to list, totals criteria to totals result and back. Commands that read the book first
 * call opened(), and when a check then finds nothing to show they call restore() before returning
 * false. One pickLists_ object is handed to the capture dialog, the editor, the search dialog and
 * the totals criteria.
 */
#include "ereignis/events/eventwindows.h"

#include "core/storage/eventbook.h"
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/recordeditorwindow.h"
#include "ereignis/events/searchdialog.h"
#include "ereignis/events/totalscriteriadialog.h"
#include "ereignis/events/totalsresultwindow.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"

#include <QFileInfo>

namespace chronik::ereignis {

// The lambdas capture this and look up their target window only when called, which holds because
// the windows are owned here and go with this object. pickLists_ is declared before the window
// pointers and so is destroyed after them; keep that order, since the editor refers to it for its
// whole life.
EventWindows::EventWindows(ProgramHost& host, QWidget* parent)
    : QObject(parent), host_(host), state_(host.state()), pickLists_(state_.platform().locale()) {
    capture_ = std::make_unique<EventCaptureDialog>(host, pickLists_);
    editor_ = std::make_unique<RecordEditorWindow>(host, pickLists_);
    list_ = std::make_unique<EventListWindow>(host);
    list_->setOpenEditor([this](qint64 n, qint64 m) { editor_->openAt(n, m); });
    editor_->setReopenList([this](qint64 saved) { list_->reopenWholeBook(saved); });
    chooser_ = std::make_unique<CategoryChooserDialog>(host);
    // Goes through openCategory() rather than straight to list_, so that the host is told through
    // opened() before the list is filled.
    chooser_->setOpenCategory([this](const QString& rubrik) { openCategory(rubrik); });
    // The print handler until setPrintCategory() replaces it.
    chooser_->setPrintCategory([this](const QString& rubrik) { host_.printCategory(rubrik); });
    search_ = std::make_unique<SearchDialog>(host, pickLists_);
    search_->setOpenSearch([this](const events::SearchCriterion& c) { openSearch(c); });
    totalsCriteria_ = std::make_unique<TotalsCriteriaDialog>(host, pickLists_);
    totalsResult_ = std::make_unique<TotalsResultWindow>(host);
    totalsCriteria_->setCalculate([this](const events::TotalsCriteria& c) { totalsResult_->calculate(c); });
    totalsResult_->setNewCalculation([this] { openTotals(); });
}

// Defaulted here and not in the header, where the window classes are only forward declared:
// unique_ptr needs the complete types to delete them.
EventWindows::~EventWindows() = default;

void EventWindows::opened() {
    host_.windowOpened();
}

// Counterpart of opened() for a command that ends without a window: the host is told first, then
// the main window is refreshed.
void EventWindows::restore() {
    host_.windowClosed();
    host_.refreshMainWindow();
}

void EventWindows::setPrintRecord(std::function<void(qint64)> print) {
    editor_->setPrintRecord(std::move(print));
}

void EventWindows::setPrintCategory(std::function<void(const QString&)> print) {
    chooser_->setPrintCategory(std::move(print));
}

bool EventWindows::openCategoryChooser(ChooserMode mode) {
    return chooser_->openFor(mode);
}

bool EventWindows::openSearchDialog() {
    ui::Platform& platform = state_.platform();
    opened();
    // A failure is reported but does not end the command; the record count below decides whether
    // the search opens.
    reportFailure(platform, pickLists_.fill(state_.dataFolder(), state_.activeBook()), host_.mainWidget());
    state_.readSummary();
    if (state_.summary.recordCount == 0) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                        "                                        "),
                         ui::Buttons::Ok, host_.mainWidget());
        restore();
        return false;
    }
    search_->openFor();
    return true;
}

void EventWindows::openTotals() {
    totalsCriteria_->openFor();
}

bool EventWindows::openCapture() {
    ui::Platform& platform = state_.platform();
    opened();
    state_.readSummaryOfOptions();
    if (state_.summary.fileMissing) {
        // The missing book is no longer active, in the option file and in the program alike.
        state_.setActiveBook(state_.options.Ereignisbuch);
        showNoActiveBook(platform);
        reportFailure(platform, state_.summary.io);
    }
    // Read only now, because the block above may have changed the active book. An empty name is
    // tested before a path is built from it.
    const QString book = state_.activeBook();
    if (book.isEmpty() || !QFileInfo::exists(storage::bookPath(state_.dataFolder(), book))) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral("  Das angegebene Ereignisbuch ist nicht vorhanden. \n"
                                        "  Bitte wählen Sie ein anderes Ereignisbuch oder   \n"
                                        "       legen Sie ein neues Ereignisbuch an.        "),
                         ui::Buttons::Ok);
        restore();
        return false;
    }
    capture_->openFor();
    return true;
}

bool EventWindows::openWholeBook() {
    ui::Platform& platform = state_.platform();
    opened();
    state_.readSummary();
    if (state_.summary.recordCount == 0) {
        platform.message(ui::MessageType::Information, QStringLiteral("Information"),
                         QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                        "  Bitte geben Sie Ihre Ereignisdaten ein. "),
                         ui::Buttons::Ok);
        restore();
        return false;
    }
    return list_->fillWholeBook();
}

bool EventWindows::openCategory(const QString& category) {
    // Also runs when the chooser calls in through its callback, not only for a command of the main
    // window.
    opened();
    return list_->fillCategory(category);
}

bool EventWindows::openSearch(const events::SearchCriterion& criterion) {
    opened();
    return list_->fillSearch(criterion);
}

} // namespace chronik::ereignis
