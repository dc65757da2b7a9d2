#pragma once
// What the switch and delete dialogs share: centred lines over the list of the books, and a button
// bar with the dialog's action, "Abbrechen" (which closes the help too) and the help button. A click
// on an entry, or choosing it with the keyboard, enables the action; Enter in the list presses it.
// Each dialog adds its own colours and what its action does.
#include <QDialog>
#include <QString>
#include <QStringList>

class QFrame;
class QListView;
class QPushButton;
class QStringListModel;

namespace chronik::ereignis {

class ProgramHost;
class ButtonBar;

class BookListDialog : public QDialog {
    Q_OBJECT
public:
    // The list entry picked ("Haus.was"); empty while none was picked.
    QString picked() const { return picked_; }

    QListView* list() const { return list_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

protected:
    BookListDialog(ProgramHost& host, const QStringList& lines, const QString& action, int helpTopic,
                   QSize size, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

    ProgramHost& host_;
    QFrame* panel_ = nullptr;
    ButtonBar* bar_ = nullptr;
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QString picked_;
};

} // namespace chronik::ereignis
