// The program frame of Ereignis driven in-process: start-up, main window, data-screen toggle and
// overview buttons, shutdown.
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"
#include "core/text/rounding.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/frame_support.h"
#include "ui/widgets/filtergrid.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;
using ereignis::Command;

namespace {

const QString kBook = QStringLiteral("Haus");

// Decodes the bytes on disk and not the program's state in memory, so a check through it proves
// that a value was really written.
storage::OptionsRecord readOptions(const TempDataFolder& data) {
    return storage::OptionsRecord::decode(data.read("Ereignis.opt"));
}

TEST(EreignisFrame, FirstStartInAnEmptyFolder) {
    AppHarness h;
    // Without this copy the start would also report the missing help file, and the list of
    // messages below would no longer hold a single entry.
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(h.data().exists("Ereignis.opt"));
    EXPECT_TRUE(h.data().exists("Datenbild.dtb"));
    EXPECT_TRUE(h.data().exists("farben.frb"));
    // The layout file written by the first start must decode to a default-constructed record, that
    // is, hold nothing but defaults.
    EXPECT_EQ(storage::ScreenLayoutRecord::decode(h.data().read("Datenbild.dtb")),
              storage::ScreenLayoutRecord());
    // Once, though the option file is read twice and the book summary finds no book too.
    EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText});
    EXPECT_EQ(h.platform().messages().at(0).type, ui::MessageType::Information);
    // An empty folder: the message offers the way in; unpressed, the program starts without a book.
    EXPECT_EQ(h.platform().messages().at(0).offer, QStringLiteral("Neues Ereignisbuch anlegen"));
    EXPECT_EQ(h.platform().messages().at(0).answer, ui::Button::Ok);
    // No book: no owner file, the defaults in memory, the title labels.
    EXPECT_TRUE(h.data().folder().filesWithSuffix(".sti").isEmpty());
    EXPECT_EQ(h.app().state().owner.Datenbildschirm, 0);
    EXPECT_FALSE(w->dataScreen()->isVisible());
    EXPECT_TRUE(w->titleLabel(0)->isVisible());
    EXPECT_EQ(w->titleLabel(0)->text(), "Norvik -");
    EXPECT_EQ(w->titleLabel(1)->text(), "Chronik");
    EXPECT_EQ(w->statusPanel(0)->text(), "      Aktives Ereignisbuch:  ");
    EXPECT_TRUE(h.app().state().accessGranted());
}

TEST(EreignisFrame, MissingHelpFileIsReportedWithItsPath) {
    // The help file is left out on purpose. The book and its event are there so that the no-book
    // message cannot appear beside the one expected here.
    AppHarness h;
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(messageTexts(h.platform()),
              QStringList{"Hilfe-Datei nicht gefunden\r" + h.data().filePath("Ereignis-Hilfe.html")});
    EXPECT_EQ(h.platform().messages().front().type, ui::MessageType::Plain);
}

TEST(EreignisFrame, BeendenRunsTheExitStepsTheCloseBoxDoesNot) {
    for (const bool viaQuit : {true, false}) {
        SCOPED_TRACE(viaQuit ? "Beenden" : "close box");
        // Each pass gets its own harness and data folder. Otherwise the Version.ver written by the
        // first pass would still be there when the second checks that it is missing.
        AppHarness h;
        h.data().copyInstallationFile("Ereignis-Hilfe.html");
        writeOptions(h.data(), kBook);
        addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
        // Differs from the harness's usual 05.03.2025, so the stored LetzterStart can be traced to
        // this setting.
        h.platform().setToday(QDate(2026, 12, 21));
        ASSERT_TRUE(h.start());
        ASSERT_TRUE(h.platform().messages().isEmpty());
        ereignis::MainWindow* w = h.app().mainWindow();
        if (viaQuit) {
            QToolButton* quit = w->toolButton(Command::Beenden);
            // A click on a disabled button would do nothing, and the checks further down would
            // then fail for a less obvious reason.
            ASSERT_TRUE(quit->isEnabled());
            EXPECT_EQ(quit->text(), "Beenden");
            EXPECT_EQ(quit->toolTip(), "Programm beenden.");
            QTest::mouseClick(quit, Qt::LeftButton);
        } else {
            w->close();
        }
        EXPECT_FALSE(w->isVisible());
        if (viaQuit) {
            EXPECT_EQ(readOptions(h.data()).LetzterStart, "21.12.2026");
            storage::VersionRecord v;
            ASSERT_TRUE(storage::version_lesen(h.data().folder(), v).ok());
            EXPECT_EQ(v.Programmversion, 402);
        } else {
            // writeOptions sets no LetzterStart, so an empty value means that neither the start
            // nor the close box wrote the date. It belongs to the exit steps, as does Version.ver.
            EXPECT_EQ(readOptions(h.data()).LetzterStart, "");
            EXPECT_FALSE(h.data().exists("Version.ver"));
        }
        EXPECT_TRUE(h.platform().messages().isEmpty());
    }
}

