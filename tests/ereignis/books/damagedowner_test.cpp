// An owner file that is neither empty nor a whole record may have held a password: creating a book of
// that name and deleting the book open the gate in its confirm mode, which takes only the master
// password; without a master password they say why and change nothing. A wrong entry never ends the
// program.
#include "core/books/password.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/deletebookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"

#include "bookhost_fixture.h"
#include "booktest_support.h"

#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace chronik;
using ereignis::DeleteBookDialog;
using ereignis::OwnerDataDialog;
using ereignis::PasswordGate;
using test::ModalScript;

namespace {

enum class Action { Create, Delete };
// NoMaster leaves the master password unset, so no gate is expected at all. The other three values
// set one and choose what is typed into the gate.
enum class Entry { NoMaster, BookPassword, Empty, Master };

// One row of the table at the end. The name serves both as the printed value and as the suffix of
// the test name, so it must be unique and made only of letters, digits and underscores.
struct DamagedCase {
    const char* name;
    Action action;
    QByteArray owner; // the damaged Safe.sti
    Entry entry;
};

// googletest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Compared for equality with the recorded message, so the blanks at both ends and the line breaks
// count.
const QString kDamagedWithoutMaster =
    QStringLiteral("\n  Die Inhaberdatei „Safe.sti“ ist beschädigt.  \n"
                   "  Ohne Master-Paßwort lässt sich das Ereignisbuch „Safe“ nicht öffnen.  \n"
                   "  Wählen Sie ein anderes Ereignisbuch, oder stellen Sie die Datei  \n"
                   "  aus einer Datensicherung wieder her.  \n");
const QString kDeleteQuestion =
    QStringLiteral("Wollen Sie das Ereignisbuch  >  Safe  <  wirklich  l ö s c h e n  ??");

class DamagedOwner : public test::BookWindowsTest, public ::testing::WithParamInterface<DamagedCase> {
protected:
    // Haus is the active book with a whole owner record, and Safe is the damaged one. The two data
    // files have different fill letters, so a mix-up of the books would show in their contents.
    void SetUp() override {
        host_.data().write(QStringLiteral("Haus.was"), QByteArray(10552, 'H'));
        host_.data().write(QStringLiteral("Haus.sti"), test::ownerBytes(QStringLiteral("Haus")));
        host_.data().write(QStringLiteral("Safe.was"), QByteArray(10552, 'S'));
        host_.data().write(QStringLiteral("Safe.sti"), GetParam().owner);
        host_.options().Ereignisbuch = QStringLiteral("Haus");
        ASSERT_TRUE(storage::optionen_speichern(host_.dataFolder(), host_.options()).ok());
        host_.setActiveBook(QStringLiteral("Haus"));
        // The wrong and the empty entry need a master password as well: without one the gate would
        // not open and there would be nothing to refuse.
        if (GetParam().entry != Entry::NoMaster) {
            ASSERT_TRUE(books::setMasterPassword(host_.dataFolder(), QStringLiteral("Meister")).ok());
        }
    }
};

// The modal dialogs run inside the call that opens them, so their steps and the message answers
// are queued first, in the order in which the dialogs appear. Then the action runs, and the
// messages and the folder are compared with what the case allows.
TEST_P(DamagedOwner, OnlyTheMasterPasswordCreatesOrDeletesAndAWrongEntryGoesOn) {
    const DamagedCase& c = GetParam();
    // Taken after SetUp, so whatever setting the master password leaves in the folder is already
    // part of the comparison.
    const QStringList before = test::listing(host_.data().path());
    const QByteArray safeBefore = host_.data().read(QStringLiteral("Safe.was"));
    const bool passes = c.entry == Entry::Master;
    ModalScript script;
    if (c.action == Action::Delete) {
        // The question comes up inside deleteBook(), so its answer must be waiting before the
        // call.
        host_.scripted().answerMessage(ui::Button::Yes);
        script.then<DeleteBookDialog>("delete", [](DeleteBookDialog& d) {
            const QStringList entries = static_cast<QStringListModel*>(d.list()->model())->stringList();
            const QModelIndex index =
                d.list()->model()->index(int(entries.indexOf(QStringLiteral("Safe.was"))), 0);
            d.list()->setCurrentIndex(index);
            QTest::mouseClick(d.list()->viewport(), Qt::LeftButton, {}, d.list()->visualRect(index).center());
            d.deleteButton()->click();
        });
    } else if (passes) {
        // Past the gate the two questions of an existing book follow: both kept.
        host_.scripted().answerMessage(ui::Button::No);
        host_.scripted().answerMessage(ui::Button::No);
    }
    if (c.entry != Entry::NoMaster) {
        // "Tür 7" is the password kPartial was built with, so the case shows that even the book's
        // own password is refused once the record is cut. The Empty case types a null string.
        const QString typed = c.entry == Entry::Master         ? QStringLiteral("Meister")
                              : c.entry == Entry::BookPassword ? QStringLiteral("Tür 7")
                                                               : QString();
        script.then<PasswordGate>("gate", [typed](PasswordGate& g) {
            // The gate at program start offers a button for switching to another book. Its absence
            // tells the two modes apart.
            EXPECT_EQ(g.switchButton(), nullptr) << "the confirm mode";
            test::typeInto(g.entry(), typed);
            g.continueButton()->click();
        });
    }
    // A refused deletion leads back to the list, whether the gate or the missing master password
    // refused it. The list is modal too, so a step must cancel it before deleteBook() can return.
    if (c.action == Action::Delete && !passes) {
        script.then<DeleteBookDialog>("the list again",
                                      [](DeleteBookDialog& d) { d.cancelButton()->click(); });
    }
    if (c.action == Action::Create && passes) {
        // Closed without saving, so that the damaged owner file can be compared byte for byte
        // below.
        script.then<OwnerDataDialog>("owner dialog", [](OwnerDataDialog& d) { d.closeButton()->click(); });
    }
    // The create dialog is not modal: newBook() returns while it is open, and the test drives it
    // directly. The gate and the owner dialog then run inside the click on its create button.
    if (c.action == Action::Create) {
        books_.newBook();
        test::typeInto(books_.createDialog().nameEdit(), QStringLiteral("Safe"));
        books_.createDialog().createButton()->click();
    } else {
        books_.deleteBook();
    }
    // Fails when a queued dialog did not appear, for example when the gate was skipped.
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(host_.ended);

    // Built in the order in which the messages appear. DeleteWithTheBookPassword expects two, the
    // question and the wrong password; DeleteWithTheMaster expects the question alone;
    // CreateWithTheMaster expects three.
    QStringList expected;
    if (c.action == Action::Delete) {
        expected << kDeleteQuestion;
    }
    if (c.entry == Entry::NoMaster) {
        expected << kDamagedWithoutMaster;
    } else if (!passes) {
        // An empty entry is told the same as a wrong one.
        expected << QStringLiteral("Das Paßwort ist falsch.");
    } else if (c.action == Action::Create) {
        expected << QStringLiteral("         Die Datendatei ist bereits vorhanden.        \n\n"
                                   "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?    \n"
                                   "   Eventuell vorhandene Daten werden dann gelöscht.   \n"
                                   "                                                      ")
                 << QStringLiteral("     Die Inhaberstammdatei ist bereits vorhanden.       \n\n"
                                   "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?      \n"
                                   "    Eventuell vorhandene Daten werden dann gelöscht.    \n"
                                   "                                                        ")
                 // the owner file kept is read for the owner dialog, and its damage told
                 << QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.")
                        .arg(host_.data().filePath(QStringLiteral("Safe.sti")));
    }
    // Equality of the lists also catches an extra, missing or reordered message.
    EXPECT_EQ(texts(), expected);

    // A refusal must leave the file names, the damaged bytes and the active book as they were.
    if (!passes) {
        EXPECT_EQ(test::listing(host_.data().path()), before) << "nothing created, emptied or deleted";
        EXPECT_EQ(host_.data().read(QStringLiteral("Safe.sti")), c.owner);
        EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
    } else if (c.action == Action::Delete) {
        EXPECT_FALSE(host_.data().exists(QStringLiteral("Safe.was")));
        EXPECT_FALSE(host_.data().exists(QStringLiteral("Safe.sti")));
    } else {
        // Both questions were answered with No, so the book becomes active while its two files
        // keep their contents.
        EXPECT_EQ(host_.activeBook(), QStringLiteral("Safe"));
        EXPECT_EQ(host_.data().read(QStringLiteral("Safe.was")), safeBefore);
        EXPECT_EQ(host_.data().read(QStringLiteral("Safe.sti")), c.owner)
            << "the damaged file stays unwritten";
    }
}

// A whole owner record has 608 bytes, so the first 300 are neither empty nor complete, although
// they come from a record with a password.
const QByteArray kPartial = test::ownerBytes(QStringLiteral("Safe"), QStringLiteral("Tür 7")).left(300);
// The shortest file that is not empty: one byte is already enough to count as damaged.
const QByteArray kOneByte = QByteArray(1, '\x05');

// The last argument turns the name field into the test name, so a single row can be picked with a
// filter such as *DeleteWithoutMaster.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedOwner,
    ::testing::Values(DamagedCase{"CreateWithoutMaster", Action::Create, kPartial, Entry::NoMaster},
                      DamagedCase{"CreateWithTheBookPassword", Action::Create, kPartial, Entry::BookPassword},
                      DamagedCase{"CreateWithAnEmptyEntry", Action::Create, kOneByte, Entry::Empty},
                      DamagedCase{"CreateWithTheMaster", Action::Create, kPartial, Entry::Master},
                      DamagedCase{"DeleteWithoutMaster", Action::Delete, kOneByte, Entry::NoMaster},
                      DamagedCase{"DeleteWithTheBookPassword", Action::Delete, kPartial, Entry::BookPassword},
                      DamagedCase{"DeleteWithTheMaster", Action::Delete, kPartial, Entry::Master}),
    [](const ::testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.name); });

} // namespace
