// The backup dialog on real folders: the backup page's target, the typed target and the automatic
// backup switch in Ereignis.opt, the backup beside the target with its question for an existing folder
// and its refusals, the restore page with its file list, question and target, and what the program
// reads again after a restore.
#include "backup_fixture.h"

#include "core/storage/appearance.h"
#include "ereignis/backup/copyprogressdialog.h"
#include "support/program_harness.h"
#include "ui/style/appearance.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace chronik::backuptest {
namespace {

// Compared character by character with the recorded message, so the padding blanks and line breaks
// belong to the expected text.
const QString kNoBook =
    QStringLiteral("                    Es ist kein aktives Ereignisbuch vorhanden.               \n"
                   "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<  \n"
                   "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.     \n"
                   "                                                                                ");
// The first message of each restore a test starts. Those that go ahead answer it with Yes and then
// expect a second text with the result.
const QString kRestoreQuestion = QStringLiteral("   Sie haben Dateien Wiederherstellen gewählt.          \n"
                                                "   Falls Sie ein älteres Backup kopieren, werden        \n"
                                                "Ihre aktuellen Daten mit älteren Daten überschrieben.   \n"
                                                "        Möchten Sie den Kopiervorgang ausführen.        \n"
                                                "      Falls das Verzeichnis bereits vorhanden ist,       \n"
                                                "      werden Ihre vorhandenen Daten überschrieben.      \n");

using BackupDialogTest = BackupFixture;

// Types text key by key, as the user would (any character, not only those QTest knows keys for).
void type(QLineEdit* edit, const QString& text) {
    for (const QChar c : text) {
        // The key code is 0 and the character travels as the event's text, which is what a line
        // edit inserts. sendEvent delivers at once, so the edit has handled one character before
        // the next is sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// SetUp leaves the target folder empty in the options, so the path shown is the default: the
// platform's home folder plus "/Ereignis_Backup". Opening alone must bring no message.
TEST_F(BackupDialogTest, OpensOnTheBackupPageWithTheDefaultTargetUnderHome) {
    windows->openBackup();
    ereignis::BackupDialog& d = dialog();
    ASSERT_TRUE(d.isVisible());
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Norvik-Chronik Datensicherung"));
    EXPECT_EQ(d.actionButton()->text(), QStringLiteral("Daten sichern >>"));
    EXPECT_TRUE(d.actionButton()->isEnabled());
    EXPECT_EQ(d.sourceEdit()->text(), data.path() + QStringLiteral("/")) << "with its trailing separator";
    EXPECT_TRUE(d.sourceEdit()->isReadOnly());
    EXPECT_EQ(d.targetEdit()->text(), home + QStringLiteral("/Ereignis_Backup"));
    EXPECT_FALSE(d.autoBackupBox()->isChecked());
    EXPECT_EQ(host->opened, 1);
    // The host is told to show its waiting state and then to end it, in this order. Together with
    // the missing override cursor this shows that nothing of the waiting state is left once the
    // dialog is open.
    EXPECT_EQ(host->pleaseWait, QList<bool>({true, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The edits take the list colours.
    EXPECT_EQ(d.targetEdit()->palette().color(QPalette::Base), ui::farbe(state->appearance.ListeHgFarbe));
    EXPECT_TRUE(texts().isEmpty());

    // The help button goes by the page in front: the first click, on the backup page, asks for
    // topic 1550, the second, on the restore page, for 1600.
    d.helpButton()->click();
    d.showRestorePage();
    d.helpButton()->click();
    EXPECT_EQ(platform.helpTopics(), QList<int>({1550, 1600}));
    d.quitButton()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(host->closed, 1);
}

// Enter presses the focused button; in the target edit it starts nothing.
TEST_F(BackupDialogTest, EnterPressesTheFocusedButtonOnly) {
    windows->openBackup();
    ereignis::BackupDialog& d = dialog();
    ASSERT_TRUE(d.isVisible());
    // Return in a dialog's edit would normally press a default button. A backup ends with a
    // message whether it succeeds, fails or is refused, so the empty list of texts below is enough
    // to show that none began.
    d.targetEdit()->setFocus();
    QTest::keyClick(d.targetEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(texts().isEmpty()) << "no backup was started";
    // The focus is set by hand before each Return, because the key has to act on the button that
    // has it: first help, which leaves the dialog open, then quit, which closes it.
    d.helpButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.helpButton(), Qt::Key_Return);
    EXPECT_EQ(platform.helpTopics(), QList<int>({1550}));
    d.quitButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.quitButton(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(host->closed, 1);
}

TEST_F(BackupDialogTest, OpeningWithoutActiveBookShowsTheNoBookMessage) {
    // Replaces the stored options with a record that names no book. The state in memory still has
    // "Haus" as its active book, so the message shows that opening goes by the file. The dialog
    // opens all the same.
    storage::OptionsRecord none;
    ASSERT_TRUE(storage::optionen_speichern(data.folder(), none));
    windows->openBackup();
    EXPECT_EQ(texts(), QStringList({kNoBook}));
    EXPECT_TRUE(dialog().isVisible());
}

TEST_F(BackupDialogTest, TypedTargetIsStoredAfterEveryKeyAndKeptForTheNextOpening) {
    windows->openBackup();
    QLineEdit* target = dialog().targetEdit();
    // Clearing first matters, since the edit opens with the default target and the typed keys
    // would otherwise be added to it.
    target->clear();
    QTest::keyClicks(target, beside(QStringLiteral("Sicher")));
    // Read from disk while the dialog is still open and no button was pressed, so the typing
    // itself must have saved the folder. The second check, after "ung", shows that saving goes on
    // with later keys.
    EXPECT_EQ(storedOptions().Sicherungsordner, beside(QStringLiteral("Sicher")));
    QTest::keyClicks(target, QStringLiteral("ung"));
    EXPECT_EQ(storedOptions().Sicherungsordner, beside(QStringLiteral("Sicherung")));
    dialog().quitButton()->click();

    windows->openBackup();
    EXPECT_EQ(dialog().targetEdit()->text(), beside(QStringLiteral("Sicherung")));
    // A folder chosen in the tree is taken in memory and shown.
    dialog().chooseTargetFolder(home);
    EXPECT_EQ(dialog().targetEdit()->text(), home);
    EXPECT_EQ(state->options.Sicherungsordner, home);
    // A folder that does not exist is not taken: the edit keeps the one chosen before.
    dialog().chooseTargetFolder(home + QStringLiteral("/gibt es nicht"));
    EXPECT_EQ(dialog().targetEdit()->text(), home);
}

TEST_F(BackupDialogTest, CheckBoxSetsAndClearsBothSwitchesAndWritesTheOwnerFile) {
    windows->openBackup();
    state->owner.Vorname = QStringLiteral("Berta"); // in memory only, until the box writes it
    // Emptied so that the click on the box has a missing target to fill in.
    dialog().targetEdit()->clear();
    dialog().autoBackupBox()->click();
    EXPECT_EQ(storedOptions().AutoSicherungAn, 1);
    EXPECT_EQ(storedOptions().AutoSicherungMerker, 1);
    // An empty target is filled with the default.
    EXPECT_EQ(dialog().targetEdit()->text(), home + QStringLiteral("/Ereignis_Backup"));
    // The file from SetUp says "Anna" and the memory "Berta". Reading "Berta" back shows that the
    // click saved the owner record along with the options.
    storage::OwnerRecord owner;
    ASSERT_TRUE(storage::stamm_lesen(data.folder(), kBook, owner));
    EXPECT_EQ(owner.Vorname, QStringLiteral("Berta"));
    dialog().quitButton()->click();

    // Reopening shows that the box is set from the saved switches. The second click must clear
    // both of them, not just the one the box shows.
    windows->openBackup();
    EXPECT_TRUE(dialog().autoBackupBox()->isChecked());
    dialog().autoBackupBox()->click();
    EXPECT_EQ(storedOptions().AutoSicherungAn, 0);
    EXPECT_EQ(storedOptions().AutoSicherungMerker, 0);
    dialog().quitButton()->click();
    windows->openBackup();
    EXPECT_FALSE(dialog().autoBackupBox()->isChecked());
}

TEST_F(BackupDialogTest, ReopeningAfterTheRestorePageShowsTheBackupPage) {
    windows->openBackup();
    // Leaves the dialog on its second page when it closes, which is the condition the reopening
    // below has to undo.
    dialog().showRestorePage();
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Norvik-Chronik Datenwiederherstellung"));
    EXPECT_EQ(dialog().actionButton()->text(), QStringLiteral("Wiederherstellen"));
    EXPECT_TRUE(dialog().oneOrMoreButton()->isChecked());
    // With no folder chosen yet, the restore target is the data folder without a trailing
    // separator. Choosing a folder changes it to a form that ends in one.
    EXPECT_EQ(dialog().restoreToEdit()->text(), data.path());
    EXPECT_EQ(dialog().restoreFromEdit()->text(), home + QStringLiteral("/Ereignis_Backup"));
    dialog().quitButton()->click();
    // The same dialog is shown again, so the page, title and button text all have to be set back
    // on opening.
    windows->openBackup();
    EXPECT_FALSE(dialog().onRestorePage());
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Norvik-Chronik Datensicherung"));
    EXPECT_EQ(dialog().actionButton()->text(), QStringLiteral("Daten sichern >>"));
}

TEST_F(BackupDialogTest, BackupCopiesTheWholeDataFolderBesideTheTarget) {
    data.write(QStringLiteral("Dokumente/Rechnung.jpg"), "jpg");
    data.write(QStringLiteral("Termin.trm"), "trm");
    // An empty folder has no file that would cause it to be made, so it must be copied for its own
    // sake. entriesBelow lists folders too and would miss it otherwise.
    QDir().mkpath(data.filePath(QStringLiteral("Leer")));
    // The running programs' locks stay behind, in any letter case; a file of that name deeper down
    // is data.
    data.write(QStringLiteral("Ereignis.lock"), "4711\nEreignis\nhier\n");
    data.write(QStringLiteral("weckling.LOCK"), "4712\nWeckling\nhier\n");
    data.write(QStringLiteral("Ereignis.lock.rmlock"), "");
    data.write(QStringLiteral("Dokumente/Ereignis.lock"), "kopiert");
    windows->openBackup();
    // The manual backup adds the day to the target's name: "Sicherung" becomes the folder
    // "Sicherung_05_03_2025" beside it. The automatic backup instead makes a folder "05_03_2025"
    // inside its target.
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    dialog().actionButton()->click();
    const QString saved = beside(QStringLiteral("Sicherung_05_03_2025"));
    // The expected list is taken from the data folder itself, so files that SetUp made are covered
    // without naming them. removeAll compares whole relative paths, which takes out
    // "Ereignis.lock" at the top but leaves "Dokumente/Ereignis.lock" in.
    QStringList expected = entriesBelow(data.path());
    expected.removeAll(QStringLiteral("Ereignis.lock"));
    expected.removeAll(QStringLiteral("weckling.LOCK"));
    expected.removeAll(QStringLiteral("Ereignis.lock.rmlock"));
    EXPECT_EQ(entriesBelow(saved), expected);
    EXPECT_EQ(readAt(saved + QStringLiteral("/Dokumente/Ereignis.lock")), "kopiert");
    EXPECT_EQ(readAt(saved + QStringLiteral("/Dokumente/Rechnung.jpg")), "jpg");
    EXPECT_EQ(texts(), QStringList({"Ihr Verzeichnis wurde komplett gesichert"}));
    // A complete backup closes the dialog by itself; a refused, failed or cancelled one leaves it
    // open.
    EXPECT_FALSE(dialog().isVisible());
    // Here the target came from setText and not from keys, and it still has to be in the stored
    // options after the backup.
    EXPECT_EQ(storedOptions().Sicherungsordner, beside(QStringLiteral("Sicherung")));
}

TEST_F(BackupDialogTest, ExistingBackupFolderAsksOnceWhetherToReplace) {
    const QString saved = beside(QStringLiteral("Sicherung_05_03_2025"));
    const QString question =
        QStringLiteral("\n  Der Sicherungsordner %1 ist bereits vorhanden.  \n  Sollen vorhandene "
                       "Dateien ersetzt werden?  \n")
            .arg(saved);
    // A file the old backup lacks. It tells apart the answers Cancel and No, which both leave the
    // old book as it was.
    data.write(QStringLiteral("neu.txt"), "neu");
    struct Case {
        ui::Button answer;
        QByteArray bookAfter; // Haus.was in the backup
        bool newCopied;
        QStringList messages;
    };
    // The book SetUp made is empty, hence the empty bytes after Yes, when it replaces "alt". No
    // keeps "alt" but still adds the missing neu.txt and counts as a complete backup. Cancel
    // copies nothing and brings no second message.
    const Case cases[] = {
        {ui::Button::Cancel, "alt", false, {question}},
        {ui::Button::No, "alt", true, {question, "Ihr Verzeichnis wurde komplett gesichert"}},
        {ui::Button::Yes, "", true, {question, "Ihr Verzeichnis wurde komplett gesichert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ui::buttonName(c.answer).toStdString());
        // Each answer starts from a backup folder that holds just the old book. Without this, the
        // neu.txt copied in the No case would still be there in the Yes case and prove nothing.
        QDir(saved).removeRecursively();
        writeAt(saved + QStringLiteral("/Haus.was"), "alt");
        platform.clearRecords();
        windows->openBackup();
        dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
        // The answer is queued before the click, because the question comes up while the click is
        // being handled. One answer serves the whole run, although several files are copied.
        platform.answerMessage(c.answer);
        dialog().actionButton()->click();
        EXPECT_EQ(readAt(saved + QStringLiteral("/Haus.was")), c.bookAfter);
        EXPECT_EQ(QFileInfo::exists(saved + QStringLiteral("/neu.txt")), c.newCopied);
        EXPECT_EQ(texts(), c.messages);
        ASSERT_FALSE(platform.messages().isEmpty());
        EXPECT_EQ(platform.messages().front().type, ui::MessageType::Question);
        EXPECT_EQ(platform.messages().front().buttons, ui::Buttons::YesNoCancel);
        // Of the three answers, Cancel is the one that leaves the dialog open; the two completed
        // backups have already closed it.
        if (dialog().isVisible()) {
            EXPECT_TRUE(dialog().actionButton()->isEnabled()); // Abbrechen copies nothing and may try again
            dialog().quitButton()->click();
        }
    }
}

TEST_F(BackupDialogTest, RefusedTargetsCopyNothing) {
    struct Case {
        QString target;
        QString message;
    };
    // With the day added this would become Chronik/Sicherung_05_03_2025, a folder within the one
    // being copied.
    const QString inside = data.path() + QStringLiteral("/Sicherung");
    // The name alone has 90 characters, so the path is over the limit of 80 however short the
    // temporary folder is. The message gives the length of the whole path, not of the name.
    const QString longName = beside(QString(90, QLatin1Char('s')));
    const QString offered = platform.homeFolder() + QStringLiteral("/Ereignis_Backup");
    const Case cases[] = {
        // not a full path: it would land in the working folder
        {QStringLiteral("Sicherung"),
         QStringLiteral("Das Zielverzeichnis „Sicherung“ ist kein vollständiger Pfad. Bitte wählen Sie einen "
                        "Ordner wie „%1“.")
             .arg(offered)},
        {QStringLiteral("~/Sicherung"),
         QStringLiteral(
             "Das Zielverzeichnis „~/Sicherung“ ist kein vollständiger Pfad. Bitte wählen Sie einen "
             "Ordner wie „%1“.")
             .arg(offered)},
        {inside,
         QStringLiteral("Der Sicherungsordner %1_05_03_2025 liegt im Datenordner %2.\nEine Sicherung dorthin "
                        "würde sich selbst kopieren. Bitte wählen Sie ein anderes Zielverzeichnis.")
             .arg(inside, data.path())},
        {longName,
         QStringLiteral("Der Name des Zielverzeichnisses ist zu lang: Es sind höchstens 80 Zeichen möglich, "
                        "er hat %1.")
             .arg(longName.size())},
        {beside(QStringLiteral("Sicherung ✓")),
         QStringLiteral(
             "Der Name des Zielverzeichnisses enthält das Zeichen „✓“, das nicht gespeichert werden kann. "
             "Bitte wählen Sie ein anderes Zielverzeichnis.")},
    };
    windows->openBackup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        platform.clearRecords();
        dialog().targetEdit()->clear();
        // Typed key by key, so that each step passes through the saving of the target as well. The
        // records are cleared before the typing and hold one message after the click, so the keys
        // bring no message of their own, even when the text can no longer be saved.
        type(dialog().targetEdit(), c.target);
        dialog().actionButton()->click();
        EXPECT_EQ(texts(), QStringList({c.message}));
        EXPECT_TRUE(dialog().isVisible());
    }
    // Nothing was made, and no refused name reached Ereignis.opt: it holds the last text typed that
    // the field can hold.
    EXPECT_EQ(QDir(data.outerPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"Chronik", "home"}));
    // The listing above does not look into the data folder or the working folder, so the places
    // where a refused backup could have landed are checked one by one.
    EXPECT_FALSE(QFileInfo::exists(inside + QStringLiteral("_05_03_2025")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Sicherung_05_03_2025"))) << "in the working folder";
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("~"))) << "in the working folder";
    // In the last case each prefix was saved as it was typed, up to and including the blank before
    // "✓". The next key made a text that cannot be stored, so the file keeps the one before it.
    // This needs a temporary path short enough for that text to fit the 80 characters.
    EXPECT_EQ(storedOptions().Sicherungsordner, beside(QStringLiteral("Sicherung ")));
}

TEST_F(BackupDialogTest, FailedBackupSaysSoWithItsReason) {
    // The backup folder's name is taken by a file.
    const QString saved = beside(QStringLiteral("Sicherung_05_03_2025"));
    // With a file of that name in place the folder cannot be made. writeAt creates the parent
    // folders and then the file itself.
    writeAt(saved, "eine Datei");
    windows->openBackup();
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    dialog().actionButton()->click();
    EXPECT_EQ(texts(), QStringList({QStringLiteral(
                                        "Die Datensicherung wurde nicht vollständig ausgeführt:\nDer Ordner "
                                        "„%1“ konnte nicht angelegt werden.")
                                        .arg(saved)}));
    EXPECT_TRUE(dialog().isVisible());
    // After a failure the button is disabled, unlike after Cancel on the question, where the user
    // may try again at once.
    EXPECT_FALSE(dialog().actionButton()->isEnabled());
    // The file that stood in the way must be neither removed nor overwritten.
    EXPECT_EQ(readAt(saved), "eine Datei");
}

TEST_F(BackupDialogTest, CancelledBackupSaysSoAndLeavesNoTemporaryFile) {
    // The cancel has to arrive before this file is finished, so it must not be copied in an
    // instant: 9 << 20 is 9,437,184 bytes.
    data.write(QStringLiteral("Groß.was"), QByteArray(9 << 20, 'x'));
    windows->openBackup();
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    // "Abbrechen" as soon as the progress dialog shows.
    ereignis::CopyProgressDialog* progress = dialog().progressDialog();
    // The click on the action button returns after the whole backup is over, so the test cannot
    // cancel from the line after it. This filter sits on the progress dialog and presses its
    // button from within the Show event, while the backup is under way.
    struct ClickOnShow : QObject {
        ereignis::CopyProgressDialog* p;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) {
                test::saveScreenshot(*p, QStringLiteral("backup_progress"));
                p->cancelButton()->click();
            }
            // False passes the event on, so the dialog still handles its own showing.
            return false;
        }
    } clicker;
    clicker.p = progress;
    // Has to be in place before the backup starts, or the Show event would go by unseen.
    progress->installEventFilter(&clicker);
    dialog().actionButton()->click();
    progress->removeEventFilter(&clicker);
    EXPECT_EQ(texts(),
              QStringList({"Die Datensicherung wurde abgebrochen. Das Verzeichnis ist unvollständig."}));
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FALSE(dialog().actionButton()->isEnabled());
    const QStringList there = entriesBelow(beside(QStringLiteral("Sicherung_05_03_2025")));
    // A temporary file would have a name that the data folder does not know. Each entry left in
    // the unfinished backup must therefore have its counterpart in the source; how many there are
    // does not matter.
    for (const QString& name : there) {
        EXPECT_TRUE(data.exists(name)) << name.toStdString();
    }
    // The file whose copy was cut short must not stand there under its real name, where it would
    // pass for a complete one.
    EXPECT_FALSE(there.contains(QStringLiteral("Groß.was")));
}

// Escape on the progress window stops the copy as "Abbrechen" does, and the window says so while
// the copy stops.
TEST_F(BackupDialogTest, EscapeOnTheProgressWindowCancelsTheBackup) {
    data.write(QStringLiteral("Groß.was"), QByteArray(9 << 20, 'x'));
    windows->openBackup();
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    // Records what the window shows in the same event in which Escape is pressed. After the backup
    // has returned, the window's state while stopping could no longer be read.
    struct EscapeOnShow : QObject {
        ereignis::CopyProgressDialog* p = nullptr;
        QStringList shown;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) {
                QTest::keyClick(p, Qt::Key_Escape);
                for (const QLabel* l : p->findChildren<QLabel*>()) {
                    shown.append(l->text());
                }
                // Added after the labels, so the button's state is the last entry, which the check
                // after the backup relies on.
                shown.append(p->cancelButton()->isEnabled() ? QStringLiteral("enabled")
                                                            : QStringLiteral("disabled"));
            }
            return false;
        }
    } escape;
    escape.p = dialog().progressDialog();
    escape.p->installEventFilter(&escape);
    dialog().actionButton()->click();
    escape.p->removeEventFilter(&escape);
    EXPECT_TRUE(escape.shown.contains(QStringLiteral("Der Kopiervorgang wird abgebrochen . . .")))
        << escape.shown.join(u'|').toStdString();
    EXPECT_EQ(escape.shown.last(), QStringLiteral("disabled"));
    EXPECT_EQ(texts(),
              QStringList({"Die Datensicherung wurde abgebrochen. Das Verzeichnis ist unvollständig."}));
    // Escape has the same outcome as the button: the same message, and no file under the name of
    // the one not finished.
    EXPECT_FALSE(QFileInfo::exists(beside(QStringLiteral("Sicherung_05_03_2025/Groß.was"))));
}

// --- restore ------------------------------------------------------------------------------------

TEST_F(BackupDialogTest, RestoreAsksAndNoCopiesNothing) {
    const QString saved = beside(QStringLiteral("Sicherung_05_03_2025"));
    writeAt(saved + QStringLiteral("/Haus.was"), "aus der Sicherung");
    // The live bytes are kept to compare with afterwards, as the backup's book has different ones.
    const QByteArray live = data.read(QStringLiteral("Haus.was"));
    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(saved);
    // The restore page starts with single selection of files, so nothing is chosen until the test
    // does it. The folder holds one file, which makes row 0 the book.
    dialog().fileList()->item(0)->setSelected(true);
    platform.answerMessage(ui::Button::No);
    dialog().actionButton()->click();
    EXPECT_EQ(texts(), QStringList({kRestoreQuestion}));
    EXPECT_EQ(platform.messages().front().type, ui::MessageType::Information);
    // The question comes as an information message with Yes and No, whereas the backup's question
    // about an existing folder has the question type and a third button.
    EXPECT_EQ(platform.messages().front().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), live);
    // After No the event windows stay open; a restore that goes ahead closes them, as a later test
    // counts.
    EXPECT_EQ(host->eventWindowsClosed, 0);
}

// The choice of all files belongs to the page and not to a folder: made once for the first folder,
// it must apply to the second as soon as that is chosen.
TEST_F(BackupDialogTest, AllFilesThenAnotherFolderSelectsAllOfItButThePrograms) {
    const QString first = beside(QStringLiteral("Sicherung_04_03_2025"));
    const QString second = beside(QStringLiteral("Sicherung_05_03_2025"));
    writeAt(first + QStringLiteral("/a.was"), "a");
    // Written in mixed order, each with its own name as content. "Ereignis" and "Weckling.exe"
    // stand for the programs.
    for (const char* name : {"Ereignis", "b.sti", "Weckling.exe", "a.was", "Ereignis.opt"}) {
        writeAt(second + QLatin1Char('/') + QLatin1String(name), name);
    }
    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(first);
    dialog().allFilesButton()->click();
    EXPECT_EQ(dialog().selectedFiles(), QStringList({"a.was"}));
    dialog().chooseRestoreFolder(second);
    QStringList shown;
    for (int i = 0; i < dialog().fileList()->count(); ++i) {
        shown << dialog().fileList()->item(i)->text();
    }
    // Sorted without regard to case: "b.sti" comes before "Ereignis", while a plain comparison of
    // character codes would put the capital letters first.
    EXPECT_EQ(shown, QStringList({"a.was", "b.sti", "Ereignis", "Ereignis.opt", "Weckling.exe"}));
    // The programs are shown in the list but not selected. "Ereignis.opt" shares its beginning
    // with a program and is selected all the same, so the whole name decides.
    EXPECT_EQ(dialog().selectedFiles(), QStringList({"a.was", "b.sti", "Ereignis.opt"}));
    EXPECT_EQ(dialog().restoreFromEdit()->text(), second);
    // Files from a dated backup folder go straight into the data folder. A folder named
    // "Sonstiges" is treated differently in a later test and gets a subfolder of that name.
    EXPECT_EQ(dialog().restoreToEdit()->text(), data.path() + QLatin1Char('/'));
    // Going back to single selection empties the choice, so that no file stays selected from the
    // earlier mode.
    dialog().oneOrMoreButton()->click();
    EXPECT_TRUE(dialog().selectedFiles().isEmpty());
}

TEST_F(BackupDialogTest, RestoreReplacesTheDataFilesAndTheProgramReadsThemAgain) {
    // A backup of another day: another book named in Ereignis.opt, the book with one record, colours.
    const QString saved = beside(QStringLiteral("Sicherung_01_03_2025"));
    // The record differs from the one in memory in two fields, the book and the switch, so that
    // both can be checked after the restore.
    storage::OptionsRecord other;
    other.Ereignisbuch = QStringLiteral("Garten");
    other.AutoSicherungAn = 1;
    writeAt(saved + QStringLiteral("/Ereignis.opt"), other.encode());
    storage::EventRecord event;
    event.Rubrik = QStringLiteral("Auto");
    event.Wann = QStringLiteral("01.02.2024");
    // One encoded record makes up the whole book file. The live book is empty, so a record count
    // of 1 in the summary can come from the restored file alone.
    writeAt(saved + QStringLiteral("/Haus.was"), event.encode());
    storage::OwnerRecord owner;
    owner.Vorname = QStringLiteral("Carla");
    writeAt(saved + QStringLiteral("/Haus.sti"), owner.encode());
    storage::AppearanceSettings colours;
    colours.ListeHgFarbe = 0x00112233;
    writeAt(saved + QStringLiteral("/farben.frb"), colours.encode());
    writeAt(saved + QStringLiteral("/Ereignis"), "kein Programm");
    // A lock that an old backup holds is never restored.
    writeAt(saved + QStringLiteral("/Ereignis.lock"), "4711\nEreignis\ngestern\n");

    state->setOwnerFileDamaged(true); // the live owner file was damaged: the backup mends it

    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(saved);
    // Chooses all but the program, and leaves the lock out too, which is why neither is found in
    // the data folder below.
    dialog().allFilesButton()->click();
    platform.answerMessage(ui::Button::Yes);
    dialog().actionButton()->click();
    EXPECT_EQ(texts(), QStringList({kRestoreQuestion, "Dateien wurden wieder hergestellt"}));
    // The mark was set by hand before the restore and must be gone once a readable owner file has
    // been put back.
    EXPECT_FALSE(state->ownerFileDamaged());
    EXPECT_FALSE(data.exists(QStringLiteral("Ereignis")));
    EXPECT_FALSE(data.exists(QStringLiteral("Ereignis.lock")));
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), event.encode());
    // The records the program holds are those of the restored files; it stays on its book.
    EXPECT_EQ(state->options.Ereignisbuch, QStringLiteral("Garten"));
    EXPECT_EQ(state->options.AutoSicherungAn, 1);
    // The restored options name "Garten", for which the backup has no files. The state takes that
    // value into its options and yet keeps "Haus" as the active book, so the two differ from here
    // on.
    EXPECT_EQ(state->activeBook(), kBook);
    EXPECT_EQ(state->owner.Vorname, QStringLiteral("Carla"));
    EXPECT_EQ(state->summary.recordCount, 1);
    EXPECT_EQ(state->appearance.ListeHgFarbe, 0x00112233);
    EXPECT_EQ(host->eventWindowsClosed, 1);
    // The host is told once of the new owner, although several files were read again.
    EXPECT_EQ(host->ownerChanges, 1);
    // After a finished restore the button is disabled and the target is back to the form without a
    // separator, as it was before a folder was chosen.
    EXPECT_FALSE(dialog().actionButton()->isEnabled());
    EXPECT_EQ(dialog().restoreToEdit()->text(), data.path());
}

