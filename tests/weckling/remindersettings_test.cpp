// "Farb- und Schriftwahl": modes, colours, melody, saving, defaults and the keys.
#include "weckling/weckling_test_support.h"

#include "core/storage/appearance.h"
#include "core/text/placement.h"
#include "ui/platform/fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringListModel>
#include <QToolButton>

using namespace chronik;
using namespace chronik::test;
namespace ct = chronik::testing;

namespace {

// The tests open the settings window from a waiting reminder, act on its controls, then look at
// three places: the settings window, the reminder window and the files in the data folder. The
// text of the shown entry tells how the window was left. With entries "eins" and "zwei", "zwei"
// means the wait ended and the program moved on, as after "Speichern >>" or "Beenden"; "eins"
// means the entry still waits, as after applying a style.
class SettingsTest : public WecklingTest {
protected:
    // Two due entries, so that leaving the settings shows the second one.
    void startWithTwoEntries() {
        // The book has to be in the folder before start(), which decides there and then whether
        // anything is due.
        book(QStringLiteral("Haus"), {due(QStringLiteral("eins")), due(QStringLiteral("zwei"))});
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(h.start());
    }
    // Reads quorin.cfg back from disk, whereas app().options() gives the settings in memory;
    // comparing the two shows whether a change was saved. EXPECT is used because ASSERT cannot
    // return from a function with a result, so a failed read is reported and o is returned all the
    // same.
    storage::ReminderOptions stored() {
        storage::ReminderOptions o;
        EXPECT_TRUE(storage::weckoptionen_lesen(h.data().folder(), o).ok());
        return o;
    }
    // Field 1 is the value beside the caption "Ereignis" of an event reminder, which tells the
    // entries of these tests apart.
    QString shownEreignis() { return window().value(1)->text(); }
    void clickListEntry(weckling::ReminderSettingsWindow& s, const QString& name) {
        const int row = s.listModel()->stringList().indexOf(name);
        // indexOf gives -1 for a name that is not in the list; stopping here avoids a click at the
        // rectangle of an invalid index.
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = s.listModel()->index(row, 0);
        // visualRect is measured in the viewport. An entry scrolled out of sight would have its
        // centre outside it, and the click would miss.
        s.list()->scrollTo(index);
        QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {}, s.list()->visualRect(index).center());
    }
};

