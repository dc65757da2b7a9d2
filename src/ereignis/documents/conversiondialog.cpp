/*
 * Converts receipt pictures from BMP to JPEG one at a time and lists both kinds side by side.
 * Choosing a bitmap stores its name and enables the button; convert() uses that name up, writes
 * the JPEG, removes the bitmap and reads both lists again. The dialog opens without blocking, so
 * the host is told of its end in finish(), which the cancel button, the close box and Escape all
 * reach.
 */
#include "ereignis/documents/conversiondialog.h"

#include "core/documents/documents.h"
#include "core/storage/safewriter.h"
#include "ereignis/documents/documentfiles.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {
constexpr int kWidth = 560;
constexpr int kHeight = 400;
constexpr int kPanelHeight = 50;
const QString kTitle = QStringLiteral("Belege konvertieren");
} // namespace

ConversionDialog::ConversionDialog(ProgramHost& host, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()) {
    setObjectName(QStringLiteral("ConversionDialog"));
    setWindowTitle(kTitle);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    pages_ = new QTabWidget(this);
    // The pages end 8 pixels above the button panel: 400 - 50 - 16 gives a height of 334, which
    // from 8 reaches down to 342, and the panel starts at 350.
    pages_->setGeometry(8, 8, kWidth - 16, kHeight - kPanelHeight - 16);
    auto* listsPage = new QWidget;
    auto* lists = new QHBoxLayout(listsPage);
    bitmaps_ = new QListWidget(listsPage);
    bitmaps_->setObjectName(QStringLiteral("bitmapList"));
    jpegs_ = new QListWidget(listsPage);
    jpegs_->setObjectName(QStringLiteral("jpegList"));
    lists->addWidget(bitmaps_);
    lists->addWidget(jpegs_);
    pages_->addTab(listsPage, QStringLiteral("Verzeichnis Belege"));
    help_ = new QPlainTextEdit;
    help_->setObjectName(QStringLiteral("helpText"));
    help_->setReadOnly(true);
    help_->setPlainText(
        QStringLiteral("Sie haben hier die Möglichkeit bereits vorhandene Belege im \n"
                       "BMP-Format in das platzsparende JPG-Format zu konvertieren.\n"
                       "In der Karteikarte 'Belege'  werden Ihnen auf der linken Seite \n"
                       "alle Bilder im Bitmap-Format angezeigt.\n"
                       "Wählen Sie mit der Maus ein Bild auf der linken Seite aus und \n"
                       "klicken Sie auf 'Konvertieren'. Das Bild wird konvertiert und im Jpg-\n"
                       "Format in der rechten Liste angezeigt.\n"
                       "Wiederholen Sie den Vorgang, bis alle Bilder konvertiert sind."));
    pages_->addTab(help_, QStringLiteral("Hilfe"));

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel_->setGeometry(0, kHeight - kPanelHeight, kWidth, kPanelHeight);
    convert_ = new QPushButton(QStringLiteral("Konvertieren"), buttonPanel_);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), buttonPanel_);
    for (QPushButton* b : {convert_, cancel_}) {
        b->setFixedSize(110, 30);
        // Without this QDialog would make one of the buttons react to Enter even while a list has
        // the focus.
        b->setAutoDefault(false);
    }
    // The buttons stand evenly about the middle: Konvertieren starts at 160 and ends at 270,
    // Abbrechen starts at 290, both 10 pixels from the top of the panel.
    convert_->move(kWidth / 2 - 110 - 10, (kPanelHeight - 30) / 2);
    cancel_->move(kWidth / 2 + 10, (kPanelHeight - 30) / 2);

    // Needed beside the next connection: after convert() has used up the name, a click on the item
    // that is still current changes nothing in the list but has to choose it again.
    connect(bitmaps_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        chosen_ = item->text();
        convert_->setEnabled(true);
    });
    // This one covers the keyboard. The item is null when the list loses its current entry, and
    // the stored name is then left as it is.
    connect(bitmaps_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            chosen_ = item->text();
            convert_->setEnabled(true);
        }
    });
    connect(convert_, &QPushButton::clicked, this, [this] { convert(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(); });
}

void ConversionDialog::openFromMainWindow() {
    host_.windowOpened();
    const storage::AppearanceSettings& a = state_.appearance;
    ui::applyDialogFrame(*buttonPanel_, a);
    buttonPanel_->setAutoFillBackground(true);
    const QColor text = ui::farbe(a.ListeSchriftFarbe);
    const QColor back = ui::farbe(a.ListeHgFarbe);
    // Lists and text edits paint their content on the Base colour.
    for (QWidget* w : std::initializer_list<QWidget*>{bitmaps_, jpegs_, help_}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, back);
        w->setPalette(pal);
        ui::setTextColour(*w, text);
    }
    pages_->setCurrentIndex(0);
    // A name left from the last time the dialog was open must not be converted now, so the choice
    // is dropped and the button stays off until a new pick.
    chosen_.clear();
    refreshLists();
    convert_->setEnabled(false);
    ui::placeCentred(*this, state_.platform(), 0, 50);
    // Set back at each opening; if it stayed true, finish() would skip the host calls and the
    // windowOpened() above would have no counterpart.
    finished_ = false;
    open();
}

