#pragma once
// "Daten bearbeiten": one record of the active book at a time, with navigation through the whole
// book, saving the changed record, deleting it and printing it. Not modal; stays on top. Opened from
// the event list, to which it hands back after every save or delete.
#include "core/events/eventinput.h"
#include "core/storage/ioresult.h"
#include "ereignis/state/programhost.h"

#include <QByteArray>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace chronik::events {
struct EventPickLists;
}

namespace chronik::ereignis {

class EventForm;
class ProgramHost;
class ProgramState;

class RecordEditorWindow : public QWidget {
    Q_OBJECT
public:
    RecordEditorWindow(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent = nullptr);

    // Opens the editor on record n of a book of m records (pick lists, colours, currency, the
    // category list, the record), placed 60 pixels below the centre of the screen.
    void openAt(qint64 n, qint64 m);
    // Shows record n: navigation bar, enable states, the fields.
    void showRecord(qint64 n);

    qint64 current() const { return n_; }
    qint64 count() const { return m_; }

    // Called after a save (with the saved record's number) or a delete (with 0): reopen the list in
    // whole-book mode. Set by the owner of the windows.
    void setReopenList(std::function<void(qint64 saved)> reopen) { reopenList_ = std::move(reopen); }
    // Called by "Drucken" with the record number; the button is disabled while none is set.
    void setPrintRecord(std::function<void(qint64)> print);

    EventForm& form() const { return *form_; }
    QLabel* navigationLabel() const { return navLabel_; }
    QPushButton* firstButton() const { return first_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* lastButton() const { return last_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

    // Whether the fields give another record than the one shown.
    bool hasUnsavedChanges() const;

    void save();
    void deleteRecord();
    void quit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A failed change or deletion: what did not happen, then the reason.
    void showWriteFailure(const QString& what, const storage::IoResult& io);
    // After a change or deletion: the editor hands over to the list, refilled, and the data screen is read
    // again.
    void backToList(qint64 saved);
    void setNavigation(qint64 n);
    // A navigation button: with unsaved changes asks first whether to save them (and saving hands
    // over to the list), to drop them, or to stay.
    void navigate(qint64 target);
    // The book changed from outside since it was read: says so and shows the record of this
    // number as the file holds it now (true); the button's action does not run.
    bool readAgainAfterOutsideChange();
    // Closes the editor for a hand-over to the list or the print window (no restore of the main window).
    void handOver();

    ProgramHost& host_;
    ProgramState& state_;
    events::EventPickLists& pickLists_;
    std::function<void(qint64 saved)> reopenList_;
    std::function<void(qint64)> printRecord_;
    EventForm* form_;
    QLabel* navLabel_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* print_;
    QPushButton* quit_;
    QPushButton* help_;
    qint64 n_ = 0;
    // The bytes of record n_ as shown (empty when it could not be read): a save or delete only
    // writes while the book still holds them there.
    QByteArray shown_;
    // The fields as showRecord filled them, to tell the user's changes.
    events::EventInput shownInput_;
    qint64 m_ = 0;
    bool handingOver_ = false;
    bool quitPressed_ = false;
};

} // namespace chronik::ereignis
