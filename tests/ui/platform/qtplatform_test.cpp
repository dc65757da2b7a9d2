/*
 * Drives QtPlatform with real Qt widgets and checks the dialogs, the help window and the started
 * programs that come of it. Message boxes, file dialogs and the colour dialog block their caller,
 * so a test first hands whenShown the part of the user, then makes the call. The action runs
 * inside the dialog's event loop, copies what is to be checked into local variables and closes the
 * dialog; the expectations follow once the call has returned. Help windows do not block and are
 * looked up among the widgets instead.
 */
#include "core/text/numbers.h"
#include "support/datafolder_fixture.h"
#include "ui/platform/helpwindow.h"
#include "ui/platform/qtplatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace chronik::ui;

namespace {

// Runs act on the first visible top-level widget of type W once it appears (while a modal exec runs).
template <class W> void whenShown(std::function<void(W&)> act) {
    // The timer has no parent and looks every 10 ms until a matching widget is visible, then
    // removes itself. It must be started before the blocking call. The function is copied into the
    // lambda, but the test's locals it refers to must live until the dialog has been handled.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
                // Stopped before act runs: act may process events, and another tick would find the
                // same widget and act on it twice.
                timer->stop();
                // Not deleted directly, because the timer is still in the middle of emitting
                // timeout.
                timer->deleteLater();
                act(*found);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

// A system locale's name and the name of the locale the program must then use.
struct LocaleCase {
    const char* system;
    const char* expected;
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.system; }
};

class SystemLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocale, FallsBackToGermanOnlyWithoutALocale) {
    // QLocale turns both "C" and "POSIX" into the C locale, which stands for no locale at all and
    // becomes de_DE; a real one such as en_US is kept.
    EXPECT_EQ(chronik::text::localeOrGerman(QLocale(QString::fromLatin1(GetParam().system))).name(),
              QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, SystemLocale,
                         ::testing::Values(LocaleCase{"C", "de_DE"}, LocaleCase{"POSIX", "de_DE"},
                                           LocaleCase{"en_US", "en_US"}, LocaleCase{"de_AT", "de_AT"},
                                           LocaleCase{"fr_FR", "fr_FR"}));

TEST(QtPlatform, LocaleUnderTheTestEnvironmentIsGerman) {
    // The tests run with LC_ALL=C.UTF-8, a system without a locale of its own.
    if (QLocale::system().language() != QLocale::C) {
        // With a real locale set, the result would depend on the machine, so there is nothing
        // fixed to compare with.
        GTEST_SKIP() << "system locale set";
    }
    EXPECT_EQ(QtPlatform().locale().name(), QStringLiteral("de_DE"));
}

// One message box: what it is asked to show, what must be seen in it, and how it is closed. The
// captions include the & of their keyboard shortcuts, so "&Abbrechen" (Abort) and "Abbrechen"
// (Cancel) are different buttons.
struct BoxCase {
    MessageType type;
    Buttons buttons;
    QMessageBox::Icon icon;
    QStringList captions; // sorted
    const char* click;    // caption to click; nullptr: press Escape
    Button expected;
    friend void PrintTo(const BoxCase& c, std::ostream* os) {
        *os << typeName(c.type).toStdString() << " " << buttonsName(c.buttons).toStdString() << " "
            << (c.click ? c.click : "Escape");
    }
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowIconTitleTextAndGermanButtonsAndReturnThePressedOne) {
    const BoxCase c = GetParam();
    QtPlatform platform;
    QMessageBox::Icon icon{};
    QString title, text;
    QStringList captions;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        icon = box.icon();
        title = box.windowTitle();
        // The box holds its text as HTML; a round trip through a QTextDocument gives back the
        // plain text as the user sees it.
        QTextDocument shown;
        shown.setHtml(box.text());
        text = shown.toPlainText();
        for (QAbstractButton* b : box.buttons()) {
            captions << b->text();
        }
        // The order of the buttons in a box depends on the style, so sorted lists are compared.
        captions.sort();
        if (!c.click) {
            // Escape has no button of its own to look for; the answer it gives is the one the
            // table expects for that set of buttons.
            QTest::keyClick(&box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box.buttons()) {
            if (b->text() == QString::fromUtf8(c.click)) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << c.click;
        // Without the expected button the box still has to be closed, or message() would never
        // return and the run would hang.
        box.done(-1);
    });
    // The text begins and ends with line breaks and blanks, which HTML would normally swallow; the
    // check below wants them back unchanged.
    const Button pressed =
        platform.message(c.type, QStringLiteral("Hinweis"),
                         QStringLiteral("\n  Es sind nur 20 Zeichen möglich.  \n"), c.buttons);
    EXPECT_EQ(pressed, c.expected);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(title, QStringLiteral("Hinweis"));
    EXPECT_EQ(text, QStringLiteral("\n  Es sind nur 20 Zeichen möglich.  \n"));
    EXPECT_EQ(captions, c.captions);
}

// In the rows with nullptr, Escape gives the most cautious answer the box has: Ok when it is
// alone, No for YesNo, Abort for YesAbort and Cancel for YesNoCancel.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxes,
    ::testing::Values(
        BoxCase{MessageType::Plain, Buttons::Ok, QMessageBox::NoIcon, {"OK"}, "OK", Button::Ok},
        BoxCase{MessageType::Information, Buttons::Ok, QMessageBox::Information, {"OK"}, nullptr, Button::Ok},
        BoxCase{MessageType::Warning,
                Buttons::OkCancel,
                QMessageBox::Warning,
                {"Abbrechen", "OK"},
                "Abbrechen",
                Button::Cancel},
        BoxCase{MessageType::Question,
                Buttons::YesNo,
                QMessageBox::Question,
                {"&Ja", "&Nein"},
                "&Ja",
                Button::Yes},
        BoxCase{MessageType::Question,
                Buttons::YesNo,
                QMessageBox::Question,
                {"&Ja", "&Nein"},
                "&Nein",
                Button::No},
        BoxCase{MessageType::Information,
                Buttons::YesNo,
                QMessageBox::Information,
                {"&Ja", "&Nein"},
                nullptr,
                Button::No},
        BoxCase{MessageType::Warning,
                Buttons::YesAbort,
                QMessageBox::Warning,
                {"&Abbrechen", "&Ja"},
                "&Ja",
                Button::Yes},
        BoxCase{MessageType::Warning,
                Buttons::YesAbort,
                QMessageBox::Warning,
                {"&Abbrechen", "&Ja"},
                "&Abbrechen",
                Button::Abort},
        BoxCase{MessageType::Warning,
                Buttons::YesAbort,
                QMessageBox::Warning,
                {"&Abbrechen", "&Ja"},
                nullptr,
                Button::Abort},
        BoxCase{MessageType::Question,
                Buttons::YesNoCancel,
                QMessageBox::Question,
                {"&Ja", "&Nein", "Abbrechen"},
                nullptr,
                Button::Cancel},
        BoxCase{MessageType::Error,
                Buttons::Cancel,
                QMessageBox::Critical,
                {"Abbrechen"},
                "Abbrechen",
                Button::Cancel},
        BoxCase{MessageType::Error,
                Buttons::RetryCancel,
                QMessageBox::Critical,
                {"&Wiederholen", "Abbrechen"},
                "&Wiederholen",
                Button::Retry},
        BoxCase{MessageType::Error,
                Buttons::AbortRetryIgnore,
                QMessageBox::Critical,
                {"&Abbrechen", "&Ignorieren", "&Wiederholen"},
                "&Ignorieren",
                Button::Ignore}));

