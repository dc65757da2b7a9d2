/*
 * Shows records of the active book in a grid, with the chosen record's description below, and
 * passes a record on to an editor callback or the rows to an export. The three public fills build
 * a filter and end in one private fill, which reads the book, puts the rows in and shows the
 * window, or reports that there is nothing to show. Clicks, arrow keys and sorting all lead to
 * selectRow, which sets the current record number that edit later uses. That number is 0 after
 * each fill until a row is chosen. Editing and exporting first check whether the book file changed
 * outside, and closing tells the host unless the editor is taking over.
 */
#include "ereignis/events/eventlistwindow.h"

#include "core/appearance/tablestyle.h"
#include "core/events/eventexport.h"
#include "core/storage/eventbook.h"
#include "ereignis/events/listrowcolours.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/folderwatch.h"
#include "ereignis/state/listexport.h"
#include "ereignis/state/listgrid.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

namespace chronik::ereignis {

namespace {

const QString kInfoTitle = QStringLiteral("Information");

} // namespace

// Builds the widgets and their connections once and leaves the window hidden and without records;
// a fill supplies the rows and shows it. The callbacks capture this and read the filter,
// appearance and rows when they run, so they follow later fills.
EventListWindow::EventListWindow(ProgramHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), state_(host.state()) {
    grid_ = createListGrid(state_.platform().locale(), {events::kListColumns, 1, grid::SortIconStyle::Fill},
                           this);
    grid::Grid& g = grid_->grid();
    g.setRowSelect(true);
    // After a sort the first row is highlighted, and its record is the current one that "Bemerkung"
    // shows and "Bearbeiten >>" opens.
    g.onSortEnd = [this](QString&) {
        const int first = grid_->grid().fixedRows();
        // Two separate steps: this call moves the grid's highlight, while selectRow sets current_
        // and the description. With one title row, first is grid row 1.
        grid_->selectGridCell(events::kColEreignis, first);
        selectRow(first);
    };

    memoGroup_ = new QGroupBox(QStringLiteral("Bemerkung"), this);
    memo_ = new QPlainTextEdit(memoGroup_);
    memo_->setReadOnly(true);
    auto* memoLayout = new QVBoxLayout(memoGroup_);
    memoLayout->addWidget(memo_);

    // The bar has no layout of its own. The buttons get their size here and their position from
    // placeButtons at each resize.
    buttonBar_ = new QWidget(this);
    buttonBar_->setFixedHeight(40);
    edit_ = new QPushButton(QStringLiteral("Bearbeiten >>"), buttonBar_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonBar_);
    help_ = new QPushButton(QStringLiteral("Hilfe"), buttonBar_);
    export_ = new QPushButton(QStringLiteral("Export"), buttonBar_);
    for (QPushButton* b : {edit_, quit_, help_, export_}) {
        b->setAutoDefault(false);
        b->resize(120, 28);
    }

    auto* layout = new QVBoxLayout(this);
    // Grid and description share the height about 4 to 1, after the bar has taken its fixed 40
    // pixels.
    layout->addWidget(grid_, 4);
    layout->addWidget(memoGroup_, 1);
    layout->addWidget(buttonBar_);

    // A row reached with the arrow keys (or Page Up/Down, Home, End) is chosen as a click chooses
    // it: "Bemerkung" shows its description and "Bearbeiten >>" opens it, not the row clicked before.
    connectListRowChoice(
        *grid_, this, filling_, [this](int gridRow) { selectRow(gridRow); }, [this] { edit(); });
    // Enter on a row opens it, as a double click does (the cells are not edited here).
    grid_->installEventFilter(this);
    connect(edit_, &QPushButton::clicked, this, &EventListWindow::edit);
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
    connect(export_, &QPushButton::clicked, this, &EventListWindow::exportFile);
    // The category view has no topic of its own.
    connectWindowHelp(state_.platform(), *this, help_,
                      [this] { return filter_.mode != events::ListMode::Category ? 400 : 0; });

    grid_->setRowColorProc(
        [this](ui::FilterGrid& fg, qint32&, ui::CellCanvas& canvas, int col, int row, ui::CellState cell) {
            const grid::Grid& gr = fg.grid();
            const storage::AppearanceSettings& s = state_.appearance;
            if (baseListRowColours(gr, canvas, row, cell, s)) {
                return;
            }
            if (gr.cell(events::kColNr, row).isEmpty()) {
                return; // the empty row of a fill without records
            }
            // Only the reminder date and amount columns can be highlighted, each by its own test
            // on the cell text. The current day is asked for at each painting, so a repaint after
            // midnight already uses the new date.
            const bool highlight =
                (col == events::kColTermin &&
                 events::terminCellHighlighted(gr.cell(col, row), state_.platform().today())) ||
                (col == events::kColBetrag &&
                 events::betragCellHighlighted(gr.cell(col, row), state_.platform().locale()));
            // This comes after the base row colours, so a highlighted cell overrides them. The
            // font attributes are cleared as well, so no bold or struck-out style from the row
            // remains.
            if (highlight) {
                const appearance::CellColours c = appearance::highlightColours(s);
                canvas.brush = ui::farbe(c.hintergrund);
                canvas.fontColor = ui::farbe(c.schrift);
                canvas.font.setBold(false);
                canvas.font.setItalic(false);
                canvas.font.setUnderline(false);
                canvas.font.setStrikeOut(false);
            }
        });
}

EventListWindow::~EventListWindow() = default;

bool EventListWindow::fillWholeBook() {
    events::ListFilter f;
    f.mode = events::ListMode::WholeBook;
    return fill(f);
}

// A category without records still opens the window, with "Bearbeiten >>" disabled; only the other
// two modes answer an empty result with a message.
bool EventListWindow::fillCategory(const QString& category) {
    events::ListFilter f;
    f.mode = events::ListMode::Category;
    f.category = category;
    return fill(f);
}

bool EventListWindow::fillSearch(const events::SearchCriterion& criterion) {
    events::ListFilter f;
    f.mode = events::ListMode::Search;
    f.criterion = criterion;
    return fill(f);
}

// Common path of the fills, also used to read the same filter again. It returns true with the
// window shown and false with it hidden and the host informed.
bool EventListWindow::fill(const events::ListFilter& filter) {
    ui::Platform& platform = state_.platform();
    filter_ = filter;
    current_ = 0;
    // The rows put in and the selection cleared while filling are no choice of the user.
    filling_ = true;
    // The guard resets the flag on both returns, so it stays set through the message box and
    // through applyLook at the end.
    const auto filled = qScopeGuard([this] { filling_ = false; });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows show the book as it is now; a later change from outside is told at a button.
    state_.knownFiles.record(state_.bookFile());
    // The file state is recorded before this read. A change that lands between the two is then
    // still compared with the older state, whereas recording afterwards would take it for known.
    events::ListContent content =
        events::collectListRows(state_.dataFolder(), state_.activeBook(), filter, platform.locale());
    bookCount_ = content.bookCount;

    const bool emptyBook = filter.mode == events::ListMode::WholeBook && content.rows.isEmpty();
    const bool noMatch = filter.mode == events::ListMode::Search && content.rows.isEmpty();
    if (emptyBook || noMatch) {
        // Override cursors are stacked, so each path must restore exactly once; here it happens
        // before the message waits for the user.
        QApplication::restoreOverrideCursor();
        // Hiding does not go through closeEvent, which is why the two host calls are made by hand
        // below.
        hide();
        platform.message(ui::MessageType::Information, kInfoTitle,
                         emptyBook ? QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                                    " Bitte geben Sie Ihre Ereignisdaten ein. ")
                                   : QStringLiteral("    Keine Ereignisdaten gemäss. \n"
                                                    "   Ihren Suchkriterien vorhanden.   "),
                         ui::Buttons::Ok, this);
        host_.windowClosed();
        host_.refreshMainWindow();
        return false;
    }

