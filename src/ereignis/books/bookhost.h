#pragma once
// What the book windows (create, switch, delete, owner data, password gate) need of the main
// program: its state and a few services of the main window. The main program implements it; the
// windows never reach further.
#include "core/storage/appearance.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"

#include <QString>

class QWidget;

namespace chronik::ui {
class Platform;
}

namespace chronik::ereignis {

class BookHost {
public:
    virtual ~BookHost() = default;

    // --- state ------------------------------------------------------------------------------------
    virtual const storage::DataFolder& dataFolder() const = 0;
    virtual ui::Platform& platform() const = 0;
    virtual const storage::AppearanceSettings& appearance() const = 0;
    // Ereignis.opt in memory. Its `Ereignisbuch` is what the file names as active; it is kept
    // apart from activeBook(), which a deletion clears without touching the option record.
    virtual storage::OptionsRecord& options() = 0;
    // The book the program works on now; empty when none is active.
    virtual QString activeBook() const = 0;
    virtual void setActiveBook(const QString& name) = 0;
    // The active book's owner record and its summary.
    virtual storage::OwnerRecord& owner() = 0;
    virtual storage::BookSummary& summary() = 0;
    // Set while a new book is being created through "Neues Ereignisbuch anlegen": its owner file
    // stays without a record until the owner data are first stored.
    virtual bool creatingNewBook() const = 0;
    virtual void setCreatingNewBook(bool creating) = 0;
    virtual void setAccessGranted(bool granted) = 0;

    // --- the main window --------------------------------------------------------------------------
    // The main window, parent of the dialogs (may be hidden during start-up).
    virtual QWidget* mainWidget() = 0;
    // A dialog opens: dialog open is set, the data screen and the title labels are hidden.
    virtual void dialogOpened() = 0;
    // A dialog closed: dialog open is cleared, the data screen or the title labels are shown.
    virtual void dialogClosed() = 0;
    // hauptfenster_auffrischen, then the main screen is read again for the active book.
    virtual void refreshMainWindow() = 0;
    // Every tool-bar button (but the offer button) gets this width at once.
    virtual void setToolButtonWidth(int width) = 0;
    // Ends the program at once, without the exit steps of "Beenden".
    virtual void endProgram() = 0;
};

} // namespace chronik::ereignis
