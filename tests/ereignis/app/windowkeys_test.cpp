// Keys and help across the program's windows: every window with a "Hilfe" button opens its topic by
// F1 and by the button through one call, as a window of itself; without the help file both say so;
// the help goes beside the window where the screen has room.
#include "core/storage/owner.h"
#include "ereignis/app/frame_support.h"
#include "ereignis/app/geometrydialog.h"
#include "ereignis/appearance/backgroundchooser.h"
#include "ereignis/appearance/colourfontdialog.h"
#include "ereignis/appointments/appointmentdialog.h"
#include "ereignis/appointments/appointmentlistwindow.h"
#include "ereignis/backup/backupdialog.h"
#include "ereignis/books/booklistdialog.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/calendar/calendarchoicedialog.h"
#include "ereignis/calendar/calendarimportwindow.h"
#include "ereignis/documents/scandialog.h"
#include "ereignis/events/categorychooserdialog.h"
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "ereignis/events/searchdialog.h"
#include "ereignis/events/totalscriteriadialog.h"
#include "ereignis/events/totalsresultwindow.h"
#include "ereignis/import/statementimportdialog.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ui/platform/helpwindow.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace chronik::test {
namespace {

using ereignis::Command;
// The options, the owner data and the events are all written under this one book name, so the
// program starts on the book that holds the test records.
const QString kBook = QStringLiteral("Haus");

// A window of the program: how the user opens it and its help topic.
struct HelpWindowCase {
    // Becomes part of the generated test name, so it must differ from the other entries and use
    // only letters, digits and underscores.
    const char* name;
    // The number that F1 and the button must both ask for. It does not identify a window: 300, 630
    // and 750 each stand in two entries.
    int topic;
    // Opens the window from the running program; may run a modal dialog's loop until it closes.
    std::function<void(AppHarness&)> open;
    // The window, once it is shown.
    std::function<QWidget*()> find;
    // GoogleTest finds this overload by argument lookup and prints the name; without it a failing
    // case would be shown as raw bytes.
    friend void PrintTo(const HelpWindowCase& c, std::ostream* os) { *os << c.name; }
};

// Returns the first visible top-level widget that is a W or derives from it, and null while there
// is none. The polling test relies on that null to know that the window is not up yet.
template <class W> QWidget* shown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<W*>(w) && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Goes through the menu's action as the user does. QAction::trigger() does nothing on a disabled
// action, so a command that is wrongly disabled shows up as a window that does not appear. If the
// command runs a modal loop, this call returns only when that loop ends.
void trigger(AppHarness& h, Command c) {
    h.app().mainWindow()->menuAction(c)->trigger();
}

// Needs a started program, because the object is looked up as a child of the main window at each
// call.
ereignis::EventWindows& eventWindows(AppHarness& h) {
    return *h.app().mainWindow()->findChild<ereignis::EventWindows*>();
}

// The command is captured by value because the returned case outlives this call. shown<W> goes in
// as a plain function, so each entry looks for the window class it was made with.
template <class W> HelpWindowCase byCommand(const char* name, int topic, Command c) {
    return {name, topic, [c](AppHarness& h) { trigger(h, c); }, shown<W>};
}

// Every entry runs once on each screen of kScreens: 23 windows on 2 screens give 46 tests. Two
// classes appear under two commands each, the book list and the category chooser; there the topic
// shows that the dialog knows what it was opened for. Windows that need more than one step spell
// out their own lambda.
const HelpWindowCase kWindows[] = {
    byCommand<ereignis::EventCaptureDialog>("Erfassen", 200, Command::Erfassen),
    byCommand<ereignis::AppointmentDialog>("Termin", 300, Command::TerminErfassen),
    byCommand<ereignis::BookListDialog>("Wechseln", 250, Command::BuchWechseln),
    byCommand<ereignis::BookListDialog>("Loeschen", 300, Command::BuchLoeschen),
    byCommand<ereignis::CreateBookDialog>("Anlegen", 350, Command::BuchAnlegen),
    byCommand<ereignis::EventListWindow>("Liste", 400, Command::Bearbeiten),
    {"Editor", 450,
     [](AppHarness& h) {
         // The edit button is clicked after trigger returns, so this works only while the list is
         // opened without a modal loop of its own.
         trigger(h, Command::Bearbeiten);
         eventWindows(h).list().editButton()->click();
     },
     shown<ereignis::RecordEditorWindow>},
    byCommand<ereignis::CategoryChooserDialog>("RubrikAnsehen", 500, Command::RubrikAnsehen),
    byCommand<ereignis::CategoryChooserDialog>("RubrikDrucken", 710, Command::RubrikDrucken),
    byCommand<ereignis::SearchDialog>("Suchen", 600, Command::Suchen),
    byCommand<ereignis::TotalsCriteriaDialog>("Berechnen", 630, Command::Berechnen),
    {"Summen", 630,
     [](AppHarness& h) {
         // The result window is reached only through the criteria dialog, whose button can be
         // clicked here because the command returns while the dialog is still open.
         trigger(h, Command::Berechnen);
         eventWindows(h).totalsCriteria().calculateButton()->click();
     },
     shown<ereignis::TotalsResultWindow>},
    byCommand<ereignis::AppointmentListWindow>("Termine", 750, Command::TermineAnzeigen),
    byCommand<ereignis::ScanDialog>("Scannen", 1150, Command::Scannen),
    byCommand<ereignis::PrinterSettingsDialog>("Druckereinstellungen", 1350, Command::Druckereinstellungen),
    byCommand<ereignis::OwnerDataDialog>("Stammdaten", 750, Command::Stammdaten),
    byCommand<ereignis::BackupDialog>("Datensicherung", 1550, Command::Datensicherung),
    byCommand<ereignis::GeometryDialog>("Datenbild", 900, Command::DatenbildGeometrie),
    byCommand<ereignis::ColourFontDialog>("Farben", 950, Command::Farben),
    {"Hintergrund", 1950,
     [](AppHarness& h) {
         // Queued before the trigger, so it fires in whichever event loop runs next: the dialog's
         // own if it has one, otherwise the wait in the test body. If the colour dialog is not
         // visible at that moment, nothing is opened and the test reports the window as not shown.
         QTimer::singleShot(0, [] {
             if (auto* d = qobject_cast<ereignis::ColourFontDialog*>(shown<ereignis::ColourFontDialog>())) {
                 d->openBackgroundChooser();
             }
         });
         trigger(h, Command::Farben);
     },
     shown<ereignis::BackgroundChooser>},
    {"KalenderExport", 2000,
     [](AppHarness& h) {
         // The answer is set first because the command can ask for the file name while trigger is
         // still running.
         h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Export.ics")));
         trigger(h, Command::KalenderExport);
     },
     shown<ereignis::CalendarChoiceDialog>},
    {"KalenderImport", 2010,
     [](AppHarness& h) {
         // The test body writes this file before the program starts, with a single all-day event
         // in it.
         h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Termine.ics")));
         trigger(h, Command::KalenderImport);
     },
     shown<ereignis::CalendarImportWindow>},
    byCommand<ereignis::StatementImportDialog>("Kontoauszug", 2100, Command::KontoImport),
};

// A screen as the harness pretends it to be; the real one has no part in the expected positions.
struct HelpScreen {
    QSize size;
    // The part of the screen that windows may use: 40 pixels less in height than the screen in the
    // first entry of kScreens, 30 in the second.
    QRect workArea;
    friend void PrintTo(const HelpScreen& s, std::ostream* os) {
        *os << s.size.width() << "x" << s.size.height();
    }
};
// The test name tells the screens apart only by whether the width is 800. A third entry needs a
// change there too, or two tests would get the same name.
const HelpScreen kScreens[] = {{{1280, 1024}, {0, 0, 1280, 984}}, {{800, 600}, {0, 0, 800, 570}}};

// Holds nothing itself: each test builds its own AppHarness, so no window or data folder is shared
// between cases.
class HelpInEveryWindow : public ::testing::TestWithParam<std::tuple<HelpWindowCase, HelpScreen>> {};

// The "Hilfe" button of window (its caption "Hilfe", "Hilfe ?" or "&Hilfe").
QPushButton* helpButtonOf(QWidget& window) {
    // findChildren also descends into dialogs that are children of this window, and those can have
    // a help button of their own. The comparison with b->window() below keeps them out.
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        // text() returns a copy, so taking out the accelerator mark leaves the button's caption
        // alone: "&Hilfe" is compared as "Hilfe".
        if (b->text().remove(u'&').startsWith(QStringLiteral("Hilfe")) && b->isVisible() &&
            b->window() == &window) {
            return b;
        }
    }
    return nullptr;
}