// A Version.ver the start could not read (cut short) or that holds more than its record: Beenden
// writes it anew and says where the old bytes are.
TEST(EreignisFrame, BeendenKeepsADamagedOrLongerVersionFileAndSaysWhere) {
    storage::VersionRecord v;
    v.Programmversion = 402;
    // The expected file content is encoded from a record built here, so the same bytes serve as
    // the comparison and as the raw material for both damaged inputs.
    const QByteArray record = v.encode();
    const QByteArray tail("Nachtrag");
    struct Case {
        QByteArray held;
        QString keptPattern;
        QByteArray kept;
        QString notice; // %1 the file, %2 the copy
    };
    // A file cut to 10 bytes is kept whole under a fixed name. A file with 8 bytes too many has a
    // readable record in front, so just the tail is set aside, under a name with a time stamp that
    // has to be matched by pattern.
    const Case cases[] = {
        {record.left(10), "^Version\\.ver\\.beschädigt$", record.left(10),
         "Die Datei \u201E%1\u201C war beschädigt und wurde mit gültigen Einstellungen neu geschrieben.\n"
         "Die beschädigte Datei wurde als \u201E%2\u201C aufbewahrt."},
        {record + tail, "^Version\\.ver\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}$", tail,
         "Am Ende der Datei \u201E%1\u201C stand ein unvollständiger Datensatz (8 Byte).\n"
         "Er wurde vor dem Schreiben in der Datei \u201E%2\u201C gesichert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptPattern.toStdString());
        AppHarness h;
        h.data().copyInstallationFile("Ereignis-Hilfe.html");
        writeOptions(h.data(), kBook);
        addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
        h.data().write("Version.ver", c.held);
        ASSERT_TRUE(h.start());
        // The start stays silent about the file. The notice is expected after quit, once the file
        // has been rewritten.
        ASSERT_TRUE(h.platform().messages().isEmpty());
        h.app().mainWindow()->quit();

        const QStringList kept =
            QDir(h.data().path()).entryList(QDir::Files).filter(QRegularExpression(c.keptPattern));
        // Must stop the test here, because kept[0] is read next and the list could be empty.
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(h.data().read(kept[0]), c.kept);
        EXPECT_EQ(h.data().read("Version.ver"), record);
        EXPECT_EQ(messageTexts(h.platform()),
                  QStringList{c.notice.arg(h.data().filePath("Version.ver"), h.data().filePath(kept[0]))});
    }
}

TEST(EreignisFrame, BeendenWithoutBookShowsTheNoBookMessageOnceMore) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    ASSERT_TRUE(h.start());
    // Drops the message already shown at the start, so the list afterwards holds what quit alone
    // has added.
    h.platform().clearRecords();
    h.app().mainWindow()->quit();
    EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText});
    // No date was set in this test, so the harness's usual day is stored. The exit steps run
    // without a book too, but they create no owner file.
    EXPECT_EQ(readOptions(h.data()).LetzterStart, "05.03.2025");
    EXPECT_TRUE(h.data().exists("Version.ver"));
    EXPECT_TRUE(h.data().folder().filesWithSuffix(".sti").isEmpty());
}