// A button of its own beside OK: pressing it gives Offer; Enter, Escape and OK still give Ok.
TEST(QtPlatform, AnOfferIsAButtonOfItsOwnBesideTheBoxsButtons) {
    // One way of closing the box: by the button with this caption or, when button is nullptr, by
    // the key.
    struct Press {
        const char* button; // nullptr: a key
        Qt::Key key;
        Button expected;
    };
    for (const Press& press :
         {Press{"Neues Ereignisbuch anlegen", Qt::Key_unknown, Button::Offer},
          Press{"OK", Qt::Key_unknown, Button::Ok}, Press{nullptr, Qt::Key_Escape, Button::Ok},
          Press{nullptr, Qt::Key_Return, Button::Ok}}) {
        SCOPED_TRACE(press.button ? press.button : "key");
        QtPlatform platform;
        QStringList captions;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons()) {
                captions << b->text();
            }
            captions.sort();
            if (!press.button) {
                QTest::keyClick(&box, press.key);
                return;
            }
            for (QAbstractButton* b : box.buttons()) {
                if (b->text() == QString::fromUtf8(press.button)) {
                    b->click();
                    return;
                }
            }
            // Closes the box when the caption was not found, since message() would otherwise not
            // return.
            box.done(-1);
        });
        // The last argument is the caption of the extra button. Button::Ok is passed as the
        // default, so Enter does not press the offer.
        EXPECT_EQ(platform.message(MessageType::Information, QStringLiteral("Norvik-Chronik"),
                                   QStringLiteral("Es ist kein aktives Ereignisbuch vorhanden."), Buttons::Ok,
                                   nullptr, Button::Ok, QStringLiteral("Neues Ereignisbuch anlegen")),
                  press.expected);
        // The offer is added to the box and replaces nothing: exactly these two buttons are there.
        EXPECT_EQ(captions,
                  (QStringList{QStringLiteral("Neues Ereignisbuch anlegen"), QStringLiteral("OK")}));
    }
}

