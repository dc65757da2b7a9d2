/*
 * Lets the user resize and move the data screen with four spin boxes while the main window shows
 * each change at once. The constructor builds the widgets, openFromMainWindow fills them from the
 * layout record's entry for the present screen, and a changed value goes through preview. That
 * writes straight into the shared state_.layout, so there is no draft copy to throw away. Save and
 * restoreDefaults decide what reaches the data folder, and both call finish before they hand the
 * main window back.
 */
#include "ereignis/app/geometrydialog.h"

#include "core/appearance/screenclass.h"
#include "core/storage/screenlayout.h"
#include "core/text/placement.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/mainwindow.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/spinedit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace chronik::ereignis {

namespace {
constexpr int kWidth = 520;
constexpr int kUpperHeight = 196;
constexpr int kButtonBarHeight = 50;
constexpr int kButtonWidth = 100;
} // namespace

GeometryDialog::GeometryDialog(ProgramState& state, MainWindow& mainWindow)
    : QDialog(&mainWindow), state_(state), main_(mainWindow) {
    setObjectName(QStringLiteral("GeometryDialog"));
    setWindowTitle(QStringLiteral("Datenbildschirm verändern"));
    setModal(true);
    setFixedSize(kWidth, kUpperHeight + kButtonBarHeight);

    upper_ = new QWidget(this);
    upper_->setObjectName(QStringLiteral("upperPanel"));
    upper_->setGeometry(0, 0, kWidth, kUpperHeight);
    auto* grid = new QGridLayout(upper_);
    grid->setContentsMargins(20, 18, 20, 18);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    const char* labels[4] = {
        "Datenbildschirm in der Breite ändern",
        "Datenbildschirm in der Höhe ändern.",
        "Datenbildschirm  nach rechts oder links verschieben. ",
        "Datenbildschirm nach oben oder unten verschieben.",
    };
    // The index ties label, spin box and record field together: 0 Breite, 1 Hoehe, 2 Links, 3
    // Oben. openFromMainWindow and preview rely on the same order, so a reordered row must change
    // in all three places.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), upper_);
        spins_[i] = new ui::SpinEdit(upper_);
        spins_[i]->setObjectName(QStringLiteral("spin%1").arg(i + 1));
        spins_[i]->setMinimumWidth(90);
        label->setBuddy(spins_[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(spins_[i], i, 1);
        connect(spins_[i], qOverload<int>(&QSpinBox::valueChanged), this, [this] { preview(); });
    }
    grid->setColumnStretch(0, 1);

    buttonBar_ = new QWidget(this);
    buttonBar_->setObjectName(QStringLiteral("buttonBar"));
    buttonBar_->setGeometry(0, kUpperHeight, kWidth, kButtonBarHeight);
    save_ = new QPushButton(QStringLiteral("Speichern"), buttonBar_);
    grund_ = new QPushButton(QStringLiteral("Grundeinstellung"), buttonBar_);
    help_ = new QPushButton(QStringLiteral("Hilfe"), buttonBar_);
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPixelSize(12);
    for (QPushButton* b : {save_, grund_, help_}) {
        b->setFont(buttonFont);
        b->setFixedSize(kButtonWidth, 30);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a spin
        // box would then press one of them; here Enter belongs to keyPressEvent.
        b->setAutoDefault(false);
    }
    placeButtons();
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(grund_, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    connectWindowHelp(state_.platform(), *this, help_, 900);
}

// Uses the same two platform values as MainWindow::placeDataScreen, so the entry edited here is
// the one the panel is placed from.
int GeometryDialog::slot() const {
    const ui::Platform& p = state_.platform();
    return appearance::dataScreenSlot(p.screenSize(), p.pixelDensity());
}

void GeometryDialog::placeButtons() {
    const text::ThreeButtonRow row = text::threeButtonRow(width(), kButtonWidth);
    // Centres the row vertically: with 30 pixel buttons in the 50 pixel bar, top is 10.
    const int top = (kButtonBarHeight - save_->height()) / 2;
    save_->move(row.left, top);
    grund_->move(row.middle, top);
    help_->move(row.right, top);
}

void GeometryDialog::openFromMainWindow() {
    // 1. Dialog open, but the data screen stays in sight and the title labels go.
    main_.openDialog();
    // These calls follow openDialog so that they have the last word on what is visible, even while
    // the owner record has the data screen switched off.
    main_.dataScreen()->show();
    main_.dataScreen()->raise();
    main_.titleLabel(0)->hide();
    main_.titleLabel(1)->hide();
    // 2. Colours.
    ui::applyDialogFrame(*this, state_.appearance);
    ui::applyDialogFrame(*upper_, state_.appearance);
    ui::applyMenuBarColour(*buttonBar_, state_.appearance);
    // 3. The current slot's values, without preview while filling.
    const auto s = static_cast<size_t>(slot());
    const storage::ScreenLayoutRecord& l = state_.layout;
    // setValue emits valueChanged. Without the flag, filling box 0 would run preview, which would
    // copy the old contents of boxes 1 to 3 into the record before the next lines read them from
    // it.
    previewSuppressed_ = true;
    spins_[0]->setValue(l.Breite[s]);
    spins_[1]->setValue(l.Hoehe[s]);
    spins_[2]->setValue(l.Links[s]);
    spins_[3]->setValue(l.Oben[s]);
    previewSuppressed_ = false;
    // 4. Centred, 50 pixels below the vertical centre; modal.
    move(text::centredPosition(state_.platform().screenSize(), size(), 0, 50));
    // Cleared before open() so that closeEvent knows the main window still has to be given back.
    finished_ = false;
    open();
}

void GeometryDialog::preview() {
    if (previewSuppressed_) {
        return;
    }
    const auto s = static_cast<size_t>(slot());
    storage::ScreenLayoutRecord& l = state_.layout;
    l.Breite[s] = spins_[0]->value();
    l.Hoehe[s] = spins_[1]->value();
    l.Links[s] = spins_[2]->value();
    l.Oben[s] = spins_[3]->value();
    // The preview shows the data screen where "Speichern" puts it.
    main_.placeDataScreen();
    main_.dataScreen()->centreButtons();
}

void GeometryDialog::save() {
    const storage::DataFolder& folder = state_.dataFolder();
    ui::Platform& platform = state_.platform();
    // The dialog goes first, which is why failures below are reported with the main window as
    // parent. The panel is placed only after the file was read back, so it shows the record as it
    // then stands.
    finish();
    // A failed write keeps the values in memory: reading the file back would lose them.
    if (reportFailure(platform, storage::datenbild_speichern(folder, state_.layout), &main_)) {
        reportFailure(platform, storage::datenbild_lesen(folder, state_.layout), &main_);
    }
    main_.placeDataScreen();
    main_.restoreAfterDialog();
    main_.dataScreen()->centreButtons();
    main_.fillOverview();
}

void GeometryDialog::restoreDefaults() {
    ui::Platform& platform = state_.platform();
    const ui::Button answer = platform.message(
        ui::MessageType::Information, QStringLiteral("Datenbildschirm verändern"),
        QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderte    \n"
                       " Einstellungen gelöscht und die vordefinierten Werte eingestellt.\n"
                       "        Möchten Sie die Grundeinstellung vornehmen??             \n"),
        ui::Buttons::YesNo, this, ui::Button::No); // Enter keeps the settings
    if (answer == ui::Button::Yes) {
        const storage::DataFolder& folder = state_.dataFolder();
        // The defaults go into a local record first. If the call reports success, the layout is
        // read again from the folder; if not, the local record is taken over in memory.
        storage::ScreenLayoutRecord defaults;
        if (reportFailure(platform, storage::datenbild_grundwerte(folder, defaults), this)) {
            reportFailure(platform, storage::datenbild_lesen(folder, state_.layout), this);
        } else {
            state_.layout = defaults;
        }
        main_.placeDataScreen();
    }
    // Runs for both answers: "No" also ends the dialog and leaves the previewed values in memory
    // without saving them.
    finish();
    main_.restoreAfterDialog();
    main_.dataScreen()->centreButtons();
    main_.fillOverview();
}

void GeometryDialog::finish() {
    // Set before done(), so that a close event caused by it does not restore the main window a
    // second time; the caller does that itself.
    finished_ = true;
    if (isVisible()) {
        done(QDialog::Accepted);
    }
}

void GeometryDialog::closeEvent(QCloseEvent* event) {
    // The close box writes nothing; the previewed values stay in memory and on screen.
    QDialog::closeEvent(event);
    // Restores the main window once per opening. The flag starts out true, so closing a dialog
    // that was never opened leaves the main window alone.
    if (!finished_) {
        finished_ = true;
        main_.restoreAfterDialog();
    }
}

void GeometryDialog::keyPressEvent(QKeyEvent* event) {
    // Enter moves to the next field and presses a focused button; Escape leaves like the close box.
    if (!handleDialogKeys(
            *this, event, [this] { focusNextChild(); }, [this] { close(); })) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace chronik::ereignis