TEST_F(BackupDialogTest, RestoreTargetThatCannotBeMadeSaysSo) {
    const QString other = beside(QStringLiteral("Sonstiges"));
    writeAt(other + QStringLiteral("/Notiz.txt"), "x");
    // A file with the name that the restore needs for its subfolder, so making the folder must
    // fail.
    data.write(QStringLiteral("Sonstiges"), "eine Datei, kein Ordner");
    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(other);
    // The target is the data folder plus the name of the chosen folder, with a separator at the
    // end. The error message below repeats it in this form, separator included.
    EXPECT_EQ(dialog().restoreToEdit()->text(), data.path() + QStringLiteral("/Sonstiges/"));
    dialog().allFilesButton()->click();
    // The question comes before the attempt to make the folder, so the answer is used up even
    // though nothing is restored.
    platform.answerMessage(ui::Button::Yes);
    dialog().actionButton()->click();
    EXPECT_EQ(texts(), QStringList({kRestoreQuestion,
                                    QStringLiteral(
                                        "Der Ordner „%1/Sonstiges/“ konnte nicht angelegt werden.\nEs wurden "
                                        "keine Dateien wiederhergestellt.")
                                        .arg(data.path())}));
    EXPECT_EQ(data.read(QStringLiteral("Sonstiges")), "eine Datei, kein Ordner");
}