TEST(EreignisFrame, AltF4EndsAtOnce) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    // Qt matches keyboard shortcuts against the active window, so the window is activated before
    // the key is sent.
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(w->isVisible());
    // Alt+F4 behaves like the close box and not like Beenden: the window closes, but no version
    // file is written.
    EXPECT_FALSE(w->exitStepsRan());
    EXPECT_FALSE(h.data().exists("Version.ver"));
}

struct KnopfCase {
    int stored;
    int used;
    // A failing case is reported by its stored width, the value that tells the cases apart.
    friend void PrintTo(const KnopfCase& c, std::ostream* os) { *os << c.stored; }
};

class EreignisKnopfbreite : public ::testing::TestWithParam<KnopfCase> {};

TEST_P(EreignisKnopfbreite, OutOfRangeWidthBecomes70AndIsWrittenBack) {
    AppHarness h;
    // The widest accepted button is 119 pixels, and 15 of them need 1785, which fits into 1920. On
    // a narrower screen the buttons would be shrunk and the stored width could not be checked on
    // them.
    h.platform().setScreen(QSize(1920, 1080), QRect(0, 0, 1920, 1040), 96); // room for 15 wide buttons
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook, GetParam().stored);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    ASSERT_TRUE(h.start());
    // Read from the file after the start, so a replaced width must have reached the disk and not
    // just the buttons.
    EXPECT_EQ(readOptions(h.data()).Knopfbreite, GetParam().used);
    ereignis::MainWindow* w = h.app().mainWindow();
    for (QToolButton* b : w->toolButtons()) {
        // The Angebote button does not have to follow the configured width; its height is still
        // checked with the others.
        if (b != w->toolButton(Command::Angebote)) {
            EXPECT_EQ(b->width(), GetParam().used) << b->text().toStdString();
        }
        EXPECT_EQ(b->height(), 71);
    }
    EXPECT_EQ(w->toolBarPanel()->height(), 73);
}

TEST(EreignisFrame, OnANarrowScreenTheToolButtonsShareTheWidthAndTheStoredWidthStays) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    h.platform().setScreen(QSize(800, 600), QRect(0, 0, 800, 560), 96);
    writeOptions(h.data(), kBook, 100);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    // Fifteen buttons of 100 pixels would need 1500, more than the screen has. The shrinking
    // affects the display alone, unlike an out-of-range width, which is replaced in the file.
    EXPECT_EQ(readOptions(h.data()).Knopfbreite, 100);
    QToolButton* last = w->toolButton(Command::Beenden);
    EXPECT_LE(last->x() + last->width(), w->toolBarPanel()->width());
    // Integer division: a client width of 800 would give 53 pixels for each button, with the
    // remainder left unused at the right.
    EXPECT_EQ(w->toolButton(Command::Erfassen)->width(), w->clientArea()->width() / 15);
}

// The values sit on both sides of each limit: 41 and 119 are the smallest and largest widths kept,
// 40 and 120 are replaced by 70.
INSTANTIATE_TEST_SUITE_P(Widths, EreignisKnopfbreite,
                         ::testing::Values(KnopfCase{120, 70}, KnopfCase{119, 119}, KnopfCase{40, 70},
                                           KnopfCase{41, 41}));

TEST(EreignisFrame, CaptionForAFixedDate) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    h.platform().setToday(QDate(2026, 12, 23));
    ASSERT_TRUE(h.start());
    // The leading blanks are part of the title and are compared too. The weekday is the German
    // name for the day set above.
    EXPECT_EQ(h.app().mainWindow()->windowTitle(),
              "                                                                                              "
              "          "
              "Norvik-Chronik V  4.02      -      Heute ist  Mittwoch der  23.12.2026");
    EXPECT_EQ(h.app().mainWindow()->statusPanel(0)->text(), "      Aktives Ereignisbuch:  Haus");
}

