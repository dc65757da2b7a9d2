// The scan dialog with the scripted scanner: list, name field, scanning, saving and viewing.
#include "core/storage/options.h"
#include "ereignis/documents/documents_fixture.h"
#include "ereignis/documents/documentviewer.h"
#include "ereignis/documents/scandialog.h"
#include "support/program_harness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using namespace chronik;
using namespace chronik::test;

namespace {

// The comparison in the tests covers the whole message, so the leading blanks, the double blanks
// and the line breaks count. A change of one blank in the dialog's text must be made here too.
const QString kRefused = QStringLiteral("\n  Dieser Name ist als Dateiname nicht zulässig.  \n"
                                        "  Bitte wählen Sie einen anderen Namen.  \n");

// Drives the real dialog against a scripted scanner: a test lays down files and answers first,
// then opens the dialog, types and clicks, and reads back the messages, the preview and the
// folder. The helpers below go through dlg, so open(), or the same steps by hand, must come before
// them.
class ScanDialogTest : public DocumentsTest {
protected:
    // The device list is set before the window opens, because opening is what asks for it. It
    // arrives later through the event loop, hence the wait for the row count. open() gives
    // "test:0" and "test:1". A count of 0 would prove nothing here, as an empty list looks the
    // same before and after the answer; tests without devices therefore open the dialog
    // themselves.
    void open(int devices = 2) {
        ui::ScannerList list;
        for (int i = 0; i < devices; ++i) {
            list.devices.append(ui::ScannerDevice{QStringLiteral("test:%1").arg(i),
                                                  QStringLiteral("Noname frontend-tester (test:%1)").arg(i)});
        }
        platform.scriptedScanner().setDevices(list);
        makeWindows();
        dlg = &windows->scanDialog();
        windows->openScanDialog();
        waitFor([this, devices] { return dlg->scannerList()->count() == devices; });
    }
    // Sends real key presses, so the dialog sees the name grow: for "Alt" it sees "A", "Al" and
    // "Alt" and may change the preview at each step. Tests look at the preview after the last key.
    void typeName(const QString& name) {
        dlg->nameEdit()->clear();
        QTest::keyClicks(dlg->nameEdit(), name);
    }
    // The answer is scripted before the click that starts the scan. A click that the dialog
    // refuses also ends the wait at once, so callers check the result afterwards. A scan still
    // unsaved from before would bring up the question about dropping it, which is why tests save
    // between two calls.
    void scan(const QImage& image) {
        platform.scriptedScanner().answerScan(scanned(image));
        QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
        waitFor([this] { return !dlg->scanRunning(); });
    }

    // Belongs to windows: null until a test opens the dialog, no longer usable once windows is
    // reset, and set again by the next open().
    ereignis::ScanDialog* dlg = nullptr;
};

// The files are written out of order and hold just "x", so the list must sort them and choose them
// by extension, ignoring case: "b.JPG" is taken and "notiz.txt" left out although none of the
// three is a picture.
TEST_F(ScanDialogTest, OpensEmptyWithTheFirstScannerChosen) {
    data.write(QStringLiteral("Dokumente/b.JPG"), "x");
    data.write(QStringLiteral("Dokumente/a.bmp"), "x");
    data.write(QStringLiteral("Dokumente/notiz.txt"), "x");
    open();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Dokumente/Bilder scannen/ansehen"));
    EXPECT_EQ(host.opened, 1);
    EXPECT_TRUE(programState.dialogOpen());
    EXPECT_EQ(dlg->scannerList()->currentRow(), 0);
    EXPECT_EQ(dlg->scannerList()->item(1)->text(), QStringLiteral("Noname frontend-tester (test:1)"));
    ASSERT_EQ(dlg->fileList()->count(), 2);
    EXPECT_EQ(dlg->fileList()->item(0)->text(), QStringLiteral("a.bmp"));
    EXPECT_EQ(dlg->fileList()->item(1)->text(), QStringLiteral("b.JPG"));
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
    EXPECT_FALSE(dlg->viewButton()->isEnabled());
    EXPECT_FALSE(dlg->previewShown());
    EXPECT_EQ(dlg->nameEdit()->maxLength(), 50);
    EXPECT_EQ(platform.scriptedScanner().listRequests(), 1);
}

// No file is written beforehand, so the folder can come only from opening the dialog. Tests that
// save without making the folder first depend on this; those that need a document in it before
// opening make it themselves.
TEST_F(ScanDialogTest, MissingDocumentsFolderIsMade) {
    open();
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("Dokumente"))).isDir());
}

