#pragma once
// "Ereignisbuch wechseln": the list of the books of the data folder; "Wechseln >>" or a double click
// picks one. Created anew each time it opens. Modal from the menu and from the password gate; not
// modal, with the caption "Bitte eine neue Datendatei auswählen.", after the active book was deleted.
#include "ereignis/books/booklistdialog.h"

namespace chronik::ereignis {

class SwitchBookDialog : public BookListDialog {
    Q_OBJECT
public:
    enum class Purpose { Menu, AfterDelete };
    SwitchBookDialog(ProgramHost& host, Purpose purpose, QWidget* parent = nullptr);

    QPushButton* switchButton() const { return action_; }

signals:
    // A book was picked (the dialog is closed by then).
    void bookPicked(const QString& entry);

private:
    void pick();
};

} // namespace chronik::ereignis
