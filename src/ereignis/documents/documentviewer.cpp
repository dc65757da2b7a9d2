/*
 * Shows one picture in a scrolling area with a screen zoom and prints the files stored under its
 * document name. openOn() starts each use of the dialog: it takes name and picture, resets the
 * zoom and works out the area's size before the window appears. Screen and print are separate
 * paths: the view draws the image handed over, while print() reads the stored files anew, so a
 * picture that was not stored can be viewed but not printed. The print factor is held in the
 * shared options, where factorChanged() puts it and printJob() fetches it. Picture area and
 * buttons have no layout and are placed by hand whenever their surroundings change size.
 */
#include "ereignis/documents/documentviewer.h"

#include "core/storage/options.h"
#include "core/text/placement.h"
#include "ereignis/documents/documentfiles.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/printerchoice.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/pageoutput.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spinedit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {
constexpr int kTopHeight = 64;
constexpr int kPanelHeight = 50;
constexpr int kButtonWidth = 170;
// A picture area sized to a picture without a JPEG: this much lower than the picture, but at least
// kAreaLowest high (or the picture's height, when that is less).
constexpr int kAreaShortening = 200;
constexpr int kAreaLowest = 100;
const QString kTitle = QStringLiteral("Bild anzeigen.");
} // namespace

ZoomSpin::ZoomSpin(QWidget* parent) : QSpinBox(parent) {
    setRange(documents::kZoomMinimum, documents::kZoomMaximum);
    setValue(documents::kZoomStart);
    setAlignment(Qt::AlignRight);
}

// Qt sends the arrow buttons, the arrow keys and the mouse wheel through stepBy(), so they all
// zoom. A number typed in or set with setValue() does not come this way and leaves the image as it
// is.
void ZoomSpin::stepBy(int steps) {
    // Each arrow reads the value before the click.
    const int before = value();
    // The signal carries a direction and no amount: a jump of several steps at once emits it once
    // and so zooms once.
    if (steps != 0) {
        emit arrow(steps > 0, before);
    }
    QSpinBox::stepBy(steps);
}

void PictureView::setPicture(const QImage& picture) {
    // QImage shares its pixel data, so this copy is cheap. A null image is allowed and leaves the
    // view blank.
    picture_ = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The largest size with the picture's proportions that fits the widget. A picture of 400 x 200
    // in a widget of 300 x 300 becomes 300 x 150 and is drawn at (0, 75).
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, picture_);
}