// Follows one scan from the click to the file: scanned, it exists in memory alone and both buttons
// come on; saved, it is one JPEG of the same 472 x 590 pixels, is listed, and the save button goes
// off.
TEST_F(ScanDialogTest, ScanSavedAsQuittung1LeavesOnlyItsJpegAndSavesOnce) {
    open();
    typeName(QStringLiteral("Quittung 1"));
    scan(testPicture(472, 590));
    EXPECT_EQ(platform.scriptedScanner().scannedDevices(), QStringList{QStringLiteral("test:0")});
    EXPECT_TRUE(dlg->previewShown());
    EXPECT_TRUE(dlg->saveButton()->isEnabled());
    EXPECT_TRUE(dlg->viewButton()->isEnabled());
    EXPECT_TRUE(documentsFolder().isEmpty()) << "nothing is saved before Speichern";

    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_EQ(documentsFolder(), QStringList{QStringLiteral("Quittung 1.jpg")});
    const QString path = data.filePath(QStringLiteral("Dokumente/Quittung 1.jpg"));
    EXPECT_EQ(pictureSize(path), QSize(472, 590));
    EXPECT_EQ(QImageReader(path).format(), "jpeg");
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
    ASSERT_EQ(dlg->fileList()->count(), 1);
    EXPECT_EQ(dlg->fileList()->item(0)->text(), QStringLiteral("Quittung 1.jpg"));

    // The button is disabled by now, so the second click must neither write the file again, which
    // its time would show, nor add a second name, nor bring up the message about a taken name.
    const QDateTime written = QFileInfo(path).lastModified();
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_EQ(documentsFolder(), QStringList{QStringLiteral("Quittung 1.jpg")});
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    EXPECT_TRUE(platform.messages().isEmpty());
}

// "quittung 1.JPG" and "Quittung 1.jpg" could lie side by side on a file system that tells case
// apart, so the dialog itself has to treat them as one name. The old file is compared byte by
// byte, and its 100 x 80 pixels could not be mistaken for the scan's 472 x 590.
TEST_F(ScanDialogTest, TakenNameIsRefusedAndTheScanKeptForAnotherName) {
    const QImage old = testPicture(100, 80, Qt::blue);
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Dokumente"))));
    ASSERT_TRUE(old.save(data.filePath(QStringLiteral("Dokumente/quittung 1.JPG")), "JPEG"));
    const QByteArray oldBytes = data.read(QStringLiteral("Dokumente/quittung 1.JPG"));
    open();
    typeName(QStringLiteral("Quittung 1"));
    scan(testPicture(472, 590));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Ein Dokument mit diesem Namen ist bereits vorhanden.")});
    EXPECT_EQ(data.read(QStringLiteral("Dokumente/quittung 1.JPG")), oldBytes);
    // A refused save must not use up the scan: the button stays on, so that the same picture can
    // go out under the next name.
    EXPECT_TRUE(dlg->saveButton()->isEnabled());

    // The user types another name; the preview follows the typing, the save takes the scan.
    typeName(QStringLiteral("Quittung 2"));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    // The capital Q sorts before the small q, so "Quittung 2.jpg" stands first although its number
    // is higher.
    EXPECT_EQ(documentsFolder(),
              (QStringList{QStringLiteral("Quittung 2.jpg"), QStringLiteral("quittung 1.JPG")}));
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Dokumente/Quittung 2.jpg"))), QSize(472, 590));
}

// The dialog holds two pictures, the scan and the preview, and they part as soon as the user
// types. The sizes tell them apart: 300 x 400 is the scan, 100 x 80 the document on disk. Saving
// from the preview would write the wrong one, or nothing.
TEST_F(ScanDialogTest, SaveTakesTheScanNotWhatThePreviewShowsAfterTyping) {
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Dokumente"))));
    ASSERT_TRUE(testPicture(100, 80).save(data.filePath(QStringLiteral("Dokumente/Alt.jpg")), "JPEG"));
    open();
    typeName(QStringLiteral("Neu"));
    scan(testPicture(300, 400));
    typeName(QStringLiteral("Alt"));
    EXPECT_EQ(dlg->previewImage().size(), QSize(100, 80));
    // Typing the scan's own name again does not bring the scan back into the preview, because
    // typing looks for documents on disk and "Neu.jpg" is not there yet. The scan is still held,
    // as the save below shows.
    typeName(QStringLiteral("Neu"));
    EXPECT_FALSE(dlg->previewShown()) << "no document of that name yet";
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Dokumente/Neu.jpg"))), QSize(300, 400));
}