// Presses F1 where the focus is in window, then clicks its "Hilfe" button.
void askForHelp(QWidget& window) {
    // The key goes to the focused field where there is one in this window, as from a real
    // keyboard. A field that swallowed F1 would therefore be noticed, which sending the key
    // straight to the window would hide.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_F1);
    QPushButton* button = helpButtonOf(window);
    // A failed ASSERT leaves only this helper, not the caller. The caller then finds one recorded
    // topic instead of two and fails as well.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opening the window and checking it run interleaved: c.open may block in a dialog's loop, so a
// timer waits for the window, does all the checks and closes it, which lets c.open return.
TEST_P(HelpInEveryWindow, F1AndTheButtonOpenTheTopicBesideTheWindowOrSayTheFileIsMissing) {
    const auto& [c, screen] = GetParam();
    AppHarness h;
    h.platform().setScreen(screen.size, screen.workArea, 96);
    // The file is a copy in the test's own data folder, so it can be deleted halfway through to
    // get the case without help.
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    h.data().write(QStringLiteral("Termine.ics"),
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                   "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART;VALUE=DATE:20270110\r\n"
                   "SUMMARY:Reise\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    writeOptions(h.data(), kBook);
    writeOwner(h.data(), kBook, 1, 0);
    // The only event in the book, and so the one that the "Editor" case opens through the list.
    addEvent(h.data(), kBook, QStringLiteral("Auto"), QStringLiteral("TÜV"), QStringLiteral("01.02.2024"));
    addAppointment(h.data(), QStringLiteral("10.03.2027"), QStringLiteral("Zahnarzt"));
    ASSERT_TRUE(h.start());
    const QString helpFile = h.data().filePath(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_EQ(h.platform().helpFile(), helpFile);
    h.platform().clearRecords();

    // Does two jobs: it keeps the timer's checks from running twice, and it is what the wait at
    // the end looks at.
    bool checked = false;
    // A timer also ticks inside a modal dialog's loop, where the code after c.open cannot run yet.
    // For windows that do not block it ticks inside the qWaitFor further down.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = c.find();
        // No window yet: return and try again at the next tick, 5 milliseconds later.
        if (!window || checked) {
            return;
        }
        // Stopped before anything else, because the waiting below processes events and a further
        // tick would enter this lambda again.
        poll.stop();
        // Set before the checks rather than after them, so a failing ASSERT in here is reported at
        // once and not followed by a timeout about a missing window.
        checked = true;
        window->activateWindow();
        // The focus widget is only meaningful in the active window, and activation can arrive
        // later than the call, so it is waited for.
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        // Drops what opening the window has recorded, so the lists below hold just the two
        // requests for help.
        h.platform().clearRecords();
        askForHelp(*window);
        // One entry from F1 and one from the button, both with the same topic.
        EXPECT_EQ(h.platform().helpTopics(), (QList<int>{c.topic, c.topic}));
        // The owner must be the window that asked, not the main window behind it, since the help
        // is placed beside its owner.
        EXPECT_EQ(h.platform().helpOwners(), (QList<QWidget*>{window, window}));
        EXPECT_TRUE(h.platform().messages().isEmpty());

        // Beside the window, never over it where the screen has room; else at the screen's right edge,
        // covering no more of the window than the help's least width needs.
        const QRect frame = window->frameGeometry();
        // The position is calculated from the window's frame with ui::besideWindow, not read from
        // a help window on the screen.
        const QRect help = ui::besideWindow(frame, ui::HelpWindow::kPreferredSize,
                                            ui::HelpWindow::kMinimumWidth, screen.workArea);
        EXPECT_TRUE(screen.workArea.contains(help)) << help.x() << "," << help.y() << " " << help.width();
        // QRect::right() is the last column inside the rectangle, so the difference is the number
        // of free columns: a frame ending at 899 in a work area ending at 1279 leaves 380. It is
        // negative when the frame sticks out of the work area.
        const int rightRoom = screen.workArea.right() - frame.right();
        const int leftRoom = frame.left() - screen.workArea.left();
        // One side with the least width is enough to demand that the two do not overlap at all.
        if (std::max(rightRoom, leftRoom) >= ui::HelpWindow::kMinimumWidth) {
            EXPECT_FALSE(help.intersects(frame)) << "room " << rightRoom << " | " << leftRoom;
        } else {
            EXPECT_EQ(help.right(), screen.workArea.right());
            // The help takes the last kMinimumWidth columns of the work area, and the free ones
            // among them do not cover the window. With a least width of 300 and 100 columns free,
            // 200 overlap; a negative room counts as none.
            EXPECT_EQ(help.intersected(frame).width(),
                      ui::HelpWindow::kMinimumWidth - std::max(rightRoom, 0));
        }

        // Without the help file both say so, with its path.
        ASSERT_TRUE(QFile::remove(helpFile));
        h.platform().clearRecords();
        // The file was there at the start and is gone now, so the message comes only if the
        // program looks for it at each request.
        askForHelp(*window);
        const QString missing = QStringLiteral("Die Hilfe-Datei kann nicht geöffnet werden:\n") + helpFile;
        EXPECT_EQ(messageTexts(h.platform()), (QStringList{missing, missing}));
        // Ends the dialog's loop if it has one, and so lets c.open return.
        window->close();
    });
    // Started before the window is opened, because c.open may not return until the checks are
    // done.
    poll.start();
    c.open(h);
    // Returns at once when the checks have already run inside c.open; otherwise the timer gets up
    // to five seconds to find the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return checked; }, 5000)) << "window not shown";
    // Some cases leave a window open underneath, such as the colour dialog below the background
    // chooser. These are closed before the harness goes.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != h.app().mainWindow()) {
            w->close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpInEveryWindow,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             // Gives names such as "Erfassen_800" and "Erfassen_1280".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param).size.width() == 800 ? "_800" : "_1280");
                         });

} // namespace
} // namespace chronik::test

