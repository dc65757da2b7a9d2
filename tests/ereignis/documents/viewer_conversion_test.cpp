// The document viewer (factor, zoom, printing) and the bitmap conversion of "Belege/".
#include "core/storage/options.h"
#include "ereignis/documents/conversiondialog.h"
#include "ereignis/documents/documents_fixture.h"
#include "ereignis/documents/documentviewer.h"
#include "ereignis/documents/scandialog.h"
#include "support/failing_writes.h"
#include "ui/widgets/spinedit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace chronik;
using namespace chronik::test;

namespace {

// Tests prepare the options and the files in "Dokumente/" first, then call openOn(name, picture)
// and read the widgets. The picture passed in is what the viewer shows, while print() depends on
// the files saved under the name, so a printing test needs savePicture() as well.
class ViewerTest : public DocumentsTest {
protected:
    // The folder has to exist before savePicture() runs, because QImage::save does not create
    // missing directories. viewer is taken from the scan dialog by address, so it is not owned
    // here and is valid only as long as windows keeps that dialog.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Dokumente"))));
        makeWindows();
        viewer = &windows->scanDialog().viewer();
    }
    void savePicture(const QString& name, QSize size, const char* format) {
        ASSERT_TRUE(testPicture(size.width(), size.height())
                        .save(data.filePath(QStringLiteral("Dokumente/") + name), format));
    }
    // The printer writes PDF files into pdfDir, as a chosen printer would print.
    void choosePdfPrinter() {
        // The answer is queued before the click, since the click itself runs the printer setup.
        // The count of setups must then be exactly 1, so this helper fits once into a test.
        platform.answerPrinterSetup(true, [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdfDir.filePath(QStringLiteral("druck.pdf")));
        });
        QTest::mouseClick(viewer->otherPrinterButton(), Qt::LeftButton);
        ASSERT_EQ(platform.printerSetups(), 1);
    }
    // Reads into a fresh record, so a test compares what reached the option file and not the
    // values held in programState.
    storage::OptionsRecord fileOptions() {
        storage::OptionsRecord rec;
        storage::optionen_lesen(data.folder(), rec);
        return rec;
    }

    QTemporaryDir pdfDir;
    ereignis::DocumentViewer* viewer = nullptr;
};

// The factor is set in programState before openOn(), which copies it into the field. The two later
// changes, 3 and then 7, are each looked up in the file straight away, so saving only the first
// change or only on closing would fail.
TEST_F(ViewerTest, FactorIsShownWithoutWritingAndWrittenAtEveryChange) {
    programState.options.Druckgroesse = 4;
    viewer->openOn(QStringLiteral("x"), testPicture(50, 50));
    EXPECT_EQ(viewer->factorEdit()->value(), 4);
    EXPECT_FALSE(data.exists(QStringLiteral("Ereignis.opt"))) << "filling the field writes nothing";
    viewer->factorEdit()->setValue(3);
    EXPECT_EQ(programState.options.Druckgroesse, 3);
    EXPECT_EQ(fileOptions().Druckgroesse, 3);
    viewer->factorEdit()->setValue(7);
    EXPECT_EQ(fileOptions().Druckgroesse, 7);
}

TEST_F(ViewerTest, OpensTopLeftOnTheWorkAreaWithThePictureAtItsNaturalSize) {
    viewer->openOn(QStringLiteral("x"), testPicture(472, 590));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(viewer->parentWidget(), &windows->scanDialog());
    // The geometry is left, top, width and height: the picture starts in the corner of its area at
    // one screen pixel per picture pixel.
    EXPECT_EQ(viewer->imageGeometry(), (documents::ZoomGeometry{0, 0, 472, 590}));
    // frameGeometry() includes the title bar and borders, so the whole window has to stay within
    // the limits and not only its contents.
    EXPECT_LE(viewer->frameGeometry().right(), 1280);
    EXPECT_LE(viewer->frameGeometry().bottom(), 984);
    // The zoom starts at 1, not at 0 or mid-range: from there it can go 9 steps up to 10 and 16
    // steps down to -15.
    EXPECT_EQ(viewer->zoomSpin()->value(), 1);
    EXPECT_EQ(viewer->zoomSpin()->minimum(), -15);
    EXPECT_EQ(viewer->zoomSpin()->maximum(), 10);
}

