#pragma once
// "Termin erfassen": the general appointments one at a time. The first page stores new
// appointments, the second changes or deletes a stored one and steps through them. Modal; created
// once and reused. Opened by the main window for entry and by the appointment list for editing.
#include "core/storage/appointments.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace chronik::ui {
class DateEdit;
class FormKeys;
class SpinEdit;
class TimeEdit;
} // namespace chronik::ui

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class AppointmentDialog : public QWidget {
    Q_OBJECT
public:
    explicit AppointmentDialog(ProgramHost& host, QWidget* parent = nullptr);

    // The fields of one page.
    struct Fields {
        QLineEdit* hinweis = nullptr;
        QLineEdit* fuerWen = nullptr;
        QLineEdit* termin = nullptr;
        ui::DateEdit* datum = nullptr;
        QCheckBox* jedesJahr = nullptr;
        ui::TimeEdit* uhrzeit = nullptr;
        QToolButton* uhrzeitLeeren = nullptr; // empties the time
        ui::SpinEdit* vorlauf = nullptr;
    };

    // "Allgemeinen Termin erfassen": counts the appointments (a missing Termin.trm is created) and
    // shows the first page with empty fields, the focus in Hinweis.
    void openForEntry();
    // From the list: the second page on appointment n.
    void openForEditing(qint64 n);
    // Makes the second page active and shows appointment n (0 taken as 1) with the count read from
    // the file; an appointment that is no longer there is said so and shows the empty page.
    void showAppointment(qint64 n);

    // The appointment shown on the second page (0: none) and the count shown there.
    qint64 current() const { return n_; }
    qint64 count() const { return m_; }

    void save();
    void deleteRecord();
    void quit();

    const Fields& entryFields() const { return entry_; }
    const Fields& editFields() const { return edit_; }
    QTabWidget* pages() const { return pages_; }
    QWidget* buttonBar() const { return buttonBar_; }
    QWidget* navigationBar() const { return navBar_; }
    QLabel* navigationLabel() const { return navLabel_; }
    QPushButton* firstButton() const { return first_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* lastButton() const { return last_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Termin.trm changed from outside since it was read: says so and shows the appointment of this
    // number as the file holds it now (true); the button's action does not run.
    bool readAgainAfterOutsideChange();
    Fields buildPage(QWidget* page, const QString& jedesJahrText, QPushButton* deleteRecord);
    void applyLook();
    void placeAndShow();
    void setPage(int index);
    void pageChosen(int index);
    void setNavigation(qint64 n);
    // The second page without an appointment: empty fields, "Datensatz" 0, nothing to save or delete.
    void showEmptyEditPage();
    void updateSaveButton();
    static void clearFields(const Fields& f);
    // What a page's fields show, to tell whether the user typed since the page was filled.
    static QStringList shownTexts(const Fields& f);
    void rememberShown(const Fields& f);
    bool typedSinceShown() const;
    // Escape: leaves at once when nothing was typed, else after "Eingaben verwerfen?" is answered Ja.
    void escape();
    static storage::AppointmentRecord recordFrom(const Fields& f, storage::AppointmentRecord rec);
    void saved();
    void showWriteFailure(const QString& what, const QString& reason);

    ProgramHost& host_;
    ProgramState& state_;
    QTabWidget* pages_;
    QWidget* entryPage_;
    QWidget* editPage_;
    Fields entry_;
    Fields edit_;
    QWidget* navBar_;
    QLabel* navLabel_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* delete_;
    QWidget* buttonBar_;
    QPushButton* save_;
    QPushButton* quit_;
    QPushButton* help_;
    ui::FormKeys* keys_;
    storage::AppointmentRecord record_; // the appointment shown, as read (its reserved bytes stay)
    qint64 n_ = 0;
    qint64 m_ = 0;
    bool choosingPage_ = false; // the page is being set by the program, not by the user
    QStringList entryShown_;    // the first page's texts as the program filled them
    QStringList editShown_;     // the second page's texts as the program filled them
};

} // namespace chronik::ereignis
