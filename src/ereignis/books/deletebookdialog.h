#pragma once
// "Ereignisbuch löschen !!": the list of the books, in red; "Löschen !!" picks the one to delete.
// Created once; prepare() fills the list anew before each opening.
#include <QDialog>
#include <QString>

class QListView;
class QPushButton;
class QStringListModel;

namespace chronik::ereignis {

class BookHost;

class DeleteBookDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteBookDialog(BookHost& host, QWidget* parent = nullptr);

    // Fills the list from the data folder, clears the pick and disables "Löschen !!".
    void prepare();
    // The entry picked with "Löschen !!" ("Haus.was"); empty when none.
    QString picked() const { return picked_; }

    QListView* list() const { return list_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

private:
    BookHost& host_;
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QString picked_;
};

} // namespace chronik::ereignis
