/*
 * Lets the user browse the stored document pictures, scan new ones and save them as JPEG files.
 * Work with the scanner runs by request and answer: listDevices(), describe() and scan() are
 * called here, and the results come back as signals to devicesArrived(), optionsArrived() and
 * scanArrived(), possibly when the dialog has moved on. scanned_ holds the last accepted scan,
 * preview_ the picture on show, and unsaved_ decides whether the user is asked before a scan is
 * lost. One dialog object serves all openings, so openFromMainWindow() resets it and finish() ends
 * each opening, reporting to the host once.
 */
#include "ereignis/documents/scandialog.h"

#include "core/documents/documents.h"
#include "core/text/placement.h"
#include "ereignis/documents/documentfiles.h"
#include "ereignis/documents/documentviewer.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {
constexpr int kWidth = 720;
constexpr int kUpperHeight = 470;
constexpr int kPanelHeight = 50;
constexpr int kButtonWidth = 100;

const QString kTitle = QStringLiteral("Dokumente/Bilder scannen/ansehen");
const QString kNotResponding =
    QStringLiteral("Der Scanner antwortet nicht mehr. Bitte schalten Sie ihn aus und wieder ein und öffnen "
                   "Sie dieses Fenster erneut.");
} // namespace

// --- the "Scannen …" box -------------------------------------------------------------------------

ScanProgressDialog::ScanProgressDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScanProgressDialog"));
    setWindowTitle(QStringLiteral("Scannen …"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    label_ = new QLabel(QStringLiteral("Das Dokument wird gescannt …"), this);
    layout->addWidget(label_);
    // The device does not say how far it is: the bar runs to and fro while it works.
    bar_ = new QProgressBar(this);
    // Equal limits of 0 put QProgressBar into its busy mode, which needs no progress values.
    bar_->setRange(0, 0);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setAutoDefault(false);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, [this] { requestCancel(); });
    setFixedSize(320, 140);
}

// Asks for the cancelling but does not close the box. The disabled button stops further clicks;
// the close box can still lead here again and repeat the request.
void ScanProgressDialog::requestCancel() {
    // The scanner answers the scan as cancelled at once; the box closes with that answer.
    label_->setText(QStringLiteral("Der Scanvorgang wird abgebrochen …"));
    cancel_->setEnabled(false);
    emit cancelRequested();
}

void ScanProgressDialog::closeEvent(QCloseEvent* event) {
    // ScanDialog sets finishing_ just before it calls accept(), so a close event that comes from
    // there passes. Before that, closing the box counts as a wish to cancel, and the box stays
    // until the scan is answered.
    if (finishing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    requestCancel();
}

void ScanProgressDialog::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter on "Abbrechen" cancel the scan.
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { requestCancel(); })) {
        QDialog::keyPressEvent(event);
    }
}

// --- the dialog ------------------------------------------------------------------------------------

