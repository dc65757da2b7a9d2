// The owner data dialog: its fields, the tool-bar width, and the password steps.
#include "core/text/cp1252.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/hiddenentry.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ui/widgets/spinedit.h"

#include "bookhost_fixture.h"
#include "booktest_support.h"
#include "support/program_harness.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace chronik;
using ereignis::BookWindows;
using ereignis::OwnerDataDialog;
using test::ModalScript;

namespace {

// The expectations compare whole message texts, so the leading blanks, trailing blanks and line
// breaks in these constants count as much as the words.
const QString kMismatch = QStringLiteral("\n   Die Passwörter stimmen nicht überein.     \n");
const QString kSet = QStringLiteral("\n    Neues Passwort gespeichert.      \n");
const QString kRemoved = QStringLiteral("\n                 Das Passwort war richtig.       \n"
                                        "           Das alte Passwort wurde gelöscht.           ");
const QString kWrong = QStringLiteral("\n                 Das Passwort war falsch.     \n"
                                      "         Das alte Passwort wurde nicht gelöscht.           ");
const QString kMaster = QStringLiteral("\n  Das MasterPasswort war richtig.     \n");

// Starts each test from the same state: book "Haus" is active, its owner record names "Muster", it
// has no password, and the button width is 80. Tests drive the dialog through run() and then look
// at the files through onDisk() and opens().
class OwnerData : public test::BookWindowsTest {
protected:
    void SetUp() override {
        host_.data().write(QStringLiteral("Haus.was"), QByteArray());
        host_.data().write(QStringLiteral("Haus.sti"), test::ownerBytes(QStringLiteral("Muster")));
        host_.options().Ereignisbuch = QStringLiteral("Haus");
        host_.options().Knopfbreite = 80;
        // The options go to disk as well as into the host, because some tests read Ereignis.opt
        // back or remove it. A failed assertion in SetUp() keeps the test body from running on a
        // half-prepared folder.
        ASSERT_TRUE(storage::optionen_speichern(host_.dataFolder(), host_.options()).ok());
        host_.setActiveBook(QStringLiteral("Haus"));
    }
    // Opens the dialog, lets act fill it, and ends it with "Speichern >>" (or "Beenden").
    void run(std::function<void(OwnerDataDialog&)> act, bool save = true) {
        // The step has to be registered before ownerData() is called: the dialog is operated while
        // that call is still running, and it returns once a button has ended the dialog.
        ModalScript script;
        script.then<OwnerDataDialog>("owner dialog", [act, save](OwnerDataDialog& d) {
            act(d);
            (save ? d.saveButton() : d.closeButton())->click();
        });
        books_.ownerData();
        // Without this check a dialog that did not open would let the test pass, since none of the
        // expectations inside act would have run.
        EXPECT_TRUE(script.done());
    }
    // Types the two password entries and saves.
    void savePasswords(const QString& first, const QString& second) {
        // Capturing by reference is enough here, because run() returns after the step has been
        // carried out and both strings outlive it. Two empty strings leave the entries empty,
        // which stores the owner data and keeps the password.
        run([&](OwnerDataDialog& d) {
            d.pages()->setCurrentIndex(2);
            test::typeInto(d.firstEntry(), first);
            test::typeInto(d.secondEntry(), second);
        });
    }
    // Reads and decodes the file anew on each call, so the expectations see what was written and
    // not what the host or the dialog holds in memory.
    storage::OwnerRecord onDisk() const {
        return storage::OwnerRecord::decode(host_.data().read(QStringLiteral("Haus.sti")));
    }
    // Asks the access check whether typed would open the book, using the protection data now on
    // disk. The data folder goes along because the master password is set per data folder.
    books::Access opens(const QString& typed) const {
        const storage::OwnerRecord rec = onDisk();
        return books::checkAccess(rec.Schutzblock1, rec.passwortBytes(), typed, host_.dataFolder());
    }
    // The texts of the message boxes shown since the last call.
    QStringList texts() {
        // The base class has a function of the same name, so the qualified call is needed; without
        // it this function would call itself endlessly. The texts are copied before the records
        // are cleared, and from then on each save can be checked by itself.
        const QStringList out = BookWindowsTest::texts();
        host_.scripted().clearRecords();
        return out;
    }
    // Returns the password page's status and instruction texts. The dialog is left with "Beenden",
    // so asking for them stores nothing between two steps of a test.
    std::pair<QString, QString> statusLines() {
        std::pair<QString, QString> lines;
        run(
            [&](OwnerDataDialog& d) {
                lines = {d.statusLine()->text(), d.instructionLine()->text()};
            },
            false);
        return lines;
    }
};

// The parts build on each other: each save starts from the owner file the one before it left. The
// password is set, kept through two saves that must not touch it, kept through two refused
// attempts, and removed at the end.
TEST_F(OwnerData, PasswordStepsAndTheirMessages) {
    EXPECT_EQ(statusLines(), std::make_pair(QStringLiteral("Kein Passwort vorhanden"),
                                            QStringLiteral("Neues Passwort eingeben und wiederholen.")));

    // With no password stored, two equal entries set a new one. The same input has the opposite
    // effect at the end of the test, when this password exists.
    savePasswords(QStringLiteral("Geheim 1"), QStringLiteral("Geheim 1"));
    EXPECT_EQ(texts(), QStringList({kSet}));
    EXPECT_EQ(opens(QStringLiteral("Geheim 1")), books::Access::Granted);
    // The check distinguishes upper and lower case, so a single differing letter is refused.
    EXPECT_EQ(opens(QStringLiteral("geheim 1")), books::Access::Refused);
    EXPECT_EQ(
        statusLines(),
        std::make_pair(QStringLiteral("     Passwort vorhanden"),
                       QStringLiteral("Zum ändern des Passwortes bitte das gültige Passwort 2 x eingeben:")));
    // Kept as the reference for the next two saves. Comparing the raw block also notices a
    // password that was hashed again, which a check with opens() would let through.
    const QByteArray hashed = onDisk().Schutzblock1;

    // Both entries empty: owner data stored, password as it was, byte for byte.
    run([](OwnerDataDialog& d) { d.ownerEdit(1)->setText(QStringLiteral("Erika")); });
    // The earlier messages were cleared when they were read, so an empty list here speaks for this
    // save alone.
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(onDisk().Vorname, QStringLiteral("Erika"));
    EXPECT_EQ(onDisk().Schutzblock1, hashed);

    // Two different entries: the owner data are stored all the same.
    run([](OwnerDataDialog& d) {
        d.ownerEdit(2)->setText(QStringLiteral("Hauptstraße 1"));
        test::typeInto(d.firstEntry(), QStringLiteral("neu"));
        test::typeInto(d.secondEntry(), QStringLiteral("neu2"));
    });
    EXPECT_EQ(texts(), QStringList({kMismatch}));
    EXPECT_EQ(onDisk().Strasse, QStringLiteral("Hauptstraße 1"));
    // A mismatch concerns the password alone: the street has just been stored, while the
    // protection block still has its former bytes.
    EXPECT_EQ(onDisk().Schutzblock1, hashed);

    // Another password twice while one exists: "falsch", the old one stays.
    savePasswords(QStringLiteral("anderes"), QStringLiteral("anderes"));
    // While a password exists, two equal entries count as proof of the old password and not as a
    // new one. Changing a password therefore takes two saves: one to remove the old, one to set
    // the new.
    EXPECT_EQ(texts(), QStringList({kWrong}));
    EXPECT_EQ(opens(QStringLiteral("Geheim 1")), books::Access::Granted);
    EXPECT_EQ(opens(QStringLiteral("anderes")), books::Access::Refused);

    // The current one in another letter case is another password.
    savePasswords(QStringLiteral("GEHEIM 1"), QStringLiteral("GEHEIM 1"));
    EXPECT_EQ(texts(), QStringList({kWrong}));

    // The current password twice removes it.
    savePasswords(QStringLiteral("Geheim 1"), QStringLiteral("Geheim 1"));
    EXPECT_EQ(texts(), QStringList({kRemoved}));
    EXPECT_FALSE(onDisk().hatPasswort());
    EXPECT_EQ(onDisk().Schutzblock1, QByteArray(51, '\0'));
    EXPECT_EQ(statusLines().first, QStringLiteral("Kein Passwort vorhanden"));
    // The first name stored several saves earlier is still there, so removing the password leaves
    // the rest of the owner record alone.
    EXPECT_EQ(onDisk().Vorname, QStringLiteral("Erika"));
}

// The password page's fields stand where they stand whether the book has a password or not.
TEST_F(OwnerData, PasswordFieldsKeepTheirPlaceWithAndWithoutAPassword) {
    // Opens the dialog on the password page and returns the rectangles of the two entries, first
    // entry first. It leaves with "Beenden", so measuring does not change the book.
    auto fieldsAt = [this] {
        QList<QRect> at;
        run(
            [&at](OwnerDataDialog& d) {
                d.pages()->setCurrentIndex(2);
                // Pending layout and show events have to be handled before the geometry is read;
                // otherwise the rectangles could be those from before the page was laid out.
                QApplication::processEvents();
                for (QWidget* w :
                     {static_cast<QWidget*>(d.firstEntry()), static_cast<QWidget*>(d.secondEntry())}) {
                    // Positions are taken relative to the dialog, so it does not matter where on
                    // the screen the window opens each time.
                    at << QRect(w->mapTo(&d, QPoint(0, 0)), w->size());
                }
            },
            false);
        return at;
    };
    // The order matters: SetUp() leaves the book without a password, so this measurement comes
    // before the save that sets one.
    const QList<QRect> without = fieldsAt();
    savePasswords(QStringLiteral("Geheim1"), QStringLiteral("Geheim1"));
    const QList<QRect> with = fieldsAt();
    // Two empty lists would compare equal as well, so the count is checked before the comparison.
    ASSERT_EQ(without.size(), 2);
    EXPECT_EQ(with, without);
}

TEST_F(OwnerData, MasterPasswordRemovesAPassword) {
    // The master password is set before the dialog is used, in the folder the access check is
    // given.
    ASSERT_TRUE(books::setMasterPassword(host_.dataFolder(), QStringLiteral("Meister")).ok());
    savePasswords(QStringLiteral("Geheim"), QStringLiteral("Geheim"));
    EXPECT_EQ(texts(), QStringList({kSet}));
    // "Meister" is not the book's own password "Geheim", and any other wrong text would be
    // answered with the "falsch" message. As the master password it removes the protection, and a
    // message of its own says so.
    savePasswords(QStringLiteral("Meister"), QStringLiteral("Meister"));
    EXPECT_EQ(texts(), QStringList({kMaster}));
    EXPECT_FALSE(onDisk().hatPasswort());
}

// While the first entry holds 1 to 7 characters a hint below it advises a longer password; nothing is
// refused. The gate's rule decides what the entry takes: a tab or the replacement character is not
// typed.
TEST_F(OwnerData, ShortPasswordsGetAHintAndTheEntryTakesWhatTheGateTakes) {
    run(
        [](OwnerDataDialog& d) {
            d.pages()->setCurrentIndex(2);
            const QString hint =
                QStringLiteral("Kurze Passwörter sind leicht zu erraten – besser 8 bis 10 Zeichen.");
            // typed is what a step adds to the entry, while length is the total the entry must
            // hold afterwards.
            struct Step {
                QString typed;
                int length;
                bool hinted;
            };
            EXPECT_EQ(d.shortPasswordHint()->text(), QString());
            // The steps run on one entry without clearing it, so the lengths add up: 1, then 1 + 0
            // because the tab and the replacement character are dropped, 1 + 6 = 7, 7 + 1 = 8, and
            // 8 + 2 = 10. The hint has to vanish exactly between 7 and 8.
            for (const Step& s :
                 {Step{QStringLiteral("1"), 1, true}, Step{QStringLiteral("\t\uFFFD"), 1, true},
                  Step{QStringLiteral("234567"), 7, true}, Step{QStringLiteral("8"), 8, false},
                  Step{QStringLiteral("90"), 10, false}}) {
                test::typeInto(d.firstEntry(), s.typed);
                EXPECT_EQ(d.firstEntry()->entryLength(), s.length) << s.typed.toStdString();
                EXPECT_EQ(d.shortPasswordHint()->text(), s.hinted ? hint : QString()) << s.length;
            }
            // Five of the ten characters are deleted, which leaves 5, so the hint must come back
            // when an entry gets shorter and not just while it grows.
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(d.firstEntry(), Qt::Key_Backspace);
            }
            EXPECT_EQ(d.shortPasswordHint()->text(), hint);
            test::saveScreenshot(d, QStringLiteral("owner_password_hint"));
            // The other five go as well. At length 0 the hint disappears again, since an empty
            // entry means that the password stays as it is.
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(d.firstEntry(), Qt::Key_Backspace);
            }
            EXPECT_EQ(d.shortPasswordHint()->text(), QString()) << "an empty entry gets no hint";
        },
        false);
}