TEST(EreignisFrame, MenuBarHoldsEveryEntryInItsOrder) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    ASSERT_TRUE(h.start());
    ereignis::MainWindow& w = *h.app().mainWindow();
    QStringList top;
    for (QAction* a : w.menuBar()->actions()) {
        top << a->text();
    }
    // Just the first eleven captions are compared, so entries behind them do not matter here. The
    // menus print and edit further down are compared in full, where an additional entry would
    // fail.
    EXPECT_EQ(top.mid(0, 11),
              (QStringList{"  ", "&Erfassen ", "&Datei", "&Bearbeiten", "S&uchen", "Berechnen",
                           "Dokumente scannen", "Drucken", "&Sonstiges", "So beginnen Sie", "&Hilfe"}));
    QStringList sonstiges;
    for (QAction* a : topMenu(w, "&Sonstiges")->actions()) {
        // Separators have no caption of their own, so a dash stands in for them and their position
        // is checked along with the entries. A double ampersand in a caption is how Qt shows a
        // literal one.
        sonstiges << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(sonstiges.mid(0, 9),
              (QStringList{"Stammdaten && &Passwort", "-", "&Datensicherung && Wiederherstellung", "-",
                           "Datenbildschirm Ein/Aus", "Datenbildschirm  in Grösse && Position verändern", "-",
                           "&Farben und Schriften einstellen", "-"}));
    QStringList print;
    for (QAction* a : topMenu(w, "Drucken")->actions()) {
        print << a->text();
    }
    EXPECT_EQ(print, (QStringList{"Rubrik drucken", "Datei drucken", "Datensatz drucken", "Termine drucken",
                                  "Druckereinstellungen"}));
    QStringList edit;
    for (QAction* a : topMenu(w, "&Bearbeiten")->actions()) {
        edit << a->text();
    }
    EXPECT_EQ(edit, (QStringList{"Ereignisbuch bearbeiten/ansehen", "Einzelne Rubriken ansehen/bearbeiten",
                                 "Termin anzeigen/bearbeiten "}));

    // Tool bar order and captions; the commands of windows not built yet stay disabled.
    QStringList captions;
    for (QToolButton* b : w.toolButtons()) {
        captions << b->text();
    }
    // Rubrik appears twice, so a caption does not identify a button. The tests therefore look
    // buttons up by Command.
    EXPECT_EQ(captions, (QStringList{"Erfassen", "Termin", "Bearbeiten", "Rubrik", "Suchen", "Wechseln",
                                     "Berechnen", "Scannen", "Rubrik", "Gesamt", "Einstellugen", "Farben",
                                     "Backup", "Angebote", "Beenden"}));
    EXPECT_EQ(w.toolButton(Command::Erfassen)->toolTip(), "Ereignissdaten eingeben.");
    EXPECT_EQ(w.toolButton(Command::DateiDrucken)->toolTip(), "Gesamte Datendatei drucken.");
    EXPECT_EQ(w.toolButton(Command::Erfassen)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(w.toolButton(Command::Erfassen)->autoRaise());
    EXPECT_FALSE(w.toolButton(Command::Erfassen)->icon().isNull());
    EXPECT_TRUE(w.menuAction(Command::DatenbildGeometrie)->isEnabled());
    EXPECT_TRUE(w.menuAction(Command::DatenbildEinAus)->isEnabled());
    // Beenden is the last button, so if its right edge lies within the panel, the whole row fits.
    EXPECT_EQ(w.toolButton(Command::Beenden)->x() + w.toolButton(Command::Beenden)->width() <=
                  w.toolBarPanel()->width(),
              true);
}

TEST(EreignisFrame, HelpTopicsFromMenuAndF1) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    ASSERT_TRUE(h.start());
    ereignis::MainWindow& w = *h.app().mainWindow();
    w.menuAction(Command::SoBeginnenSie)->trigger();
    w.menuAction(Command::HilfeInhalt)->trigger();
    w.menuAction(Command::HilfeAllgemein)->trigger();
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_F1);
    // The topics are recorded in the order of the calls: 1150 for So beginnen Sie, 100 for the
    // contents, 150 for the general help. F1 in the main window opens the same topic as the
    // contents entry.
    EXPECT_EQ(h.platform().helpTopics(), (QList<int>{1150, 100, 150, 100}));
}