// Three sizes show which file was taken. "RECHNUNG" fits both the 40 x 30 BMP and the 60 x 50
// JPEG, and 60 x 50 must appear; "beleg" has just a BMP, so 20 x 10 appears. "Belegx" passes
// through "Beleg" while it is typed, so its last key must take a preview down again.
TEST_F(ScanDialogTest, TypingLooksUpIgnoringCaseAndTheJpegWins) {
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Dokumente"))));
    ASSERT_TRUE(testPicture(40, 30).save(data.filePath(QStringLiteral("Dokumente/Rechnung.BMP")), "BMP"));
    ASSERT_TRUE(testPicture(60, 50).save(data.filePath(QStringLiteral("Dokumente/rechnung.jpg")), "JPEG"));
    ASSERT_TRUE(testPicture(20, 10).save(data.filePath(QStringLiteral("Dokumente/Beleg.bmp")), "BMP"));
    open();
    typeName(QStringLiteral("RECHNUNG"));
    EXPECT_TRUE(dlg->previewShown());
    EXPECT_EQ(dlg->previewImage().size(), QSize(60, 50));
    typeName(QStringLiteral("beleg"));
    EXPECT_EQ(dlg->previewImage().size(), QSize(20, 10));
    typeName(QStringLiteral("Belegx"));
    EXPECT_FALSE(dlg->previewShown());
    EXPECT_TRUE(dlg->placeholder()->isVisibleTo(dlg));
}

// The preview is checked before the click, so that a lookup while typing and a refusal at the scan
// button are tested apart. Messages add up over the loop: three names give three refusals, and no
// request reaches the scanner.
TEST_F(ScanDialogTest, RefusedNamesAreNotLookedUpAndNotScanned) {
    // A document outside the documents folder that "../" would reach.
    ASSERT_TRUE(testPicture(20, 10).save(data.filePath(QStringLiteral("geheim.jpg")), "JPEG"));
    open();
    for (const QString& name : {QStringLiteral("../geheim"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        typeName(name);
        EXPECT_FALSE(dlg->previewShown()) << name.toStdString();
        QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    }
    EXPECT_EQ(messageTexts(), (QStringList{kRefused, kRefused, kRefused}));
    EXPECT_TRUE(platform.scriptedScanner().scannedDevices().isEmpty());
}

// The name can change after the scan was made, so the check at the scan button is not enough and
// saving has to repeat it. As with a taken name, the scan stays ready to be saved.
TEST_F(ScanDialogTest, RefusedNameIsRefusedAtSpeichernToo) {
    open();
    typeName(QStringLiteral("Gut"));
    scan(testPicture(30, 30));
    typeName(QStringLiteral("a/b"));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_EQ(messageTexts(), QStringList{kRefused});
    EXPECT_TRUE(documentsFolder().isEmpty());
    EXPECT_TRUE(dlg->saveButton()->isEnabled());
}

// open() leaves the first scanner chosen, so the empty name is the one thing missing here, though
// the message speaks of both. Its blanks are part of the comparison.
TEST_F(ScanDialogTest, ScanWithoutNameAsksForOne) {
    open();
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                  "Bitte wählen Sie einen Scanner aus und geben Sie in die Eingabezeile  \n"
                                  " hinter >Dokument Name< einen Dateinamen mit bis zu 50 Zeichen ein.   \n"
                                  "      Die Dateiendung *.Jpg wird automatisch angefügt.                \n"
                                  "                                                    ")});
    EXPECT_TRUE(platform.scriptedScanner().scannedDevices().isEmpty());
}