namespace chronik::test {
namespace {

// A running program on a book of count events "Ereignis 1" … on days one after the other, in the
// categories "Auto" and "Haus", with one appointment.
struct KeysProgram {
    // Writes all files first and starts the program last, so every record is there when the
    // program reads its data.
    explicit KeysProgram(int count = 3) {
        h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        writeOptions(h.data(), kBook);
        writeOwner(h.data(), kBook, 1, 0);
        // Odd numbers go to "Auto", even ones to "Haus". Number 1 falls on 02.01.2024 and number
        // 120 on 30.04.2024, so the order by date is also the order by number; the scrolling test
        // counts on this.
        for (int i = 1; i <= count; ++i) {
            addEvent(h.data(), kBook, i % 2 ? QStringLiteral("Auto") : QStringLiteral("Haus"),
                     QStringLiteral("Ereignis %1").arg(i),
                     QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("dd.MM.yyyy")));
        }
        addAppointment(h.data(), QStringLiteral("10.03.2027"), QStringLiteral("Zahnarzt"));
        // EXPECT and not ASSERT, because ASSERT contains a return with a value of type void, which
        // a constructor does not allow.
        EXPECT_TRUE(h.start());
    }
    ereignis::EventWindows& events() { return eventWindows(h); }
    AppHarness h;
};

// Escape closes the appointment dialog at once when nothing was typed on either page; after typing it
// asks "Eingaben verwerfen?" (Ja / Nein, Nein preset): Nein keeps the dialog and what was typed, Ja
// closes it and writes nothing.
TEST(WindowKeys, EscapeInTheAppointmentDialogAsksOnlyWhenSomethingWasTyped) {
    KeysProgram p;
    // The file's bytes before any dialog is opened; the comparison at the end shows that no
    // discarded input reached the disk.
    const QByteArray appointments = p.h.data().read(QStringLiteral("Termin.trm"));
    struct Case {
        const char* what;
        bool editPage;
        const char* typed; // into "Termin"; empty: nothing typed
    };
    // The order matters: an untouched page comes right after a discarded one, so input left over
    // from the case before would bring up the question where none is expected.
    for (const Case c : {Case{"new, nothing typed", false, ""}, Case{"new, typed", false, "Zahnarzt"},
                         Case{"stored, nothing typed", true, ""}, Case{"stored, typed", true, "2"}}) {
        trigger(p.h, Command::TerminErfassen);
        auto* d = qobject_cast<ereignis::AppointmentDialog*>(shown<ereignis::AppointmentDialog>());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible()) << c.what;
        if (c.editPage) {
            // The same command opens the dialog in all four cases; this call then moves it to the
            // page for a stored appointment.
            d->showAppointment(1);
        }
        const ereignis::AppointmentDialog::Fields& f = c.editPage ? d->editFields() : d->entryFields();
        f.termin->setFocus(Qt::TabFocusReason);
        // With an empty text no key is sent, which leaves the page untouched.
        QTest::keyClicks(f.termin, QString::fromUtf8(c.typed));
        p.h.platform().clearRecords();
        if (*c.typed) {
            // Answers are set before the key press, because the question is asked and answered
            // while that press is being handled.
            p.h.platform().answerMessage(ui::Button::No);
            QTest::keyClick(f.termin, Qt::Key_Escape);
            ASSERT_EQ(p.h.platform().messages().size(), 1) << c.what;
            const ui::RecordedMessage& asked = p.h.platform().messages().at(0);
            EXPECT_EQ(asked.text, QStringLiteral("Eingaben verwerfen?"));
            EXPECT_EQ(asked.title, QStringLiteral("Termin erfassen"));
            EXPECT_EQ(asked.type, ui::MessageType::Question);
            EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
            EXPECT_EQ(asked.defaultButton, ui::Button::No);
            EXPECT_TRUE(d->isVisible()) << c.what;
            // Only the end is compared, because on the edit page the typed "2" may replace the
            // stored text or follow it.
            EXPECT_TRUE(f.termin->text().endsWith(QString::fromUtf8(c.typed))) << c.what;
            p.h.platform().answerMessage(ui::Button::Yes);
        }
        // For the untouched pages this is the first Escape, for the others the second, now
        // answered with "Ja".
        QTest::keyClick(f.termin, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << c.what;
        // The records were cleared once per case, so the "Nein" and the "Ja" round add up to two.
        EXPECT_EQ(p.h.platform().messages().size(), *c.typed ? 2 : 0) << c.what;
        // The flag must fall with the dialog in every case, also after a question.
        EXPECT_FALSE(p.h.app().state().dialogOpen()) << c.what;
    }
    EXPECT_EQ(p.h.data().read(QStringLiteral("Termin.trm")), appointments);
}

// Escape in the list and in the totals result is "Beenden": the window closes and the main window is
// given back.
TEST(WindowKeys, EscapeClosesTheListAndTheTotalsResult) {
    KeysProgram p;
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"list",
         [&p]() -> QWidget* {
             trigger(p.h, Command::Bearbeiten);
             return &p.events().list();
         }},
        {"totals",
         [&p]() -> QWidget* {
             trigger(p.h, Command::Berechnen);
             // Goes through the criteria dialog. That one must not keep dialogOpen() set either,
             // or the check after Escape fails.
             p.events().totalsCriteria().calculateButton()->click();
             return &p.events().totalsResult();
         }},
    };
    // The windows are looked at again after Escape, so closing them must hide and not delete them.
    for (const Case& c : cases) {
        QWidget* w = c.open();
        ASSERT_TRUE(w->isVisible()) << c.what;
        EXPECT_TRUE(p.h.app().state().dialogOpen()) << c.what;
        w->activateWindow();
        QWidget* focus = QApplication::focusWidget();
        // Sent to the focused child where there is one, so a grid or button that kept Escape to
        // itself would fail the test.
        QTest::keyClick(focus && focus->window() == w ? focus : w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << c.what;
        EXPECT_FALSE(p.h.app().state().dialogOpen()) << c.what;
    }
}