TEST_F(SettingsTest, OpensInStyleModeBelowTheCentreWithTheSettingsInMemory) {
    // The sizes 20 and 12, the melody and the title colour all differ from the defaults 18, 10,
    // off and 1E3D53, so the window can show them only if it takes over the loaded settings.
    // TextFarbe is left alone, so the sample for the values must show its default, 5C6B89.
    book(QStringLiteral("Haus"), {due(QStringLiteral("eins"))});
    storage::ReminderOptions o;
    o.UeberschriftGroesse = 20;
    o.TextGroesse = 12;
    o.Melodie = 1;
    o.UeberschriftFarbe = storage::farbwert(1, 2, 3);
    options(o);
    h.data().write(QStringLiteral("Styledat1.txt"), QByteArray("Slate Classico"));
    ASSERT_TRUE(h.start());
    auto& s = openSettings();

    EXPECT_EQ(s.windowTitle(), QStringLiteral("Farb- und Schriftwahl"));
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.isModal());
    // The reminder window is placed by the same function without offsets; here the 50 moves the
    // settings window down from the centre.
    EXPECT_EQ(s.pos(), text::centredPosition(QSize(1280, 1024), s.size(), 0, 50));
    EXPECT_EQ(s.focusWidget(), s.styleModeButton());
    EXPECT_EQ(s.mode(), weckling::ReminderSettingsWindow::Mode::Style);
    EXPECT_EQ(s.titleSizeSpin()->value(), 20);
    EXPECT_EQ(s.textSizeSpin()->value(), 12);
    // In style mode the sizes are shown but cannot be changed; font mode enables the same fields.
    EXPECT_FALSE(s.titleSizeSpin()->isEnabled());
    EXPECT_FALSE(s.textSizeLabel()->isEnabled());
    EXPECT_EQ(s.titleSizeLabel()->text(), QStringLiteral("Schriftgrösse Überschrift "));
    EXPECT_EQ(s.textSizeLabel()->text(), QStringLiteral("Schriftgrösse Termine"));
    EXPECT_EQ(s.colourSample(weckling::ReminderSettingsWindow::TitleColour)->text(),
              QStringLiteral("Schriftfarbe Überschriften"));
    EXPECT_EQ(s.colourSample(weckling::ReminderSettingsWindow::CaptionColour)->text(),
              QStringLiteral("Schriftfarbe Überschriften Termin"));
    EXPECT_EQ(s.colourSample(weckling::ReminderSettingsWindow::ValueColour)->text(),
              QStringLiteral("Schriftfarbe Termine"));
    EXPECT_EQ(textColour(s.colourSample(weckling::ReminderSettingsWindow::TitleColour)), QColor(1, 2, 3));
    EXPECT_EQ(textColour(s.colourSample(weckling::ReminderSettingsWindow::ValueColour)),
              QColor(0x5C, 0x6B, 0x89));
    EXPECT_TRUE(s.melodyBox()->isChecked());
    // The text names what the next click does, not the present state: with the melody on it offers
    // "ausschalten".
    EXPECT_EQ(s.melodyBox()->text(), QStringLiteral("Melodie ausschalten"));
    EXPECT_EQ(s.headingLabel()->text(), QStringLiteral("Aktiver Style"));
    EXPECT_EQ(s.nameEdit()->text(), QStringLiteral("Slate Classico"));
    EXPECT_EQ(s.activeNamePanel()->text(), QStringLiteral("Slate Classico"));
    // The button stays off until an entry has been clicked in the list, even though a name already
    // stands in the edit.
    EXPECT_FALSE(s.activateButton()->isEnabled());
    EXPECT_EQ(s.activateButton()->text(), QStringLiteral("Style aktivieren"));
    EXPECT_EQ(s.defaultsButton()->text(), QStringLiteral("Grundeinst."));
    EXPECT_EQ(s.saveButton()->text(), QStringLiteral("Speichern >>"));
    EXPECT_EQ(s.quitButton()->text(), QStringLiteral("Beenden"));
    EXPECT_EQ(s.helpButton()->text(), QStringLiteral("Hilfe"));

    // The styles: "Windows" once, the program's styles, sorted.
    const QStringList styles = s.listModel()->stringList();
    EXPECT_EQ(styles.count(QStringLiteral("Windows")), 1);
    EXPECT_TRUE(styles.contains(QStringLiteral("Lavender Classico")));
    EXPECT_TRUE(styles.contains(QStringLiteral("Fusion")));
    // Comparing each name with the one before it, by strictly less, proves two things at once: the
    // order ignores case, and no name occurs twice, not even in another spelling of case.
    for (int i = 1; i < styles.size(); ++i) {
        EXPECT_LT(styles[i - 1].compare(styles[i], Qt::CaseInsensitive), 0) << styles[i].toStdString();
    }
    saveScreenshot(s, QStringLiteral("weckling-einstellungen-style"));

    // "Style/Schrift" again brings the same window to the front, the entry still waits.
    QTest::mouseClick(window().settingsButton(), Qt::LeftButton);
    EXPECT_EQ(app().settingsWindow(), &s);
    int settingsWindows = 0;
    // Counting the top-level windows by object name also finds a second settings window that the
    // program no longer points to, which the pointer comparison alone would not show.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        settingsWindows += w->objectName() == QStringLiteral("ReminderSettingsWindow") ? 1 : 0;
    }
    EXPECT_EQ(settingsWindows, 1);
    EXPECT_EQ(shownEreignis(), QStringLiteral("eins"));
}