ScanDialog::ScanDialog(ProgramHost& host, PrinterChoice& printer, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()) {
    setObjectName(QStringLiteral("ScanDialog"));
    setWindowTitle(kTitle);
    setModal(true);
    // 720 x 520: the upper part of 470 with the button panel of 50 below it. The size is fixed, so
    // both parts can be placed once by coordinates.
    setFixedSize(kWidth, kUpperHeight + kPanelHeight);

    auto* upper = new QWidget(this);
    upper->setGeometry(0, 0, kWidth, kUpperHeight);
    auto* grid = new QGridLayout(upper);
    grid->setContentsMargins(12, 10, 12, 8);
    grid->setHorizontalSpacing(12);

    filesGroup_ = new QGroupBox(QStringLiteral("Belege"), upper);
    filesGroup_->setAutoFillBackground(true);
    auto* filesLayout = new QVBoxLayout(filesGroup_);
    files_ = new QListWidget(filesGroup_);
    files_->setObjectName(QStringLiteral("fileList"));
    filesLayout->addWidget(files_);
    // The file list spans the first two rows of the left column, with the settings below it in the
    // third; the right column holds name, scanner list and preview one above the other.
    grid->addWidget(filesGroup_, 0, 0, 2, 1);

    // The scanner's settings, from what the chosen device allows.
    settingsGroup_ = new QGroupBox(QStringLiteral("Einstellungen"), upper);
    settingsGroup_->setAutoFillBackground(true);
    auto* settingsLayout = new QFormLayout(settingsGroup_);
    settingsLayout->setVerticalSpacing(4);
    resolution_ = new QComboBox(settingsGroup_);
    resolution_->setObjectName(QStringLiteral("resolution"));
    mode_ = new QComboBox(settingsGroup_);
    mode_->setObjectName(QStringLiteral("mode"));
    source_ = new QComboBox(settingsGroup_);
    source_->setObjectName(QStringLiteral("source"));
    paper_ = new QComboBox(settingsGroup_);
    paper_->setObjectName(QStringLiteral("paper"));
    settingsLayout->addRow(QStringLiteral("Auflösung"), resolution_);
    settingsLayout->addRow(QStringLiteral("Modus"), mode_);
    settingsLayout->addRow(QStringLiteral("Quelle"), source_);
    settingsLayout->addRow(QStringLiteral("Papier"), paper_);
    for (QComboBox* box : {resolution_, mode_, source_, paper_}) {
        // The boxes stay disabled until optionsArrived() has entries for them, and shownSettings()
        // takes a disabled box to mean "no value". The activated signal comes from choices of the
        // user, not from filling the boxes, so showing a device's settings does not write them
        // back.
        box->setEnabled(false);
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { settingChanged(); });
    }
    grid->addWidget(settingsGroup_, 2, 0);

    scanGroup_ = new QGroupBox(QStringLiteral("Dokumente scannen"), upper);
    scanGroup_->setAutoFillBackground(true);
    auto* scanLayout = new QGridLayout(scanGroup_);
    auto* nameLabel = new QLabel(QStringLiteral("Dokument Name"), scanGroup_);
    name_ = new QLineEdit(scanGroup_);
    name_->setObjectName(QStringLiteral("nameEdit"));
    // QLineEdit also cuts text set from code to this length. fileChosen() turns down list entries
    // that are too long before it puts their name here.
    name_->setMaxLength(documents::kMaxDocumentNameLength);
    // eventFilter() uses the key releases of this field to look up the typed name.
    name_->installEventFilter(this);
    nameLabel->setBuddy(name_);
    view_ = new QToolButton(scanGroup_);
    view_->setObjectName(QStringLiteral("viewButton"));
    view_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    view_->setToolTip(QStringLiteral("Dokument ansehen"));
    view_->setAccessibleName(QStringLiteral("Dokument ansehen"));
    scan_ = new QPushButton(QStringLiteral("Dokument scannen"), scanGroup_);
    scan_->setAutoDefault(false);
    scanLayout->addWidget(nameLabel, 0, 0, 1, 2);
    scanLayout->addWidget(name_, 1, 0);
    scanLayout->addWidget(view_, 1, 1);
    scanLayout->addWidget(scan_, 2, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(scanGroup_, 0, 1);

    scannersGroup_ = new QGroupBox(QStringLiteral("Scanner wählen"), upper);
    scannersGroup_->setAutoFillBackground(true);
    auto* scannersLayout = new QVBoxLayout(scannersGroup_);
    scanners_ = new QListWidget(scannersGroup_);
    scanners_->setObjectName(QStringLiteral("scannerList"));
    scanners_->setFixedHeight(64);
    scannersLayout->addWidget(scanners_);
    grid->addWidget(scannersGroup_, 1, 1);

    // The preview and the placeholder take the same place.
    auto* pictureBox = new QWidget(upper);
    pictureBox->setFixedSize(170, 212);
    previewLabel_ = new QLabel(pictureBox);
    previewLabel_->setObjectName(QStringLiteral("preview"));
    // The pixmap is stretched to the whole label of 170 x 212 without regard to its proportions,
    // unlike in the viewer, which keeps them.
    previewLabel_->setScaledContents(true);
    previewLabel_->setGeometry(0, 0, 170, 212);
    previewLabel_->setFrameShape(QFrame::Box);
    placeholder_ = new QLabel(QStringLiteral("Kein Dokument"), pictureBox);
    placeholder_->setObjectName(QStringLiteral("placeholder"));
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setGeometry(0, 0, 170, 212);
    placeholder_->setFrameShape(QFrame::Box);
    placeholder_->setEnabled(false);
    grid->addWidget(pictureBox, 2, 1, Qt::AlignCenter);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel_->setGeometry(0, kUpperHeight, kWidth, kPanelHeight);
    save_ = new QPushButton(QStringLiteral("Speichern"), buttonPanel_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonPanel_);
    help_ = new QPushButton(QStringLiteral("Hilfe"), buttonPanel_);
    for (QPushButton* b : {save_, quit_, help_}) {
        b->setFixedSize(kButtonWidth, 30);
        b->setAutoDefault(false);
        b->move(b->x(), (kPanelHeight - 30) / 2);
    }
    ui::placeThreeButtons(*save_, *quit_, *help_, kWidth);

    // Both windows are made once as children of this dialog and reused. The progress box therefore
    // has to be put back to its starting state before each scan.
    progress_ = new ScanProgressDialog(this);
    viewer_ = new DocumentViewer(host, printer, this);

    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) { fileChosen(row); });
    // A click on the row that is already current changes no row, so this second connection is what
    // brings its picture back, for instance after another name was typed. A click on a different
    // row reaches fileChosen() through both signals.
    connect(files_, &QListWidget::itemClicked, this, [this] { fileChosen(files_->currentRow()); });
    connect(scan_, &QPushButton::clicked, this, [this] { startScan(); });
    connect(view_, &QToolButton::clicked, this, [this] { openViewer(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(quit_, &QPushButton::clicked, this, [this] { finish(); });
    connectWindowHelp(state_.platform(), *this, help_, 1150);
    // These connections last as long as the dialog object, not just while it is open. Answers can
    // therefore arrive after closing, which is why the receiving methods check visibility, the
    // chosen device or scanRunning_.
    ui::Scanner& scanner = state_.platform().scanner();
    connect(&scanner, &ui::Scanner::devicesListed, this,
            [this](const ui::ScannerList& l) { devicesArrived(l); });
    connect(&scanner, &ui::Scanner::scanFinished, this, [this](const ui::ScanResult& r) { scanArrived(r); });
    connect(&scanner, &ui::Scanner::optionsDescribed, this,
            [this](const QString& device, const documents::DeviceOptions& o) { optionsArrived(device, o); });
    connect(scanners_, &QListWidget::currentRowChanged, this, [this] { scannerChosen(); });
    connect(progress_, &ScanProgressDialog::cancelRequested, this,
            [this] { state_.platform().scanner().cancel(); });
}

ScanDialog::~ScanDialog() = default;

void ScanDialog::openFromMainWindow() {
    // Paired with windowClosed() in finish(); finished_ sees to it that each opening is matched by
    // one closing.
    host_.windowOpened();
    const storage::AppearanceSettings& a = state_.appearance;
    // The dialog keeps the system's button face; its panels and lists take the settings.
    setPalette(QApplication::palette());
    ui::applyListColours(*files_, a);
    ui::applyDialogFrame(*buttonPanel_, a);
    buttonPanel_->setAutoFillBackground(true);
    for (QGroupBox* g : {filesGroup_, scanGroup_, scannersGroup_, settingsGroup_}) {
        ui::applyInnerPanel(*g, a);
    }
    // Clears what the previous opening left behind. Emptying the name from code sends no key
    // release, so nothing is looked up.
    name_->clear();
    documentName_.clear();
    pictureFileName_.clear();
    scanned_ = QImage();
    unsaved_ = false;
    view_->setEnabled(false);
    save_->setEnabled(false);
    showPlaceholder();
    // Comes before the list is filled, so that the folder has been asked for by the time
    // refreshFiles() reads it.
    documents::ensureDocumentsFolder(state_.dataFolder());
    refreshFiles();
    // The scanner library starts at the first opening; the list is filled when it arrives.
    scanners_->clear();
    // Clearing the list reports a row change only if a row was current, so the settings are
    // emptied explicitly. No device is chosen at this point, so none is asked for its options.
    scannerChosen();
    // Set before the request, so that an answer delivered during the call is not overwritten with
    // "searching".
    devices_ = Devices::Searching;
    state_.platform().scanner().listDevices();
    ui::placeCentred(*this, state_.platform(), 0, 50);
    // Must be reset before the dialog can be closed; with the flag still set, closeEvent() would
    // not ask about an unsaved scan and finish() would not report to the host.
    finished_ = false;
    open();
    name_->setFocus();
}

// Records the outcome in devices_, from which startScan() later picks its explanation when no
// device is chosen.
void ScanDialog::devicesArrived(const ui::ScannerList& list) {
    scanners_->clear();
    if (!list.responding) {
        devices_ = Devices::NotResponding;
        // The answer may come after the dialog was left. The state is kept then, but no message
        // appears over the main window.
        if (isVisible()) {
            state_.platform().message(ui::MessageType::Warning, kTitle, kNotResponding, ui::Buttons::Ok,
                                      this);
        }
        return;
    }
    devices_ = list.installed ? Devices::Listed : Devices::NoLibrary;
    if (!list.installed) {
        // The flag is not reset at opening, so the message appears once in the life of this
        // dialog. An answer that finds the dialog hidden does not use it up.
        if (!notInstalledShown_ && isVisible()) {
            notInstalledShown_ = true;
            state_.platform().message(ui::MessageType::Plain, kTitle,
                                      QStringLiteral("Twain is not installed."), ui::Buttons::Ok, this);
        }
        return;
    }
    for (const ui::ScannerDevice& d : list.devices) {
        auto* item = new QListWidgetItem(d.label, scanners_);
        // The list shows the label, while requests to the scanner use the name stored with the
        // item; chosenDevice() reads that one.
        item->setData(Qt::UserRole, d.name);
    }
    if (scanners_->count() > 0) {
        // Making the first row current triggers scannerChosen(), which asks for the options of
        // that device. With an empty list no device is chosen, and startScan() tells the user so.
        scanners_->setCurrentRow(0);
    }
}

QString ScanDialog::chosenDevice() const {
    const QListWidgetItem* item = scanners_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void ScanDialog::scannerChosen() {
    // The settings wait for what the device allows.
    describedDevice_.clear();
    // While the boxes are empty and disabled, a scan can already be started; it then goes out with
    // the default values of ScanSettings.
    for (QComboBox* box : {resolution_, mode_, source_, paper_}) {
        box->clear();
        box->setEnabled(false);
    }
    const QString device = chosenDevice();
    if (!device.isEmpty()) {
        state_.platform().scanner().describe(device);
    }
}

void ScanDialog::optionsArrived(const QString& device, const documents::DeviceOptions& options) {
    // Switching from scanner A to B before A has answered would otherwise fill B's boxes with A's
    // options.
    if (device != chosenDevice()) {
        return; // an answer for a scanner no longer chosen
    }
    describedDevice_ = device;
    const documents::ScanSettings shown =
        documents::settingsFor(options, documents::rememberedSettings(state_.dataFolder(), device));
    auto fill = [](QComboBox* box, const QList<std::pair<QString, QVariant>>& entries,
                   const QVariant& current) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const auto& [label, value] : entries) {
            box->addItem(label, value);
        }
        // findData() gives -1 for a value the device does not offer, and qMax() turns that into
        // the first entry. Without entries the box stays empty and is disabled.
        box->setCurrentIndex(qMax(0, box->findData(current)));
        box->setEnabled(!entries.isEmpty());
    };
    QList<std::pair<QString, QVariant>> entries;
    for (int dpi : options.resolutions) {
        entries.append({QStringLiteral("%1 dpi").arg(dpi), dpi});
    }
    fill(resolution_, entries, shown.resolution);
    entries.clear();
    for (const QString& value : options.modes) {
        // A mode that modeKind() does not recognise is left out of the list. The entry shows the
        // label but carries the device's own value, which is what goes back to the scanner.
        if (const std::optional<documents::ModeKind> kind = documents::modeKind(value)) {
            entries.append({documents::modeLabel(*kind), value});
        }
    }
    fill(mode_, entries, shown.mode);
    entries.clear();
    for (const QString& value : options.sources) {
        entries.append({documents::sourceLabel(value), value});
    }
    fill(source_, entries, shown.source);
    entries.clear();
    for (const documents::Paper& p : documents::papersFor(options)) {
        entries.append({p.label, p.name});
    }
    fill(paper_, entries, shown.paper);
}

// Fills in only what the device offered: the field of a disabled box keeps the default of
// ScanSettings, so no empty choice is passed off as a real one.
documents::ScanSettings ScanDialog::shownSettings() const {
    documents::ScanSettings s;
    if (resolution_->isEnabled()) {
        s.resolution = resolution_->currentData().toInt();
    }
    if (mode_->isEnabled()) {
        s.mode = mode_->currentData().toString();
    }
    if (source_->isEnabled()) {
        s.source = source_->currentData().toString();
    }
    if (paper_->isEnabled()) {
        s.paper = paper_->currentData().toString();
    }
    return s;
}

void ScanDialog::settingChanged() {
    // Without a described device there is no key to store the settings under.
    if (describedDevice_.isEmpty()) {
        return;
    }
    // Kept per device for the next scan and the next run.
    const storage::IoResult written =
        documents::rememberSettings(state_.dataFolder(), describedDevice_, shownSettings());
    if (!written) {
        // The choice in the boxes remains and applies to the next scan even if it could not be
        // stored.
        state_.platform().message(ui::MessageType::Error, kTitle, written.reason(), ui::Buttons::Ok, this);
    }
}

void ScanDialog::refreshFiles() {
    // Refilling would otherwise report row changes, and fileChosen() could then replace name and
    // preview while the list is being rebuilt.
    const QSignalBlocker block(files_);
    files_->clear();
    files_->addItems(documents::documentFiles(state_.dataFolder()));
}

void ScanDialog::fileChosen(int row) {
    // currentRowChanged reports -1 when no row is current any more.
    if (row < 0 || row >= files_->count()) {
        return;
    }
    view_->setEnabled(true);
    const QString entry = files_->item(row)->text();
    if (documents::listEntryTooLong(entry)) {
        state_.platform().message(
            ui::MessageType::Information, kTitle,
            QStringLiteral("  Der Bildname darf nur 50 Zeichen ohne Dateiendung enthalten. \n"
                           "  Bitte kürzen Sie den Namen durch Umbenennen entsprechend.    \n"),
            ui::Buttons::Ok, this);
        return;
    }
    pictureFileName_ = entry;
    documentName_ = documents::documentNameOf(entry);
    // Text set from code sends no key release, so nameTyped() does not run and the preview shows
    // the very file chosen. For a name with both a BMP and a JPEG, nameTyped() would show the JPEG
    // even if the BMP was clicked.
    name_->setText(documentName_);
    const QString path = state_.dataFolder().file(documents::kDocumentsFolder, entry);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // An unreadable file gives a null image, which showPreview() turns into the placeholder.
        showPreview(readPicture(path));
    }
}