// Writes bytes to the file whose native name is name (any bytes, not only valid UTF-8).
void writeNative(const QByteArray& name, const QByteArray& bytes) {
    // Goes past Qt's file classes, whose names are QStrings and would have to be encoded first.
    // O_TRUNC lets a second call replace the content completely, which the Latin-1 test needs when
    // it changes the live file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The assertion leaves this helper and not the calling test; the test is marked as failed but
    // runs on.
    ASSERT_GE(fd, 0) << name.toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QByteArray readNative(const QByteArray& name) {
    QByteArray out;
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0) {
        // A text of its own for a file that cannot be opened, so a comparison tells it from an
        // empty file.
        return "(missing)";
    }
    char buf[4096];
    // read may deliver fewer bytes than asked for, so the loop goes on until it returns 0 at the
    // end or a negative value on an error. The length is passed to append, which keeps zero bytes
    // as well.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        out.append(buf, n);
    }
    ::close(fd);
    return out;
}

// A Latin-1 name on a UTF-8 system: Qt's folder listing skips it and its decoded text loses its
// bytes, so the backup and the restore go by the native bytes.
TEST_F(BackupDialogTest, ALatin1NameIsBackedUpAndRestoredByItsBytes) {
    // The byte FC is "ü" in Latin-1 but cannot occur in valid UTF-8. The escape ends after FC
    // because the following "l" is not a hexadecimal digit.
    const QByteArray latin1 = "Rechnung M\xFCller.jpg";
    const QByteArray dataFolder = QFile::encodeName(data.path());
    writeNative(dataFolder + "/" + latin1, "Beleg \xFC");
    QDir().mkpath(data.filePath(QStringLiteral("Dokumente")));
    // The same name one level down, since the contents of subfolders have to be found by their
    // bytes too.
    writeNative(dataFolder + "/Dokumente/" + latin1, "im Ordner");
    windows->openBackup();
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    dialog().actionButton()->click();
    EXPECT_EQ(texts(), QStringList({"Ihr Verzeichnis wurde komplett gesichert"}));
    // Paths are put together as bytes from here on. Joining the name to a QString would bring back
    // the decoding that loses the byte.
    const QByteArray saved = QFile::encodeName(beside(QStringLiteral("Sicherung_05_03_2025")));
    EXPECT_EQ(readNative(saved + "/" + latin1), QByteArray("Beleg \xFC"));
    EXPECT_EQ(readNative(saved + "/Dokumente/" + latin1), QByteArray("im Ordner"));

    // The live file changed; the restore lists the backup's file and puts its bytes back.
    writeNative(dataFolder + "/" + latin1, "geändert");
    platform.clearRecords();
    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(QFile::decodeName(saved));
    QListWidgetItem* item = nullptr;
    for (int row = 0; row < dialog().fileList()->count(); ++row) {
        // The list shows the decoded text, so the entry is looked up by the same decoding. The
        // selection must still lead to the file with the original bytes, which the final
        // readNative checks.
        if (dialog().fileList()->item(row)->text() == QFile::decodeName(latin1)) {
            item = dialog().fileList()->item(row);
        }
    }
    // Stops here when the entry is missing, as the next line would use a null pointer.
    ASSERT_NE(item, nullptr) << "the Latin-1 name is listed";
    item->setSelected(true);
    platform.answerMessage(ui::Button::Yes);
    dialog().actionButton()->click();
    EXPECT_EQ(texts(), QStringList({kRestoreQuestion, "Dateien wurden wieder hergestellt"}));
    EXPECT_EQ(readNative(dataFolder + "/" + latin1), QByteArray("Beleg \xFC"));
    // A restore that ran to its end removes its marker; a cancelled one keeps it, as a later test
    // shows.
    EXPECT_FALSE(data.exists(QStringLiteral("Wiederherstellung.läuft")));
}

