// The start's message that no book is active is said once per start, though the book summary and both
// readings of the option file find no book; in a folder without books it offers a new book.
#include "ereignis/app/frame_support.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/ownerdatadialog.h"

#include "../books/bookhost_fixture.h"
#include "../books/booktest_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;

namespace {

TEST(NoBookMessage, AMissingBookIsToldOnceAtTheStartAndOnceAtBeenden) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), QStringLiteral("Weg"));
    ASSERT_TRUE(h.start());
    EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText});
    h.platform().clearRecords();
    h.app().mainWindow()->quit();
    EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText});
}

// The message offers "Neues Ereignisbuch anlegen" only where the folder holds no book at all, and
// never at "Beenden", where the user is leaving.
TEST(NoBookMessage, OnlyAFolderWithoutBooksOffersANewBook) {
    struct Case {
        const char* name;
        bool withBook;
        QString offer;
    };
    for (const Case& c : {Case{"no book", false, QStringLiteral("Neues Ereignisbuch anlegen")},
                          Case{"a book, not active", true, QString()}}) {
        SCOPED_TRACE(c.name);
        AppHarness h;
        h.data().copyInstallationFile("Ereignis-Hilfe.html");
        writeOptions(h.data(), QStringLiteral("Weg"));
        if (c.withBook) {
            ASSERT_TRUE(storage::buchdatei_anlegen(h.data().folder(), QStringLiteral("Auto")).ok());
        }
        ASSERT_TRUE(h.start());
        ASSERT_EQ(h.platform().messages().size(), 1);
        EXPECT_EQ(h.platform().messages().at(0).offer, c.offer);
        EXPECT_EQ(h.platform().messages().at(0).answer, ui::Button::Ok);
        EXPECT_FALSE(h.app().books()->createDialog().isVisible());
        h.platform().clearRecords();
        h.app().mainWindow()->quit();
        ASSERT_EQ(h.platform().messages().size(), 1);
        EXPECT_EQ(h.platform().messages().at(0).offer, QString());
    }
}

// Pressing the offer opens the create dialog over the main window; the book created there is the
// active book, for this run and the next start.
TEST(NoBookMessage, TheOfferOpensTheCreateDialogAndTheBookMadeThereIsActive) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    h.platform().answerOffer();
    test::ModalScript script;
    script.then<ereignis::OwnerDataDialog>("owner dialog",
                                           [](ereignis::OwnerDataDialog& d) { d.closeButton()->click(); });
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages().at(0).text, kNoBookText);
    EXPECT_EQ(h.platform().messages().at(0).answer, ui::Button::Offer);

    ereignis::CreateBookDialog& create = h.app().books()->createDialog();
    ASSERT_TRUE(create.isVisible());
    EXPECT_TRUE(h.app().mainWindow()->isVisible());
    EXPECT_TRUE(h.app().state().creatingNewBook());
    test::typeInto(create.nameEdit(), QStringLiteral("Haushalt"));
    create.createButton()->click();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(create.isVisible());
    EXPECT_EQ(h.app().state().activeBook(), QStringLiteral("Haushalt"));
    EXPECT_TRUE(h.data().exists(QStringLiteral("Haushalt.was")));
    EXPECT_EQ(h.app().mainWindow()->statusPanel(0)->text(),
              QStringLiteral("      Aktives Ereignisbuch:  Haushalt"));
    EXPECT_EQ(h.platform().messages().size(), 1) << "nothing more said";

    // "Beenden" no longer says there is no book, and the next start opens the new one.
    h.platform().clearRecords();
    h.app().mainWindow()->quit();
    EXPECT_TRUE(h.platform().messages().isEmpty());
    h.shutdown();
    EXPECT_EQ(bookInOptions(h.data()), QStringLiteral("Haushalt"));
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.platform().messages().isEmpty());
    EXPECT_EQ(h.app().state().activeBook(), QStringLiteral("Haushalt"));
}

} // namespace