    // Must be taken before the rows are moved into the grid, since content.rows can't be relied on
    // afterwards.
    const bool anyRow = !content.rows.isEmpty();
    events::putListRows(grid_->grid(), std::move(content.rows));
    // The first record's description is shown although current_ stays 0; edit falls back to the
    // first row, so text and button agree.
    memo_->setPlainText(
        QString(content.firstDescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A search result leaves the grid's row height as it is; the other two modes take the owner's
    // setting.
    if (filter.mode != events::ListMode::Search) {
        grid_->setDefaultRowHeight(state_.owner.wirksameZeilenhoehe());
    }
    edit_->setEnabled(anyRow);
    setWindowTitle(events::listTitle(filter.mode));

    ui::coverWorkArea(*this, platform);
    show();
    raise();
    activateWindow();
    // The wait cursor stays until the column widths are done.
    applyLook();
    QApplication::restoreOverrideCursor();
    return true;
}

void EventListWindow::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyDialogFrame(*this, s);
    ui::applyDialogFrame(*buttonBar_, s);
    ui::applyInnerPanel(*memoGroup_, s);
    ui::applyListColours(*memo_, s);
    applyListGridLook(*grid_, s, events::listColumns());
}

// Makes a grid row the current record. Title rows and rows past the end are ignored, so the
// earlier choice stays.
void EventListWindow::selectRow(int gridRow) {
    const grid::Grid& g = grid_->grid();
    if (gridRow < g.fixedRows() || gridRow >= g.rowCount()) {
        return;
    }
    const QString nr = g.cell(events::kColNr, gridRow);
    current_ = events::rowNumber(nr);
    if (!nr.trimmed().isEmpty()) {
        // The description is read from the book, as the grid row only supplies the number. A
        // number that is not positive reads record 1 instead, and if reading fails the earlier
        // text stays.
        storage::EventRecord rec;
        if (storage::ereignis_lesen(state_.dataFolder(), state_.activeBook(), current_ > 0 ? current_ : 1,
                                    rec)) {
            memo_->setPlainText(
                QString(rec.Beschreibung).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }
    // A row without a valid number turns the button off, which also stops Enter in eventFilter.
    edit_->setEnabled(current_ >= 1);
}

// True means the caller must drop its action: the refill has reset current_ to 0, the rows may
// differ, and the window may even be hidden now.
bool EventListWindow::readAgainAfterOutsideChange() {
    if (!outsideChangeTold(state_, {state_.bookFile()}, this)) {
        return false;
    }
    fill(filter_);
    return true;
}

void EventListWindow::edit() {
    if (readAgainAfterOutsideChange()) {
        return;
    }
    const grid::Grid& g = grid_->grid();
    qint64 n = current_;
    // Nothing chosen since the fill: the first data row counts. If its number is 7, record 7 is
    // opened.
    if (n == 0) {
        n = events::rowNumber(g.cell(events::kColNr, g.fixedRows()));
    }
    if (n < 1) {
        return;
    }
    // The list closes before the editor opens. The number is already held in n, and an unset
    // callback is skipped because calling an empty std::function throws.
    handOver();
    if (openEditor_) {
        openEditor_(n, bookCount_);
    }
}

void EventListWindow::exportFile() {
    if (readAgainAfterOutsideChange()) {
        return;
    }
    const grid::Grid& g = grid_->grid();
    const int first = g.fixedRows();
    ListExport what;
    what.hashLayout = events::eventExportLayout();
    what.spreadsheet = events::eventSpreadsheetColumns();
    // The export counts data rows from 0, the grid counts its title rows too. With one title row
    // and 10 grid rows, 9 rows are exported, and export row 0 is grid row 1.
    what.rowCount = [&g, first] { return static_cast<qsizetype>(g.rowCount() - first); };
    what.cell = [&g, first](qsizetype r, int c) -> const QString& {
        return g.cell(c, first + static_cast<int>(r));
    };
    runListExport(state_, what, this);
}

// Returning true keeps Enter from reaching the grid as well. With the button disabled the key
// passes on as usual.
bool EventListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && edit_->isEnabled()) {
            edit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Depends on the position kept by handOver. If the book is now empty, the fill has already shown
// its message and nothing is restored.
bool EventListWindow::reopenWholeBook(qint64 saved) {
    const int top = keptTop_;
    const int left = keptLeft_;
    const int col = keptCol_;
    if (!fillWholeBook()) {
        return false;
    }
    // The scroll values can only be set after the fill, because a scroll bar limits a value to its
    // current range; with fewer rows it stops at the new end.
    grid_->verticalScrollBar()->setValue(top);
    grid_->horizontalScrollBar()->setValue(left);
    const grid::Grid& g = grid_->grid();
    // Rows are matched by record number, not by position. With saved at 0 the loop never starts
    // and no row is chosen. The kept column is raised to the first movable one: 0 becomes 1 with
    // one fixed column.
    for (int row = g.fixedRows(); saved > 0 && row < g.rowCount(); ++row) {
        if (events::rowNumber(g.cell(events::kColNr, row)) == saved) {
            // Chosen as a click chooses it; scrolled only when it is out of sight.
            grid_->selectGridCell(std::max(col, g.fixedCols()), row);
            selectRow(row);
            break;
        }
    }
    return true;
}

// Position and column are noted before closing. close() delivers its event at once, so the flag is
// set exactly while closeEvent runs and the host is not told that the window is finished.
void EventListWindow::handOver() {
    keptTop_ = grid_->verticalScrollBar()->value();
    keptLeft_ = grid_->horizontalScrollBar()->value();
    keptCol_ = grid_->grid().col();
    handingOver_ = true;
    close();
    handingOver_ = false;
}

void EventListWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleDialogKeys(*this, event, {}, [this] { quit_->click(); })) {
        QWidget::keyPressEvent(event);
    }
}

// The host is told only of an accepted close that is not a hand-over; otherwise the main window
// would be refreshed while the editor is about to open.
void EventListWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && !handingOver_) {
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

void EventListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

// Subtracting the window's left edge turns the screen centre into a position inside the window:
// with a 1920-pixel screen and the window at x = 100, the centre is 960 - 100 = 860.
void EventListWindow::placeButtons() {
    // Four buttons around the horizontal centre of the screen.
    ui::placeButtonRow({edit_, quit_, help_, export_},
                       state_.platform().screenSize().width() / 2 - geometry().x(), 6);
}

} // namespace chronik::ereignis
