// The reminder program in-process: what it shows, in which order, and what its buttons do.
#include "weckling/weckling_test_support.h"

#include "core/appearance/contrast.h"
#include "core/storage/appearance.h"
#include "core/text/placement.h"
#include "ui/platform/qtplatform.h"
#include "weckling/reminderoptionsview.h"

#include "support/lock_helper_process.h"

#include <QFile>

#include <csignal>

using namespace chronik;
using namespace chronik::test;
namespace ct = chronik::testing;

namespace {

// Both entries fail to be due, in different ways: "alt" was on 01.03.2026, before today's
// 05.03.2026, and its 30 days of notice do not bring a past event back.
TEST_F(WecklingTest, NothingDueGivesNoWindowAndNoSound) {
    book(QStringLiteral("Haus"),
         {notDue(QStringLiteral("Dach")),
          ct::reminderEvent(QStringLiteral("alt"), QStringLiteral("R"), QStringLiteral("01.03.2026"), 30)});
    storage::ReminderOptions o;
    // The melody is switched on and its file is present, so the silence can only come from there
    // being nothing to show.
    o.Melodie = 1;
    options(o);
    h.data().copyInstallationFile(QStringLiteral("termin.wav"));

    // With nothing due, start() returns false and the program has already finished, without having
    // created a reminder window.
    EXPECT_FALSE(h.start());
    EXPECT_TRUE(app().isFinished());
    EXPECT_EQ(app().window(), nullptr);
    EXPECT_TRUE(h.platform().soundsPlayed().isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
}

TEST_F(WecklingTest, ShowsAnEventReminderWithTitleTextsFontsAndColours) {
    // "TÜV" is on 10.03.2026 with 7 days of notice, so it is due from 03.03.2026 and appears
    // today, five days early. "Reifen" is not due and must be passed over.
    book(QStringLiteral("Auto"),
         {notDue(QStringLiteral("Reifen")),
          ct::reminderEvent(QStringLiteral("TÜV"), QStringLiteral("Wagen"), QStringLiteral("10.03.2026"), 7)},
         QStringLiteral("Jürgen"), QStringLiteral("Maßmann"));
    storage::ReminderOptions o;
    // Sizes, colours and font are all set to other values than the defaults, and the three colours
    // differ from each other, so a mix-up of title, captions and values would show.
    o.UeberschriftGroesse = 16;
    o.TextGroesse = 11;
    o.UeberschriftFarbe = storage::farbwert(0x10, 0x20, 0x30);
    o.TerminUeberschriftFarbe = storage::farbwert(0x40, 0x50, 0x60);
    o.TextFarbe = storage::farbwert(0x70, 0x80, 0x90);
    o.Schriftname = QStringLiteral("Verdana");
    options(o);

    ASSERT_TRUE(h.start());
    auto& w = window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Heute ist Donnerstag der  05.03.2026"));
    EXPECT_EQ(w.titleLine(0)->text(), QStringLiteral("Norvik-Chronik"));
    EXPECT_EQ(w.titleLine(1)->text(), QStringLiteral("Terminwächter"));
    EXPECT_EQ(shownCaptions(w), QStringLiteral("Rubrik|Ereignis|für|Datum"));
    EXPECT_EQ(shownValues(w), QStringLiteral("Wagen|TÜV|Jürgen Maßmann|10.03.2026"));
    EXPECT_EQ(w.nextButton()->text(), QStringLiteral("Nächster"));
    EXPECT_EQ(w.changeButton()->text(), QStringLiteral("Ändern"));
    EXPECT_EQ(w.settingsButton()->text(), QStringLiteral("Style/Schrift"));
    EXPECT_EQ(w.quitButton()->text(), QStringLiteral("Beenden"));

    // The first title line is 5 points larger than the stored size: 16 gives 21 and 16.
    EXPECT_EQ(w.titleLine(0)->font().pointSize(), 21);
    EXPECT_EQ(w.titleLine(1)->font().pointSize(), 16);
    // Captions and values share size and font; weight and colour set them apart.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.caption(i)->font().pointSize(), 11);
        EXPECT_TRUE(w.caption(i)->font().bold());
        EXPECT_EQ(w.value(i)->font().pointSize(), 11);
        EXPECT_FALSE(w.value(i)->font().bold());
        EXPECT_EQ(w.caption(i)->font().family(), QStringLiteral("Verdana"));
        EXPECT_EQ(w.value(i)->font().family(), QStringLiteral("Verdana"));
        EXPECT_EQ(textColour(w.caption(i)), QColor(0x40, 0x50, 0x60));
        EXPECT_EQ(textColour(w.value(i)), QColor(0x70, 0x80, 0x90));
    }
    EXPECT_EQ(w.titleLine(0)->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(textColour(w.titleLine(0)), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(textColour(w.titleLine(1)), QColor(0x10, 0x20, 0x30));

    // Centred on the whole screen, not resizable, and without minimise and maximise buttons.
    EXPECT_EQ(w.pos(), text::centredPosition(QSize(1280, 1024), w.size()));
    EXPECT_FALSE(w.isResizable());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(h.platform().helpFile(), h.data().folder().file(QStringLiteral("Velamin.html")));
    EXPECT_TRUE(h.platform().soundsPlayed().isEmpty()); // Melodie 0
    saveScreenshot(w, QStringLiteral("weckling-ereignis-termin"));
}

TEST_F(WecklingTest, DefaultsWithoutQuorinCfgAndAGeneralAppointment) {
    // An appointment comes from Termin.trm and not from a book. It uses the same four fields, but
    // with captions of its own.
    ct::writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {ct::appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral(" 9:30"),
                               QStringLiteral("Zahnarzt Dr. Weiß"), QStringLiteral("Karte mitnehmen"),
                               QStringLiteral("Oma"), 0)});
    ASSERT_TRUE(h.start());
    auto& w = window();
    EXPECT_EQ(shownCaptions(w), QStringLiteral("Name|Termin bei|Hinweis|Datum              Zeit"));
    // Date and time share one field, with nine spaces between them. The time keeps its five
    // characters, so " 9:30" leaves ten spaces in view and "09:30" nine.
    EXPECT_EQ(shownValues(w),
              QStringLiteral("Oma|Zahnarzt Dr. Weiß|Karte mitnehmen|05.03.2026          9:30"));
    // The default size 18 follows the same rule of 5 extra points: 23 and 18.
    EXPECT_EQ(w.titleLine(0)->font().pointSize(), 23);
    EXPECT_EQ(w.titleLine(1)->font().pointSize(), 18);
    EXPECT_EQ(w.value(0)->font().pointSize(), 10);
    EXPECT_EQ(w.value(0)->font().family(), QStringLiteral("Book Antiqua"));
    EXPECT_EQ(textColour(w.titleLine(0)), QColor(0x1E, 0x3D, 0x53));
    EXPECT_EQ(textColour(w.caption(0)), QColor(0x24, 0x49, 0x64));
    EXPECT_EQ(textColour(w.value(0)), QColor(0x5C, 0x6B, 0x89));
    // Starting with the defaults does not create the file; it appears when the settings are saved.
    EXPECT_FALSE(h.data().exists(QStringLiteral("quorin.cfg")));
    saveScreenshot(w, QStringLiteral("weckling-allgemeiner-termin"));
}

// GoogleTest finds PrintTo by its name and uses it to print a parameter, so a failure shows the
// case's name instead of raw bytes.
struct MelodyCase {
    const char* name;
    int melodie;
    bool wavePresent;
    bool plays;
    friend void PrintTo(const MelodyCase& c, std::ostream* os) { *os << c.name; }
};

// WecklingTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in the test base class a second time.
class WecklingMelody : public WecklingTest, public ::testing::WithParamInterface<MelodyCase> {};

TEST_P(WecklingMelody, PlaysOnceOnlyWhenSwitchedOnAndPresent) {
    const MelodyCase& c = GetParam();
    // Two entries are needed: moving on to the second one shows whether the melody is played again
    // for each entry.
    book(QStringLiteral("Haus"), {due(QStringLiteral("eins")), due(QStringLiteral("zwei"))});
    storage::ReminderOptions o;
    o.Melodie = c.melodie;
    options(o);
    if (c.wavePresent) {
        h.data().copyInstallationFile(QStringLiteral("termin.wav"));
    }
    ASSERT_TRUE(h.start());
    click(window().nextButton());
    // The values are joined with a bar, and section 1 is the second one, the event's name.
    EXPECT_EQ(shownValues(window()).section(QLatin1Char('|'), 1, 1), QStringLiteral("zwei"));
    const QStringList expected =
        c.plays ? QStringList{h.data().folder().file(QStringLiteral("termin.wav"))} : QStringList{};
    EXPECT_EQ(h.platform().soundsPlayed(), expected);
}

// Sound needs both the setting and the file. The last case fixes that just the value 1 means on: 2
// stays silent although the file is there.
INSTANTIATE_TEST_SUITE_P(Cases, WecklingMelody,
                         ::testing::Values(MelodyCase{"on_present", 1, true, true},
                                           MelodyCase{"on_missing", 1, false, false},
                                           MelodyCase{"off_present", 0, true, false},
                                           MelodyCase{"two_is_not_on", 2, true, false}));

TEST_F(WecklingTest, RemindersOfBothBooksThenTheAppointmentOnceThenTheEnd) {
    // The book "zuhause" is written first, yet the entries of "Auto" are expected first, so the
    // order of writing does not count. Within a book the entries keep their order, and "Dach" is
    // left out.
    book(QStringLiteral("zuhause"),
         {due(QStringLiteral("Heizung")), notDue(QStringLiteral("Dach")), due(QStringLiteral("Fenster"))},
         QStringLiteral("Eva"), QStringLiteral("Kühn"));
    book(QStringLiteral("Auto"), {due(QStringLiteral("TÜV"), QStringLiteral("Wagen"))});
    // The appointment on 07.03.2026 with 2 days of notice becomes due exactly today. The one on
    // 04.03.2026 is over, and its 5 days of notice change nothing.
    ct::writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {ct::appointmentRecord(QStringLiteral("07.03.2026"), QStringLiteral("09:30"),
                               QStringLiteral("Zahnarzt"), QString(), QStringLiteral("Oma"), 2),
         ct::appointmentRecord(QStringLiteral("04.03.2026"), QStringLiteral("09:30"), QStringLiteral("Arzt"),
                               QString(), QStringLiteral("Opa"), 5)});
    ASSERT_TRUE(h.start());
    QStringList seen;
    // The limit of ten rounds ends the loop if the program should never finish; four are expected.
    // The values are read before the click, because the click on the last entry ends the program.
    for (int guard = 0; guard < 10 && !app().isFinished(); ++guard) {
        ASSERT_TRUE(window().isVisible());
        seen << shownValues(window());
        click(window().nextButton());
    }
    // A book without a first and last name leaves a single space in the field "für", while an
    // appointment without a hint leaves that field empty.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Wagen|TÜV| |05.03.2026"),
                                 QStringLiteral("Haus|Heizung|Eva Kühn|05.03.2026"),
                                 QStringLiteral("Haus|Fenster|Eva Kühn|05.03.2026"),
                                 QStringLiteral("Oma|Zahnarzt||07.03.2026         09:30")}));
    EXPECT_TRUE(app().isFinished());
    // The window object outlives the end of the program and is merely hidden, so it can still be
    // asked.
    EXPECT_FALSE(window().isVisible());
}