bool ScanDialog::eventFilter(QObject* watched, QEvent* event) {
    // The release comes after the field has handled the key press, so name_->text() already
    // contains the new character. The event itself is passed on.
    if (watched == name_ && event->type() == QEvent::KeyRelease) {
        nameTyped();
    }
    return QDialog::eventFilter(watched, event);
}

void ScanDialog::nameTyped() {
    documentName_ = name_->text();
    // A name that makes no file name is not looked up.
    if (documents::checkDocumentName(documentName_) != documents::DocumentNameCheck::Ok) {
        // Only the display changes. A fresh scan stays in scanned_ and can still be saved under
        // the name being typed, so scanning first and naming afterwards works.
        showPlaceholder();
        return;
    }
    const storage::DataFolder& folder = state_.dataFolder();
    const bool bmp = documents::documentExists(folder, documentName_, QStringLiteral(".Bmp"));
    const bool jpg = documents::documentExists(folder, documentName_, QStringLiteral(".Jpg"));
    if (!bmp && !jpg) {
        showPlaceholder();
        return;
    }
    // The JPEG wins.
    const QString path =
        documents::documentPath(folder, documentName_, jpg ? QStringLiteral(".Jpg") : QStringLiteral(".Bmp"));
    showPreview(readPicture(path));
}