TEST_F(SettingsTest, FontModeListsTheFontsAndAClickTakesOne) {
    startWithTwoEntries();
    auto& s = openSettings();
    click(s.fontModeButton());
    EXPECT_EQ(s.mode(), weckling::ReminderSettingsWindow::Mode::Font);
    EXPECT_TRUE(s.titleSizeSpin()->isEnabled());
    EXPECT_TRUE(s.textSizeLabel()->isEnabled());
    EXPECT_EQ(s.headingLabel()->text(), QStringLiteral("Aktive Schrift"));
    // Without a quorin.cfg the active font is the default one.
    EXPECT_EQ(s.nameEdit()->text(), QStringLiteral("Book Antiqua"));
    const QStringList fonts = s.listModel()->stringList();
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_EQ(fonts, ui::settingsFontNames());
    EXPECT_FALSE(fonts.contains(QStringLiteral("Lavender Classico")));

    // Which fonts exist depends on the machine. "DejaVu Sans" is taken if it is listed, otherwise
    // the last name, so the test needs no particular font.
    const QString pick =
        fonts.contains(QStringLiteral("DejaVu Sans")) ? QStringLiteral("DejaVu Sans") : fonts.last();
    clickListEntry(s, pick);
    EXPECT_EQ(s.nameEdit()->text(), pick);
    // The edit previews the choice: it writes the name in the very font it names.
    EXPECT_EQ(s.nameEdit()->font().family(), pick);
    EXPECT_EQ(s.activeNamePanel()->text(), pick);
    EXPECT_TRUE(s.activateButton()->isEnabled());
    // A double click in font mode only takes the name: the window stays, no style changes.
    const QModelIndex index = s.list()->currentIndex();
    doubleClick(s.list(), index);
    EXPECT_EQ(app().settingsWindow(), &s);
    // No style file was written before, so its absence proves that the double click did not go the
    // way it goes in style mode.
    EXPECT_FALSE(h.data().exists(QStringLiteral("Styledat1.txt")));
    saveScreenshot(s, QStringLiteral("weckling-einstellungen-schrift"));

    // Back to style mode shows the styles and the active style again.
    click(s.styleModeButton());
    EXPECT_EQ(s.headingLabel()->text(), QStringLiteral("Aktiver Style"));
    // "Windows" is the active style shown when there is no Styledat1.txt. The font clicked before
    // must not linger in the edit.
    EXPECT_EQ(s.nameEdit()->text(), QStringLiteral("Windows"));
    EXPECT_FALSE(s.titleSizeSpin()->isEnabled());
    // Changing the mode also drops the earlier choice, so the button waits for a new click.
    EXPECT_FALSE(s.activateButton()->isEnabled());
}