TEST_F(WecklingTest, TodayIsTakenOnceAtTheStart) {
    // Two books are used so that the second entry is reached after the date has changed. Judged by
    // the new day, an event of 05.03.2026 would already be over and would drop out.
    book(QStringLiteral("a"), {due(QStringLiteral("heute a"))});
    book(QStringLiteral("b"), {due(QStringLiteral("heute b"))});
    ASSERT_TRUE(h.start());
    h.platform().setToday(kToday.addDays(1)); // midnight passes while the first entry waits
    click(window().nextButton());
    ASSERT_FALSE(app().isFinished());
    EXPECT_EQ(window().value(1)->text(), QStringLiteral("heute b"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Heute ist Donnerstag der  05.03.2026"));
}

TEST_F(WecklingTest, BeendenOnTheFirstOfThreeEndsTheProgram) {
    book(QStringLiteral("Haus"),
         {due(QStringLiteral("eins")), due(QStringLiteral("zwei")), due(QStringLiteral("drei"))});
    ASSERT_TRUE(h.start());
    int ended = 0;
    // Connected after start(), since the end is expected from the click; the counter also shows a
    // signal sent twice.
    QObject::connect(&app(), &weckling::WecklingApp::finished, [&] { ++ended; });
    click(window().quitButton());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(app().isFinished());
    EXPECT_FALSE(window().isVisible());
    // The list of shown entries proves that "zwei" and "drei" were not run through on the way to
    // the end.
    ASSERT_EQ(app().shown().size(), 1);
    EXPECT_EQ(app().shown().first().ereignis, QStringLiteral("eins"));
}

TEST_F(WecklingTest, TheCloseBoxEndsTheProgramLikeBeenden) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("eins")), due(QStringLiteral("zwei"))});
    ASSERT_TRUE(h.start());
    // The settings window is open on purpose: closing the reminder must take it along, and the
    // program must not go on to the second entry as it does when the settings are left.
    QWidget* settings = &openSettings();
    EXPECT_TRUE(settings->isVisible());
    window().close();
    EXPECT_TRUE(app().isFinished());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(app().settingsWindow(), nullptr);
    EXPECT_EQ(app().shown().size(), 1);
}