// The pick list shown is reached by Tab after the description; the arrows move in it and Enter takes
// the entry as a click does, in capture and in the editor.
TEST(WindowKeys, ThePickListsTakeTabArrowsAndEnter) {
    KeysProgram p;
    struct Case {
        const char* what;
        std::function<ereignis::EventForm&()> open;
    };
    const Case cases[] = {
        {"capture",
         [&p]() -> ereignis::EventForm& {
             trigger(p.h, Command::Erfassen);
             return p.events().capture().form();
         }},
        {"editor",
         [&p]() -> ereignis::EventForm& {
             trigger(p.h, Command::Bearbeiten);
             p.events().list().editButton()->click();
             return p.events().editor().form();
         }},
    };
    for (const Case& c : cases) {
        ereignis::EventForm& form = c.open();
        // The form is reached through its fields, so one of them supplies the window, which is a
        // different one in each case.
        QWidget* window = form.rubrik->window();
        ASSERT_TRUE(window->isVisible()) << c.what;
        // In the editor the field holds the stored category. Emptied first, the "Haus" found at
        // the end can only come from the pick list.
        form.rubrik->clear();
        form.picks->showList(ereignis::PickKind::Rubrik);
        window->activateWindow();
        // focusWidget() below gives the expected result only once this window is active.
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) << c.what;
        form.beschreibung->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.beschreibung, Qt::Key_Tab);
        QListView* list = form.picks->view(ereignis::PickKind::Rubrik);
        ASSERT_EQ(QApplication::focusWidget(), list) << c.what;
        ASSERT_EQ(form.picks->entries(ereignis::PickKind::Rubrik), (QStringList{"Auto", "Haus"})) << c.what;
        // Home makes the start independent of any entry already current: from "Auto" one step down
        // leads to "Haus".
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(form.rubrik->text(), QStringLiteral("Haus")) << c.what;
        // On to the event name and its list, as after a click.
        EXPECT_EQ(QApplication::focusWidget(), form.ereignis) << c.what;
        EXPECT_EQ(form.picks->shownList(), ereignis::PickKind::Ereignis) << c.what;
        window->close();
    }
}

