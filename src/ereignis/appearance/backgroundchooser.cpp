/*
 * Lets the user pick a background picture by name, keeping the choice in the appearance settings
 * shared through ProgramState. The constructor only builds the widgets; openChooser fills the list
 * and shows the window. A selection goes through choose, which changes the settings at once, and
 * then loadPreviews, which shows the picture here and hands it to onPreview. The main window is
 * told to apply its background on opening and on saving, not on each selection.
 */
#include "ereignis/appearance/backgroundchooser.h"

#include "core/appearance/colourtable.h"
#include "core/storage/appearance.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {
constexpr QSize kPreviewArea(360, 270);
constexpr int kListWidth = 220;
constexpr QSize kButton(85, 35);
constexpr int kButtonTop = 8;
} // namespace

BackgroundChooser::BackgroundChooser(ProgramHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), host_(host) {
    setObjectName(QStringLiteral("BackgroundChooser"));
    setWindowTitle(QString::fromUtf8("Hauptbildschirm verändern"));

    const int dpi = host_.state().platform().pixelDensity();
    const QSize size = appearance::backgroundChooserSize(kPreviewArea, kListWidth, dpi);
    setFixedSize(size);
    // The list gets whatever the computed width leaves beside the 360-pixel preview area.
    const int listWidth = size.width() - kPreviewArea.width();
    const int upperHeight = size.height() - appearance::kChooserButtonBarHeight;

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("chooserPreview"));
    preview_->setScaledContents(true);
    preview_->setFrameShape(QFrame::Panel);
    preview_->setFrameShadow(QFrame::Sunken);
    // A margin of 8 pixels on each side leaves 360 - 16 = 344 pixels of width.
    preview_->setGeometry(8, 8, kPreviewArea.width() - 16, upperHeight - 16);

    auto* right = new QWidget(this);
    right->setGeometry(kPreviewArea.width(), 8, listWidth - 8, upperHeight - 16);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(right);
    list_->setObjectName(QStringLiteral("pictureList"));
    name_ = new QLabel(right);
    name_->setObjectName(QStringLiteral("pictureName"));
    name_->setFrameShape(QFrame::Panel);
    name_->setFrameShadow(QFrame::Sunken);
    name_->setMinimumHeight(24);
    name_->setAlignment(Qt::AlignCenter);
    column->addWidget(list_, 1);
    column->addWidget(name_);

    buttonBar_ = new QWidget(this);
    buttonBar_->setObjectName(QStringLiteral("chooserButtons"));
    buttonBar_->setGeometry(0, upperHeight, size.width(), appearance::kChooserButtonBarHeight);
    save_ = new QPushButton(QStringLiteral("Speichern"), buttonBar_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonBar_);
    help_ = new QPushButton(QStringLiteral("Hilfe"), buttonBar_);
    for (QPushButton* b : {save_, quit_, help_}) {
        b->setFixedSize(kButton);
        b->move(0, kButtonTop);
        // Without auto-default a focused button does not take Enter as a click, so the key can
        // reach keyPressEvent.
        b->setAutoDefault(false);
    }
    ui::placeThreeButtons(*save_, *quit_, *help_, size.width());

    connect(list_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // The text is empty when no row is current, for instance after the list was cleared.
        if (!name.isEmpty()) {
            choose(name);
        }
    });
    connect(save_, &QPushButton::clicked, this, &BackgroundChooser::save);
    connect(quit_, &QPushButton::clicked, this, &BackgroundChooser::quit);
    connectWindowHelp(host_.state().platform(), *this, help_, 1950);
}

void BackgroundChooser::openChooser() {
    ProgramState& state = host_.state();
    storage::AppearanceSettings& s = state.appearance;
    // 1. Picture mode.
    s.HintergrundAlsFarbe = 0;
    // 2. Colours and the stored name.
    ui::applyDialogFrame(*buttonBar_, s);
    name_->setText(s.HintergrundBild);
    {
        // Refilling the list would otherwise emit currentTextChanged and run choose, which writes
        // HintergrundBild and loads the previews a first time. The blocker lasts to the end of
        // this block, so later selections are heard again.
        const QSignalBlocker quiet(list_);
        list_->clear();
        list_->addItems(appearance::backgroundPictureNames(state.dataFolder()));
        // MatchFixedString ignores case, so a stored "wald.jpg" finds "Wald.jpg". Without a match
        // no row is selected here, and the stored name still stands in the label.
        const QList<QListWidgetItem*> current = list_->findItems(s.HintergrundBild, Qt::MatchFixedString);
        if (!current.isEmpty()) {
            list_->setCurrentItem(current.first());
        }
    }
    // 3. The previews and the main window's picture.
    loadPreviews(s.HintergrundBild);
    host_.applyMainBackground();
    // 4. Centred, 50 pixels below the vertical centre.
    ui::placeCentred(*this, state.platform(), 0, 50);
    show();
    // When the window is already open, show changes nothing, and these two calls bring it to the
    // front. activateWindow needs a visible window, so show comes first.
    raise();
    activateWindow();
}

void BackgroundChooser::choose(const QString& name) {
    if (name.isEmpty()) {
        return;
    }
    storage::AppearanceSettings& s = host_.state().appearance;
    // The shortened name is also the one shown and loaded, so the label agrees with what save will
    // write.
    s.HintergrundBild = name.left(appearance::kBackgroundNameCap);
    name_->setText(s.HintergrundBild);
    loadPreviews(s.HintergrundBild);
}

void BackgroundChooser::loadPreviews(const QString& name) {
    const QString path = host_.state().dataFolder().file(appearance::kBackgroundFolder, name);
    QPixmap picture;
    // isFile also turns away a directory. A file that cannot be decoded leaves the pixmap null and
    // is treated like a missing one.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        picture.load(path);
    }
    if (picture.isNull()) {
        // A missing picture leaves the previews as they were.
        return;
    }
    preview_->setPixmap(picture);
    if (onPreview) {
        onPreview(picture);
    }
}

void BackgroundChooser::save() {
    ProgramState& state = host_.state();
    // Writes the whole appearance record, not just the picture name. The window closes and the
    // main window is updated whatever the result of the write.
    reportFailure(state.platform(), storage::farben_speichern(state.dataFolder(), state.appearance), this);
    close();
    host_.applyMainBackground();
}

// Writes nothing and takes nothing back: the settings keep the last chosen name and the picture
// mode set by openChooser.
void BackgroundChooser::quit() {
    close();
}

// Keys that handleDialogKeys does not take go on to the base class.
void BackgroundChooser::keyPressEvent(QKeyEvent* event) {
    // Enter in the list takes the picture as "Speichern" does; Escape is "Beenden".
    if (!handleDialogKeys(
            *this, event, [this] { save(); }, [this] { quit(); })) {
        QWidget::keyPressEvent(event);
    }
}

} // namespace chronik::ereignis
