#include "support/datafolder_fixture.h"
#include "support/scriptedplatform.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace chronik::ui;

TEST(ScriptedPlatform, RecordsMessagesExactlyAndAnswersInOrder) {
    ScriptedPlatform p;
    p.answerMessage(Button::Yes);
    p.answerMessage(Button::Cancel);
    EXPECT_EQ(p.message(MessageType::Question, QStringLiteral("Bestätigen"), QStringLiteral("Löschen ?"),
                        Buttons::YesNo),
              Button::Yes);
    // A box with one button answers itself and leaves the queue alone.
    EXPECT_EQ(p.message(MessageType::Information, QStringLiteral("Hinweis"),
                        QStringLiteral("\n  Es sind nur 20 Zeichen möglich.  \n"), Buttons::Ok),
              Button::Ok);
    // Cancel is the second queued answer, so this holds only if the Ok box above took none. An
    // unscripted YesNoCancel box would return Cancel as well; the empty unexpected() below is what
    // shows the answer came from the queue.
    EXPECT_EQ(p.message(MessageType::Warning, QString(), QStringLiteral("x"), Buttons::YesNoCancel),
              Button::Cancel);

    ASSERT_EQ(p.messages().size(), 3);
    const RecordedMessage& m = p.messages()[1];
    EXPECT_EQ(m.type, MessageType::Information);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.title, QStringLiteral("Hinweis"));
    // Leading and trailing blanks and line breaks must survive recording, so the text may not be
    // trimmed or normalised.
    EXPECT_EQ(m.text, QStringLiteral("\n  Es sind nur 20 Zeichen möglich.  \n"));
    EXPECT_EQ(p.messages()[0].answer, Button::Yes);
    EXPECT_EQ(p.messages()[2].answer, Button::Cancel);
    EXPECT_TRUE(p.unexpected().isEmpty());
    EXPECT_TRUE(p.unusedAnswers().isEmpty());
}

struct DefaultCase {
    Buttons buttons;
    Button expected;
    // GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter, so
    // a failing case names its button set instead of dumping raw bytes.
    friend void PrintTo(const DefaultCase& c, std::ostream* os) {
        *os << buttonsName(c.buttons).toStdString();
    }
};

class UnscriptedMessage : public ::testing::TestWithParam<DefaultCase> {};

// Runs once per row of the table below with an empty queue, so the result can only be the fallback
// for that button set. The line break in the message text must appear in the report as a backslash
// and an n, which keeps each report on one line.
TEST_P(UnscriptedMessage, IsReportedAndGetsTheSafeAnswer) {
    ScriptedPlatform p;
    EXPECT_EQ(p.message(MessageType::Question, QStringLiteral("Titel"), QStringLiteral("Zeile 1\nZeile 2"),
                        GetParam().buttons),
              GetParam().expected);
    ASSERT_EQ(p.unexpected().size(), 1);
    EXPECT_EQ(p.unexpected()[0],
              QStringLiteral("unexpected message: Question %1 \"Titel\" \"Zeile 1\\nZeile 2\"")
                  .arg(buttonsName(GetParam().buttons)));
}

// The expected fallback is Cancel where the box has it, otherwise Abort, otherwise No.
// AbortRetryIgnore has no Cancel and so gives Abort; YesNo has neither and gives No. A box with
// only Ok has no row because it answers itself without a report.
INSTANTIATE_TEST_SUITE_P(Table, UnscriptedMessage,
                         ::testing::Values(DefaultCase{Buttons::YesNo, Button::No},
                                           DefaultCase{Buttons::YesAbort, Button::Abort},
                                           DefaultCase{Buttons::YesNoCancel, Button::Cancel},
                                           DefaultCase{Buttons::OkCancel, Button::Cancel},
                                           DefaultCase{Buttons::RetryCancel, Button::Cancel},
                                           DefaultCase{Buttons::AbortRetryIgnore, Button::Abort}));

TEST(ScriptedPlatform, AnswerNotOfferedIsReported) {
    ScriptedPlatform p;
    p.answerMessage(Button::Ok);
    // The queued Ok is not among Yes and No, so the box falls back to No, just as if nothing had
    // been queued, and the mismatch is reported.
    EXPECT_EQ(p.message(MessageType::Question, QStringLiteral("T"), QStringLiteral("?"), Buttons::YesNo),
              Button::No);
    ASSERT_EQ(p.unexpected().size(), 1);
    EXPECT_TRUE(
        p.unexpected()[0].startsWith(QStringLiteral("answer Ok not offered by message: Question YesNo")));
}

