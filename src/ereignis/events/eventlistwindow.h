#pragma once
// The event book list: the records of the active book in a FilterGrid, in one of three modes (the
// whole book, one category, a search result), with the description of the chosen record below it.
// From here a record goes to the record editor, and the rows shown are exported as "#" text.
// Not modal; covers the work area.
#include "core/events/eventlist.h"
#include "ereignis/state/programhost.h"

#include <QWidget>
#include <functional>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace chronik::ui {
class FilterGrid;
}

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class EventListWindow : public QWidget {
    Q_OBJECT
public:
    EventListWindow(ProgramHost& host, QWidget* parent = nullptr);
    ~EventListWindow() override;

    // The fills; each returns whether the window is shown. An empty book (whole-book mode) and a
    // search without a match show their messages and leave the window closed.
    bool fillWholeBook();
    bool fillCategory(const QString& category);
    bool fillSearch(const events::SearchCriterion& criterion);
    // The whole book again after the record editor: scrolled as it was when the editor opened, and
    // the saved record (1-based; 0 for none, as after a delete) chosen and highlighted.
    bool reopenWholeBook(qint64 saved);

    events::ListMode mode() const { return filter_.mode; }
    // The chosen record (1-based; 0 = none) and the book's record count at the last fill.
    qint64 currentNumber() const { return current_; }
    qint64 bookCount() const { return bookCount_; }

    // A click on a data row (grid row, the title row is 0).
    void selectRow(int gridRow);
    // "Bearbeiten >>": hands the chosen record (or the first row's) to the editor.
    void edit();
    // "Export".
    void exportFile();
    // The hand-over to the record editor: record number and the book's record count.
    void setOpenEditor(std::function<void(qint64 n, qint64 m)> open) { openEditor_ = std::move(open); }

    ui::FilterGrid& grid() const { return *grid_; }
    QPlainTextEdit* memo() const { return memo_; }
    QGroupBox* memoGroup() const { return memoGroup_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* exportButton() const { return export_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape is "Beenden".
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fill(const events::ListFilter& filter);
    // The book changed from outside since the rows were read: says so and reads it again (true).
    bool readAgainAfterOutsideChange();
    void applyLook();
    void placeButtons();
    void handOver();

    ProgramHost& host_;
    ProgramState& state_;
    std::function<void(qint64, qint64)> openEditor_;
    events::ListFilter filter_;
    ui::FilterGrid* grid_;
    QGroupBox* memoGroup_;
    QPlainTextEdit* memo_;
    QWidget* buttonBar_;
    QPushButton* edit_;
    QPushButton* quit_;
    QPushButton* help_;
    QPushButton* export_;
    qint64 current_ = 0;
    qint64 bookCount_ = 0;
    bool handingOver_ = false;
    bool filling_ = false;
    // Where the rows were scrolled and the current column when the editor took over.
    int keptTop_ = 0;
    int keptLeft_ = 0;
    int keptCol_ = 0;
};

} // namespace chronik::ereignis