// The real start of a program, with every other service scripted.
class RealStartPlatform : public ui::ScriptedPlatform {
public:
    ui::StartResult startProgram(const QString& program, const QString& folder) override {
        // Called for its record, which the tests read through starts(); its result is dropped, and
        // the real platform's answer is what the program gets.
        ScriptedPlatform::startProgram(program, folder);
        return ui::QtPlatform().startProgram(program, folder);
    }
};

struct StartCase {
    const char* name;
    const char* programContent; // nullptr: no Ereignis in the folder
    bool executable;
    const char* message; // nullptr: started, no message
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

// It does not build on WecklingTest, because the program has to run on a RealStartPlatform; each
// case sets up its own folder and platform.
class WecklingStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(WecklingStart, AendernStartsTheMainProgramOfTheFolderOrSaysWhyNot) {
    const StartCase& c = GetParam();
    TempDataFolder data;
    RealStartPlatform platform;
    platform.setToday(kToday);
    ct::writeBook(
        data.filePath(QStringLiteral("Haus.was")),
        {ct::reminderEvent(QStringLiteral("eins"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0),
         ct::reminderEvent(QStringLiteral("zwei"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0)});
    const QString program = data.filePath(QStringLiteral("Ereignis"));
    // Without content no file is written, so the program is absent from the folder.
    if (c.programContent) {
        data.write(QStringLiteral("Ereignis"), QByteArray(c.programContent));
        // The execute permission is the sole difference between the cases "not_executable" and
        // "started", which have the same content.
        QFile::setPermissions(program, c.executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    : QFile::ReadOwner | QFile::WriteOwner);
    }
    {
        // The program lives in an inner block, so it is gone before the platform is asked for
        // unexpected calls, and those made while it ends are included. Folder and platform are
        // declared earlier and outlast it.
        weckling::WecklingApp app(data.folder(), platform);
        ASSERT_TRUE(app.start());
        QTest::mouseClick(app.reminderWindow()->changeButton(), Qt::LeftButton);

        // One start is attempted in every case, even without a file: the message comes from the
        // outcome of the attempt.
        ASSERT_EQ(platform.starts().size(), 1);
        EXPECT_EQ(platform.starts().first().program, program);
        EXPECT_TRUE(QFileInfo(platform.starts().first().program).isAbsolute());
        EXPECT_EQ(platform.starts().first().folder, data.path());
        if (c.message) {
            ASSERT_EQ(platform.messages().size(), 1);
            EXPECT_EQ(platform.messages().first().text, QString::fromUtf8(c.message));
            EXPECT_EQ(platform.messages().first().buttons, ui::Buttons::Ok);
        } else {
            EXPECT_TRUE(platform.messages().isEmpty());
        }
        // The entry stays and waits.
        EXPECT_FALSE(app.isFinished());
        EXPECT_TRUE(app.reminderWindow()->isVisible());
        EXPECT_EQ(app.reminderWindow()->value(1)->text(), QStringLiteral("eins"));
        app.shutdown();
    }
    EXPECT_TRUE(platform.unexpected().isEmpty())
        << platform.unexpected().join(QLatin1Char('\n')).toStdString();
}

// The same message is reached in two ways: by a script without execute permission, and by a file
// that has the permission but is neither a binary nor begins with an interpreter line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WecklingStart,
    ::testing::Values(
        StartCase{"missing", nullptr, false, "Datei wurde nicht gefunden."},
        StartCase{"not_executable", "#!/bin/sh\nexit 0\n", false,
                  "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
                  "EXE-Datei."},
        StartCase{"not_a_program", "kein Programm\n", true,
                  "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
                  "EXE-Datei."},
        StartCase{"started", "#!/bin/sh\nexit 0\n", true, nullptr}));

// With an Ereignis running on the folder, "Ändern" brings that one forward and starts none; one that
// does not answer within two seconds gets a second start, which then says it runs already.
TEST(WecklingChange, AendernBringsTheRunningMainProgramForward) {
    TempDataFolder data;
    RealStartPlatform platform;
    platform.setToday(kToday);
    ct::writeBook(
        data.filePath(QStringLiteral("Haus.was")),
        {ct::reminderEvent(QStringLiteral("eins"), QStringLiteral("R"), QStringLiteral("05.03.2026"), 0)});
    // A program that could be started is in place, so an empty list of starts means that none was
    // tried.
    data.write(QStringLiteral("Ereignis"), QByteArray("#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(data.filePath(QStringLiteral("Ereignis")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The helper is a process of its own that holds the folder, standing in for a running main
    // program.
    LockHelper running;
    ASSERT_TRUE(running.hold(data.path()));
    {
        weckling::WecklingApp app(data.folder(), platform);
        ASSERT_TRUE(app.start());
        QTest::mouseClick(app.reminderWindow()->changeButton(), Qt::LeftButton);
        // The helper reports "zeigen" when it is asked to come forward; the wait of up to five
        // seconds allows for the way between the processes.
        EXPECT_TRUE(running.waitForLine("zeigen", 5000));
        EXPECT_TRUE(platform.starts().isEmpty());
        EXPECT_TRUE(platform.messages().isEmpty());

        ::kill(static_cast<pid_t>(running.pid()), SIGSTOP);
        // The stopped process still holds the folder but cannot answer, so this click runs into
        // the time limit and falls back to a start. It is continued right after the click, so that
        // it can end normally.
        QTest::mouseClick(app.reminderWindow()->changeButton(), Qt::LeftButton);
        ::kill(static_cast<pid_t>(running.pid()), SIGCONT);
        // The first click left the list empty, so this one start belongs to the second click.
        EXPECT_EQ(platform.starts().size(), 1);
        EXPECT_FALSE(app.isFinished());
        app.shutdown();
    }
    EXPECT_TRUE(platform.unexpected().isEmpty())
        << platform.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST(WecklingStartCodes, MapTheOutcomesToTheShellTable) {
    // In the Windows shell's convention any value above 32 means success, so the exact number is
    // left open. Two outcomes share 11, so a start that failed for no known reason gives the same
    // code as a file that cannot be run.
    EXPECT_GT(weckling::startResultCode(ui::StartResult::Started), 32);
    EXPECT_EQ(weckling::startResultCode(ui::StartResult::ProgramNotFound), 2);
    EXPECT_EQ(weckling::startResultCode(ui::StartResult::FolderNotFound), 3);
    EXPECT_EQ(weckling::startResultCode(ui::StartResult::NotExecutable), 11);
    EXPECT_EQ(weckling::startResultCode(ui::StartResult::OutOfMemory), 8);
    EXPECT_EQ(weckling::startResultCode(ui::StartResult::Failed), 11);
}

TEST_F(WecklingTest, AStyleFromStyledat1IsAppliedAndAnUnknownOneLeavesTheCurrent) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("eins"))});
    h.data().write(QStringLiteral("Styledat1.txt"), QByteArray("Lavender Classico"));
    ASSERT_TRUE(h.start());
    EXPECT_EQ(ui::currentVisualStyle(*qApp), QStringLiteral("Lavender Classico"));
    EXPECT_EQ(app().styleName(), QStringLiteral("Lavender Classico"));
    saveScreenshot(window(), QStringLiteral("weckling-lavender-classico"));
    // The first program is ended before the second one begins; the style belongs to the
    // application object and remains in force.
    h.shutdown();