// What cannot be copied is named, one line each, and the backup is not called complete.
TEST_F(BackupDialogTest, ABackupThatLeavesSomethingOutNamesItAndIsNotComplete) {
    // Makes a named pipe. Opening one for reading waits until somebody writes to it, so a backup
    // that treated it as a file would hang instead of reporting it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data.filePath(QStringLiteral("Rohr"))).constData(), 0644), 0);
    windows->openBackup();
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    dialog().actionButton()->click();
    // The whole text is compared: a single heading, then the pipe with its full path in the data
    // folder, and no message of completion after it.
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Die Datensicherung wurde nicht vollständig ausgeführt:\n"
                                                   "„%1/Rohr“ ist weder Datei noch Ordner noch Verknüpfung.")
                                        .arg(data.path())}));
    // One entry that cannot be copied does not stop the backup; the book is there although the
    // result is incomplete.
    EXPECT_TRUE(QFileInfo::exists(beside(QStringLiteral("Sicherung_05_03_2025/Haus.was"))));
}

// A restore writes no link into the data folder: a link among the chosen files is left out and named,
// the rest is restored, and the result says the restore is incomplete. The backup keeps its link.
TEST_F(BackupDialogTest, ARestoreLeavesLinksOutAndSaysSo) {
    const QString saved = beside(QStringLiteral("Sicherung_01_03_2025"));
    writeAt(saved + QStringLiteral("/Termin.trm"), "aus der Sicherung");
    writeAt(beside(QStringLiteral("notes.txt")), "außerhalb");
    // The link's text is relative and is resolved from the folder it lies in, so "../notes.txt"
    // leads to the file beside the backup. It has the name of a real data file so that choosing
    // all files includes it.
    ASSERT_TRUE(QFile::link(QStringLiteral("../notes.txt"), saved + QStringLiteral("/Ereignis.opt")));
    const QByteArray options = data.read(QStringLiteral("Ereignis.opt"));
    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(saved);
    dialog().allFilesButton()->click();
    platform.answerMessage(ui::Button::Yes);
    dialog().actionButton()->click();
    EXPECT_EQ(texts(),
              QStringList({kRestoreQuestion,
                           QStringLiteral("Die Verknüpfung „%1/Ereignis.opt“ wurde nicht wiederhergestellt.\n"
                                          "Nur ein Teil der Dateien wurde wieder hergestellt.")
                               .arg(saved)}));
    // Two ways of going wrong are told apart: the link itself copied into the data folder, or the
    // text it points to written over the options. The first shows here, the second in the bytes
    // compared next.
    EXPECT_FALSE(QFileInfo(data.filePath(QStringLiteral("Ereignis.opt"))).isSymLink());
    EXPECT_EQ(data.read(QStringLiteral("Ereignis.opt")), options);
    EXPECT_EQ(data.read(QStringLiteral("Termin.trm")), "aus der Sicherung");
    // The file outside must not have been written through the link either.
    EXPECT_EQ(readAt(beside(QStringLiteral("notes.txt"))), "außerhalb");
    // Leaving out a link still counts as a restore that ran to its end, so the marker is removed
    // although the message calls the result partial.
    EXPECT_FALSE(data.exists(QStringLiteral("Wiederherstellung.läuft")));
}