TEST_F(SettingsTest, GrundeinstThenSpeichernInFontModeStoresTheDefaults) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("eins")), due(QStringLiteral("zwei"))});
    // Sizes, colours, font and melody are all set away from their defaults, and the style too. Any
    // default seen later must therefore come from "Grundeinst." and cannot have been there from
    // the start.
    storage::ReminderOptions o;
    o.UeberschriftGroesse = 30;
    o.TextGroesse = 14;
    o.Modus = 1;
    o.TextFarbe = storage::farbwert(9, 9, 9);
    o.UeberschriftFarbe = storage::farbwert(8, 8, 8);
    o.TerminUeberschriftFarbe = storage::farbwert(7, 7, 7);
    o.Schriftname = QStringLiteral("Verdana");
    o.Melodie = 1;
    options(o);
    h.data().write(QStringLiteral("Styledat1.txt"), QByteArray("Fusion"));
    ASSERT_TRUE(h.start());
    auto& s = openSettings();
    click(s.fontModeButton());
    click(s.defaultsButton());

    // quorin.cfg is written at once, the window shows the defaults and stays open.
    EXPECT_EQ(stored().UeberschriftGroesse, 18);
    EXPECT_EQ(app().settingsWindow(), &s);
    EXPECT_EQ(s.titleSizeSpin()->value(), 18);
    EXPECT_EQ(s.textSizeSpin()->value(), 10);
    EXPECT_EQ(s.nameEdit()->text(), QStringLiteral("Book Antiqua"));
    EXPECT_FALSE(s.melodyBox()->isChecked());
    EXPECT_EQ(s.melodyBox()->text(), QStringLiteral("Melodie einschalten"));
    EXPECT_EQ(textColour(s.colourSample(weckling::ReminderSettingsWindow::TitleColour)),
              QColor(0x1E, 0x3D, 0x53));
    EXPECT_EQ(textColour(s.colourSample(weckling::ReminderSettingsWindow::CaptionColour)),
              QColor(0x24, 0x49, 0x64));
    EXPECT_EQ(textColour(s.colourSample(weckling::ReminderSettingsWindow::ValueColour)),
              QColor(0x5C, 0x6B, 0x89));
    // The defaults include the style: its name goes to Styledat1.txt and it is applied to the
    // running application at once, although the window is in font mode.
    EXPECT_EQ(h.data().read(QStringLiteral("Styledat1.txt")), QByteArray("Lavender Classico"));
    EXPECT_EQ(ui::currentVisualStyle(*qApp), QStringLiteral("Lavender Classico"));
    // The reminder window follows only at "Speichern >>" in font mode.
    EXPECT_EQ(textColour(window().titleLine(0)), QColor(8, 8, 8));

    click(s.saveButton());
    const storage::ReminderOptions saved = stored();
    EXPECT_EQ(saved.UeberschriftGroesse, 18);
    EXPECT_EQ(saved.TextGroesse, 10);
    // The mode the window is in when saving is stored with the rest: 2 for font mode, 1 for style
    // mode. Here it replaces the 1 set above.
    EXPECT_EQ(saved.Modus, 2);
    EXPECT_EQ(saved.Schriftname, QStringLiteral("Book Antiqua"));
    EXPECT_EQ(saved.UeberschriftFarbe, storage::farbwert(0x1E, 0x3D, 0x53));
    EXPECT_EQ(saved.TerminUeberschriftFarbe, storage::farbwert(0x24, 0x49, 0x64));
    EXPECT_EQ(saved.TextFarbe, storage::farbwert(0x5C, 0x6B, 0x89));
    EXPECT_EQ(saved.Melodie, 0);
    // Saving in font mode leaves the style file as "Grundeinst." wrote it; the font name in the
    // edit must not end up there.
    EXPECT_EQ(h.data().read(QStringLiteral("Styledat1.txt")), QByteArray("Lavender Classico"));

    // Leaving ended the wait: the second entry is shown, in the new fonts, both title lines in 18
    // points until the next start.
    h.processEvents();
    EXPECT_EQ(app().settingsWindow(), nullptr);
    EXPECT_EQ(shownEreignis(), QStringLiteral("zwei"));
    // At a start the first title line is 5 points larger than the second, 23 to 18 with the
    // defaults. Saving in font mode gives both lines the same stored size.
    EXPECT_EQ(window().titleLine(0)->font().pointSize(), 18);
    EXPECT_EQ(window().titleLine(1)->font().pointSize(), 18);
    EXPECT_EQ(window().value(0)->font().family(), QStringLiteral("Book Antiqua"));
}