// A set of buttons, the default asked for, and the answer that Enter must then give.
struct PresetCase {
    Buttons buttons;
    Button wanted;
    Button enterGives;
    friend void PrintTo(const PresetCase& c, std::ostream* os) {
        *os << buttonsName(c.buttons).toStdString() << " " << buttonName(c.wanted).toStdString();
    }
};

class MessageDefaultButton : public ::testing::TestWithParam<PresetCase> {};

// Enter presses the default button: the one asked for when the box offers it, else the first.
TEST_P(MessageDefaultButton, EnterPressesIt) {
    const PresetCase c = GetParam();
    QtPlatform platform;
    // Return goes to the box itself and not to a certain button, so the box's own default decides.
    whenShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(platform.message(MessageType::Warning, QStringLiteral("Warnung"), QStringLiteral("Wirklich?"),
                               c.buttons, nullptr, c.wanted),
              c.enterGives);
}

// The first row asks for no default and gets the first button, Yes. The last asks for No in a box
// that has just OK and Cancel, so Enter gives Ok instead.
INSTANTIATE_TEST_SUITE_P(Table, MessageDefaultButton,
                         ::testing::Values(PresetCase{Buttons::YesNo, Button::None, Button::Yes},
                                           PresetCase{Buttons::YesNo, Button::No, Button::No},
                                           PresetCase{Buttons::YesAbort, Button::Abort, Button::Abort},
                                           PresetCase{Buttons::YesNoCancel, Button::Cancel, Button::Cancel},
                                           PresetCase{Buttons::OkCancel, Button::No, Button::Ok}));

TEST(QtPlatform, SaveDialogAddsTheDefaultSuffixAndCancelGivesNothing) {
    chronik::test::TempDataFolder data;
    QtPlatform platform;
    const FileDialogRequest request{QStringLiteral("Liste speichern"), data.path(), QString(),
                                    QStringLiteral("Textdateien (*.txt)"), QStringLiteral("txt")};
    QString title;
    int width = 0;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        width = dialog.width();
        // The name is given without an ending; the request's suffix "txt" must turn "liste" into
        // "liste.txt".
        dialog.selectFile(QStringLiteral("liste"));
        // accept() is protected in QFileDialog, therefore the call by name.
        QMetaObject::invokeMethod(&dialog, "accept"); // as the user pressing "Speichern"
    });
    const auto chosen = platform.saveFileName(request);
    EXPECT_EQ(title, QStringLiteral("Liste speichern"));
    // Wide enough for the columns of Qt's own dialog (or nine tenths of a smaller screen).
    EXPECT_GE(width, std::min(900, QGuiApplication::primaryScreen()->availableGeometry().width() * 9 / 10));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, data.filePath(QStringLiteral("liste.txt")));

    whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(platform.openFileName(request), std::nullopt);
}

TEST(QtPlatform, SaveDialogLeavesTheReplaceQuestionToTheCallerWhenAskedTo) {
    chronik::test::TempDataFolder data;
    // The file is already there, so choosing its name is the case in which a replace question
    // would come up.
    data.write(QStringLiteral("liste.txt"), "alt");
    QtPlatform platform;
    FileDialogRequest request{QStringLiteral("Liste speichern"), data.path(), QString(),
                              QStringLiteral("Textdateien (*.txt)"), QStringLiteral("txt")};
    for (const bool confirm : {true, false}) {
        request.confirmOverwrite = confirm;
        bool dialogAsks = false;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            // Qt's option is the negative one: when it is set the dialog does not ask, hence the
            // !. The option is just read and the dialog then cancelled, so no question box has to
            // be answered.
            dialogAsks = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            dialog.reject();
        });
        EXPECT_EQ(platform.saveFileName(request), std::nullopt);
        EXPECT_EQ(dialogAsks, confirm);
    }
}