TEST(ScriptedPlatform, HandlerAnswersBeforeTheQueue) {
    ScriptedPlatform p;
    p.answerMessage(Button::No);
    int seen = 0;
    // The handler sees each message first. A returned button settles the box, while nullopt passes
    // it on to the queue. It captures seen by reference, so that variable must be alive whenever a
    // message is shown.
    p.onMessage([&](const RecordedMessage& m) -> std::optional<Button> {
        ++seen;
        if (m.title == QStringLiteral("Frage 1")) {
            return Button::Yes;
        }
        return std::nullopt;
    });
    // If the queue came first, this box would get the queued No instead of the handler's Yes.
    EXPECT_EQ(p.message(MessageType::Question, QStringLiteral("Frage 1"), QString(), Buttons::YesNo),
              Button::Yes);
    // No would also be the fallback for YesNo, so the empty unexpected() below is needed to prove
    // that the queued answer was still there.
    EXPECT_EQ(p.message(MessageType::Question, QStringLiteral("Frage 2"), QString(), Buttons::YesNo),
              Button::No);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(p.unexpected().isEmpty());
}

// A box's button of its own is pressed only when the test asks for it; otherwise the box answers as
// it would without it, so an offer nobody scripted never stops a run or eats a queued answer.
TEST(ScriptedPlatform, AnOfferIsPressedOnlyWhenAskedFor) {
    ScriptedPlatform p;
    const QString offer = QStringLiteral("Neues Ereignisbuch anlegen");
    p.answerMessage(Button::Yes); // for the question after the offers
    EXPECT_EQ(p.message(MessageType::Information, QStringLiteral("T"), QStringLiteral("kein Buch"),
                        Buttons::Ok, nullptr, Button::Ok, offer),
              Button::Ok);
    p.answerOffer();
    EXPECT_EQ(p.message(MessageType::Information, QStringLiteral("T"), QStringLiteral("kein Buch"),
                        Buttons::Ok, nullptr, Button::Ok, offer),
              Button::Offer);
    // A box without an offer leaves the offer answer for the next box that has one.
    p.answerOffer();
    // Yes was queued before both offer boxes and is still available here, which shows that neither
    // of them consumed it.
    EXPECT_EQ(
        p.message(MessageType::Question, QStringLiteral("T"), QStringLiteral("Ersetzen?"), Buttons::YesNo),
        Button::Yes);
    EXPECT_TRUE(p.unexpected().isEmpty()) << p.unexpected().join('\n').toStdString();
    ASSERT_EQ(p.messages().size(), 3);
    EXPECT_EQ(p.messages()[0].offer, offer);
    EXPECT_EQ(p.messages()[2].offer, QString());
    // Offer answers are kept apart from message answers: the first was used by the second box, and
    // the other is still waiting.
    EXPECT_EQ(p.unusedAnswers(), QStringList{QStringLiteral("unused offer answer")});
    // Offer given to a box without one is not offered.
    p.answerMessage(Button::Offer);
    // Here Offer travels through the ordinary message queue, so it is checked against this box
    // like any other button and rejected.
    EXPECT_EQ(p.message(MessageType::Question, QStringLiteral("T"), QStringLiteral("X"), Buttons::YesNo),
              Button::No);
    EXPECT_EQ(p.unexpected(),
              QStringList{QStringLiteral("answer Offer not offered by message: Question YesNo \"T\" \"X\"")});
}

TEST(ScriptedPlatform, UnusedAnswersAreListed) {
    ScriptedPlatform p;
    p.answerMessage(Button::Yes);
    p.answerFileDialog(QStringLiteral("/tmp/a.csv"));
    p.answerFileDialog(std::nullopt);
    p.answerColour(QColor(Qt::red));
    p.answerPrinterSetup(true);
    // The list is grouped by kind, not by the order of the calls: the printer setup answer comes
    // before the colour answer although it was queued after it. A queued nullopt is listed as
    // cancel.
    EXPECT_EQ(p.unusedAnswers(), (QStringList{QStringLiteral("unused message answer: Yes"),
                                              QStringLiteral("unused file dialog answer: \"/tmp/a.csv\""),
                                              QStringLiteral("unused file dialog answer: cancel"),
                                              QStringLiteral("unused printer setup answer: accept"),
                                              QStringLiteral("unused colour answer: #ff0000")}));
}