DocumentViewer::DocumentViewer(ProgramHost& host, PrinterChoice& printer, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()), printer_(printer) {
    setObjectName(QStringLiteral("DocumentViewer"));
    setWindowTitle(kTitle);
    // Not modal, yet usable above the modal scan dialog, because Qt does not block the child
    // windows of a modal dialog.
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topPanel_ = new QWidget(this);
    topPanel_->setFixedHeight(kTopHeight);
    auto* top = new QHBoxLayout(topPanel_);
    top->setContentsMargins(12, 6, 12, 6);
    auto* factorLabels = new QVBoxLayout;
    factorLabels->setSpacing(0);
    factorLabels->addWidget(new QLabel(QStringLiteral("Ausdruck verkleinern"), topPanel_));
    factorLabels->addWidget(new QLabel(QStringLiteral("oder vergrössern."), topPanel_));
    top->addLayout(factorLabels);
    factor_ = new ui::SpinEdit(topPanel_);
    factor_->setObjectName(QStringLiteral("factorEdit"));
    factor_->setMinimumWidth(90);
    top->addWidget(factor_);
    top->addSpacing(30);
    top->addWidget(new QLabel(QStringLiteral("Größe ändern"), topPanel_));
    zoom_ = new ZoomSpin(topPanel_);
    zoom_->setObjectName(QStringLiteral("zoomSpin"));
    zoom_->setMinimumWidth(70);
    top->addWidget(zoom_);
    top->addStretch();
    layout->addWidget(topPanel_);

    // The picture area lies in a frame of its own, which it fills or, sized to a picture, is centred in.
    middle_ = new QWidget(this);
    // middle_ has no layout for the area inside it, so the filter watches its resizing and has
    // placePictureArea() do the placing.
    middle_->installEventFilter(this);
    area_ = new QScrollArea(middle_);
    area_->setObjectName(QStringLiteral("pictureArea"));
    // The scroll area must not resize the canvas itself: setImageGeometry() sets the canvas size,
    // and the scroll bars follow from it.
    area_->setWidgetResizable(false);
    // Created without a parent because setWidget() below hands the canvas over to the scroll area,
    // which then owns it.
    canvas_ = new QWidget;
    image_ = new PictureView(canvas_);
    image_->setObjectName(QStringLiteral("picture"));
    area_->setWidget(canvas_);
    layout->addWidget(middle_, 1);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel_->setFixedHeight(kPanelHeight);
    print_ = new QPushButton(QStringLiteral("Drucken >>"), buttonPanel_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonPanel_);
    otherPrinter_ = new QPushButton(QStringLiteral("Anderen Drucker wählen"), buttonPanel_);
    for (QPushButton* b : {print_, quit_, otherPrinter_}) {
        b->setFixedSize(kButtonWidth, 30);
        // Push buttons in a QDialog are auto-default, which could let Enter press one of them
        // while another field has the focus.
        b->setAutoDefault(false);
    }
    layout->addWidget(buttonPanel_);

    // The factor reacts to every change of value, typed ones included, while the zoom listens to
    // its arrow signal alone. That is why openOn() needs the filling_ guard for the first and none
    // for the second.
    connect(factor_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { factorChanged(v); });
    connect(zoom_, &ZoomSpin::arrow, this, [this](bool up, int before) { zoomArrow(up, before); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    connect(quit_, &QPushButton::clicked, this, [this] { close(); });
    connect(otherPrinter_, &QPushButton::clicked, this, [this] { chooseOtherPrinter(); });
}

DocumentViewer::~DocumentViewer() = default;

QPrinter& DocumentViewer::printer() const {
    return printer_.printer();
}

void DocumentViewer::openOn(const QString& documentName, const QImage& picture) {
    documentName_ = documentName;
    const storage::AppearanceSettings& a = state_.appearance;
    ui::applyDialogFrame(*this, a);
    ui::applyDialogFrame(*topPanel_, a);
    ui::applyDialogFrame(*buttonPanel_, a);
    topPanel_->setAutoFillBackground(true);
    buttonPanel_->setAutoFillBackground(true);
    // The stored factor, shown and kept: filling it writes nothing.
    filling_ = true;
    factor_->setValue(state_.options.Druckgroesse);
    // Unlike the factor, the zoom starts afresh at each opening. setValue() emits no arrow, so the
    // image is not touched here; its natural size is set further down.
    zoom_->setValue(documents::kZoomStart);
    filling_ = false;
    image_->setPicture(picture);
    // The picture at its natural size at the left edge. Without a JPEG of the name the picture area
    // is as wide as the picture and 200 pixels less high, centred.
    setImageGeometry(documents::ZoomGeometry{0, 0, picture.width(), picture.height()});
    fittedArea_ = documents::documentExists(state_.dataFolder(), documentName, QStringLiteral(".jpg"))
                      ? QSize()
                      : pictureAreaFor(picture.size());
    ui::coverWorkArea(*this, state_.platform());
    // coverWorkArea() may leave the size as it was, for instance at a second opening, and then no
    // resize event arrives. This call makes sure that the new fittedArea_ takes effect anyway.
    placePictureArea();
    show();
    raise();
    activateWindow();
}

// The image widget's own rectangle is the only record of the zoom state: each step starts from it,
// so no separate copy can drift away from what is on screen.
documents::ZoomGeometry DocumentViewer::imageGeometry() const {
    const QRect g = image_->geometry();
    return documents::ZoomGeometry{g.x(), g.y(), g.width(), g.height()};
}

// For a null picture openOn() passes 0 x 0: the image then has no extent, and the canvas is kept
// at 1 x 1.
void DocumentViewer::setImageGeometry(const documents::ZoomGeometry& g) {
    image_->setGeometry(g.left, g.top, g.width, g.height);
    // The canvas holds the whole image, also where zooming moved it above or left of the origin.
    canvas_->resize(qMax(1, g.left + g.width), qMax(1, g.top + g.height));
}

void DocumentViewer::factorChanged(int value) {
    if (filling_) {
        return;
    }
    // The value goes into the shared options before the file is written. If writing fails, the
    // user is told, and prints of this run still use the new factor.
    state_.options.Druckgroesse = value;
    reportFailure(state_.platform(), storage::optionen_speichern(state_.dataFolder(), state_.options), this);
}

void DocumentViewer::zoomArrow(bool up, int valueBefore) {
    const documents::ZoomGeometry g = imageGeometry();
    // Only zooming out is given the picture's natural width, which the current geometry no longer
    // tells once the image has been scaled.
    setImageGeometry(up ? documents::zoomedIn(g, valueBefore)
                        : documents::zoomedOut(g, valueBefore, image_->picture().width()));
}

// The files are looked up at the time of printing, not at opening. One of the two is enough; the
// count returned is 0 when there is nothing to print or no printer to print on.
int DocumentViewer::print() {
    ui::Platform& platform = state_.platform();
    const storage::DataFolder& folder = state_.dataFolder();
    QStringList files;
    for (const QString& ext : {QStringLiteral(".bmp"), QStringLiteral(".jpg")}) {
        if (documents::documentExists(folder, documentName_, ext)) {
            files << documents::documentPath(folder, documentName_, ext);
        }
    }
    if (files.isEmpty()) {
        platform.message(
            ui::MessageType::Information, kTitle,
            QStringLiteral("Das Dokument „%1“ ist nicht gespeichert und kann nicht gedruckt werden.")
                .arg(documentName_),
            ui::Buttons::Ok, this);
        return 0;
    }
    // Without a system printer Qt's printer falls back to PDF without a file: it prints nowhere.
    if (printer().outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        // Reached only when the printer has no output file and the system lists no printer. A
        // printer set to write a file gets past this check even on a machine without printers.
        platform.message(ui::MessageType::Information, kTitle,
                         QStringLiteral("Es ist kein Drucker eingerichtet.\n"
                                        "Bitte richten Sie einen Drucker ein und wählen Sie ihn mit "
                                        "„Anderen Drucker wählen“ aus."),
                         ui::Buttons::Ok, this);
        return 0;
    }
    int jobs = 0;
    for (const QString& path : files) {
        const QImage picture = readPicture(path);
        const QString fileName = path.section(QLatin1Char('/'), -1);
        if (picture.isNull()) {
            platform.message(ui::MessageType::Warning, kTitle,
                             QStringLiteral("Das Bild „%1“ kann nicht gelesen werden.").arg(fileName),
                             ui::Buttons::Ok, this);
            // An unreadable file is reported and skipped, so the other one still gets its turn:
            // with a damaged BMP and a good JPEG the result is 1.
            continue;
        }
        if (!printJob(picture, fileName)) {
            // printJob() has already told the user why. The remaining file is not tried, and the
            // count covers the jobs before this one: BMP printed and JPEG refused gives 1.
            break;
        }
        ++jobs;
    }
    return jobs;
}

bool DocumentViewer::printJob(const QImage& picture, const QString& fileName) {
    ui::Platform& platform = state_.platform();
    const int f = state_.options.Druckgroesse;
    const documents::PrintRect r = documents::printRect(picture.width(), picture.height(), f);
    if (!r.printable()) {
        platform.message(
            ui::MessageType::Information, kTitle,
            QStringLiteral("Mit dem Druckfaktor %1 ergibt das Bild „%2“ (%3 × %4 Pixel) keine Druckfläche:\n"
                           "sie reicht von (200, 100) bis (%5, %6).\n"
                           "Bitte wählen Sie einen größeren Faktor.")
                .arg(f)
                .arg(fileName)
                .arg(picture.width())
                .arg(picture.height())
                .arg(r.right)
                .arg(r.bottom),
            ui::Buttons::Ok, this);
        return false;
    }
    // Placed as before from the corner of the printer's printable area; a printer set to write a
    // PDF file gets it through the crash-safe writer.
    const QRect place = r.drawn();
    // Picture and rectangle are captured by value, so the painter does not depend on the lifetime
    // of this function's variables. The page number is ignored because a single page is requested.
    const ui::PagePainter paint = [picture, place](int, QPainter& painter, const QPageLayout& layout,
                                                   double dotsPerPoint) {
        // Margins come in points and are turned into device dots: 12 points at 300 dpi are 12 *
        // 300 / 72 = 50 dots. Without this shift the picture's coordinates would not count from
        // the printable corner.
        const QMarginsF m = layout.marginsPoints();
        painter.save();
        painter.translate(m.left() * dotsPerPoint, m.top() * dotsPerPoint);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, picture);
        painter.restore();
    };
    const ui::OutputOutcome outcome = ui::outputPages(paint, 1, ui::printerTarget(printer(), 1), fileName);
    if (!outcome.io.ok()) {
        // A failure without a reason of its own gets a message that names the printer; one with a
        // reason is passed on as it is.
        if (outcome.io.reason().isEmpty()) {
            platform.message(
                ui::MessageType::Warning, kTitle,
                QStringLiteral("Der Drucker „%1“ kann nicht drucken.").arg(printer().printerName()),
                ui::Buttons::Ok, this);
        } else {
            reportFailure(platform, outcome.io, this);
        }
        return false;
    }
    return true;
}

QSize DocumentViewer::pictureAreaFor(const QSize& picture) const {
    // The invalid size returned here makes placePictureArea() fill the whole room.
    if (picture.isEmpty()) {
        return QSize();
    }
    // 200 pixels less high, but never so low that nothing of a small picture shows.
    const int height = qMax(picture.height() - kAreaShortening, qMin(picture.height(), kAreaLowest));
    // The frame takes its width on both sides, and a vertical scroll bar is allowed for when the
    // area is lower than the picture; otherwise the bar would cover part of the width and call up
    // a horizontal one as well. Heights before the frame is added: 1000 gives 800, 250 gives 100
    // rather than 50, and 60 stays 60 without a scroll bar.
    const int frame = 2 * area_->frameWidth();
    const int scrollBar = height < picture.height()
                              ? area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_)
                              : 0;
    return QSize(picture.width() + frame + scrollBar, height + frame);
}