// Whether "Beleg.jpg" exists decides the layout. With it the picture area fills its parent;
// without it the area shrinks to the picture and sits in the middle. The expected sizes keep the
// picture's width and limit only the height: 590 shows as 390 and 150 as 100, while 30 stays
// whole.
TEST_F(ViewerTest, WithoutAJpegThePictureAreaFitsThePictureCentred) {
    struct Case {
        const char* what;
        QSize picture;
        bool jpeg;
        QSize viewport; // the area's visible part; empty: the area fills its room
    };
    const QList<Case> cases{
        {"bitmap only", QSize(472, 590), false, QSize(472, 390)},
        {"with its JPEG", QSize(472, 590), true, QSize()},
        {"small picture, not collapsed", QSize(40, 150), false, QSize(40, 100)},
        {"tiny picture, whole", QSize(40, 30), false, QSize(40, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The JPEG saved for the second case would otherwise still be there for the third and
        // fourth, which expect the layout without one. In the first round there is nothing to
        // remove, so the result is not checked.
        QFile::remove(data.filePath(QStringLiteral("Dokumente/Beleg.jpg")));
        if (c.jpeg) {
            savePicture(QStringLiteral("Beleg.jpg"), c.picture, "JPEG");
        }
        viewer->openOn(QStringLiteral("Beleg"), testPicture(c.picture.width(), c.picture.height()));
        // Lets pending layout and resize events run, so that the geometry read below is the final
        // one.
        QApplication::processEvents();
        const QScrollArea* area = viewer->pictureArea();
        const QRect room = area->parentWidget()->rect();
        if (c.viewport.isEmpty()) {
            // A child's geometry() is given in its parent's coordinates, which is why it can be
            // compared directly with the parent's rect().
            EXPECT_EQ(area->geometry(), room);
        } else {
            // The viewport leaves out the frame and the scroll bars. A vertical bar is allowed
            // here, since 590 rows do not fit into 390, but a horizontal one would mean that the
            // width was cut.
            EXPECT_EQ(area->viewport()->size(), c.viewport);
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            // One pixel of tolerance covers integer rounding. In a room 101 wide with centre 50,
            // an area 40 wide starts at 30 and ends at 69, and its centre is rounded to 49.
            EXPECT_LE(qAbs(area->geometry().center().x() - room.center().x()), 1);
            EXPECT_LE(qAbs(area->geometry().center().y() - room.center().y()), 1);
        }
        viewer->close();
    }
}

// No "Gross.jpg" is saved, so the area would be fitted to the picture. At 3000 × 4000 that is more
// than the window can hold, and the area must end up filling its parent exactly instead of
// reaching beyond it.
TEST_F(ViewerTest, AFittedPictureAreaLargerThanTheWindowStaysInside) {
    viewer->openOn(QStringLiteral("Gross"), testPicture(3000, 4000));
    QApplication::processEvents();
    const QScrollArea* area = viewer->pictureArea();
    EXPECT_EQ(area->geometry(), area->parentWidget()->rect());
    EXPECT_LE(viewer->frameGeometry().bottom(), 984);
}

// One step up enlarges by a tenth: 472 becomes 519 and 590 becomes 649, and the top moves up by
// 30, about half of the 59 rows gained. One step down restores the size but not the place, (26, 2)
// instead of (0, 0), so a step and its reverse do not cancel out.
TEST_F(ViewerTest, ZoomArrowsReadTheValueBeforeTheClick) {
    viewer->openOn(QStringLiteral("x"), testPicture(472, 590));
    viewer->zoomSpin()->stepBy(1);
    EXPECT_EQ(viewer->zoomSpin()->value(), 2);
    EXPECT_EQ(viewer->imageGeometry(), (documents::ZoomGeometry{0, -30, 519, 649}));
    viewer->zoomSpin()->stepBy(-1);
    EXPECT_EQ(viewer->imageGeometry(), (documents::ZoomGeometry{26, 2, 472, 590}));
    // At the top the arrow no longer grows the picture.
    viewer->zoomSpin()->setValue(10);
    // Taken after setValue(10), so that only the effect of the further step is compared. The value
    // cannot rise above its maximum, and the picture must stay as it is too.
    const documents::ZoomGeometry before = viewer->imageGeometry();
    viewer->zoomSpin()->stepBy(1);
    EXPECT_EQ(viewer->imageGeometry(), before);
}

TEST_F(ViewerTest, PrintsTheDocumentItOpenedOnBmpThenJpeg) {
    savePicture(QStringLiteral("Beleg.bmp"), QSize(100, 140), "BMP");
    savePicture(QStringLiteral("Beleg.jpg"), QSize(100, 140), "JPEG");
    // Has to be set before openOn(), which takes the factor over. It must be large enough to give
    // a print area, as a factor of 0 is refused.
    programState.options.Druckgroesse = 30;
    viewer->openOn(QStringLiteral("Beleg"), testPicture(100, 140));
    choosePdfPrinter();
    // The name field changes meanwhile; the viewer keeps its document.
    windows->scanDialog().nameEdit()->setText(QStringLiteral("Anderes"));
    // print() returns how many pictures were printed: 2 stands for the bitmap and the JPEG. Had it
    // followed the changed name field, it would have found no files for "Anderes".
    EXPECT_EQ(viewer->print(), 2);
    EXPECT_TRUE(QFileInfo(pdfDir.filePath(QStringLiteral("druck.pdf"))).size() > 0);
    EXPECT_TRUE(platform.messages().isEmpty());
}

// The factor is left at 0. The print rectangle starts at (200, 100), and with this factor its far
// corner falls to (0, 0), to the left of and above the start, so width and height would be
// negative.
TEST_F(ViewerTest, FactorThatTurnsTheRectangleOverPrintsNothingAndSaysWhy) {
    savePicture(QStringLiteral("Beleg.jpg"), QSize(472, 590), "JPEG");
    viewer->openOn(QStringLiteral("Beleg"), testPicture(472, 590));
    choosePdfPrinter();
    EXPECT_EQ(viewer->factorEdit()->value(), 0);
    EXPECT_EQ(viewer->print(), 0);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].text,
              QStringLiteral(
                  "Mit dem Druckfaktor 0 ergibt das Bild „Beleg.jpg“ (472 × 590 Pixel) keine Druckfläche:\n"
                  "sie reicht von (200, 100) bis (0, 0).\n"
                  "Bitte wählen Sie einen größeren Faktor."));
    // The refusal has to come before the printer is started, because starting it would already
    // create the PDF file.
    EXPECT_FALSE(QFileInfo::exists(pdfDir.filePath(QStringLiteral("druck.pdf"))));
    EXPECT_EQ(programState.options.Druckgroesse, 0) << "the stored factor is kept";
}