TEST_F(OwnerData, HiddenEntriesShowHashesAndHoldTenCharacters) {
    run(
        [](OwnerDataDialog& d) {
            d.pages()->setCurrentIndex(2);
            EXPECT_TRUE(d.hideCheck()->isChecked());
            // Changing to the password page puts the focus into the first entry, so the user can
            // type without clicking.
            EXPECT_TRUE(d.firstEntry()->hasFocus());
            // Twelve characters are typed and ten are kept: "Ab€ 123456". The euro sign counts as
            // one character, and the last two digits are dropped.
            test::typeInto(d.firstEntry(), QStringLiteral("Ab€ 12345678"));
            // text() is what the screen shows, entry() is what was typed. While hiding is on, the
            // shown text has one hash for each character, here ten.
            EXPECT_EQ(d.firstEntry()->text(), QStringLiteral("##########"));
            EXPECT_EQ(d.firstEntry()->entry(), QStringLiteral("Ab€ 123456"));
            d.hideCheck()->click();
            EXPECT_EQ(d.firstEntry()->text(), QStringLiteral("Ab€ 123456"));
            EXPECT_TRUE(d.firstEntry()->hasFocus());
            // Backspace takes the last character, the "6". Left and Delete must then change
            // nothing: if the cursor had moved, Delete would take the "5". Ctrl+V adds nothing
            // either, so nine characters remain.
            QTest::keyClick(d.firstEntry(), Qt::Key_Backspace);
            QTest::keyClick(d.firstEntry(), Qt::Key_Left);
            QTest::keyClick(d.firstEntry(), Qt::Key_Delete);
            QTest::keyClick(d.firstEntry(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(d.firstEntry()->entry(), QStringLiteral("Ab€ 12345"));
            EXPECT_EQ(d.firstEntry()->text(), QStringLiteral("Ab€ 12345"));
            d.hideCheck()->click();
            // Hiding again shows nine hashes, one for each character left after the editing, so
            // the display follows the entry and not the text it had when hiding was switched off.
            EXPECT_EQ(d.firstEntry()->text(), QStringLiteral("#########"));
        },
        false);
    // Reopened: the entries are empty and hidden again.
    run(
        [](OwnerDataDialog& d) {
            EXPECT_EQ(d.firstEntry()->entry(), QString());
            EXPECT_EQ(d.firstEntry()->text(), QString());
            EXPECT_EQ(d.secondEntry()->entry(), QString());
        },
        false);
    EXPECT_FALSE(onDisk().hatPasswort()) << "Beenden stores nothing";
}

TEST_F(OwnerData, FieldsAndSettingsAreStored) {
    // SetUp() has already activated the book, so the file is replaced afterwards. The values
    // expected in the dialog are therefore those of the file at the moment of opening. The lambda
    // is called on the spot to build the record's bytes.
    host_.data().write(QStringLiteral("Haus.sti"), [] {
        storage::OwnerRecord rec;
        rec.Name = QStringLiteral("Muster");
        rec.TageDatenbild = 5;
        rec.TageTerminanzeiger = 30;
        // 0 means that the day count applies, so its field is enabled at first. Ticking the box
        // for all appointments disables the field, and 1 is stored.
        rec.AlleTermine = 0;
        rec.Zeilenhoehe = 25;
        rec.Waehrung = QStringLiteral("DM");
        return rec.encode();
    }());
    run([](OwnerDataDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Stammdaten & Passwort"));
        EXPECT_EQ(d.pages()->currentIndex(), 0);
        EXPECT_EQ(d.pages()->tabText(0), QStringLiteral("Stammdaten"));
        EXPECT_EQ(d.pages()->tabText(1), QStringLiteral("Einstellungen"));
        EXPECT_EQ(d.pages()->tabText(2), QStringLiteral("Passwort"));
        EXPECT_TRUE(d.ownerEdit(0)->hasFocus());
        EXPECT_EQ(d.ownerEdit(0)->text(), QStringLiteral("Muster"));
        test::typeInto(d.ownerEdit(3), QStringLiteral("12345 Großstadt an der langen Straße"));
        // The typed text has 36 characters and the field takes 30, so it ends with the blank after
        // "langen". That blank must also survive storing, as the expectation on PlzOrt shows.
        EXPECT_EQ(d.ownerEdit(3)->text().size(), 30);
        EXPECT_EQ(d.dataScreenDays()->value(), 5);
        EXPECT_EQ(d.reminderDays()->value(), 30);
        EXPECT_EQ(d.rowHeight()->value(), 25);
        EXPECT_TRUE(d.dataScreenDays()->isEnabled());
        d.allAppointments()->click();
        EXPECT_FALSE(d.dataScreenDays()->isEnabled());
        d.euroButton()->click();
        // The euro button fills the field with the sign and two blanks, three characters in all,
        // and the blanks are stored with it.
        EXPECT_EQ(d.currencyEdit()->text(), QStringLiteral("€  "));
        d.rowHeight()->setValue(30);
        d.reminderDays()->findChild<QLineEdit*>()->clear(); // an empty day count keeps its stored value
    });
    const storage::OwnerRecord rec = onDisk();
    EXPECT_EQ(rec.Name, QStringLiteral("Muster"));
    EXPECT_EQ(rec.PlzOrt, QStringLiteral("12345 Großstadt an der langen "));
    EXPECT_EQ(rec.AlleTermine, 1);
    EXPECT_EQ(rec.Waehrung, QStringLiteral("€  "));
    EXPECT_EQ(rec.Zeilenhoehe, 30);
    // The day count was disabled when the dialog was saved, yet its value of 5 is kept for the
    // time the box is cleared again.
    EXPECT_EQ(rec.TageDatenbild, 5);
    EXPECT_EQ(rec.TageTerminanzeiger, 30);
    // Pins the size of the written owner file, so that a change to the record's layout is noticed
    // here.
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.sti")).size(), 608);
    // One save tells the host once that the owner data changed; several changed fields do not lead
    // to several refreshes.
    EXPECT_EQ(host_.ownerChanges, 1);
    EXPECT_FALSE(host_.dialogOpen());
}

// Enter moves on to the next field, as in the other dialogs, so that what is typed after it lands
// there and not behind the text of the field just left; on a button it presses the button.
TEST_F(OwnerData, EnterMovesToTheNextField) {
    run([](OwnerDataDialog& d) {
        // A failed ASSERT leaves just this lambda. run() still presses its button afterwards, so
        // the modal dialog ends and the test does not hang.
        ASSERT_TRUE(d.ownerEdit(0)->hasFocus());
        // Five steps cover the six owner fields: Enter in field 0 leads to field 1, and so on up
        // to field 5.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(d.ownerEdit(i), Qt::Key_Return);
            EXPECT_TRUE(d.ownerEdit(i + 1)->hasFocus()) << "field " << i;
        }
        test::typeInto(d.ownerEdit(1), QStringLiteral("Erika"));
        // Qt reports the Enter key of the number pad as a key of its own, so it is tested
        // separately from Return.
        QTest::keyClick(d.ownerEdit(1), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(d.ownerEdit(2)->hasFocus());
        // The name is unchanged after all the typing, so "Erika" went into the field that had the
        // focus and was not added behind "Muster".
        EXPECT_EQ(d.ownerEdit(0)->text(), QStringLiteral("Muster"));

        d.pages()->setCurrentIndex(1);
        d.rowHeight()->setFocus();
        QTest::keyClick(d.rowHeight(), Qt::Key_Return);
        EXPECT_FALSE(d.rowHeight()->hasFocus());
        d.currencyEdit()->setFocus();
        QTest::keyClick(d.currencyEdit(), Qt::Key_Return);
        // From the currency field Enter goes to the euro button without pressing it; the next
        // Enter presses it and fills the field.
        EXPECT_TRUE(d.euroButton()->hasFocus());
        QTest::keyClick(d.euroButton(), Qt::Key_Return);
        EXPECT_EQ(d.currencyEdit()->text(), QStringLiteral("€  "));

        d.pages()->setCurrentIndex(2);
        ASSERT_TRUE(d.firstEntry()->hasFocus());
        QTest::keyClick(d.firstEntry(), Qt::Key_Return);
        EXPECT_TRUE(d.secondEntry()->hasFocus());
    });
    // The values arrive on disk through the button run() presses at the end, so none of the Enter
    // keys before had closed the dialog.
    EXPECT_EQ(onDisk().Vorname, QStringLiteral("Erika"));
    EXPECT_EQ(onDisk().Waehrung, QStringLiteral("€  "));
}

// After the last field Enter reaches "Speichern >>" and presses it there.
TEST_F(OwnerData, EnterAfterTheLastFieldSaves) {
    // run() is not used here, because it would press the save button itself. In this test the
    // second Enter has to end the dialog.
    ModalScript script;
    script.then<OwnerDataDialog>("owner dialog", [](OwnerDataDialog& d) {
        test::typeInto(d.ownerEdit(5), QStringLiteral("0815"));
        d.ownerEdit(5)->setFocus();
        QTest::keyClick(d.ownerEdit(5), Qt::Key_Return);
        // The first Enter moves the focus to the button and no more. The check separates the two
        // key presses, so a dialog that saved directly from the last field would fail here.
        ASSERT_EQ(d.focusWidget(), d.saveButton());
        QTest::keyClick(d.saveButton(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    books_.ownerData();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(onDisk().Fax, QStringLiteral("0815"));
    EXPECT_FALSE(host_.dialogOpen());
}

TEST_F(OwnerData, ToolBarWidthOutOfRangeIsShownAndStoredAs70) {
    // 150 is set in the host's options in memory and is outside the accepted range. The dialog
    // replaces it with 70 and leaves the width field locked until its radio button is chosen.
    host_.options().Knopfbreite = 150;
    run([&](OwnerDataDialog& d) {
        EXPECT_EQ(d.widthSpin()->value(), 70);
        EXPECT_FALSE(d.widthSpin()->isEnabled());
        // Opening the dialog corrects the shown value but does not touch the tool bar yet.
        EXPECT_EQ(host_.toolWidthChanges, 0);
    });
    EXPECT_EQ(storage::OptionsRecord::decode(host_.data().read(QStringLiteral("Ereignis.opt"))).Knopfbreite,
              70);

    // Once the radio button is chosen, each change of the number reaches the host immediately.
    // Saving then stores the last value, 91.
    run([&](OwnerDataDialog& d) {
        d.widthRadio()->click();
        EXPECT_TRUE(d.widthSpin()->isEnabled());
        d.widthSpin()->setValue(90);
        EXPECT_EQ(host_.toolWidth, 90) << "the buttons follow at once";
        d.widthSpin()->setValue(91);
        EXPECT_EQ(host_.toolWidth, 91);
    });
    EXPECT_EQ(storage::OptionsRecord::decode(host_.data().read(QStringLiteral("Ereignis.opt"))).Knopfbreite,
              91);

    run(
        [&](OwnerDataDialog& d) {
            // The width 50 takes effect while the dialog is open, so leaving without saving has to
            // undo it. Both the buttons and the options in memory must be back at 91.
            d.widthRadio()->click();
            d.widthSpin()->setValue(50);
        },
        false);
    EXPECT_EQ(host_.toolWidth, 91) << "Beenden gives the buttons their stored width back";
    EXPECT_EQ(host_.options().Knopfbreite, 91);
}

TEST_F(OwnerData, HelpAndNoActiveBook) {
    run([](OwnerDataDialog& d) { d.helpButton()->click(); }, false);
    EXPECT_EQ(host_.scripted().helpTopics(), QList<int>({750}));
    // No help file in this folder: the help says so.
    ASSERT_EQ(host_.scripted().messages().size(), 1);
    EXPECT_EQ(host_.scripted().messages().at(0).text,
              QStringLiteral("Die Hilfe-Datei kann nicht geöffnet werden:\n"));
    // Clears the message about the help file, so that the count of one below refers to the missing
    // book alone.
    host_.scripted().clearRecords();
    host_.setActiveBook(QString());
    books_.ownerData(); // says so, and does not open
    ASSERT_EQ(host_.scripted().messages().size(), 1);
    EXPECT_TRUE(host_.scripted().messages().at(0).text.contains(
        QStringLiteral("Es ist kein aktives Ereignisbuch vorhanden.")));
    // With an empty book name the owner file would be called just ".sti", so its absence shows
    // that nothing was saved under an empty name.
    EXPECT_FALSE(host_.data().exists(QStringLiteral(".sti")));
}

TEST_F(OwnerData, AFailedWriteOfEreignisOptIsReported) {
    // Ereignis.opt replaced by a folder of that name: the owner file is written, the option file cannot be.
    ASSERT_TRUE(QFile::remove(host_.data().filePath(QStringLiteral("Ereignis.opt"))));
    // A folder cannot be opened for writing as a file, so this makes the write fail without
    // depending on access rights.
    ASSERT_TRUE(QDir(host_.data().path()).mkdir(QStringLiteral("Ereignis.opt")));
    run([](OwnerDataDialog& d) { d.ownerEdit(1)->setText(QStringLiteral("Erika")); });
    EXPECT_EQ(texts(),
              QStringList({QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.")
                               .arg(QDir::toNativeSeparators(
                                   host_.data().filePath(QStringLiteral("Ereignis.opt"))))}));
    // The failed option file does not hold back the owner data, and the user gets exactly one
    // message, which names the file that failed.
    EXPECT_EQ(onDisk().Vorname, QStringLiteral("Erika"));
}

// The password typed into the dialog must not be found in any file of the data folder, in any
// encoding or in the scrambled form of the old files (each code minus a step cycling 1..n, plus an
// offset), for every cycle length 1 to 10 and every offset.
QList<QByteArray> forbiddenForms(const QString& password) {
    QList<QByteArray> forms;
    // The Windows-1252 form has one byte for each character and is the basis of the scrambled
    // forms below; the other encodings are added as they are.
    const QByteArray cp1252 = text::toCp1252(password);
    forms << cp1252 << password.toUtf8();
    QByteArray utf16le;
    QByteArray utf16be;
    for (const QChar c : password) {
        // Each character is split into two bytes, with the low byte first here and the high byte
        // first in the line below.
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    forms << utf16le << utf16be;
    for (int n = 1; n <= 10; ++n) {
        for (int offset = 0; offset < 256; ++offset) {
            QByteArray s;
            for (int j = 0; j < cp1252.size(); ++j) {
                // The step starts at 1 and begins again after n characters: for n = 3 the steps
                // are 1, 2, 3, 1, 2, 3 and so on.
                const int step = j % n + 1;
                // The cast keeps codes above 127 positive, and the mask wraps the result into one
                // byte. "Z" has code 90: step 1 with offset 0 gives 89, and with offset 255 it
                // gives 344, which wraps to 88. Offsets 0 to 255 therefore cover every possible
                // shift.
                s.append(char((static_cast<unsigned char>(cp1252[j]) - step + offset) & 0xFF));
            }
            forms << s;
        }
    }
    return forms;
}

TEST_F(OwnerData, ThePasswordIsInNoFileOfTheDataFolder) {
    // The ten characters include an umlaut so that the encodings differ: 10 bytes in Windows-1252,
    // 11 in UTF-8 and 20 in UTF-16.
    const QString password = QStringLiteral("Zq9#Wä!x7K");
    ASSERT_TRUE(books::setMasterPassword(host_.dataFolder(), QStringLiteral("Mq3$Pü?v")).ok());
    savePasswords(password, password);
    EXPECT_EQ(texts(), QStringList({kSet}));
    // More writes that must keep the hash and write nothing readable.
    savePasswords(QString(), QString());
    savePasswords(password, QStringLiteral("x"));
    texts();
    // The password still opens the book after the two further saves. The search below thus looks
    // at files that really hold its hash.
    ASSERT_EQ(opens(password), books::Access::Granted);

    int files = 0;
    // Despite its name, the loop variable takes both passwords in turn: the book's own and then
    // the master password.
    for (const QString& master : {password, QStringLiteral("Mq3$Pü?v")}) {
        const QList<QByteArray> forms = forbiddenForms(master);
        // Four encodings and 10 x 256 scrambled forms make 2564. A shorter list would let the
        // search below pass without having looked for everything.
        ASSERT_EQ(forms.size(), 4 + 10 * 256);
        // Hidden files, system files and subfolders are included, so a temporary file left behind
        // would be searched and counted too.
        QDirIterator files_(host_.data().path(), QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
        while (files_.hasNext()) {
            const QString path = files_.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            ++files;
            for (const QByteArray& form : forms) {
                EXPECT_FALSE(bytes.contains(form)) << path.toStdString() << " holds a form of the password";
            }
        }
    }
    // Each of the four files is read once for each password, which makes 8. The count shows that
    // the search met the expected files and that no further file lies in the folder.
    EXPECT_EQ(files, 2 * 4) << "Haus.was, Haus.sti, Ereignis.opt, Masterpasswort.cfg";
}

} // namespace

namespace {

// Owner texts the owner file cannot hold are refused at "Speichern >>": nothing is written, the
// dialog stays open on the field's page with the focus in it; mended, everything is stored.
TEST_F(OwnerData, TextsTheFileCannotHoldAreRefusedOnTheirPage) {
    // The file's bytes before the dialog opens; after each refusal the file must still be
    // identical to them.
    const QByteArray before = host_.data().read(QStringLiteral("Haus.sti"));
    QStringList refusals;
    QList<int> pagesShown;
    QList<bool> focusInField;
    QList<QByteArray> onDiskAfter;
    run([&](OwnerDataDialog& d) {
        // The town could be stored, but it must wait as well: a refusal holds back the whole
        // record and not just the field at fault.
        d.ownerEdit(3)->setText(QStringLiteral("24103 Kiel"));
        d.currencyEdit()->setText(QStringLiteral("₺"));
        d.ownerEdit(0)->setText(QStringLiteral("Wałęsa"));
        // Two fields are at fault, and each press reports one of them. The first press stops at
        // the name on page 0. With the name mended, the second stops at the currency on page 1.
        // After the loop the currency is mended too, and the press made by run() stores
        // everything.
        for (const bool nameMended : {false, true}) {
            d.saveButton()->click();
            // texts() clears the records, so each round adds just the message of its own press.
            refusals += texts();
            pagesShown.append(d.pages()->currentIndex());
            focusInField.append(QApplication::focusWidget() ==
                                (nameMended ? static_cast<QWidget*>(d.currencyEdit()) : d.ownerEdit(0)));
            onDiskAfter.append(host_.data().read(QStringLiteral("Haus.sti")));
            d.ownerEdit(0)->setText(QStringLiteral("Walesa"));
        }
        d.currencyEdit()->setText(QStringLiteral("TRY"));
    });
    // The messages differ in number: two characters are listed in the order they occur, with the
    // plural wording, while a single one gets the singular.
    EXPECT_EQ(
        refusals,
        (QStringList{
            QStringLiteral("Die Zeichen „ł ę“ im Feld „Name“ können nicht gespeichert werden."),
            QStringLiteral("Das Zeichen „₺“ im Feld „Währungsbezeichnung“ kann nicht gespeichert werden.")}));
    EXPECT_EQ(pagesShown, (QList<int>{0, 1}));
    EXPECT_EQ(focusInField, (QList<bool>{true, true}));
    EXPECT_EQ(onDiskAfter, (QList<QByteArray>{before, before}));
    EXPECT_EQ(onDisk().Name, QStringLiteral("Walesa"));
    EXPECT_EQ(onDisk().PlzOrt, QStringLiteral("24103 Kiel"));
    EXPECT_EQ(onDisk().Waehrung, QStringLiteral("TRY"));
}

} // namespace