// Returns true when the name was refused; the user has then been told and the focus is back in the
// name field, so callers just stop. Both callers deal with an empty name beforehand.
bool ScanDialog::refuseName(const QString& name) {
    if (documents::checkDocumentName(name) == documents::DocumentNameCheck::Ok) {
        return false;
    }
    state_.platform().message(ui::MessageType::Information, kTitle,
                              QStringLiteral("\n  Dieser Name ist als Dateiname nicht zulässig.  \n"
                                             "  Bitte wählen Sie einen anderen Namen.  \n"),
                              ui::Buttons::Ok, this);
    name_->setFocus();
    return true;
}

void ScanDialog::startScan() {
    if (name_->text().isEmpty()) {
        state_.platform().message(
            ui::MessageType::Information, kTitle,
            QStringLiteral("Bitte wählen Sie einen Scanner aus und geben Sie in die Eingabezeile  \n"
                           " hinter >Dokument Name< einen Dateinamen mit bis zu 50 Zeichen ein.   \n"
                           "      Die Dateiendung *.Jpg wird automatisch angefügt.                \n"
                           "                                                    "),
            ui::Buttons::Ok, this);
        name_->setFocus();
        return;
    }
    if (refuseName(name_->text())) {
        return;
    }
    QListWidgetItem* device = scanners_->currentItem();
    // One scan at a time: scanArrived() could not tell the answers of two scans apart.
    if (scanRunning_) {
        return;
    }
    if (!device) {
        // No scanner: the preview stays as it was. Without a scanner library that was said at the
        // opening; otherwise the user learns why nothing happens.
        if (devices_ == Devices::Searching) {
            state_.platform().message(ui::MessageType::Information, kTitle,
                                      QStringLiteral("Die Scanner werden noch gesucht.\n"
                                                     "Bitte versuchen Sie es gleich noch einmal."),
                                      ui::Buttons::Ok, this);
        } else if (devices_ == Devices::Listed) {
            state_.platform().message(
                ui::MessageType::Information, kTitle,
                QStringLiteral("Es wurde kein Scanner gefunden.\n"
                               "Bitte schließen Sie den Scanner an, schalten Sie ihn ein "
                               "und öffnen Sie dieses Fenster erneut."),
                ui::Buttons::Ok, this);
        } else if (devices_ == Devices::NotResponding) {
            state_.platform().message(ui::MessageType::Warning, kTitle, kNotResponding, ui::Buttons::Ok,
                                      this);
        }
        return;
    }
    // Asked last, when nothing else stands in the way, so the user is not made to give up a scan
    // for one that cannot start.
    if (!dropUnsavedScan()) {
        return;
    }
    // Set before scan() is called, because scanArrived() discards an answer that comes while this
    // flag is false.
    scanRunning_ = true;
    // Undoes what the last scan left in the reused box: finishing_ is set by its end, and a
    // cancelling has changed the text and disabled the button.
    progress_->finishing_ = false;
    progress_->label_->setText(QStringLiteral("Das Dokument wird gescannt …"));
    progress_->cancel_->setEnabled(true);
    progress_->open();
    state_.platform().scanner().scan(device->data(Qt::UserRole).toString(), shownSettings());
}