// choosePdfPrinter() is left out on purpose, so print() depends on the printers of the system. On
// a machine that has one the page could really be printed, hence the skip before anything is
// opened.
TEST_F(ViewerTest, WithoutAPrinterItSaysSo) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        GTEST_SKIP() << "this system has a printer";
    }
    savePicture(QStringLiteral("Beleg.jpg"), QSize(100, 140), "JPEG");
    programState.options.Druckgroesse = 3;
    viewer->openOn(QStringLiteral("Beleg"), testPicture(100, 140));
    EXPECT_EQ(viewer->print(), 0);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Es ist kein Drucker eingerichtet.\n"
                                         "Bitte richten Sie einen Drucker ein und wählen Sie ihn mit "
                                         "„Anderen Drucker wählen“ aus.")});
}

// The picture is on screen, but neither "Neu.bmp" nor "Neu.jpg" was saved. Printing therefore
// returns 0 and gives a single message instead of using the picture in memory.
TEST_F(ViewerTest, UnsavedDocumentIsNotPrinted) {
    viewer->openOn(QStringLiteral("Neu"), testPicture(40, 40));
    EXPECT_EQ(viewer->print(), 0);
    EXPECT_EQ(platform.messages().size(), 1);
}

// The viewer object outlives the click, since it belongs to the scan dialog. The picture therefore
// has to be dropped explicitly, and an empty picture after closing shows that it was.
TEST_F(ViewerTest, BeendenClosesAndClearsThePicture) {
    viewer->openOn(QStringLiteral("x"), testPicture(40, 40));
    QTest::mouseClick(viewer->quitButton(), Qt::LeftButton);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(viewer->pictureView()->picture().isNull());
}