// The restore marker stands in the data folder while the files are copied, and a backup leaves it
// out; a cancelled restore leaves it for the next start to tell.
TEST_F(BackupDialogTest, TheRestoreMarkerStandsWhileFilesAreCopiedAndStaysWhenTheRestoreStops) {
    const QString saved = beside(QStringLiteral("Sicherung_01_03_2025"));
    // Large enough that the cancel finds the copy unfinished, and filled with "b" so that any part
    // of it in the live book would differ from the empty one.
    writeAt(saved + QStringLiteral("/Haus.was"), QByteArray(9 << 20, 'b'));
    const QByteArray live = data.read(QStringLiteral("Haus.was"));
    windows->openBackup();
    dialog().showRestorePage();
    dialog().chooseRestoreFolder(saved);
    dialog().allFilesButton()->click();
    // "Abbrechen" as soon as the progress dialog shows, the marker read then.
    struct ClickOnShow : QObject {
        ereignis::CopyProgressDialog* p;
        test::TempDataFolder* data;
        QByteArray marker;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) {
                // Read before the click, while the restore is certainly still going on. Had the
                // marker been written at the time of the cancel, this read would not find it.
                marker = data->read(QStringLiteral("Wiederherstellung.läuft"));
                p->cancelButton()->click();
            }
            return false;
        }
    } clicker;
    clicker.p = dialog().progressDialog();
    clicker.data = &data;
    clicker.p->installEventFilter(&clicker);
    platform.answerMessage(ui::Button::Yes);
    dialog().actionButton()->click();
    clicker.p->removeEventFilter(&clicker);
    EXPECT_EQ(texts(),
              QStringList({kRestoreQuestion, "Die Wiederherstellung wurde abgebrochen. Nur ein Teil der "
                                             "Dateien wurde wieder hergestellt."}));
    // The marker holds the path of the backup folder in UTF-8 and a line break. The text is the
    // same during the copy and after the cancel.
    EXPECT_EQ(clicker.marker, (saved + QStringLiteral("\n")).toUtf8());
    EXPECT_EQ(data.read(QStringLiteral("Wiederherstellung.läuft")), (saved + QStringLiteral("\n")).toUtf8());
    // The unfinished copy did not take the place of the live book, which still has its old bytes.
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), live);

    // The backup of such a folder leaves the marker out.
    platform.clearRecords();
    // The dialog is still open after the cancel and is switched to its other page. A click on a
    // disabled button does nothing, so the new backup folder also shows that the button can be
    // used again there.
    dialog().showBackupPage();
    dialog().targetEdit()->setText(beside(QStringLiteral("Sicherung")));
    dialog().actionButton()->click();
    // Shows that a backup was really made; without it, the missing marker below would prove
    // nothing.
    EXPECT_TRUE(QFileInfo::exists(beside(QStringLiteral("Sicherung_05_03_2025/Haus.was"))));
    EXPECT_FALSE(QFileInfo::exists(beside(QStringLiteral("Sicherung_05_03_2025/Wiederherstellung.läuft"))));
}