TEST_F(SettingsTest, SpeichernInFontModeWithoutQuorinCfgWritesTheChoicesNotTheDefaults) {
    startWithTwoEntries();
    // The test is about creating the file, so it must not exist beforehand.
    ASSERT_FALSE(h.data().exists(QStringLiteral("quorin.cfg")));
    auto& s = openSettings();
    click(s.fontModeButton());
    s.titleSizeSpin()->setValue(24);
    s.textSizeSpin()->setValue(13);
    // The name has 40 characters, but the record keeps 30. The cut falls inside "langen", so "la"
    // is what remains of that word.
    s.nameEdit()->setText(QStringLiteral("Eine Schrift mit einem sehr langen Namen"));
    s.melodyBox()->click();
    EXPECT_EQ(s.melodyBox()->text(), QStringLiteral("Melodie ausschalten"));
    // The answer has to be ready before the click, because the scripted platform gives it in place
    // of a colour dialog while the click is handled.
    h.platform().answerColour(QColor(0x11, 0x22, 0x33));
    click(s.colourButton(weckling::ReminderSettingsWindow::ValueColour));
    click(s.saveButton());

    const QByteArray bytes = h.data().read(QStringLiteral("quorin.cfg"));
    // The record is 656 bytes long: 592 reserved bytes, then 64 bytes with the settings. With no
    // older file to take them from, the reserved bytes are written as zeros, and so are byte 647
    // and bytes 652 to 655.
    ASSERT_EQ(bytes.size(), 656);
    EXPECT_EQ(bytes.left(592), QByteArray(592, '\0'));
    EXPECT_EQ(bytes.mid(647, 1), QByteArray(1, '\0'));
    EXPECT_EQ(bytes.mid(652, 4), QByteArray(4, '\0'));
    const storage::ReminderOptions saved = stored();
    EXPECT_EQ(saved.UeberschriftGroesse, 24);
    EXPECT_EQ(saved.TextGroesse, 13);
    EXPECT_EQ(saved.Schriftname, QStringLiteral("Eine Schrift mit einem sehr la")); // 30 characters
    EXPECT_EQ(saved.Melodie, 1);
    EXPECT_EQ(saved.TextFarbe, storage::farbwert(0x11, 0x22, 0x33));
    // The title colour was not touched, so its default is written along with the choices.
    EXPECT_EQ(saved.UeberschriftFarbe, storage::farbwert(0x1E, 0x3D, 0x53));
    // Both title lines get 24 points; after a new start the first would have 29.
    EXPECT_EQ(window().titleLine(0)->font().pointSize(), 24);
    EXPECT_EQ(window().titleLine(1)->font().pointSize(), 24);
    EXPECT_EQ(window().caption(0)->font().pointSize(), 13);
    EXPECT_EQ(shownEreignis(), QStringLiteral("zwei"));
}

TEST_F(SettingsTest, SpeichernKeepsTheReservedBytesOfAnExistingQuorinCfg) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("eins"))});
    QByteArray bytes = storage::ReminderOptions().encode();
    // Fills the reserved part with values from 1 to 251, so no byte is zero: byte 250 gets 251,
    // byte 251 gets 1 again, and byte 591 gets 90. Bytes that were cleared or moved would show in
    // the comparison.
    for (int i = 0; i < 592; ++i) {
        bytes[i] = char(i % 251 + 1);
    }
    h.data().write(QStringLiteral("quorin.cfg"), bytes);
    ASSERT_TRUE(h.start());
    auto& s = openSettings();
    click(s.saveButton()); // style mode
    const QByteArray after = h.data().read(QStringLiteral("quorin.cfg"));
    ASSERT_EQ(after.size(), 656);
    // Just the first 592 bytes must survive. The 64 bytes after them hold the settings and may
    // change, as the mode does here.
    EXPECT_EQ(after.left(592), bytes.left(592));
    EXPECT_EQ(stored().Modus, 1);
    // Style mode: the edit's text becomes the style name, and the reminder window resizable.
    EXPECT_EQ(h.data().read(QStringLiteral("Styledat1.txt")), QByteArray("Windows"));
    EXPECT_TRUE(window().isResizable());
    EXPECT_TRUE(app().isFinished()); // it was the only entry
}

