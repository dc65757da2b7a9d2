#pragma once
// The book windows of Ereignis and the steps that join them: creating, switching and deleting
// books, the owner data dialog, and the password gate at start and after a switch. The main
// program creates one BookWindows on its ProgramHost and calls it from its start-up and its commands.
//
//   start-up, when the gate's turn comes:   if (!books.passGateAtStart()) -> end without main window
//   "Neues Ereignisbuch anlegen":           books.newBook()      (not modal)
//   "Ereignisbuch wechseln", "Wechseln":    books.switchBook()   (modal)
//   "Ereignisbuch löschen":                 books.deleteBook()   (modal)
//   "Stammdaten && &Passwort", "Einstellugen": books.ownerData() (modal)
#include "core/books/password.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace chronik::ereignis {

class ProgramHost;
class CreateBookDialog;
class DeleteBookDialog;
class OwnerDataDialog;
class SwitchBookDialog;

class BookWindows : public QObject {
    Q_OBJECT
public:
    explicit BookWindows(ProgramHost& host, QObject* parent = nullptr);
    ~BookWindows() override;

    // The gate for the active book: no book or no password grants access at once; otherwise the
    // gate is shown modally ("Datei wechseln" leads through the switch dialog to the gate of the
    // book picked). Sets the host's access flag and returns it; false: the program is to end.
    bool passGateAtStart();

    void newBook();
    void switchBook();
    void deleteBook();
    void ownerData();

    CreateBookDialog& createDialog() const;
    DeleteBookDialog& deleteDialog() const;
    OwnerDataDialog& ownerDialog() const;
    // The switch dialog opened without being modal after the active book was deleted; null when
    // none is open.
    SwitchBookDialog* switchAfterDelete() const;

private:
    enum class Confirmed { Yes, Cancelled };

    void create(const QString& typed);
    // Makes the book of a list entry or a name active: Ereignisbuch, Ereignis.opt, summary, owner record.
    void makeActive(const QString& name);
    // The gate loop for the active book (see passGateAtStart).
    bool passGate();
    // The password of a protected book (or, for a damaged owner file, the master password) before it
    // is re-created or deleted. A wrong entry is told and changes nothing; the program goes on. The
    // gate is a window of parent, which gets the focus back.
    Confirmed confirmProtected(const QString& book, books::OwnerGuard guard, QWidget* parent);
    void finishDelete();
    // A book picked in a switch dialog: made active, then its gate; the main window is shown again
    // once passed, the program ends otherwise.
    void openPicked(const QString& entry);
    void resetOwnerInMemory();

    ProgramHost& host_;
    // Children of the main window; deleted with it or with this object, whichever goes first.
    QPointer<CreateBookDialog> create_;
    QPointer<DeleteBookDialog> delete_;
    QPointer<OwnerDataDialog> owner_;
    QPointer<SwitchBookDialog> afterDelete_;
};

} // namespace chronik::ereignis