TEST(QtPlatform, ColourChooserTakesAndGivesBackTheCustomColours) {
    QtPlatform platform;
    CustomColours custom;
    for (int i = 0; i < 16; ++i) {
        // Each slot gets a colour of its own, so a mix-up of slots would show: slot 4 is (40, 215,
        // 7) and slot 0 is (0, 255, 7).
        custom[size_t(i)] = QColor(i * 10, 255 - i * 10, 7);
    }
    QColor preset;
    whenShown<QColorDialog>([&](QColorDialog& dialog) {
        preset = dialog.currentColor();
        // Qt keeps the custom colours in static storage shared by all colour dialogs, so the
        // platform must have loaded them by the time the dialog is visible.
        EXPECT_EQ(QColorDialog::customColor(4), QColor(40, 215, 7));
        QColorDialog::setCustomColor(15, QColor(1, 2, 3)); // the user edits one custom colour
        dialog.setCurrentColor(QColor(200, 100, 50));
        dialog.accept();
    });
    const auto chosen = platform.chooseColour(QColor(0, 0, 128), custom);
    EXPECT_EQ(preset, QColor(0, 0, 128));
    EXPECT_EQ(chosen, std::optional<QColor>(QColor(200, 100, 50)));
    // custom is both input and output: the slot edited in the dialog comes back changed, an
    // untouched one as it went in.
    EXPECT_EQ(custom[15], QColor(1, 2, 3));
    EXPECT_EQ(custom[0], QColor(0, 255, 7));

    whenShown<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    // No preset and a cancelled dialog: there is no colour, and custom still holds the edit from
    // the first dialog.
    EXPECT_EQ(platform.chooseColour(QColor(), custom), std::nullopt);
    EXPECT_EQ(custom[15], QColor(1, 2, 3));
}

TEST(QtPlatform, StartProgramReportsWhyItCannotStart) {
    chronik::test::TempDataFolder data;
    QtPlatform platform;
    // The three results are brought about one after the other: first the folder is missing, then
    // the folder is there without the program, and finally the file is there but lacks the right
    // to be executed.
    EXPECT_EQ(platform.startProgram(QStringLiteral("Ereignis"), data.filePath(QStringLiteral("fehlt"))),
              StartResult::FolderNotFound);
    EXPECT_EQ(platform.startProgram(QStringLiteral("Ereignis"), data.path()), StartResult::ProgramNotFound);
    data.write(QStringLiteral("Ereignis"), "#!/bin/sh\n");
    EXPECT_EQ(platform.startProgram(QStringLiteral("Ereignis"), data.path()), StartResult::NotExecutable);
}

TEST(QtPlatform, StartProgramRunsInTheProgramFolder) {
    chronik::test::TempDataFolder data;
    // The script writes under another name and renames at the end. gestartet.txt thus appears with
    // its content complete, and the wait for its existence below cannot catch a half-written file.
    data.write(QStringLiteral("Ereignis"),
               "#!/bin/sh\npwd > gestartet.tmp\nmv gestartet.tmp gestartet.txt\n");
    // The right to execute has to be added to the written file, or the start would end in
    // NotExecutable as in the test before.
    QFile::setPermissions(data.filePath(QStringLiteral("Ereignis")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QtPlatform platform;
    EXPECT_EQ(platform.startProgram(QStringLiteral("Ereignis"), data.path()), StartResult::Started);
    // startProgram does not wait for the program, so its result file has to be polled for.
    QTRY_VERIFY_WITH_TIMEOUT(data.exists(QStringLiteral("gestartet.txt")), 10000);
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, and pwd could then spell the same folder differently.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(data.read(QStringLiteral("gestartet.txt")).trimmed()))
                  .canonicalFilePath(),
              QFileInfo(data.path()).canonicalFilePath());
}