TEST_F(BackupDialogTest, Screenshots) {
    for (const QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
        // The usable area is 40 pixels lower than the screen: 1280 by 984 and 800 by 560.
        platform.setScreen(screen, QRect(QPoint(0, 0), screen - QSize(0, 40)), 96);
        // The width becomes part of the picture's name, as in "backup_page_800", so the second
        // pass does not overwrite the first.
        const QString suffix = QStringLiteral("_%1").arg(screen.width());
        const QString saved = beside(QStringLiteral("Sicherung_05_03_2025"));
        // Gives the restore page two files to list. The folder is written anew in each pass, with
        // the same result.
        writeAt(saved + QStringLiteral("/Haus.was"), "x");
        writeAt(saved + QStringLiteral("/Ereignis.opt"), "x");
        windows->openBackup();
        // Lets the pending layout and paint events run, so that position and picture are those of
        // the finished window.
        QApplication::processEvents();
        // The frame counts as well, not just the content. On the smaller screen its lower edge may
        // reach 560 at most.
        EXPECT_LE(dialog().frameGeometry().bottom(), screen.height() - 40);
        test::saveScreenshot(dialog(), QStringLiteral("backup_page") + suffix);
        dialog().showRestorePage();
        dialog().chooseRestoreFolder(saved);
        dialog().allFilesButton()->click();
        QApplication::processEvents();
        test::saveScreenshot(dialog(), QStringLiteral("restore_page") + suffix);
        dialog().quitButton()->click();
    }
}

} // namespace
} // namespace chronik::backuptest