// After "Speichern >>" in the editor the list opens again where it was scrolled, with the saved record
// chosen and highlighted.
TEST(WindowKeys, TheListKeepsItsPlaceAndHighlightsTheSavedRecord) {
    // Enough rows to scroll; the default of three would make the place in the list meaningless.
    KeysProgram p(120);
    trigger(p.h, Command::Bearbeiten);
    ereignis::EventListWindow& list = p.events().list();
    ASSERT_TRUE(list.isVisible());
    ui::FilterGrid& fg = list.grid();
    ASSERT_GT(fg.verticalScrollBar()->maximum(), 0) << "the rows must scroll";
    // Half way down, so that both a jump to the top and a jump to the end would change the value.
    fg.verticalScrollBar()->setValue(fg.verticalScrollBar()->maximum() / 2);
    const int scrolled = fg.verticalScrollBar()->value();
    // A click on the row in the middle of the view.
    const QPoint middle(fg.viewport()->width() / 2, fg.viewport()->height() / 2);
    QTest::mouseClick(fg.viewport(), Qt::LeftButton, {}, middle);
    const qint64 chosen = list.currentNumber();
    // A small number would be a row near the top, where a list that had lost its place could still
    // look right.
    ASSERT_GT(chosen, 10);
    list.editButton()->click();
    ereignis::RecordEditorWindow& editor = p.events().editor();
    ASSERT_EQ(editor.current(), chosen);
    editor.form().wo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(editor.form().wo, QStringLiteral("Garage"));
    // Saving closes the round trip: the list must be visible again without any further command.
    editor.saveButton()->click();

    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(fg.verticalScrollBar()->value(), scrolled);
    const grid::Grid& g = fg.grid();
    EXPECT_EQ(list.currentNumber(), chosen);
    EXPECT_EQ(g.cell(events::kColEreignis, g.row()).trimmed(), QStringLiteral("Ereignis %1").arg(chosen));
    EXPECT_EQ(g.cell(events::kColWo, g.row()).trimmed(), QStringLiteral("Garage"));
    // Top and bottom both on the current row mean that exactly one row is highlighted.
    EXPECT_EQ(g.selection().top, g.row());
    EXPECT_EQ(g.selection().bottom, g.row());
    EXPECT_TRUE(fg.viewport()->rect().contains(fg.visualRect(fg.currentIndex()).center()));

    // A new date moves the record behind the last day: the list shows it there, highlighted.
    list.editButton()->click();
    ASSERT_EQ(editor.current(), chosen);
    editor.form().wann->setText(QStringLiteral("01.01.2030"));
    editor.saveButton()->click();
    ASSERT_TRUE(list.isVisible());
    // The number follows the position by date: behind the 119 others the record is now 120, while
    // its name still carries the old number.
    EXPECT_EQ(list.currentNumber(), 120);
    EXPECT_EQ(g.cell(events::kColEreignis, g.row()).trimmed(), QStringLiteral("Ereignis %1").arg(chosen));
    EXPECT_TRUE(fg.viewport()->rect().contains(fg.visualRect(fg.currentIndex()).center()));
}

} // namespace
} // namespace chronik::test