void ScanDialog::scanArrived(const ui::ScanResult& result) {
    // Drops the answer to a scan that finish() has already given up.
    if (!scanRunning_) {
        return;
    }
    scanRunning_ = false;
    // finishing_ has to be set before accept(), or a close event from it would be taken for a
    // cancel request. The box is closed before the result is looked at, so messages do not appear
    // on top of it.
    progress_->finishing_ = true;
    progress_->accept();
    switch (result.status) {
    case ui::ScanResult::Cancelled:
        return; // shows and changes nothing
    case ui::ScanResult::NotInstalled:
        state_.platform().message(ui::MessageType::Plain, kTitle, QStringLiteral("Twain is not installed."),
                                  ui::Buttons::Ok, this);
        return;
    case ui::ScanResult::Failed:
        state_.platform().message(ui::MessageType::Error, kTitle, result.error, ui::Buttons::Ok, this);
        return;
    case ui::ScanResult::NotResponding:
        state_.platform().message(ui::MessageType::Warning, kTitle, kNotResponding, ui::Buttons::Ok, this);
        return;
    case ui::ScanResult::Scanned:
        break;
    }
    // A device that announced its lines and sent fewer ended early: the user decides.
    if (result.announcedLines > 0 && result.image.height() < result.announcedLines) {
        // With 3300 lines announced and 2000 received the question reads "2000 von 3300". "Nein"
        // is preselected and leaves the earlier scan and preview as they were. A count of 0 skips
        // the check.
        const ui::Button keep =
            state_.platform().message(ui::MessageType::Question, kTitle,
                                      QStringLiteral("Der Scan endete vorzeitig (%1 von %2 Zeilen).\n"
                                                     "Möchten Sie das unvollständige Bild behalten?")
                                          .arg(result.image.height())
                                          .arg(result.announcedLines),
                                      ui::Buttons::YesNo, this, ui::Button::No);
        if (keep != ui::Button::Yes) {
            return;
        }
    }
    // From here on the new scan replaces the old one; the early returns above leave scanned_, the
    // preview and the buttons unchanged.
    scanned_ = result.image;
    unsaved_ = true;
    showPreview(scanned_);
    view_->setEnabled(true);
    save_->setEnabled(true);
    name_->setFocus();
}