// Prepares a book with three events and two appointments but does not start the program. Each test
// first writes the owner file that selects the overview and switches the data screen on or off,
// and then calls start, since the settings are to be in place when the program reads them.
// GoogleTest builds a new fixture for each test, so no files carry over.
class EreignisDataScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h.data().copyInstallationFile("Ereignis-Hilfe.html");
        writeOptions(h.data(), kBook);
        addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024", "01.03.2025");
        addEvent(h.data(), kBook, "Haus", "Dach", "03.04.2023");
        // The lower-case haus is deliberate: the category overview has to count it together with
        // Haus. Its reminder lies after the harness's day, 05.03.2025, and the one of Auto lies
        // before it.
        addEvent(h.data(), kBook, "haus", "Keller", "03.04.2025", "10.03.2025");
        addAppointment(h.data(), "05.03.2025", "Zahnarzt");
        addAppointment(h.data(), "06.03.2025", "Friseur");
    }
    AppHarness h;
};

// Has a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one.
TEST(EreignisDataScreenEmpty, AnEmptyBookShowsTheTitleRowsAndOneEmptyRowInEveryOverview) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    // Creates the book file without events. If there were no book at all, the no-book message
    // would appear and the check for silence below would fail.
    ASSERT_TRUE(storage::buchdatei_anlegen(h.data().folder(), kBook).ok());
    writeOwner(h.data(), kBook, 0, 1);
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.platform().messages().isEmpty());
    ereignis::DataScreen& ds = *h.app().mainWindow()->dataScreen();
    const QStringList five(5, QString());
    EXPECT_EQ(ds.shownRows(), QList<QStringList>{five});
    // Title rows are fixed rows of the grid and are not part of shownRows. In cell the column
    // comes first and the row second.
    EXPECT_EQ(ds.overviewGrid()->grid().fixedRows(), 2);
    EXPECT_EQ(ds.overviewGrid()->grid().cell(0, 0), "Rubriken");
    EXPECT_EQ(ds.overviewGrid()->grid().cell(1, 1), "Einträge");

    QTest::mouseClick(ds.button(1), Qt::LeftButton);
    EXPECT_EQ(ds.shownRows(), QList<QStringList>{five});
    EXPECT_EQ(ds.overviewGrid()->grid().cell(4, 0), "Anz. Tage");

    // No Termin.trm: the title row and one empty row.
    QTest::mouseClick(ds.button(2), Qt::LeftButton);
    // The appointment overview has seven columns where the other two have five, and a single title
    // row instead of two.
    EXPECT_EQ(ds.shownRows(), QList<QStringList>{QStringList(7, QString())});
    EXPECT_EQ(ds.appointmentGrid()->grid().fixedRows(), 1);
    EXPECT_EQ(ds.appointmentGrid()->grid().cell(6, 0), "Vorlauf");
}