// The limit counts the name without its extension: 50 times "k" fits, with the "x" it is 51. The
// dot sorts before "x", so the shorter name is row 0 and the longer one row 1.
TEST_F(ScanDialogTest, ListEntryOf51CharactersIsRefused) {
    const QString fifty(50, QLatin1Char('k'));
    data.write(QStringLiteral("Dokumente/") + fifty + QStringLiteral("x.jpg"), "x");
    ASSERT_TRUE(testPicture(20, 10).save(
        data.filePath(QStringLiteral("Dokumente/") + fifty + QStringLiteral(".jpg")), "JPEG"));
    open();
    ASSERT_EQ(dlg->fileList()->count(), 2);
    // The first entry (50 characters) becomes the document.
    dlg->fileList()->setCurrentRow(0);
    EXPECT_EQ(dlg->nameEdit()->text(), fifty);
    EXPECT_EQ(dlg->pictureFileName(), fifty + QStringLiteral(".jpg"));
    EXPECT_EQ(dlg->previewImage().size(), QSize(20, 10));
    EXPECT_TRUE(dlg->viewButton()->isEnabled());
    EXPECT_TRUE(platform.messages().isEmpty());
    // The 51-character one does not.
    dlg->fileList()->setCurrentRow(1);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                  "  Der Bildname darf nur 50 Zeichen ohne Dateiendung enthalten. \n"
                                  "  Bitte kürzen Sie den Namen durch Umbenennen entsprechend.    \n")});
    // The name field holds at most 50 characters, so the long name cut to fit would read exactly
    // like the first document's. The entry has to be refused as a whole, with the name and the
    // picture left on the first document.
    EXPECT_EQ(dlg->nameEdit()->text(), fifty);
    EXPECT_EQ(dlg->pictureFileName(), fifty + QStringLiteral(".jpg"));
}

// Uses two scans under the same name. The failed one must pass the scanner's text on unchanged,
// line break included, as an error; the cancelled one must stay silent. Neither may leave a
// picture, a preview or a file behind.
TEST_F(ScanDialogTest, FailedScanShowsItsTextAndCancelledChangesNothing) {
    open();
    typeName(QStringLiteral("Quittung"));
    ui::ScanResult failed;
    failed.status = ui::ScanResult::Failed;
    failed.error =
        QStringLiteral("DSM Call failed in sane_read: Code 0006\nTransfer failed because of a feeder error");
    platform.scriptedScanner().answerScan(failed);
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    waitFor([this] { return !dlg->scanRunning(); });
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].type, ui::MessageType::Error);
    EXPECT_EQ(platform.messages()[0].text, failed.error);
    EXPECT_FALSE(dlg->saveButton()->isEnabled());

    // A scan that the user cancels in the "Scannen …" box.
    platform.clearRecords();
    // No answer is scripted for this scan, so it goes on running until the button in the box
    // cancels it. The name is still in the field from before, otherwise the click would be
    // refused.
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    ASSERT_TRUE(dlg->progress()->isVisible());
    EXPECT_EQ(dlg->progress()->windowTitle(), QStringLiteral("Scannen …"));
    EXPECT_TRUE(dlg->scanRunning());
    QTest::mouseClick(dlg->progress()->cancelButton(), Qt::LeftButton);
    waitFor([this] { return !dlg->scanRunning(); });
    EXPECT_EQ(platform.scriptedScanner().cancels(), 1);
    EXPECT_FALSE(dlg->progress()->isVisible());
    EXPECT_TRUE(platform.messages().isEmpty());
    EXPECT_FALSE(dlg->previewShown());
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
    EXPECT_TRUE(dlg->scannedImage().isNull());
    EXPECT_TRUE(documentsFolder().isEmpty());
}

// open() is not used, since no device row will ever appear to wait for; the message itself is the
// sign that the list was answered.
TEST_F(ScanDialogTest, NoScannerLibrarySaysSoOnce) {
    platform.scriptedScanner().setDevices(ui::ScannerList{false, {}});
    makeWindows();
    dlg = &windows->scanDialog();
    windows->openScanDialog();
    waitFor([this] { return !platform.messages().isEmpty(); });
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Twain is not installed.")});
    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);
    windows->openScanDialog();
    // A message that must not come cannot be waited for, so the test gives a second one 50 ms to
    // turn up before it counts.
    QTest::qWait(50);
    EXPECT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(dlg->scannerList()->count(), 0);
    // Without a scanner "Dokument scannen" leaves everything as it was.
    typeName(QStringLiteral("x"));
    // With a name typed, the missing scanner is the sole reason left to refuse. Nothing is said
    // this time, unlike the case below, where the library is there but found no device.
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg->scanRunning());
    EXPECT_EQ(platform.messages().size(), 1);
}