TEST(ScriptedPlatform, FileDialogsRecordTheRequestAndAnswerFromTheQueue) {
    ScriptedPlatform p;
    p.answerFileDialog(QStringLiteral("/tmp/liste.txt"));
    p.answerFileDialog(std::nullopt);
    const FileDialogRequest save{QStringLiteral("Speichern unter"), QStringLiteral("/tmp"),
                                 QStringLiteral("liste"), QStringLiteral("Textdateien (*.txt)"),
                                 QStringLiteral("txt")};
    // Save, open and folder dialogs draw on one queue in call order, so this takes the path and
    // the open dialog below takes the scripted cancel.
    EXPECT_EQ(p.saveFileName(save), std::optional<QString>(QStringLiteral("/tmp/liste.txt")));
    EXPECT_EQ(p.openFileName({QStringLiteral("Öffnen"), {}, {}, {}, {}}), std::nullopt);
    // The queue is empty now: reported, and answered as cancelled.
    EXPECT_EQ(p.existingFolder({QStringLiteral("Ordner"), {}, {}, {}, {}}), std::nullopt);

    ASSERT_EQ(p.fileDialogs().size(), 3);
    EXPECT_EQ(p.fileDialogs()[0].kind, RecordedFileDialog::Save);
    EXPECT_EQ(p.fileDialogs()[0].request.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(p.fileDialogs()[1].kind, RecordedFileDialog::Open);
    EXPECT_EQ(p.fileDialogs()[2].kind, RecordedFileDialog::Folder);
    // The open dialog also returned nullopt, but its cancel was scripted, so only the folder
    // dialog is reported.
    EXPECT_EQ(p.unexpected(), QStringList{QStringLiteral("unexpected file dialog: \"Ordner\"")});
}

TEST(ScriptedPlatform, ColourChoiceHandsCustomColoursInAndOut) {
    ScriptedPlatform p;
    CustomColours custom;
    custom.fill(QColor(Qt::white));
    custom[3] = QColor(10, 20, 30);
    CustomColours left = custom;
    left[15] = QColor(Qt::blue);
    // The second argument replaces the caller's custom colours when the dialog is answered. left
    // differs from custom only in slot 15, so that slot shows the hand-over and slot 3 shows that
    // the rest is kept.
    p.answerColour(QColor(Qt::green), left);
    p.answerColour(std::nullopt);

    EXPECT_EQ(p.chooseColour(QColor(Qt::black), custom), std::optional<QColor>(QColor(Qt::green)));
    EXPECT_EQ(custom[15], QColor(Qt::blue));
    EXPECT_EQ(custom[3], QColor(10, 20, 30));
    EXPECT_EQ(p.chooseColour(QColor(), custom), std::nullopt);
    EXPECT_EQ(custom[15], QColor(Qt::blue)); // a cancel without new custom colours keeps them

    ASSERT_EQ(p.colourChoices().size(), 2);
    EXPECT_EQ(p.colourChoices()[0].initial, QColor(Qt::black));
    EXPECT_EQ(p.colourChoices()[0].customIn[3], QColor(10, 20, 30));
    // A default-constructed QColor is invalid, and it must be recorded that way rather than turned
    // into a real colour such as black.
    EXPECT_FALSE(p.colourChoices()[1].initial.isValid());
    EXPECT_TRUE(p.unexpected().isEmpty());
}

TEST(ScriptedPlatform, PrinterSetupAppliesTheScriptedChange) {
    ScriptedPlatform p;
    p.answerPrinterSetup(true, [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); });
    p.answerPrinterSetup(false, [](QPrinter& printer) { printer.setCopyCount(7); });
    // Qt demands an application object before a QPrinter is constructed. None is created here, so
    // the test runner has to provide it.
    QPrinter printer;
    EXPECT_TRUE(p.printerSetup(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_FALSE(p.printerSetup(printer));
    // The scripted change for a rejected setup must not reach the caller's printer.
    EXPECT_NE(printer.copyCount(), 7);
    EXPECT_FALSE(p.printerSetup(printer)); // not scripted
    // The count includes the rejected and the unscripted call.
    EXPECT_EQ(p.printerSetups(), 3);
    EXPECT_EQ(p.unexpected(), QStringList{QStringLiteral("unexpected printer setup")});
}

TEST(ScriptedPlatform, FixesClockLocaleAndScreen) {
    ScriptedPlatform p;
    EXPECT_EQ(p.today(), QDate(2025, 3, 5));
    EXPECT_EQ(p.locale().name(), QStringLiteral("de_DE"));
    EXPECT_EQ(p.screenSize(), QSize(1280, 1024));
    // The work area is 40 pixels shorter than the screen (1024 - 984), which is why the task bar
    // does not count as auto-hidden below.
    EXPECT_EQ(p.workArea(), QRect(0, 0, 1280, 984));
    EXPECT_EQ(p.pixelDensity(), 96);
    EXPECT_FALSE(p.taskBarAutoHide());

    p.setNow(QDateTime(QDate(2024, 2, 29), QTime(23, 59)));
    // setToday replaces only the date and keeps the time, so 23:59 survives. Called in the reverse
    // order, setNow would overwrite the date again.
    p.setToday(QDate(2024, 12, 31));
    EXPECT_EQ(p.now(), QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
    p.setScreen(QSize(800, 600), QRect(0, 0, 800, 600), 120);
    // Auto-hide follows from the sizes: a work area that covers the whole screen means no visible
    // task bar.
    EXPECT_TRUE(p.taskBarAutoHide());
    EXPECT_EQ(p.pixelDensity(), 120);
    // A task bar at the top also leaves a smaller work area.
    p.setScreen(QSize(800, 600), QRect(0, 30, 800, 570), 96);
    EXPECT_FALSE(p.taskBarAutoHide());
}

TEST(ScriptedPlatform, HelpNeedsAnExistingHelpFile) {
    chronik::test::TempDataFolder data;
    ScriptedPlatform p;
    EXPECT_FALSE(p.showHelp(100)); // no help file set
    p.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));
    // The path is set but nothing exists there yet. The same call succeeds once the file is
    // written, so existence is tested at each showHelp and not when the path is set.
    EXPECT_FALSE(p.showHelp(200));
    EXPECT_FALSE(p.helpOpen());
    data.write(QStringLiteral("Ereignis-Hilfe.html"), "<html></html>");
    EXPECT_TRUE(p.showHelp(350));
    EXPECT_TRUE(p.helpOpen());
    p.closeHelp();
    EXPECT_FALSE(p.helpOpen());
    // Topics are recorded even when the help could not be shown, so 100 and 200 are listed too.
    EXPECT_EQ(p.helpTopics(), (QList<int>{100, 200, 350}));
    EXPECT_EQ(p.helpCloses(), 1);
}

TEST(ScriptedPlatform, StartsSoundsAndBeepsAreRecorded) {
    chronik::test::TempDataFolder data;
    // Four bytes are no playable sound, yet playSound succeeds below, so the result does not
    // depend on valid audio content.
    data.write(QStringLiteral("termin.wav"), "RIFF");
    ScriptedPlatform p;
    EXPECT_EQ(p.startProgram(QStringLiteral("Ereignis"), data.path()), StartResult::Started);
    p.setStartResult(StartResult::ProgramNotFound);
    EXPECT_EQ(p.startProgram(QStringLiteral("Ereignis"), QStringLiteral("/nirgends")),
              StartResult::ProgramNotFound);
    ASSERT_EQ(p.starts().size(), 2);
    // A start that fails is recorded like one that succeeds.
    EXPECT_EQ(p.starts()[1].folder, QStringLiteral("/nirgends"));

    EXPECT_TRUE(p.playSound(data.filePath(QStringLiteral("termin.wav"))));
    EXPECT_FALSE(p.playSound(data.filePath(QStringLiteral("fehlt.wav"))));
    // From here on playback fails even for a file that exists.
    p.setSoundWorks(false);
    EXPECT_FALSE(p.playSound(data.filePath(QStringLiteral("termin.wav"))));
    // Counts attempts, so the missing file and the failed playback are included.
    EXPECT_EQ(p.soundsPlayed().size(), 3);
    p.beep();
    p.beep();
    EXPECT_EQ(p.beeps(), 2);
}

TEST(ScriptedPlatformChoice, AnswersByButtonTextAndRecordsTheBox) {
    ScriptedPlatform p;
    p.answerChoice(QStringLiteral("Zum laufenden Programm"));
    const QStringList buttons{QStringLiteral("Zum laufenden Programm"), QStringLiteral("Beenden")};
    // The scripted answer is a button text, and the return value is its index in the list, here 0.
    // The last argument is the index returned when no answer fits, as the calls below show with 1
    // and -1.
    EXPECT_EQ(p.choose(MessageType::Warning, QStringLiteral("Titel"), QStringLiteral("Text"), buttons,
                       nullptr, 0, 1),
              0);
    ASSERT_EQ(p.choices().size(), 1);
    EXPECT_EQ(p.choices().at(0).buttons, buttons);
    EXPECT_EQ(p.choices().at(0).answer, 0);
    EXPECT_TRUE(p.unexpected().isEmpty());

    // Without an answer, or with one the box does not offer, the escape button is pressed and the
    // run is marked as unscripted.
    EXPECT_EQ(
        p.choose(MessageType::Warning, QStringLiteral("T"), QStringLiteral("X"), buttons, nullptr, 0, 1), 1);
    p.answerChoice(QStringLiteral("Sperre aufheben"));
    // The queued text matches neither button, so the escape value comes back unchanged, even
    // though -1 is no index into the list.
    EXPECT_EQ(
        p.choose(MessageType::Warning, QStringLiteral("T"), QStringLiteral("X"), buttons, nullptr, 0, -1),
        -1);
    ASSERT_EQ(p.unexpected().size(), 2);
    EXPECT_EQ(p.unexpected().at(0),
              QStringLiteral("unexpected choice: Warning [Zum laufenden Programm, Beenden] \"T\" \"X\""));
    EXPECT_TRUE(
        p.unexpected().at(1).startsWith(QStringLiteral("answer \"Sperre aufheben\" not offered by choice")));
}
