#pragma once
// "Ereignisbuch wechseln": the list of the books of the data folder; "Wechseln >>" or a double click
// picks one. Created anew each time it opens. Modal from the menu and from the password gate; not
// modal, with the caption "Bitte eine neue Datendatei auswählen.", after the active book was deleted.
#include <QDialog>
#include <QString>

class QListView;
class QPushButton;
class QStringListModel;

namespace chronik::ereignis {

class BookHost;

class SwitchBookDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Menu, AfterDelete };
    SwitchBookDialog(BookHost& host, Purpose purpose, QWidget* parent = nullptr);

    // The list entry picked ("Haus.was"); empty while none was picked.
    QString picked() const { return picked_; }

    QListView* list() const { return list_; }
    QPushButton* switchButton() const { return switch_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

signals:
    // A book was picked (the dialog is closed by then).
    void bookPicked(const QString& entry);

private:
    void pick();

    BookHost& host_;
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
    QPushButton* switch_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QString picked_;
};

} // namespace chronik::ereignis