// The same click gets two different answers depending on time. Nothing before the first click
// waits for the list, so the dialog is still searching; the wait of 50 ms then lets the empty list
// in. The name is typed first, so that neither click is refused for lack of one.
TEST_F(ScanDialogTest, ScanningWithoutAScannerSaysWhy) {
    // Still searching: the list has not arrived when the user presses "Dokument scannen".
    platform.scriptedScanner().setDevices(ui::ScannerList{true, {}});
    makeWindows();
    dlg = &windows->scanDialog();
    windows->openScanDialog();
    typeName(QStringLiteral("Beleg"));
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    // The list arrives empty.
    QTest::qWait(50);
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    EXPECT_EQ(messageTexts(),
              (QStringList{QStringLiteral("Die Scanner werden noch gesucht.\n"
                                          "Bitte versuchen Sie es gleich noch einmal."),
                           QStringLiteral("Es wurde kein Scanner gefunden.\n"
                                          "Bitte schließen Sie den Scanner an, schalten Sie ihn ein und "
                                          "öffnen Sie dieses Fenster erneut.")}));
    EXPECT_FALSE(dlg->scanRunning());
    EXPECT_TRUE(platform.scriptedScanner().scannedDevices().isEmpty());
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
    EXPECT_FALSE(dlg->previewShown());
}

// Viewing has to leave a file behind, so the unsaved scan goes to disk under the typed name
// without a message. It then counts as saved: the save button is off, and "Beenden" below closes
// without the question about an unsaved scan.
TEST_F(ScanDialogTest, ViewingAFreshScanSavesItFirst) {
    open();
    typeName(QStringLiteral("Quittung 1"));
    scan(testPicture(472, 590));
    QTest::mouseClick(dlg->viewButton(), Qt::LeftButton);
    EXPECT_EQ(documentsFolder(), QStringList{QStringLiteral("Quittung 1.jpg")});
    ereignis::DocumentViewer& viewer = dlg->viewer();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Bild anzeigen."));
    EXPECT_EQ(viewer.documentName(), QStringLiteral("Quittung 1"));
    EXPECT_EQ(viewer.pictureView()->picture().size(), QSize(472, 590));
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
    // The viewer closes with the dialog, which restores the main window.
    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(programState.dialogOpen());
}

// The same dialog is opened twice, so the counters must read 1 and then 2. A way of closing that
// reported itself twice, or not at all, would show up as a wrong count.
TEST_F(ScanDialogTest, CloseBoxAndEscapeRestoreTheMainWindowOnceEach) {
    open();
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(programState.dialogOpen());
    windows->openScanDialog();
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 2);
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_FALSE(programState.dialogOpen());
}

TEST_F(ScanDialogTest, HelpOpensTopic1150) {
    open();
    QTest::mouseClick(dlg->helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), QList<int>{1150});
}

} // namespace

namespace {

const QString kUnsaved = QStringLiteral("Der gescannte Beleg ist noch nicht gespeichert. Verwerfen?");
// One text for three places: the device list's answer, the scan button while the list says so, and
// the answer to a scan.
const QString kNotResponding =
    QStringLiteral("Der Scanner antwortet nicht mehr. Bitte schalten Sie ihn aus und wieder ein und öffnen "
                   "Sie dieses Fenster erneut.");

// Adds helpers for scans whose answer is more than a picture: a status without an image, or fewer
// lines than announced.
class ScanAnswersTest : public ScanDialogTest {
protected:
    // Like scan(), but takes the whole result. If the dialog will ask something about it, the
    // reply has to be given with answerMessage() before this call, because the question comes up
    // while it waits.
    void scanWith(const ui::ScanResult& result) {
        platform.scriptedScanner().answerScan(result);
        QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
        waitFor([this] { return !dlg->scanRunning(); });
    }
    // Makes a picture 40 pixels wide and as high as the lines sent: partOf(150, 300) is a scan
    // that stopped halfway, partOf(300, 300) a whole one, and -1 stands for a device that
    // announced no count.
    static ui::ScanResult partOf(int sent, int announced) {
        ui::ScanResult r = scanned(testPicture(40, sent));
        r.announcedLines = announced;
        return r;
    }
};

// A scan that ended early asks whether to keep it: "Nein" (the default) drops it, "Ja" keeps it as
// an unsaved scan. A whole scan, and one of a device that announced no count, are not asked about.
TEST_F(ScanAnswersTest, ShortScanAsksWhetherToKeepIt) {
    open();
    typeName(QStringLiteral("Quittung"));
    platform.answerMessage(ui::Button::No);
    scanWith(partOf(150, 300));
    ASSERT_EQ(platform.messages().size(), 1);
    const ui::RecordedMessage& asked = platform.messages()[0];
    // The first number is the height of the picture that came, the second the lines announced.
    EXPECT_EQ(asked.text, QStringLiteral("Der Scan endete vorzeitig (150 von 300 Zeilen).\n"
                                         "Möchten Sie das unvollständige Bild behalten?"));
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, ui::Button::No);
    EXPECT_TRUE(dlg->scannedImage().isNull());
    EXPECT_FALSE(dlg->previewShown());
    EXPECT_FALSE(dlg->saveButton()->isEnabled());