namespace chronik::backuptest {
namespace {

// The arrow keys in both folder trees choose the folder they move to, like a click (the restore
// tree with its file list); the program marking a folder to show it chooses nothing.
TEST_F(BackupDialogTest, ArrowKeysInTheFolderTreesChooseTheFolder) {
    // The two folders are the sole entries of their parent, so they are neighbours in the tree and
    // one key press leads from one to the other.
    const QString parent = beside(QStringLiteral("Sicherungen"));
    const QString first = parent + QStringLiteral("/Sicherung_04_03_2025");
    const QString second = parent + QStringLiteral("/Sicherung_05_03_2025");
    writeAt(first + QStringLiteral("/a.was"), "a");
    writeAt(second + QStringLiteral("/b.sti"), "b");
    // The restore page opens at the backup target, a folder with files of its own.
    writeAt(home + QStringLiteral("/Ereignis_Backup/alt.was"), "alt");
    windows->openBackup();
    ereignis::BackupDialog& d = dialog();

    struct Case {
        // Used as a label in the failure texts, to tell which tree a check belongs to.
        const char* tree;
        bool restorePage;
    };
    // The order matters: the first pass ends with the first folder as the backup target, and the
    // second opens the restore page after that.
    for (const Case c : {Case{"target", false}, Case{"restore", true}}) {
        if (c.restorePage) {
            d.showRestorePage();
            // Marking the target folder to show it did not choose it: no file list yet.
            EXPECT_EQ(d.fileList()->count(), 0) << c.tree;
            d.chooseRestoreFolder(first);
        } else {
            d.chooseTargetFolder(first);
        }
        QTreeView* tree = c.restorePage ? d.restoreTree() : d.targetTree();
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        // QFileSystemModel reads folders in a thread of its own, so the rows may not be there yet.
        // The wait lasts up to 10 seconds and handles events meanwhile; the row numbers are read
        // after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(second).isValid(); }, 10000)) << c.tree;
        ASSERT_EQ(tree->currentIndex(), model->index(first)) << c.tree;
        // The sort order is not assumed. With the first folder in row 0 and the second in row 1
        // the step is 1 and Down is pressed; the other way round it is -1 and Up is pressed.
        const int step = model->index(second).row() - model->index(first).row();
        ASSERT_EQ(std::abs(step), 1) << c.tree;
        // The key has to go to the tree itself, which moves its current row in response.
        tree->setFocus();
        QTest::keyClick(tree, step > 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(tree->currentIndex(), model->index(second)) << c.tree;
        if (c.restorePage) {
            EXPECT_EQ(d.restoreFromEdit()->text(), second) << c.tree;
            ASSERT_EQ(d.fileList()->count(), 1) << c.tree;
            // The list was filled from the second folder: its one file is "b.sti", while the
            // folder left behind has "a.was".
            EXPECT_EQ(d.fileList()->item(0)->text(), QStringLiteral("b.sti")) << c.tree;
        } else {
            EXPECT_EQ(d.targetEdit()->text(), second) << c.tree;
            // The key takes the folder into the options in memory, as choosing it by call does.
            EXPECT_EQ(state->options.Sicherungsordner, second) << c.tree;
        }
        // And back with the other key.
        QTest::keyClick(tree, step > 0 ? Qt::Key_Up : Qt::Key_Down);
        if (c.restorePage) {
            ASSERT_EQ(d.fileList()->count(), 1) << c.tree;
            EXPECT_EQ(d.fileList()->item(0)->text(), QStringLiteral("a.was")) << c.tree;
        } else {
            EXPECT_EQ(d.targetEdit()->text(), first) << c.tree;
        }
    }
    // Walking through the folders asks and reports nothing in either tree.
    EXPECT_TRUE(platform.messages().isEmpty());
}

} // namespace
} // namespace chronik::backuptest