TEST(QtPlatform, HelpOpensTheHelpFileAtTheTopicAnchor) {
    chronik::test::TempDataFolder data;
    QByteArray html = "<html><head><title>Testhilfe</title></head><body>";
    html += "<h2><a name=\"topic-100\"></a>Inhalt</h2>";
    // The many paragraphs make the page much higher than the window, so that reaching the second
    // topic requires scrolling.
    for (int i = 0; i < 300; ++i) {
        html += "<p>Absatz " + QByteArray::number(i) + "</p>";
    }
    html += "<h2><a name=\"topic-900\"></a>Datenbildschirm</h2><p>Ende</p></body></html>";
    data.write(QStringLiteral("Ereignis-Hilfe.html"), html);

    QtPlatform platform;
    // Both ways of having no help are covered: no file set at all, and then a file set that does
    // not exist. Each gives false.
    EXPECT_FALSE(platform.showHelp(100)); // no help file yet
    platform.setHelpFile(data.filePath(QStringLiteral("Fehlt.html")));
    EXPECT_FALSE(platform.showHelp(100));

    platform.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));
    ASSERT_TRUE(platform.showHelp(900));
    HelpWindow* help = nullptr;
    // No parent was passed to showHelp, so the window is found among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* h = qobject_cast<HelpWindow*>(w)) {
            help = h;
        }
    }
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Testhilfe"));
    // Lets the layout and any delayed scrolling finish before the scroll bar is read.
    QApplication::processEvents();
    // Only one short paragraph follows topic 900, so a plain page would end before its heading
    // could reach the top; the check of the line near the top shows that it gets there
    // nevertheless.
    const int atTopic900 = help->browser()->verticalScrollBar()->value();
    EXPECT_GT(atTopic900, 0);
    // The last topic's heading, too, is scrolled to the top of the view.
    EXPECT_EQ(help->browser()->cursorForPosition(QPoint(20, 12)).block().text(),
              QStringLiteral("Datenbildschirm"));
    ASSERT_TRUE(platform.showHelp(100));
    QApplication::processEvents();
    EXPECT_LT(help->browser()->verticalScrollBar()->value(), atTopic900);
    platform.closeHelp();
    // Reading help here relies on closeHelp() hiding the window without deleting it at once.
    EXPECT_FALSE(help->isVisible());
}

// Help asked for in a modal dialog is a window of that dialog: the dialog does not block it, so it
// scrolls by the keyboard while the dialog stays open; help from a stay-on-top window stays on top too.
TEST(QtPlatform, HelpFromAModalDialogTakesInput) {
    chronik::test::TempDataFolder data;
    QByteArray html =
        "<html><head><title>Testhilfe</title></head><body><h2><a name=\"topic-200\"></a>Erfassen</h2>";
    for (int i = 0; i < 300; ++i) {
        html += "<p>Absatz " + QByteArray::number(i) + "</p>";
    }
    html += "</body></html>";
    data.write(QStringLiteral("Ereignis-Hilfe.html"), html);
    QtPlatform platform;
    platform.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));

    // Held by pointer so that the dialog can be destroyed in the middle of the test.
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Makes sure of the starting point: the dialog really is the active modal one and would block
    // an unrelated window.
    ASSERT_EQ(QApplication::activeModalWidget(), dialog.get());
    ASSERT_TRUE(platform.showHelp(200, dialog.get()));
    // Finding the window below the dialog proves the parentage, which is what exempts it from the
    // dialog's modality.
    HelpWindow* help = dialog->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    // Though a child object of the dialog, it must be a separate window and not a widget drawn
    // inside it.
    EXPECT_TRUE(help->isWindow());
    EXPECT_TRUE(help->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    help->browser()->setFocus();
    QApplication::processEvents();
    const int before = help->browser()->verticalScrollBar()->value();
    // Sent to the window and not to the widget: this way the key goes through Qt's window
    // handling, where modality would stop it. Given straight to the widget it would arrive even in
    // a blocked window.
    QTest::keyClick(help->windowHandle(), Qt::Key_End);
    QApplication::processEvents();
    // End jumps to the bottom of 300 paragraphs, so a move of a few pixels would not count as
    // success.
    EXPECT_GT(help->browser()->verticalScrollBar()->value(), before + 1000);
    // Escape closes it; it closes, too, when the dialog is hidden.
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    ASSERT_TRUE(platform.showHelp(200, dialog.get()));
    // The pointer from before is still used: asking again from the same dialog shows the same
    // window.
    EXPECT_TRUE(help->isVisible());
    dialog->hide();
    EXPECT_FALSE(help->isVisible());

    // The dialog goes and takes its help window along; the next help opens on its own.
    dialog.reset();
    QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    onTop.show();
    ASSERT_TRUE(platform.showHelp(200, &onTop));
    // The old pointer is no longer valid, as the window was deleted with its dialog; the new one
    // is looked up below the widget that asked.
    help = onTop.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    platform.closeHelp();
    EXPECT_FALSE(help->isVisible());
}