    platform.clearRecords();
    platform.answerMessage(ui::Button::Yes);
    scanWith(partOf(150, 300));
    EXPECT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(dlg->scannedImage().size(), QSize(40, 150));
    EXPECT_TRUE(dlg->saveButton()->isEnabled());
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_EQ(documentsFolder(), QStringList{QStringLiteral("Quittung.jpg")});

    platform.clearRecords();
    typeName(QStringLiteral("Ganz"));
    // 300 lines of 300 are complete, and -1 gives nothing to compare with, so neither asks. The
    // save inside the loop keeps the second scan from asking about an unsaved one, and the new
    // name "Ganz2" keeps its save from being refused as taken.
    for (const ui::ScanResult& whole : {partOf(300, 300), partOf(300, -1)}) {
        scanWith(whole);
        EXPECT_TRUE(platform.messages().isEmpty()) << whole.announcedLines;
        EXPECT_EQ(dlg->scannedImage().size(), QSize(40, 300));
        ASSERT_TRUE(dlg->saveButton()->isEnabled());
        QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
        typeName(QStringLiteral("Ganz2"));
    }
}

// An unsaved scan is not dropped without a question: closing (close box, Escape, "Beenden") and a
// new scan ask, "Nein" (the default) keeps it; a saved scan is not asked about.
TEST_F(ScanAnswersTest, UnsavedScanAsksBeforeItIsDropped) {
    open();
    typeName(QStringLiteral("Beleg"));
    scan(testPicture(60, 80));
    struct Leave {
        const char* how;
        std::function<void()> act;
    };
    // Four ways to lose the scan, run one after another on the same dialog. Since "Nein" must
    // change nothing, each round starts from the same 60 x 80 scan.
    const QList<Leave> leaves{
        {"close box", [this] { dlg->close(); }},
        {"Escape", [this] { QTest::keyClick(dlg, Qt::Key_Escape); }},
        {"Beenden", [this] { QTest::mouseClick(dlg->quitButton(), Qt::LeftButton); }},
        {"new scan", [this] { QTest::mouseClick(dlg->scanButton(), Qt::LeftButton); }},
    };
    for (const Leave& leave : leaves) {
        platform.clearRecords();
        platform.answerMessage(ui::Button::No);
        leave.act();
        ASSERT_EQ(messageTexts(), QStringList{kUnsaved}) << leave.how;
        EXPECT_EQ(platform.messages()[0].defaultButton, ui::Button::No) << leave.how;
        EXPECT_TRUE(dlg->isVisible()) << leave.how;
        EXPECT_FALSE(dlg->scanRunning()) << leave.how;
        EXPECT_EQ(dlg->scannedImage().size(), QSize(60, 80)) << leave.how;
        EXPECT_EQ(host.closed, 0) << leave.how;
    }
    // The count is still 1 from the first scan: the refused new scan was stopped before it reached
    // the scanner, not cancelled afterwards.
    EXPECT_EQ(platform.scriptedScanner().scannedDevices().size(), 1);

    // "Ja" lets the new scan run.
    platform.clearRecords();
    platform.answerMessage(ui::Button::Yes);
    platform.scriptedScanner().answerScan(scanned(testPicture(30, 30)));
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    waitFor([this] { return !dlg->scanRunning(); });
    EXPECT_EQ(messageTexts(), QStringList{kUnsaved});
    EXPECT_EQ(dlg->scannedImage().size(), QSize(30, 30));

    // Saved, it closes without a question.
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    platform.clearRecords();
    dlg->close();
    EXPECT_TRUE(platform.messages().isEmpty());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 1);

    // "Ja" at closing drops it and closes.
    windows->openScanDialog();
    waitFor([this] { return dlg->scannerList()->count() == 2; });
    typeName(QStringLiteral("Weg"));
    scan(testPicture(20, 20));
    platform.answerMessage(ui::Button::Yes);
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 2);
    // "Weg" was dropped and left no file; "Beleg.jpg" is the 30 x 30 scan saved earlier.
    EXPECT_EQ(documentsFolder(), QStringList{QStringLiteral("Beleg.jpg")});
}