TEST_F(EreignisDataScreen, ToggleTwiceLeavesRowsAndOwnerFileAsBefore) {
    writeOwner(h.data(), kBook, 0, 1);
    ASSERT_TRUE(h.start());
    ereignis::MainWindow& w = *h.app().mainWindow();
    ereignis::DataScreen& ds = *w.dataScreen();
    EXPECT_TRUE(ds.isVisible());
    EXPECT_FALSE(w.titleLabel(0)->isVisible());
    const QList<QStringList> rows = ds.shownRows();
    // Haus and haus share one row: two entries, with 2023 taken from Dach as the first year and
    // 2025 from Keller as the last. Auto has a single entry, so both years are 2024.
    EXPECT_EQ(rows, (QList<QStringList>{{"Auto", "1", "      2024", "      2024", "         1"},
                                        {"Haus", "2", "      2023", "      2025", "         1"}}));
    // Kept as raw bytes, so the comparison at the end also notices a change in a field this test
    // does not know about.
    const QByteArray owner = h.data().read("Haus.sti");
    QAction* toggle = w.menuAction(Command::DatenbildEinAus);
    // The neutral caption lasts until the first toggle. From then on the text names what the next
    // click will do, while the check mark shows the present state.
    EXPECT_EQ(toggle->text(), "Datenbildschirm Ein/Aus");
    EXPECT_TRUE(toggle->isChecked());

    toggle->trigger();
    EXPECT_EQ(toggle->text(), "Datenbildschirm einschalten");
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(ds.isVisible());
    EXPECT_TRUE(w.titleLabel(0)->isVisible());
    EXPECT_TRUE(w.titleLabel(1)->isVisible());
    // The file is read while the program is still running, so the switch has to be stored at once
    // and not at exit.
    EXPECT_EQ(readOwner(h.data(), kBook).Datenbildschirm, 0);

    toggle->trigger();
    EXPECT_EQ(toggle->text(), "Datenbildschirm ausschalten");
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(ds.isVisible());
    EXPECT_FALSE(w.titleLabel(0)->isVisible());
    EXPECT_EQ(ds.shownRows(), rows);
    EXPECT_EQ(h.data().read("Haus.sti"), owner);
}

TEST_F(EreignisDataScreen, SwitchingOverviewsWritesTheOwnerFileAndRestoresTheRows) {
    writeOwner(h.data(), kBook, 0, 1, 0);
    ASSERT_TRUE(h.start());
    ereignis::DataScreen& ds = *h.app().mainWindow()->dataScreen();
    const QList<QStringList> categories = ds.shownRows();
    EXPECT_EQ(ds.titleBar()->text(), "Übersicht Rubriken");

    // The start was in overview 0, so the buttons are pressed in the order 2, 1, 0. Each press
    // changes the view, and the last one has to bring back the rows saved above.
    QTest::mouseClick(ds.button(2), Qt::LeftButton);
    EXPECT_EQ(readOwner(h.data(), kBook).Uebersicht, 2);
    EXPECT_EQ(ds.titleBar()->text(), "Übersicht Allgemeine Termine");
    EXPECT_TRUE(ds.appointmentGrid()->isVisible());
    EXPECT_FALSE(ds.overviewGrid()->isVisible());
    EXPECT_EQ(
        ds.shownRows(),
        (QList<QStringList>{{"1", "05.03.2025", "10:00", "Hinweis   ", "Anna      ", "Zahnarzt  ", "   0"},
                            {"2", "06.03.2025", "10:00", "Hinweis   ", "Anna      ", "Friseur   ", "   0"}}));
    // The chosen button is marked by its dark red text, and the one chosen before has to return to
    // black.
    EXPECT_EQ(ds.button(2)->palette().color(QPalette::ButtonText), QColor(128, 0, 0));
    EXPECT_EQ(ds.button(0)->palette().color(QPalette::ButtonText), QColor(Qt::black));

    // The last column counts the days left: from 05.03. to 10.03. there are 5. Dach was entered
    // without a reminder and does not appear.
    QTest::mouseClick(ds.button(1), Qt::LeftButton);
    EXPECT_EQ(readOwner(h.data(), kBook).Uebersicht, 1);
    EXPECT_EQ(ds.titleBar()->text(), "Übersicht Ereignis-Termine");
    // Today is 05.03.2025: the reminder of 01.03. is past (TageDatenbild 0), the one of 10.03. comes.
    EXPECT_EQ(ds.shownRows(),
              (QList<QStringList>{{"haus", "Keller", "03.04.2025", "10.03.2025", "         5"}}));

    QTest::mouseClick(ds.button(0), Qt::LeftButton);
    EXPECT_EQ(readOwner(h.data(), kBook).Uebersicht, 0);
    EXPECT_EQ(ds.shownRows(), categories);
}