void DocumentViewer::placePictureArea() {
    const QRect room = middle_->rect();
    if (!fittedArea_.isValid()) {
        area_->setGeometry(room);
        return;
    }
    // A size larger than the room is cut to it, each direction on its own: 900 x 800 in a room of
    // 1000 x 600 becomes 900 x 600 at (50, 0).
    const QSize size = fittedArea_.boundedTo(room.size());
    area_->setGeometry(
        QRect(QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size));
}

bool DocumentViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == middle_ && event->type() == QEvent::Resize) {
        placePictureArea();
    }
    // The event is only observed; passing it to the base class lets middle_ handle its resizing as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void DocumentViewer::chooseOtherPrinter() {
    state_.platform().printerSetup(printer(), this);
}

void DocumentViewer::placeButtons() {
    const int top = (kPanelHeight - 30) / 2;
    // The horizontal places depend on the dialog's present width, so this runs again at every
    // resize. The loop keeps each x and sets the row to (50 - 30) / 2 = 10.
    ui::placeThreeButtons(*print_, *quit_, *otherPrinter_, width());
    for (QPushButton* b : {print_, quit_, otherPrinter_}) {
        b->move(b->x(), top);
    }
}

void DocumentViewer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeButtons();
}

void DocumentViewer::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The dialog object outlives its closing, so the picture is let go here instead of being held
    // until the next opening.
    image_->setPicture(QImage());
}

void DocumentViewer::keyPressEvent(QKeyEvent* event) {
    // Escape is "Beenden"; Enter presses the focused button.
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { close(); })) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace chronik::ereignis
