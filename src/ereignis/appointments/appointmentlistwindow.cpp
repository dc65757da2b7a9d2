/*
 * Shows the appointments in a sortable grid, from which one is handed to an editor or the whole
 * list is exported. fill() reads the file, puts in the rows and shows the window; choosing a row
 * stores the appointment's file number in current_, and edit() passes it on after closing the
 * list. These numbers hold only for the file as it was read, so editing and exporting first ask
 * fileChanged() and fill the list again if need be. When fill() returns false, the window is
 * already hidden and the host told, so the caller must stop.
 */
#include "ereignis/appointments/appointmentlistwindow.h"

#include "core/events/eventexport.h"
#include "core/reminder/duerule.h"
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
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {

const QString kInfoTitle = QStringLiteral("Information");

} // namespace

AppointmentListWindow::AppointmentListWindow(ProgramHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), state_(host.state()) {
    setWindowTitle(QStringLiteral("Termine bearbeiten"));
    grid_ = createListGrid(state_.platform().locale(),
                           {appointments::kListColumns, 1, grid::SortIconStyle::Line}, this);
    grid::Grid& g = grid_->grid();
    // Whole rows are selected and columns sized by the mouse only after the first click.
    g.setRowSelect(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // After a sort the first row's date is selected, and its appointment is the one "Bearbeiten >>"
    // opens.
    g.onSortEnd = [this](QString&) {
        // The first row below the titles, whatever number of title rows the grid has.
        const int first = grid_->grid().fixedRows();
        grid_->selectGridCell(appointments::kColDatum, first);
        chooseRow(first);
    };

    buttonBar_ = new QWidget(this);
    buttonBar_->setFixedHeight(40);
    buttonBar_->setAutoFillBackground(true);
    edit_ = new QPushButton(QStringLiteral("Bearbeiten >>"), buttonBar_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonBar_);
    export_ = new QPushButton(QStringLiteral("Export"), buttonBar_);
    kalender_ = new QPushButton(QStringLiteral("Kalender"), buttonBar_);
    help_ = new QPushButton(QStringLiteral("Hilfe"), buttonBar_);
    for (QPushButton* b : {edit_, quit_, export_, kalender_, help_}) {
        b->setAutoDefault(false);
        // No layout manages the bar's buttons: their size is set here and their position by
        // placeButtons at each resize.
        b->resize(120, 28);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttonBar_);

    // A row reached with the arrow keys (or Page Up/Down, Home, End) is chosen as a click chooses it:
    // "Bearbeiten >>" opens it, not the row clicked before.
    connectListRowChoice(
        *grid_, this, filling_, [this](int gridRow) { selectRow(gridRow); }, [this] { edit(); });
    connect(edit_, &QPushButton::clicked, this, &AppointmentListWindow::edit);
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
    connect(export_, &QPushButton::clicked, this, &AppointmentListWindow::exportFile);
    connect(kalender_, &QPushButton::clicked, this, [this] { host_.exportCalendar(this); });
    connectWindowHelp(state_.platform(), *this, help_, 750);

    // Asked for the colours of each cell drawn. Later assignments win over earlier ones, so the
    // order of the conditions is the order of precedence.
    grid_->setRowColorProc(
        [this](ui::FilterGrid& fg, qint32&, ui::CellCanvas& canvas, int col, int row, ui::CellState cell) {
            const grid::Grid& gr = fg.grid();
            if (row < gr.fixedRows()) {
                return;
            }
            // Read while drawing, so a changed colour setting shows at the next repaint without
            // filling the list again.
            const storage::AppearanceSettings& s = state_.appearance;
            // Fixed cells keep their own background in a selected row; only their font colour
            // follows the selection below.
            if (cell.selected && !cell.fixed) {
                canvas.brush = ui::farbe(s.MarkiertHgFarbe);
            }
            if (cell.selected || cell.focused) {
                canvas.fontColor = ui::farbe(s.MarkiertSchriftFarbe);
            }
            // A date of today or earlier (due or past); a yearly appointment on the days it is due.
            if (col == appointments::kColDatum &&
                reminder::highlightAppointmentRow(gr.cell(col, row), gr.cell(appointments::kColNr, row),
                                                  rules_, state_.platform().today())) {
                // Replaces the selection's background set above: a due date keeps its own colour
                // even in the selected row, where bold type marks the selection instead.
                canvas.brush = ui::farbe(s.AbgelaufenFarbe);
                canvas.font.setBold(cell.selected);
            }
        });
}

AppointmentListWindow::~AppointmentListWindow() = default;

// Reads the file and rebuilds the list; used for the first showing as well as after a change. True
// means the window is shown with at least one row. False means there was none, the user has been
// told and the window is gone.
bool AppointmentListWindow::fill() {
    ui::Platform& platform = state_.platform();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    appointments::ListContent content = appointments::collectListRows(state_.dataFolder());
    // Two marks are taken after the reading: knownFiles is shared through the program state,
    // filled_ belongs to this list alone. fileChanged() needs both.
    state_.knownFiles.record(state_.appointmentsFile());
    filled_ = storage::fileIdentity(state_.appointmentsFile());
    // Numbers from the earlier contents no longer count; until a row is chosen, edit() takes the
    // first one.
    current_ = 0;
    if (content.rows.isEmpty()) {
        QApplication::restoreOverrideCursor();
        // hide() sends no close event, so closeEvent does not run and the host is told by hand
        // below. The messages go to the main window, as this one is no longer visible.
        hide();
        reportFailure(platform, content.io, host_.mainWidget());
        platform.message(
            ui::MessageType::Information, kInfoTitle,
            QStringLiteral("   Noch keine Termine vorhanden. \n Bitte geben Sie Ihre Termine ein. "),
            ui::Buttons::Ok, host_.mainWidget());
        host_.windowClosed();
        host_.refreshMainWindow();
        return false;
    }
    // Marks the time in which the program, not the user, changes the rows; the row choice was
    // given this flag in the constructor.
    filling_ = true;
    // The rules go in before the rows, because the colouring looks them up by the numbers the new
    // rows carry. content.io is not moved and is still read at the end.
    rules_ = std::move(content.rules);
    appointments::putListRows(grid_->grid(), std::move(content.rows));
    filling_ = false;
    grid_->setDefaultRowHeight(state_.owner.wirksameZeilenhoehe());
    edit_->setEnabled(true);
    ui::coverWorkArea(*this, platform);
    show();
    raise();
    activateWindow();
    QApplication::restoreOverrideCursor();
    applyLook();
    // A read error ends the reading: the rows read so far are shown, and the reason is told.
    reportFailure(platform, content.io, this);
    return true;
}

// Runs at each successful fill, so a list filled again takes the settings as they are now.
void AppointmentListWindow::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyDialogFrame(*this, s);
    ui::applyDialogFrame(*buttonBar_, s);
    applyListGridLook(*grid_, s, appointments::listColumns(), [](grid::Grid& g) {
        for (int c = 0; c < appointments::kListColumns; ++c) {
            g.colInfoC(c).width = 0;
        }
        // The number column shows the data font on the header background.
        grid::ColInfo& nr = g.colInfoC(appointments::kColNr);
        nr.datFont = g.colInfoC(appointments::kColDatum).datFont;
        nr.datColor = nr.titColor;
    });
}