// The help opens beside the dialog it is asked from, where the screen has room, and stays where the
// user moved it while it is open; a dialog too wide for room beside it gets the help at the screen's
// edge, as narrow as it may be.
TEST(QtPlatform, HelpOpensBesideItsDialog) {
    chronik::test::TempDataFolder data;
    data.write(QStringLiteral("Ereignis-Hilfe.html"),
               "<html><body><h2><a name=\"topic-200\"></a>Erfassen</h2></body></html>");
    QtPlatform platform;
    platform.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));
    // All positions below are relative to the usable area of the screen, so the test does not
    // depend on its origin or size being a certain value.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setGeometry(area.x() + 20, area.y() + 40, 300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The dialog stands near the left edge and is 300 wide, so the room is on its right.
    ASSERT_TRUE(platform.showHelp(200, &dialog));
    HelpWindow* help = dialog.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->frameGeometry().intersects(dialog.frameGeometry()));
    // QRect::right() is the last column inside the rectangle. A frame from column 20 with a width
    // of 300 ends at 319, and the help has to start at 320, touching but not overlapping.
    EXPECT_EQ(help->frameGeometry().left(), dialog.frameGeometry().right() + 1);
    EXPECT_EQ(help->frameGeometry().top(), dialog.frameGeometry().top());
    EXPECT_TRUE(area.contains(help->frameGeometry()));

    // Plays the user moving the window; the corner differs from the place beside the dialog, so
    // putting it back there would be noticed.
    help->move(area.topLeft());
    ASSERT_TRUE(platform.showHelp(200, &dialog));
    EXPECT_EQ(help->pos(), area.topLeft()) << "an open help stays where it is";
    // Has to be closed between the cases, because an open help window is not placed again.
    platform.closeHelp();

    // A centred dialog leaving 290 pixels on each side: the help narrowed beside it, not over it.
    dialog.setGeometry(area.x() + 290, area.y() + 40, area.width() - 580, 200);
    // On an area 800 wide the dialog takes 800 - 580 = 220 columns, 290 to 509. The help gets the
    // 290 columns from 510 to the right edge.
    ASSERT_TRUE(platform.showHelp(200, &dialog));
    EXPECT_FALSE(help->frameGeometry().intersects(dialog.frameGeometry()));
    EXPECT_EQ(help->frameGeometry().left(), dialog.frameGeometry().right() + 1);
    EXPECT_EQ(help->frameGeometry().right(), area.right());
    platform.closeHelp();

    // A centred dialog with too little room on both sides moves to the left edge, and the help
    // covers none of it.
    dialog.setGeometry(area.x() + 150, area.y() + 40, area.width() - 300, 200);
    // On the same area the dialog is 500 wide with 150 on each side; once it has moved to the left
    // edge, the 300 columns on the right are in one piece.
    ASSERT_TRUE(platform.showHelp(200, &dialog));
    EXPECT_FALSE(help->frameGeometry().intersects(dialog.frameGeometry()));
    EXPECT_EQ(dialog.frameGeometry().left(), area.left());
    EXPECT_TRUE(area.contains(help->frameGeometry()));
    platform.closeHelp();

    dialog.setGeometry(area.x() + 10, area.y() + 40, area.width() - 100, 200);
    // Here both sides together leave 100 pixels, so moving the dialog would not help. The help
    // goes to the right edge at its minimum width, and this case makes no demand that the dialog
    // stays uncovered.
    ASSERT_TRUE(platform.showHelp(200, &dialog));
    EXPECT_EQ(help->frameGeometry().right(), area.right());
    EXPECT_EQ(help->width(), HelpWindow::kMinimumWidth);
    platform.closeHelp();
}

