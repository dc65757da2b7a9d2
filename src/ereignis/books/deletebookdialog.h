#pragma once
// "Ereignisbuch löschen !!": the list of the books, in red; "Löschen !!" picks the one to delete.
// Created once; prepare() fills the list anew before each opening.
#include "ereignis/books/booklistdialog.h"

namespace chronik::ereignis {

class DeleteBookDialog : public BookListDialog {
    Q_OBJECT
public:
    explicit DeleteBookDialog(ProgramHost& host, QWidget* parent = nullptr);

    // Fills the list from the data folder, clears the pick and disables "Löschen !!".
    void prepare();

    QPushButton* deleteButton() const { return action_; }
};

} // namespace chronik::ereignis