// A scanner that stopped answering: the list, "Dokument scannen" and a scan's answer say so.
TEST_F(ScanAnswersTest, ScannerThatStoppedAnsweringSaysSo) {
    ui::ScannerList stuck;
    stuck.responding = false;
    platform.scriptedScanner().setDevices(stuck);
    makeWindows();
    dlg = &windows->scanDialog();
    windows->openScanDialog();
    waitFor([this] { return !platform.messages().isEmpty(); });
    EXPECT_EQ(messageTexts(), QStringList{kNotResponding});
    // The name is needed so that the click is answered because of the scanner and not because of
    // an empty field.
    typeName(QStringLiteral("Beleg"));
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    EXPECT_EQ(messageTexts(), (QStringList{kNotResponding, kNotResponding}));
    EXPECT_TRUE(platform.scriptedScanner().scannedDevices().isEmpty());
    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);

    platform.clearRecords();
    open();
    typeName(QStringLiteral("Beleg"));
    ui::ScanResult noAnswer;
    noAnswer.status = ui::ScanResult::NotResponding;
    scanWith(noAnswer);
    EXPECT_EQ(messageTexts(), QStringList{kNotResponding});
    EXPECT_FALSE(dlg->saveButton()->isEnabled());
}

// The "Scannen …" box shows a running bar; "Abbrechen" closes it with the scanner's answer, and
// "Beenden" during a scan cancels it and closes the dialog.
TEST_F(ScanAnswersTest, ProgressBoxShowsABarAndTheDialogCanCloseDuringAScan) {
    open();
    typeName(QStringLiteral("Beleg"));
    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    ASSERT_TRUE(dlg->progress()->isVisible());
    EXPECT_TRUE(dlg->progress()->bar()->isVisible());
    // A QProgressBar whose minimum and maximum are both 0 shows a busy bar instead of a
    // percentage.
    EXPECT_EQ(dlg->progress()->bar()->maximum(), 0) << "a bar that runs without a known end";
    saveScreenshot(*dlg->progress(), QStringLiteral("documents-scan-progress"));
    QTest::mouseClick(dlg->progress()->cancelButton(), Qt::LeftButton);
    waitFor([this] { return !dlg->progress()->isVisible(); });
    EXPECT_FALSE(dlg->scanRunning());

    QTest::mouseClick(dlg->scanButton(), Qt::LeftButton);
    ASSERT_TRUE(dlg->scanRunning());
    // No question comes up here, as a running scan has no picture to lose yet. The count of 2
    // below is one cancel from the button and one from this close.
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->progress()->isVisible());
    EXPECT_EQ(platform.scriptedScanner().cancels(), 2);
    EXPECT_EQ(host.closed, 1);
    QTest::qWait(20); // the cancelled scan's late answer changes nothing
    EXPECT_TRUE(dlg->scannedImage().isNull());
    EXPECT_TRUE(platform.messages().isEmpty());
}

} // namespace

namespace {

// Gives the texts in the order shown, so that one comparison checks the content, the order and the
// absence of further entries.
QStringList entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) {
        out << box->itemText(i);
    }
    return out;
}

