#pragma once
// The program-wide state of Ereignis, owned by the start-up object for the whole run and handed to
// every window. Nothing of it is global.
#include "core/storage/appearance.h"
#include "core/storage/bookdateindex.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/knownfiles.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/printersettings.h"
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"

#include <QString>

namespace chronik::ui {
class Platform;
}

namespace chronik::ereignis {

class ProgramState {
public:
    // The program version, as stored in Version.ver and shown to the user.
    static constexpr int kVersion = 402;
    static inline const QString kVersionText = QStringLiteral("4.02");

    ProgramState(storage::DataFolder folder, ui::Platform& platform);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    const storage::DataFolder& dataFolder() const { return folder_; }
    ui::Platform& platform() const { return platform_; }

    // The password gate's verdict: false until the gate lets the user in.
    bool accessGranted() const { return accessGranted_; }
    void setAccessGranted(bool granted) { accessGranted_ = granted; }

    // Whether a dialog of the main window is open (the data screen and title are hidden meanwhile).
    // Written only by ProgramHost::windowOpened() and windowClosed().
    bool dialogOpen() const { return dialogOpen_; }

    // The start's message that no book is active: several start steps find it, the user hears it once.
    bool noBookToldAtStart = false;
    // The user pressed "Neues Ereignisbuch anlegen" in that message: the create dialog opens once
    // the main window is there.
    bool newBookAskedAtStart = false;

    // Set while a new book is being created through "Neues Ereignisbuch anlegen": its owner file
    // stays without a record until the owner data are first stored.
    bool creatingNewBook() const { return creatingNewBook_; }
    void setCreatingNewBook(bool creating) { creatingNewBook_ = creating; }

    // The active book's owner file holds part of a record (damaged): the book was opened with the
    // master password only, and nothing writes the file until the user stores owner data, so that
    // nothing overwrites what a backup could restore.
    bool ownerFileDamaged() const { return ownerFileDamaged_; }
    void setOwnerFileDamaged(bool damaged) { ownerFileDamaged_ = damaged; }
    // Whether the owner record may be written to the active book's owner file as a side effect
    // (overview choice, data-screen switch): there is an active book and its file is not damaged.
    bool mayWriteOwner() const { return hasActiveBook() && !ownerFileDamaged_; }

    // The records read at start-up and kept for the run. Dialogs change them and write them with
    // the storage operations.
    storage::OptionsRecord options;           // Ereignis.opt; its Ereignisbuch names the book to open
    storage::ScreenLayoutRecord layout;       // Datenbild.dtb
    storage::VersionRecord version;           // Version.ver as read at start
    storage::OwnerRecord owner;               // the active book's owner record (defaults without a book)
    storage::AppearanceSettings appearance;   // farben.frb
    storage::BookSummary summary;             // the active book's record count and year range
    storage::PrinterSettings printerSettings; // Drucker.drk as read last (the print jobs' fallback)

    // The name of the visual style read from Styledat.txt ("Windows" when it was empty). A named
    // style draws list boxes and frames itself, so the colour dialog offers fewer modes then.
    QString styleName = QStringLiteral("Windows");
    bool styleDrawsFrames() const { return styleName != QStringLiteral("Windows"); }

    // Whether the task bar hides itself, as found when the main window was created.
    bool taskBarAutoHide = false;

    // The book the program works on, empty when there is none. Start-up takes it from
    // options.Ereignisbuch; creating, switching and deleting books change it. The two differ after
    // the active book was deleted: no book is active while Ereignis.opt still names the deleted one
    // until another is picked.
    const QString& activeBook() const { return activeBook_; }
    bool hasActiveBook() const { return !activeBook_.isEmpty(); }
    void setActiveBook(const QString& name) { activeBook_ = name; }

    // The dates of the books this run wrote last, for the storage calls that place or remove events:
    // an append then need not read every date of the book again.
    storage::BookDateIndex& bookDates() { return bookDates_; }

    // The active book, its owner file and Termin.trm as the program last read or wrote them: the
    // windows record after their own writes, the folder watch and the buttons compare.
    storage::KnownFiles knownFiles;
    // The paths of those files (the book's two are empty without an active book).
    QString bookFile() const;
    QString ownerFile() const;
    QString appointmentsFile() const;
    // Records all three as they are now (after the start's reads and a restore).
    void recordKnownFiles();

    // Reads summary afresh for book (the active book when not given), or keeps it while the book is
    // unchanged since the last read; the options overload also clears a missing active book from
    // Ereignis.opt (buch_einlesen's two forms).
    void readSummary() { readSummary(activeBook_); }
    void readSummary(const QString& book) { summary = summaryKeeper_.read(folder_, book, summary); }
    void readSummaryOfOptions() { summary = summaryKeeper_.read(folder_, options, summary); }
    const storage::BookSummaryKeeper& summaryKeeper() const { return summaryKeeper_; }

private:
    friend class ProgramHost;
    void setDialogOpen(bool open) { dialogOpen_ = open; }

    storage::DataFolder folder_;
    ui::Platform& platform_;
    bool accessGranted_ = false;
    bool dialogOpen_ = false;
    bool creatingNewBook_ = false;
    bool ownerFileDamaged_ = false;
    QString activeBook_;
    storage::BookDateIndex bookDates_;
    storage::BookSummaryKeeper summaryKeeper_;
};

} // namespace chronik::ereignis