// Files are written before open(), because opening fills the two lists from "Belege/". After that
// a test chooses a bitmap, converts it, and compares the lists in the dialog with the folder
// itself through belege().
class ConversionTest : public DocumentsTest {
protected:
    // dlg is null until this has run. Tests that open the dialog a second time call
    // windows->openConversion() directly, so the windows are not built again and dlg goes on
    // pointing to the same dialog.
    void open() {
        makeWindows();
        dlg = &windows->conversion();
        windows->openConversion();
    }
    // The format is passed explicitly, so the contents are a bitmap however the name is spelled,
    // as with "B.BMP". The default 30 × 20 differs from the 64 × 48 used elsewhere, which lets a
    // test tell from the size which bitmap a JPEG came from.
    void writeBitmap(const QString& name, QSize size = QSize(30, 20)) {
        ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Belege"))));
        ASSERT_TRUE(testPicture(size.width(), size.height())
                        .save(data.filePath(QStringLiteral("Belege/") + name), "BMP"));
    }
    QStringList items(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            out << list->item(i)->text();
        }
        return out;
    }
    // Clicks the row as a user would instead of setting the current item, so the dialog's own
    // reaction to a choice runs. The click goes to the viewport because visualItemRect() is in its
    // coordinates. The dialog must be open with its first page showing.
    void choose(const QString& name) {
        const QList<QListWidgetItem*> found = dlg->bitmapList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QListWidget* list = dlg->bitmapList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        ASSERT_EQ(list->currentItem(), found.first());
    }
    // Lists files only, so a folder inside "Belege/" does not appear, and a missing "Belege/"
    // gives an empty list. Capitals sort before small letters here, "B.BMP" before "a.jpg",
    // whereas the dialog's list puts "a.bmp" before "B.BMP".
    QStringList belege() const {
        return QDir(data.filePath(QStringLiteral("Belege"))).entryList(QDir::Files, QDir::Name);
    }

    ereignis::ConversionDialog* dlg = nullptr;
};

TEST_F(ConversionTest, ListsAndHelpArePaintedInTheListColours) {
    programState.appearance.ListeHgFarbe = 0x00336699; // blue 0x33, green 0x66, red 0x99
    // Same byte order as the background: blue 0x10, green 0x20, red 0x30, which makes QColor(0x30,
    // 0x20, 0x10). Reading the bytes as red, green, blue would swap the first and last values.
    programState.appearance.ListeSchriftFarbe = 0x00102030;
    open();
    dlg->helpText()->resize(dlg->bitmapList()->size()); // the help page is not shown yet
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->bitmapList(), dlg->jpegList(), dlg->helpText()}) {
        // grab() renders the widget even while it is hidden, which the help text on the second
        // page needs.
        const QImage shot = w->grab().toImage();
        // Below the few lines of text, inside the frame.
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 8), QColor(0x99, 0x66, 0x33));
        EXPECT_EQ(w->palette().color(QPalette::Text), QColor(0x30, 0x20, 0x10));
    }
    dlg->close();
}

TEST_F(ConversionTest, MissingFolderGivesTwoEmptyLists) {
    open();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Belege konvertieren"));
    EXPECT_EQ(dlg->bitmapList()->count(), 0);
    EXPECT_EQ(dlg->jpegList()->count(), 0);
    EXPECT_FALSE(dlg->convertButton()->isEnabled());
    // Opening the dialog only looks for the folder and must not create it.
    EXPECT_FALSE(data.exists(QStringLiteral("Belege")));
    EXPECT_EQ(host.opened, 1);
    QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    // The host's counters are running totals. closed goes from 1 for "Abbrechen" to 2 for Escape,
    // 3 for the close box and 4 for Enter, so a way of closing that reported twice or not at all
    // would show at once.
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(programState.dialogOpen());
    // Escape and the close box restore the main window as well, once each.
    windows->openConversion();
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 2);
    windows->openConversion();
    dlg->close();
    EXPECT_EQ(host.closed, 3);
    EXPECT_EQ(host.refreshes, 3);
    EXPECT_FALSE(programState.dialogOpen());
    // Enter on a focused "Abbrechen" presses it.
    windows->openConversion();
    dlg->cancelButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dlg->cancelButton(), Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.closed, 4);
    EXPECT_FALSE(programState.dialogOpen());
}