// The settings come from what the chosen device allows, are shown in German, go with the scan, and
// are kept per device: another device shows its own, and the next opening shows what was chosen.
TEST_F(ScanDialogTest, ScannerSettingsFollowTheDeviceAndAreKeptPerDevice) {
    platform.scriptedScanner().setOptions(
        QStringLiteral("test:0"),
        documents::DeviceOptions{{75, 150, 300},
                                 {QStringLiteral("Lineart"), QStringLiteral("Gray"), QStringLiteral("Color"),
                                  QStringLiteral("Infrared")},
                                 {QStringLiteral("Flatbed"), QStringLiteral("ADF"), QStringLiteral("Film")},
                                 216,
                                 297});
    // The second device has no options at all.
    open();
    // The rows that open() waits for are not enough: the options of the chosen device come in an
    // answer of their own, and the boxes are disabled until then.
    waitFor([this] { return dlg->resolutionBox()->isEnabled(); });
    EXPECT_EQ(entries(dlg->resolutionBox()), (QStringList{"75 dpi", "150 dpi", "300 dpi"}));
    EXPECT_EQ(dlg->resolutionBox()->currentText(), QStringLiteral("150 dpi"));
    // The device offers four modes and three are shown: "Infrared" gets no entry. An unknown
    // source is treated differently: "Film" stays in the list under the device's own name.
    EXPECT_EQ(entries(dlg->modeBox()), (QStringList{"Schwarzweiß", "Graustufen", "Farbe"}));
    EXPECT_EQ(dlg->modeBox()->currentText(), QStringLiteral("Farbe"));
    EXPECT_EQ(entries(dlg->sourceBox()), (QStringList{"Flachbett", "Einzug", "Film"}));
    // The paper sizes are those that fit the device's 216 x 297 mm: A4 with 210 x 297 just fits in
    // height, Letter with about 215.9 x 279.4 just in width.
    EXPECT_EQ(entries(dlg->paperBox()), (QStringList{"A4", "A5", "Letter", "Ganze Fläche"}));
    EXPECT_EQ(dlg->paperBox()->currentText(), QStringLiteral("A4"));

    // The user picks grey at 300 dpi from the feeder; the scan gets it.
    auto pick = [](QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    pick(dlg->resolutionBox(), QStringLiteral("300 dpi"));
    pick(dlg->modeBox(), QStringLiteral("Graustufen"));
    pick(dlg->sourceBox(), QStringLiteral("Einzug"));
    pick(dlg->paperBox(), QStringLiteral("A5"));
    typeName(QStringLiteral("Beleg"));
    scan(testPicture(40, 40));
    ASSERT_EQ(platform.scriptedScanner().scanSettings().size(), 1);
    // The scan gets the device's own words, "Gray" and "ADF", not the German texts picked in the
    // boxes; a device would not know "Graustufen".
    EXPECT_EQ(
        platform.scriptedScanner().scanSettings()[0],
        (documents::ScanSettings{300, QStringLiteral("Gray"), QStringLiteral("ADF"), QStringLiteral("A5")}));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);

    // A device without options: every setting disabled, and the scan leaves them to the device.
    dlg->scannerList()->setCurrentRow(1);
    // The first device's entries have to go first. The further 20 ms let a late answer arrive, so
    // that the boxes are checked in their final state.
    waitFor([this] { return dlg->resolutionBox()->count() == 0; });
    QTest::qWait(20);
    for (QComboBox* box : {dlg->resolutionBox(), dlg->modeBox(), dlg->sourceBox(), dlg->paperBox()}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    typeName(QStringLiteral("Beleg 2"));
    scan(testPicture(40, 40));
    EXPECT_EQ(platform.scriptedScanner().scanSettings().at(1), documents::ScanSettings{});
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);

    // The next opening, even of a new run, shows what the first device was left with.
    QTest::mouseClick(dlg->quitButton(), Qt::LeftButton);
    // Dropping the windows removes what the dialog held in memory, so the values below must come
    // from the data folder. open() builds new windows with row 0 chosen, which is the first device
    // again, and the scan made with the second device must not have overwritten its settings.
    windows.reset();
    open();
    waitFor([this] { return dlg->resolutionBox()->isEnabled(); });
    EXPECT_EQ(dlg->resolutionBox()->currentText(), QStringLiteral("300 dpi"));
    EXPECT_EQ(dlg->modeBox()->currentText(), QStringLiteral("Graustufen"));
    EXPECT_EQ(dlg->sourceBox()->currentText(), QStringLiteral("Einzug"));
    EXPECT_EQ(dlg->paperBox()->currentText(), QStringLiteral("A5"));
    EXPECT_TRUE(data.exists(QStringLiteral("Norvik-Chronik.ini")));
    EXPECT_TRUE(platform.messages().isEmpty());
}

} // namespace