TEST(QtPlatform, MessageLinesKeepTheirBlanksAndAreNeverWrapped) {
    QtPlatform platform;
    // Mixes the three kinds of line end (\n, \r and \r\n) with leading blanks and with text that
    // looks like HTML.
    const QString text =
        QStringLiteral("          Es ist kein aktives Ereignisbuch vorhanden.\n"
                       "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<\n"
                       "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.\r"
                       "Hilfe-Datei nicht gefunden\r\n/a <b>&amp;</b>");
    QString shownText;
    int labelWidth = 0, widest = 0;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        QTextDocument shown;
        shown.setHtml(box.text());
        shownText = shown.toPlainText();
        // This is the object name Qt gives the text label of a message box. If it were not found,
        // both widths would stay 0 and the comparison with the wrapping limit would fail.
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            labelWidth = label->width();
            for (const QString& line : shownText.split(QLatin1Char('\n'))) {
                // The widest line, measured in the label's own font as it would be without
                // wrapping.
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            }
        }
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(platform.message(MessageType::Information, QStringLiteral("Information"), text, Buttons::Ok),
              Button::Ok);
    // Each kind of line end has become one line break, the leading blanks are still there, and the
    // tags and &amp;amp; appear literally instead of being interpreted.
    EXPECT_EQ(shownText,
              QStringLiteral("          Es ist kein aktives Ereignisbuch vorhanden.\n"
                             "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<\n"
                             "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.\n"
                             "Hilfe-Datei nicht gefunden\n/a <b>&amp;</b>"));
    // Wider than the width above which QMessageBox wraps plain text.
    EXPECT_GT(widest, std::min(QGuiApplication::primaryScreen()->availableGeometry().width() / 2, 500));
    // A label at least as wide as its longest line has no reason to wrap it.
    EXPECT_GE(labelWidth, widest);
}

TEST(QtPlatform, AMessageBoxIsWideEnoughForItsTitle) {
    QtPlatform platform;
    // A long title over a very short text: the text alone would ask for a much narrower box.
    const QString title = QStringLiteral("Norvik-Chronik – Datensicherung und Wiederherstellung");
    int boxWidth = 0, titleWidth = 0;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        boxWidth = box.width();
        // Measured in the box's own font, since the title bar itself is not a widget that could be
        // asked.
        titleWidth = box.fontMetrics().horizontalAdvance(title);
        box.button(QMessageBox::Ok)->click();
    });
    platform.message(MessageType::Information, title, QStringLiteral("Fertig."), Buttons::Ok);
    EXPECT_GT(titleWidth, 0);
    // The bare width of the title is not enough; the box must be 100 pixels wider still.
    EXPECT_GE(boxWidth, titleWidth + 100);
}

// Whether a parent is passed, whether it is visible, and whether the box must then be centred on
// the screen or over the parent.
struct PlacementCase {
    const char* name;
    bool parent;
    bool parentShown;
    bool overScreen; // else over the parent
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class MessageBoxPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MessageBoxPlacement, CentresOnTheScreenWithoutAVisibleParent) {
    const PlacementCase c = GetParam();
    // A parent away from the screen centre, as the hidden main window is during start-up.
    QWidget main;
    // The parent's centre lies near (200, 160), well away from the centre of an ordinary screen,
    // so the two expected places cannot be mistaken for each other.
    main.setGeometry(20, 30, 360, 260);
    if (c.parentShown) {
        main.show();
        QApplication::processEvents();
    }
    QtPlatform platform;
    QPoint centre;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        // Has to be read while the box is open; after message() has returned there is no box to
        // ask.
        centre = box.frameGeometry().center();
        box.button(QMessageBox::Ok)->click();
    });
    platform.message(MessageType::Information, QStringLiteral("Information"), QStringLiteral("Kurz."),
                     Buttons::Ok, c.parent ? &main : nullptr);
    const QPoint expected =
        c.overScreen ? QGuiApplication::primaryScreen()->geometry().center() : main.frameGeometry().center();
    // Two pixels in all, across and down together, allow for the rounding when the centre of a box
    // of even size is taken.
    EXPECT_LE((centre - expected).manhattanLength(), 2)
        << centre.x() << "," << centre.y() << " instead of " << expected.x() << "," << expected.y();
}

// In the first row a parent is passed but hidden: it must count as no parent, or the box would
// appear over a place where the user sees nothing.
INSTANTIATE_TEST_SUITE_P(Table, MessageBoxPlacement,
                         ::testing::Values(PlacementCase{"HiddenParent", true, false, true},
                                           PlacementCase{"NoParent", false, false, true},
                                           PlacementCase{"ShownParent", true, true, false}));