// A quorin.cfg cut short or grown beyond its record: "Speichern >>" keeps what it would drop and
// says where.
TEST_F(SettingsTest, SpeichernKeepsADamagedOrLongerQuorinCfgAndSaysWhere) {
    const QByteArray record = storage::ReminderOptions().encode();
    // Four bytes three times make 12, the number that the second notice names.
    const QByteArray tail = QByteArray("Rest", 4).repeated(3);
    struct Case {
        QByteArray held;
        QString keptName; // a pattern for the rest file's time
        QByteArray kept;
        QString notice; // %1 the file, %2 the copy
    };
    // In the first case the record stops after 300 of 656 bytes, so the whole file is kept as a
    // copy and a new one is written. In the second the record is complete and just the 12 bytes
    // behind it are put aside.
    const Case cases[] = {
        {record.left(300), QStringLiteral("^quorin\\.cfg\\.beschädigt$"), record.left(300),
         QStringLiteral("Die Datei \u201E%1\u201C war beschädigt und wurde mit gültigen Einstellungen neu "
                        "geschrieben.\nDie beschädigte Datei wurde als \u201E%2\u201C aufbewahrt.")},
        {record + tail, QStringLiteral("^quorin\\.cfg\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}$"), tail,
         QStringLiteral("Am Ende der Datei \u201E%1\u201C stand ein unvollständiger Datensatz (12 Byte).\n"
                        "Er wurde vor dem Schreiben in der Datei \u201E%2\u201C gesichert.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptName.toStdString());
        // Each case gets its own harness, and with it its own folder and message list, so a copy
        // or notice from one case cannot count in the next.
        WecklingHarness run;
        run.platform().setToday(kToday);
        ct::writeBook(run.data().filePath(QStringLiteral("Haus.was")), {due(QStringLiteral("eins"))});
        run.data().write(QStringLiteral("quorin.cfg"), c.held);
        ASSERT_TRUE(run.start());
        ASSERT_NE(run.app().reminderWindow(), nullptr);
        click(run.app().reminderWindow()->settingsButton());
        ASSERT_NE(run.app().settingsWindow(), nullptr);
        click(run.app().settingsWindow()->saveButton()); // style mode

        // The name of the rest file contains the time of writing and cannot be known in advance,
        // so the folder is searched by pattern; exactly one file may match.
        QStringList kept = QDir(run.data().path()).entryList(QDir::Files);
        kept.removeAll(QStringLiteral("quorin.cfg"));
        kept = kept.filter(QRegularExpression(c.keptName));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(run.data().read(kept[0]), c.kept);
        // Whether the old file was too short or too long, the new one has the exact length of one
        // record.
        EXPECT_EQ(run.data().read(QStringLiteral("quorin.cfg")).size(), 656);
        ASSERT_EQ(run.platform().messages().size(), 1);
        const ui::RecordedMessage& m = run.platform().messages().at(0);
        EXPECT_EQ(m.title, QStringLiteral("Farb- und Schriftwahl"));
        // arg with two strings replaces both markers in one pass, so a percent sign inside the
        // first path cannot be taken for a marker.
        EXPECT_EQ(m.text, c.notice.arg(run.data().filePath(QStringLiteral("quorin.cfg")),
                                       run.data().filePath(kept[0])));
    }
}

TEST_F(SettingsTest, AColourChosenAndBeendenIsGoneAtTheNextStart) {
    startWithTwoEntries();
    // These are the bytes that the next line puts into quorin.cfg, kept to show later that
    // "Beenden" wrote nothing to it.
    const QByteArray before = storage::ReminderOptions().encode();
    options(storage::ReminderOptions()); // quorin.cfg with the defaults, written after the start
    auto& s = openSettings();
    ui::CustomColours custom;
    custom.fill(QColor(Qt::white));
    custom[0] = QColor(0xAB, 0xCD, 0xEF);
    h.platform().answerColour(QColor(0xC0, 0x10, 0x20), custom);
    click(s.colourButton(weckling::ReminderSettingsWindow::TitleColour));

    // The chosen colour takes effect at once on both title lines of the waiting reminder, without
    // saving.
    EXPECT_EQ(textColour(window().titleLine(0)), QColor(0xC0, 0x10, 0x20));
    EXPECT_EQ(textColour(window().titleLine(1)), QColor(0xC0, 0x10, 0x20));
    EXPECT_EQ(textColour(s.colourSample(weckling::ReminderSettingsWindow::TitleColour)),
              QColor(0xC0, 0x10, 0x20));
    ASSERT_EQ(h.platform().colourChoices().size(), 1);
    // The dialog starts from the colour now in use, here the default.
    EXPECT_EQ(h.platform().colourChoices().first().initial, QColor(0x1E, 0x3D, 0x53));
    // The custom colours follow another rule than the settings: they are in farb.txt as soon as
    // the dialog is confirmed, whatever button closes the window.
    const storage::CustomColours kept = storage::farbtxt_lesen(h.data().folder());
    EXPECT_EQ(kept[0], storage::farbwert(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(kept[1], storage::kWeiss);

    click(s.quitButton());
    EXPECT_EQ(app().settingsWindow(), nullptr);
    EXPECT_EQ(shownEreignis(), QStringLiteral("zwei"));                     // the wait ended
    EXPECT_EQ(textColour(window().titleLine(0)), QColor(0xC0, 0x10, 0x20)); // in effect until the end
    EXPECT_EQ(h.data().read(QStringLiteral("quorin.cfg")), before);
    h.shutdown();

    // The new start reads quorin.cfg again, so the red that lived in memory is gone and the stored
    // default returns.
    ASSERT_TRUE(h.start());
    EXPECT_EQ(textColour(window().titleLine(0)), QColor(0x1E, 0x3D, 0x53));
}

TEST_F(SettingsTest, ACancelledColourChoiceChangesNothingButKeepsTheCustomColours) {
    startWithTwoEntries();
    storage::CustomColours mine{};
    mine.fill(storage::kWeiss);
    // The last of the 16 places is marked and the others stay white, so a table that was loaded
    // short or shifted would be noticed.
    mine[15] = storage::farbwert(1, 2, 3);
    ASSERT_TRUE(storage::farbtxt_speichern(h.data().folder(), mine).ok());
    auto& s = openSettings();
    // No colour as the answer stands for a cancelled dialog.
    h.platform().answerColour(std::nullopt);
    click(s.colourButton(weckling::ReminderSettingsWindow::CaptionColour));
    ASSERT_EQ(h.platform().colourChoices().size(), 1);
    EXPECT_EQ(h.platform().colourChoices().first().customIn[15], QColor(1, 2, 3)); // farb.txt was loaded
    EXPECT_EQ(textColour(window().caption(0)), QColor(0x24, 0x49, 0x64));
    // Neither the display nor the settings in memory may move; a colour changed in memory alone
    // would be written by a later "Speichern >>".
    EXPECT_EQ(app().options().TerminUeberschriftFarbe, storage::farbwert(0x24, 0x49, 0x64));
    EXPECT_EQ(storage::farbtxt_lesen(h.data().folder()), mine);
    EXPECT_EQ(app().settingsWindow(), &s);
}

TEST_F(SettingsTest, ADoubleClickOnAStyleAppliesItAndTheEntryStays) {
    startWithTwoEntries();
    auto& s = openSettings();
    const int row = s.listModel()->stringList().indexOf(QStringLiteral("Iceberg Classico"));
    ASSERT_GE(row, 0);
    const QModelIndex index = s.listModel()->index(row, 0);
    s.list()->scrollTo(index);
    doubleClick(s.list(), index);
    h.processEvents();
    EXPECT_EQ(ui::currentVisualStyle(*qApp), QStringLiteral("Iceberg Classico"));
    EXPECT_EQ(app().styleName(), QStringLiteral("Iceberg Classico"));
    EXPECT_EQ(h.data().read(QStringLiteral("Styledat1.txt")), QByteArray("Iceberg Classico"));
    // Applying a style closes the settings window like saving does, but the wait goes on, so the
    // same entry remains.
    EXPECT_EQ(app().settingsWindow(), nullptr);
    EXPECT_EQ(shownEreignis(), QStringLiteral("eins"));
    // The window's own colours stay under the new style's palette.
    EXPECT_EQ(textColour(window().titleLine(0)), QColor(0x1E, 0x3D, 0x53));
    EXPECT_EQ(textColour(window().value(0)), QColor(0x5C, 0x6B, 0x89));
    EXPECT_FALSE(app().isFinished());
    // Applying a style writes Styledat1.txt alone; the options are not saved on this way.
    EXPECT_FALSE(h.data().exists(QStringLiteral("quorin.cfg")));
}

TEST_F(SettingsTest, StyleAktivierenAppliesTheClickedStyle) {
    startWithTwoEntries();
    auto& s = openSettings();
    clickListEntry(s, QStringLiteral("Fusion"));
    EXPECT_EQ(s.nameEdit()->text(), QStringLiteral("Fusion"));
    ASSERT_TRUE(s.activateButton()->isEnabled());
    // The button takes the same path as the double click: the style is applied and stored, the
    // window closes and the entry stays.
    click(s.activateButton());
    h.processEvents();
    EXPECT_EQ(ui::currentVisualStyle(*qApp), QStringLiteral("Fusion"));
    EXPECT_EQ(h.data().read(QStringLiteral("Styledat1.txt")), QByteArray("Fusion"));
    EXPECT_EQ(app().settingsWindow(), nullptr);
    EXPECT_EQ(shownEreignis(), QStringLiteral("eins"));
}

TEST_F(SettingsTest, TheCloseBoxDoesWhatBeendenDoes) {
    startWithTwoEntries();
    auto& s = openSettings();
    // The switch changes the setting in memory, so there is an unsaved change that closing the
    // window must leave out of quorin.cfg.
    s.melodyBox()->click();
    EXPECT_EQ(app().options().Melodie, 1);
    s.close();
    h.processEvents();
    EXPECT_EQ(app().settingsWindow(), nullptr);
    EXPECT_EQ(shownEreignis(), QStringLiteral("zwei"));
    EXPECT_FALSE(h.data().exists(QStringLiteral("quorin.cfg")));
}

// "Hilfe" and F1 open topic 1600 through one call; without the help file both say so in Weckling's
// own words.
TEST_F(SettingsTest, HilfeAndF1OpenTopic1600) {
    startWithTwoEntries();
    h.data().copyInstallationFile(QStringLiteral("Velamin.html"));
    auto& s = openSettings();
    click(s.helpButton());
    // The key press below is sent to the widget with the focus, and the application has one only
    // while a window of it is active; hence the wait.
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&s] { return QApplication::activeWindow() == &s; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, Qt::Key_F1);
    EXPECT_EQ(h.platform().helpTopics(), (QList<int>{1600, 1600}));
    // The settings window is the owner both times, not the reminder window behind it.
    EXPECT_EQ(h.platform().helpOwners(), (QList<QWidget*>{&s, &s}));
    EXPECT_TRUE(h.platform().messages().isEmpty());

    // The file is taken away while the program runs, so it has to be looked for at every call and
    // not once at the start.
    ASSERT_TRUE(QFile::remove(h.data().filePath(QStringLiteral("Velamin.html"))));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, Qt::Key_F1);
    click(s.helpButton());
    ASSERT_EQ(h.platform().messages().size(), 2);
    for (const ui::RecordedMessage& m : h.platform().messages()) {
        EXPECT_EQ(m.text, QStringLiteral("Die Hilfedatei „Velamin.html“ wurde nicht gefunden."));
    }
}

TEST_F(SettingsTest, EnterAndTheArrowsMoveTheFocus) {
    startWithTwoEntries();
    auto& s = openSettings();
    // The size fields are disabled in style mode and could not take the focus there.
    click(s.fontModeButton());
    s.titleSizeSpin()->setFocus();
    ASSERT_EQ(s.focusWidget(), s.titleSizeSpin());
    // A spin box would normally count down from 18 to 17 on this key.
    QTest::keyClick(s.titleSizeSpin(), Qt::Key_Down);
    EXPECT_EQ(s.titleSizeSpin()->value(), 18); // the arrow moved the focus, not the value
    EXPECT_EQ(s.focusWidget(), s.textSizeSpin());
    QTest::keyClick(s.textSizeSpin(), Qt::Key_Up);
    EXPECT_EQ(s.focusWidget(), s.titleSizeSpin());

    // Enter on a button moves on and does not press it.
    s.saveButton()->setFocus();
    // Had Enter pressed the button, the window would be closed and quorin.cfg written; the checks
    // below exclude both.
    QTest::keyClick(s.saveButton(), Qt::Key_Return);
    EXPECT_EQ(app().settingsWindow(), &s);
    EXPECT_FALSE(h.data().exists(QStringLiteral("quorin.cfg")));
    EXPECT_EQ(s.focusWidget(), s.quitButton());
}

} // namespace