// Sets current_ without touching the selection or its mode. Title rows and rows outside the grid
// are ignored and leave the earlier choice in place.
void AppointmentListWindow::chooseRow(int gridRow) {
    const grid::Grid& g = grid_->grid();
    if (gridRow < g.fixedRows() || gridRow >= g.rowCount()) {
        return;
    }
    // Taken from the number column and not from the row's position: after a sort by date, grid row
    // 1 may hold appointment 12, and 12 is what the editor needs.
    current_ = events::rowNumber(g.cell(appointments::kColNr, gridRow));
}

// The user's own choice of a row. Unlike chooseRow, which is all a sort uses, it also turns on
// whole-row selection and columns that can be sized by the mouse. Later calls only set the same
// modes again.
void AppointmentListWindow::selectRow(int gridRow) {
    chooseRow(gridRow);
    grid::Grid& g = grid_->grid();
    g.setSelectRowColor(state_.appearance.MarkiertHgFarbe);
    g.setRowSelect(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The colours depend on the selection, so the visible cells are drawn anew.
    grid_->viewport()->update();
}

// A change can reach the list in two ways. takeChange reports one that nobody has recorded yet.
// The appointment dialog records its own writes in the same knownFiles, so these are not reported
// there; they show in the identity, which then differs from filled_.
bool AppointmentListWindow::fileChanged() {
    const bool outside = state_.knownFiles.takeChange({state_.appointmentsFile()});
    return outside || storage::fileIdentity(state_.appointmentsFile()) != filled_;
}

// The check comes before the number is used, since current_ means a position in the file as it was
// when the list was filled.
void AppointmentListWindow::edit() {
    if (fileChanged()) {
        // The row numbers no longer stand for the appointments of the file: the list shows the file
        // as it is now, and the user chooses again.
        if (fill()) {
            state_.platform().message(ui::MessageType::Information, kInfoTitle,
                                      QStringLiteral("  Die Termine wurden inzwischen geändert.  \n"
                                                     "  Bitte wählen Sie den Termin erneut.  "),
                                      ui::Buttons::Ok, this);
        }
        return;
    }
    const grid::Grid& g = grid_->grid();
    // Copied before the window closes. Without a choice the first row shown stands in, which after
    // a sort need not be appointment 1.
    qint64 n = current_;
    if (n == 0) {
        n = events::rowNumber(g.cell(appointments::kColNr, g.fixedRows()));
    }
    if (n < 1) {
        return;
    }
    // The list closes before the editor opens, so the two are not open side by side.
    handOver();
    if (openEditor_) {
        openEditor_(n);
    }
}

void AppointmentListWindow::exportFile() {
    const grid::Grid& g = grid_->grid();
    QStringList titles;
    for (int c = 0; c < g.colCount(); ++c) {
        // Row 0 holds the titles, so both export layouts carry the headings the user sees.
        titles.append(g.cell(c, 0));
    }
    ListExport what;
    what.hashLayout = appointments::exportLayout(titles);
    using K = events::CellKind;
    // Columns are given by their constants, each with the kind its cells are exported as; the time
    // is passed as a date kind. The running number is not among them.
    what.spreadsheet = {{titles.value(appointments::kColDatum), appointments::kColDatum, K::Date},
                        {titles.value(appointments::kColZeit), appointments::kColZeit, K::Date},
                        {titles.value(appointments::kColHinweis), appointments::kColHinweis, K::Text},
                        {titles.value(appointments::kColFuerWen), appointments::kColFuerWen, K::Text},
                        {titles.value(appointments::kColTermin), appointments::kColTermin, K::Text},
                        {titles.value(appointments::kColVorlauf), appointments::kColVorlauf, K::Number}};
    // Termin.trm changed since the list was filled: filled again first (nothing left: no export).
    what.beforeWrite = [this] { return !fileChanged() || fill(); };
    // Asked when called, not fixed here: beforeWrite may have filled the list again, and the count
    // must fit the new rows.
    what.rowCount = [&g] { return static_cast<qsizetype>(g.rowCount() - g.fixedRows()); };
    // r counts from 0 without the titles: with one fixed row, r 0 is grid row 1. The text is
    // returned by reference to the grid's own cell, so it must be used before the rows change.
    what.cell = [&g](qsizetype r, int c) -> const QString& {
        return g.cell(c, g.fixedRows() + static_cast<int>(r));
    };
    runListExport(state_, what, this);
}

// Closes the list for the editor. close() delivers its event before it returns, so the flag is up
// just for that one closeEvent; left set, a later ordinary closing would not reach the host.
void AppointmentListWindow::handOver() {
    handingOver_ = true;
    close();
    handingOver_ = false;
}

// The host hears of a real closing only. During a hand-over it is not told and the main window is
// not refreshed, as the editor follows at once.
void AppointmentListWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && !handingOver_) {
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

void AppointmentListWindow::keyPressEvent(QKeyEvent* event) {
    // Enter on a row opens it, as a double click does; on a focused button it presses the button.
    // Escape is "Beenden".
    const auto enter = [this] {
        // The key respects the state of the button, so Enter cannot open a row while "Bearbeiten
        // >>" is disabled.
        if (edit_->isEnabled()) {
            edit();
        }
    };
    // Keys that handleDialogKeys does not take go on to the base class.
    if (!handleDialogKeys(*this, event, enter, [this] { close(); })) {
        QWidget::keyPressEvent(event);
    }
}

// The buttons have no layout, so each change of size places them again.
void AppointmentListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

// The centre is converted from screen to bar coordinates by taking off the window's and the bar's
// left edge. On a screen 1920 wide with the window at 100 and the bar at 0 it is 960 - 100 - 0 =
// 860.
void AppointmentListWindow::placeButtons() {
    // Five buttons around the horizontal centre of the screen.
    ui::placeButtonRow({edit_, quit_, export_, kalender_, help_},
                       state_.platform().screenSize().width() / 2 - geometry().x() - buttonBar_->x(), 6);
}

} // namespace chronik::ereignis