    WecklingHarness second;
    second.platform().setToday(kToday);
    ct::writeBook(second.data().filePath(QStringLiteral("Haus.was")), {due(QStringLiteral("eins"))});
    // No style has this name. The second run therefore keeps what the first one applied, which is
    // why both runs are in one test.
    second.data().write(QStringLiteral("Styledat1.txt"), QByteArray("Gibt es nicht"));
    ASSERT_TRUE(second.start());
    EXPECT_EQ(ui::currentVisualStyle(*qApp), QStringLiteral("Lavender Classico"));
}

} // namespace

namespace {

// Takes the three colour channels out of each QColor, since the contrast function works on plain
// red, green and blue values.
double contrastOf(const QColor& a, const QColor& b) {
    return chronik::appearance::contrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

// On a dark style the default colours are lifted to a contrast of 4.5 : 1 at least; a colour the
// user chose stays as chosen; a light style keeps the defaults exactly.
TEST_F(WecklingTest, ADarkStyleKeepsTheDefaultColoursReadableAndTheChosenOnes) {
    h.data().write(QStringLiteral("Styledat1.txt"), "Carbon");
    storage::ReminderOptions o;
    // All three channels are equal, so the order of the bytes in the stored number does not
    // matter.
    o.UeberschriftFarbe = 0x00202020; // chosen: a dark grey
    options(o);
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))});
    ASSERT_TRUE(h.start());
    weckling::ReminderWindow& w = window();
    // Captions stand on the window colour and values on the base colour of their fields, so each
    // group is measured against its own background.
    const QColor back = w.palette().color(QPalette::Window);
    const QColor base = w.palette().color(QPalette::Base);
    // On a light background the defaults might reach 4.5 without being lifted, and the loop below
    // would prove nothing.
    ASSERT_LT(back.lightness(), 80) << "Carbon is dark";
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(contrastOf(textColour(w.caption(i)), back), 4.5) << i;
        EXPECT_GE(contrastOf(textColour(w.value(i)), base), 4.5) << i;
    }
    // Dark grey on a dark window is hard to read, but it differs from the default and so counts as
    // the user's choice.
    EXPECT_EQ(textColour(w.titleLine(0)), QColor(0x20, 0x20, 0x20)) << "chosen, kept";
    saveScreenshot(w, QStringLiteral("weckling-carbon"));

    // Back to a light style: the defaults as they are stored.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(ui::applyVisualStyle(*app, QStringLiteral("Lavender Classico")));
    // The open window learns of the new palette through events; they have to run before its
    // colours are read.
    QApplication::processEvents();
    // The exact defaults must return: lifting works from the stored colours each time and does not
    // replace them with the lighter ones.
    EXPECT_EQ(textColour(w.caption(0)), QColor(0x24, 0x49, 0x64));
    EXPECT_EQ(textColour(w.value(0)), QColor(0x5C, 0x6B, 0x89));
}

} // namespace