TEST_F(ConversionTest, BitmapBecomesJpegOnceAndCapitalBmpStays) {
    writeBitmap(QStringLiteral("a.bmp"), QSize(64, 48));
    writeBitmap(QStringLiteral("B.BMP"));
    open();
    EXPECT_EQ(items(dlg->bitmapList()), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("B.BMP")}));
    choose(QStringLiteral("a.bmp"));
    EXPECT_TRUE(dlg->convertButton()->isEnabled());
    QTest::mouseClick(dlg->convertButton(), Qt::LeftButton);
    EXPECT_EQ(belege(), (QStringList{QStringLiteral("B.BMP"), QStringLiteral("a.jpg")}));
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Belege/a.jpg"))), QSize(64, 48));
    EXPECT_EQ(QImageReader(data.filePath(QStringLiteral("Belege/a.jpg"))).format(), "jpeg");
    EXPECT_EQ(items(dlg->bitmapList()), QStringList{QStringLiteral("B.BMP")});
    EXPECT_EQ(items(dlg->jpegList()), QStringList{QStringLiteral("a.jpg")});
    // The conversion uses up the choice: the bitmap has left the list, and the button stays
    // disabled until another row is chosen.
    EXPECT_FALSE(dlg->convertButton()->isEnabled());

    // A new a.bmp, but no new choice: "Konvertieren" does nothing.
    writeBitmap(QStringLiteral("a.bmp"));
    // Called directly, past the disabled button, to show that convert() itself checks for a
    // choice. The new bitmap is 30 × 20, so a JPEG still measuring 64 × 48 was not written again.
    dlg->convert();
    EXPECT_TRUE(data.exists(QStringLiteral("Belege/a.bmp")));
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Belege/a.jpg"))), QSize(64, 48));

    // Capitals are not converted; the button is disabled all the same.
    choose(QStringLiteral("B.BMP"));
    QTest::mouseClick(dlg->convertButton(), Qt::LeftButton);
    EXPECT_TRUE(data.exists(QStringLiteral("Belege/B.BMP")));
    EXPECT_FALSE(data.exists(QStringLiteral("Belege/B.jpg")));
    EXPECT_FALSE(dlg->convertButton()->isEnabled());
    EXPECT_TRUE(platform.messages().isEmpty());
}

// The existing "C.JPG" counts as the target of "c.bmp" although the case differs, and the question
// uses the name found on disk. After No both files are unchanged. After Yes the bitmap is gone and
// the JPEG keeps its capital name, its size going from 10 × 10 to 64 × 48.
TEST_F(ConversionTest, ReplacingAJpegIsAskedFirst) {
    writeBitmap(QStringLiteral("c.bmp"), QSize(64, 48));
    ASSERT_TRUE(testPicture(10, 10).save(data.filePath(QStringLiteral("Belege/C.JPG")), "JPEG"));
    open();
    const QString question =
        QStringLiteral("\n  Das Dokument C.JPG ist bereits vorhanden.  \n  Soll es ersetzt werden?  \n");
    // Answers are set before convert(), since the question is asked and answered within that call.
    platform.answerMessage(ui::Button::No);
    choose(QStringLiteral("c.bmp"));
    dlg->convert();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].text, question);
    EXPECT_EQ(platform.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(belege(), (QStringList{QStringLiteral("C.JPG"), QStringLiteral("c.bmp")}));
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Belege/C.JPG"))), QSize(10, 10));

    platform.answerMessage(ui::Button::Yes);
    choose(QStringLiteral("c.bmp"));
    dlg->convert();
    EXPECT_EQ(belege(), QStringList{QStringLiteral("C.JPG")});
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Belege/C.JPG"))), QSize(64, 48));
}