TEST_F(EreignisDataScreen, EachBookOpensWithItsOverviewAndTheChosenButtonMarked) {
    // Overview 2 comes from the owner file alone. No button is pressed, so the view, the title and
    // the marked button must all follow from the start.
    writeOwner(h.data(), kBook, 2, 1);
    ASSERT_TRUE(h.start());
    ereignis::DataScreen& ds = *h.app().mainWindow()->dataScreen();
    EXPECT_TRUE(ds.appointmentGrid()->isVisible());
    EXPECT_EQ(ds.titleBar()->text(), "Übersicht Allgemeine Termine");
    EXPECT_EQ(ds.button(2)->palette().color(QPalette::Button), QColor(192, 220, 192));
    EXPECT_EQ(ds.shownRows().size(), 2);
}

TEST_F(EreignisDataScreen, DataScreenOffShowsTheTitleLabelsPlacedByTheScreen) {
    writeOwner(h.data(), kBook, 0, 0);
    ASSERT_TRUE(h.start());
    ereignis::MainWindow& w = *h.app().mainWindow();
    EXPECT_FALSE(w.dataScreen()->isVisible());
    QLabel* t1 = w.titleLabel(0);
    QLabel* t2 = w.titleLabel(1);
    ASSERT_TRUE(t1->isVisible());
    // 1280 x 1024: (round(640 - w1), 372) and (round(640 - w2 / 8), 552).
    EXPECT_EQ(t1->pos(), QPoint(640 - t1->width(), 372));
    // The position is rounded with halves to even, as the shared rounding function does it. A
    // label 108 pixels wide gives 640 - 13.5 = 626.5 and so 626, where ordinary rounding would
    // give 627.
    EXPECT_EQ(t2->pos(), QPoint(text::roundHalfEven(640 - t2->width() / 8.0), 552));
}

} // namespace

namespace {

// The category overview's columns are as wide right after the start as after a refresh.
TEST(EreignisFrame, OverviewColumnsAfterStartAreThoseOfARefresh) {
    test::AppHarness h;
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    const storage::DataFolder folder = h.data().folder();
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
    // Twelve events fall into four categories of three. The days run from 10 to 21 May, so two
    // digits suffice without padding, and the amounts rise from 0 to 13579.5.
    for (int i = 0; i < 12; ++i) {
        storage::EventRecord r;
        r.Rubrik = QStringLiteral("Rubrik mit langem Namen %1").arg(i % 4);
        r.Ereignis = QStringLiteral("Ereignis %1").arg(i);
        r.Wann = QStringLiteral("%1.05.2024").arg(i + 10);
        // The blank date mask, the form in which no reminder date has been entered.
        r.Termin = QStringLiteral("  .  .    ");
        r.Ausgaben = 1234.5 * i;
        ASSERT_TRUE(storage::ereignis_einfuegen(folder, QStringLiteral("Haus"), r));
    }
    storage::OwnerRecord owner;
    owner.Waehrung = QStringLiteral("€");
    // The measured grid is part of the data screen, so that has to be switched on before the
    // start.
    owner.Datenbildschirm = 1;
    ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Haus");
    ASSERT_TRUE(storage::optionen_speichern(folder, options));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    // Lets pending layout and resize events run first; otherwise widths that are still about to
    // change could be measured. The same is done after the refresh, so both measurements are taken
    // under equal conditions.
    QApplication::processEvents();
    // Measures anew at each call. The list taken at the start is stored before refresh runs,
    // because afterwards the original widths can no longer be read from the grid.
    auto widths = [w] {
        QList<int> out;
        const QHeaderView* header = w->dataScreen()->overviewGrid()->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            out << header->sectionSize(c);
        }
        return out;
    };
    const QList<int> atStart = widths();
    w->refresh();
    QApplication::processEvents();
    EXPECT_EQ(atStart, widths());
}

} // namespace