// Returns true only when the JPEG has been written. On each earlier return unsaved_ keeps its
// value, so an unsaved scan is still asked about on leaving.
bool ScanDialog::save() {
    ui::Platform& platform = state_.platform();
    if (scanned_.isNull()) {
        platform.message(ui::MessageType::Information, kTitle,
                         QStringLiteral("Bitte scannen Sie erst ein Dokument ein\n"
                                        "             bevor Sie Speichern.      \n"
                                        "                                                    "),
                         ui::Buttons::Ok, this);
        return false;
    }
    const QString name = name_->text();
    if (name.isEmpty()) {
        return false; // nothing to save under
    }
    if (refuseName(name)) {
        return false;
    }
    const storage::DataFolder& folder = state_.dataFolder();
    // An existing JPEG is not overwritten. A BMP of the same name does not stand in the way.
    if (documents::documentExists(folder, name, QStringLiteral(".jpg"))) {
        platform.message(ui::MessageType::Information, kTitle,
                         QStringLiteral("Ein Dokument mit diesem Namen ist bereits vorhanden."),
                         ui::Buttons::Ok, this);
        return false;
    }
    // Asked for again because the folder may have disappeared since the dialog was opened.
    documents::ensureDocumentsFolder(folder);
    const QString error = writeDocumentJpeg(
        scanned_, documents::documentPath(folder, name, QStringLiteral(".jpg")), folder.path());
    if (!error.isEmpty()) {
        platform.message(
            ui::MessageType::Error, kTitle,
            QStringLiteral("Das Dokument „%1“ konnte nicht gespeichert werden:\n%2").arg(name, error),
            ui::Buttons::Ok, this);
        return false;
    }
    // The state changes only after the write has succeeded. scanned_ is kept, but with unsaved_
    // cleared it no longer holds up leaving or the next scan.
    documentName_ = name;
    pictureFileName_ = name + QStringLiteral(".jpg");
    unsaved_ = false;
    // Typing a name may have put the placeholder or another document's picture in place of the
    // scan, so the saved picture is shown again.
    showPreview(scanned_);
    refreshFiles();
    save_->setEnabled(false);
    return true;
}