void ConversionDialog::refreshLists() {
    // Clearing and refilling can change the current item; with the signals blocked this does not
    // choose a picture or enable the button by itself.
    const QSignalBlocker blockB(bitmaps_);
    const QSignalBlocker blockJ(jpegs_);
    bitmaps_->clear();
    jpegs_->clear();
    bitmaps_->addItems(documents::receiptBitmaps(state_.dataFolder()));
    jpegs_->addItems(documents::receiptJpegs(state_.dataFolder()));
}

void ConversionDialog::convert() {
    // The button lies below both tabs, so it can also be pressed on the help page, where no list
    // is in view. The choice is kept in that case.
    if (pages_->currentIndex() != 0) {
        return;
    }
    // The name is taken and cleared before anything else, so each conversion, even a refused one,
    // needs a new pick.
    const QString chosen = chosen_;
    chosen_.clear();
    convert_->setEnabled(false);
    const storage::DataFolder& folder = state_.dataFolder();
    const QString source = chosen.isEmpty() ? QString() : folder.file(documents::kReceiptsFolder, chosen);
    // The list may be older than the folder, so the file is looked up again; if it is gone, the
    // method ends without a message.
    if (source.isEmpty() || !QFileInfo(source).isFile() || !documents::isConvertibleBitmap(chosen)) {
        return;
    }
    ui::Platform& platform = state_.platform();
    // The conversion deletes only a regular file, never a link in place of the picture.
    if (QFileInfo(source).isSymLink()) {
        platform.message(ui::MessageType::Warning, kTitle, storage::linkRefusedText(source), ui::Buttons::Ok,
                         this);
        return;
    }
    const QString targetName = documents::convertedName(chosen);
    const QString target = folder.file(documents::kReceiptsFolder, targetName);
    if (QFileInfo(target).exists()) {
        const ui::Button answer =
            platform.message(ui::MessageType::Question, kTitle,
                             QStringLiteral("\n  Das Dokument %1 ist bereits vorhanden.  \n"
                                            "  Soll es ersetzt werden?  \n")
                                 .arg(QFileInfo(target).fileName()),
                             ui::Buttons::YesNo, this, ui::Button::No);
        // No is the preset answer, and anything but Yes leaves the existing JPEG and the bitmap
        // untouched.
        if (answer != ui::Button::Yes) {
            return;
        }
    }
    // The picture is read in full before the target is written, so an unreadable bitmap does not
    // cost an existing JPEG.
    const QImage picture = readPicture(source);
    if (picture.isNull()) {
        platform.message(
            ui::MessageType::Warning, kTitle,
            QStringLiteral("Das Bild %1 kann nicht gelesen werden und wird nicht konvertiert.").arg(chosen),
            ui::Buttons::Ok, this);
        return;
    }
    const QString error = writeDocumentJpeg(picture, target, folder.path());
    // An empty text means success. On an error the method returns before the removal below, which
    // is why the message can say that the bitmap is kept.
    if (!error.isEmpty()) {
        platform.message(ui::MessageType::Error, kTitle,
                         QStringLiteral("Das Bild %1 konnte nicht konvertiert werden:\n%2\n"
                                        "Die Datei %1 bleibt erhalten.")
                             .arg(chosen, error),
                         ui::Buttons::Ok, this);
        refreshLists();
        return;
    }
    // The BMP goes only once the JPEG is on disk.
    if (!QFile::remove(source)) {
        platform.message(
            ui::MessageType::Warning, kTitle,
            QStringLiteral("Das Bild wurde als %1 gespeichert, aber %2 kann nicht gelöscht werden.")
                .arg(QFileInfo(target).fileName(), chosen),
            ui::Buttons::Ok, this);
    }
    refreshLists();
}

// Can be entered with the dialog open, from the cancel button, or already hidden, from
// closeEvent(). The flag lets the host calls run once for each opening, so windowClosed() matches
// the single windowOpened().
void ConversionDialog::finish() {
    if (isVisible()) {
        done(QDialog::Accepted);
    }
    if (!finished_) {
        finished_ = true;
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

void ConversionDialog::closeEvent(QCloseEvent* event) {
    // The base handler hides the dialog through reject(), so finish() then skips done() and only
    // informs the host.
    QDialog::closeEvent(event);
    finish();
}

void ConversionDialog::keyPressEvent(QKeyEvent* event) {
    // Escape leaves like the close box, restoring the main window; Enter presses the focused button.
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { close(); })) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace chronik::ereignis