TEST_F(ConversionTest, FailedWriteKeepsTheBitmapAndSaysSo) {
    writeBitmap(QStringLiteral("d.bmp"));
    open();
    choose(QStringLiteral("d.bmp"));
    // A folder where the JPEG would go: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Belege/d.jpg"))));
    // The folder counts as an existing "d.jpg", so the question about replacing comes first and
    // needs a Yes. The failure is therefore the second message, messages()[1].
    platform.answerMessage(ui::Button::Yes);
    dlg->convert();
    // The folder "d.jpg" is still there but is not listed, because belege() returns files only.
    EXPECT_EQ(belege(), QStringList{QStringLiteral("d.bmp")});
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_TRUE(platform.messages()[1].text.startsWith(
        QStringLiteral("Das Bild d.bmp konnte nicht konvertiert werden:\n")));
    EXPECT_TRUE(platform.messages()[1].text.endsWith(QStringLiteral("\nDie Datei d.bmp bleibt erhalten.")));
}

// A disk that fills up while the JPEG is written: the conversion says so, and the bitmap stays
// instead of making way for a cut JPEG.
TEST_F(ConversionTest, AFullDiskKeepsTheBitmapAndLeavesNoCutJpeg) {
    writeBitmap(QStringLiteral("g.bmp"), QSize(64, 48));
    open();
    choose(QStringLiteral("g.bmp"));
    // The text of the last message is handed back as the result of the call, and the checks use
    // that instead of platform.messages(). An empty optional means that no result came back, while
    // an empty string means that no message was shown.
    const std::optional<QString> shown = inChildWithWritesFailing([this] {
        dlg->convert();
        return platform.messages().isEmpty() ? QString() : platform.messages().last().text;
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, QStringLiteral("Das Bild g.bmp konnte nicht konvertiert werden:\n"
                                     "Die Datei \u201E%1\u201C konnte nicht geschrieben werden.\n"
                                     "Die Datei g.bmp bleibt erhalten.")
                          .arg(QDir::toNativeSeparators(data.filePath(QStringLiteral("Belege/g.jpg")))));
    // Not even a partly written "g.jpg" may remain, and the size checked next shows that the
    // bitmap is still readable.
    EXPECT_EQ(belege(), QStringList{QStringLiteral("g.bmp")});
    EXPECT_EQ(pictureSize(data.filePath(QStringLiteral("Belege/g.bmp"))), QSize(64, 48));
    dlg->close();
}

TEST_F(ConversionTest, HelpPageAndConvertOnlyOnTheFirstPage) {
    writeBitmap(QStringLiteral("e.bmp"));
    open();
    EXPECT_EQ(dlg->pages()->tabText(0), QStringLiteral("Verzeichnis Belege"));
    EXPECT_EQ(dlg->pages()->tabText(1), QStringLiteral("Hilfe"));
    const QStringList lines = dlg->helpText()->toPlainText().split(QLatin1Char('\n'));
    // Must stop the test if it fails, as the lines below are read by index up to 7.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Sie haben hier die Möglichkeit bereits vorhandene Belege im "));
    EXPECT_EQ(lines[2], QStringLiteral("In der Karteikarte 'Belege'  werden Ihnen auf der linken Seite "));
    EXPECT_EQ(lines[5],
              QStringLiteral("klicken Sie auf 'Konvertieren'. Das Bild wird konvertiert und im Jpg-"));
    EXPECT_EQ(lines[7], QStringLiteral("Wiederholen Sie den Vorgang, bis alle Bilder konvertiert sind."));
    // Chosen while the first page is showing, since the click needs a visible row. The choice
    // still stands when the page changes, so it is the open help page that makes convert() do
    // nothing.
    choose(QStringLiteral("e.bmp"));
    dlg->pages()->setCurrentIndex(1);
    dlg->convert();
    EXPECT_TRUE(data.exists(QStringLiteral("Belege/e.bmp")));
    EXPECT_FALSE(data.exists(QStringLiteral("Belege/e.jpg")));
}

} // namespace