void ScanDialog::openViewer() {
    const QString name = name_->text();
    documentName_ = name;
    // A fresh scan is saved before it is viewed; a refused or failed save keeps it unsaved and the
    // viewer shows the scanned picture.
    if (unsaved_ && !name.isEmpty()) {
        save();
    }
    // After a successful save unsaved_ is false and save() has set preview_ to the scan, so both
    // branches then lead to the same picture. With nothing unsaved the viewer gets whatever the
    // preview shows.
    viewer_->openOn(name, unsaved_ ? scanned_ : preview_);
}

void ScanDialog::showPreview(const QImage& image) {
    // The picture is kept in full size for the viewer, because the label only displays it
    // stretched to its small frame.
    preview_ = image;
    if (image.isNull()) {
        showPlaceholder();
        return;
    }
    previewLabel_->setPixmap(QPixmap::fromImage(image));
    previewLabel_->show();
    placeholder_->hide();
}

void ScanDialog::showPlaceholder() {
    // Also drops the picture for the viewer, so that it does not show one that no longer belongs
    // to the name in the field.
    preview_ = QImage();
    previewLabel_->clear();
    previewLabel_->hide();
    placeholder_->show();
}

bool ScanDialog::previewShown() const {
    // isHidden() gives the label's own state, whereas isVisible() would also be false whenever the
    // dialog itself is not on screen.
    return !previewLabel_->isHidden();
}

// True means that the caller may go on, either because nothing was unsaved or because the user
// agreed to lose the scan.
bool ScanDialog::dropUnsavedScan() {
    if (!unsaved_) {
        return true;
    }
    const ui::Button drop = state_.platform().message(
        ui::MessageType::Question, kTitle,
        QStringLiteral("Der gescannte Beleg ist noch nicht gespeichert. Verwerfen?"), ui::Buttons::YesNo,
        this, ui::Button::No);
    if (drop != ui::Button::Yes) {
        return false;
    }
    // Only the flag is cleared; the image remains in scanned_ until the next scan or the next
    // opening replaces it.
    unsaved_ = false;
    return true;
}

void ScanDialog::finish() {
    // Comes first, so that a "Nein" leaves a running scan and the open viewer untouched.
    if (!dropUnsavedScan()) {
        return;
    }
    if (scanRunning_) {
        // Leaving while a scan runs cancels it; its answer is no longer waited for.
        scanRunning_ = false;
        progress_->finishing_ = true;
        progress_->accept();
        state_.platform().scanner().cancel();
    }
    // The viewer is a window of its own and is closed explicitly; closing also makes it let go of
    // its picture.
    viewer_->close();
    // When closeEvent() leads here, the base class may already have hidden the dialog, and done()
    // is then not needed.
    if (isVisible()) {
        done(QDialog::Accepted);
    }
    if (!finished_) {
        // finish() can run more than once for a single closing, from "Beenden" and again through
        // closeEvent(). Setting the flag before calling the host keeps it to one report.
        finished_ = true;
        host_.windowClosed();
        host_.refreshMainWindow();
    }
}

void ScanDialog::closeEvent(QCloseEvent* event) {
    if (!finished_ && unsaved_) {
        // finish() asks; a "Nein" keeps the dialog open.
        event->ignore();
        finish();
        return;
    }
    // With nothing to ask about, the base class closes the dialog first, and finish() then does
    // the rest: cancelling a scan, closing the viewer and reporting to the host.
    QDialog::closeEvent(event);
    finish();
}

// Escape goes through close() and thus closeEvent(), so an unsaved scan brings up the same
// question as with the close box.
void ScanDialog::keyPressEvent(QKeyEvent* event) {
    // Escape leaves like the close box; Enter presses the focused button.
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { close(); })) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace chronik::ereignis
