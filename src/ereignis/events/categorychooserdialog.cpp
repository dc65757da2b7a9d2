/*
 * Lets the user pick one category of the active book and hands it to a callback, either to view it
 * or to print it. openFor announces a window to the host, fills the list and shows the dialog;
 * clickEntry notes the choice in selected_ and chosen_; proceed closes the dialog through handOver
 * and then calls the callback for the mode. The windowOpened of openFor has to be answered by
 * restoreMain when the user quits, when there is nothing to offer or when no callback is set.
 * After a hand-over to a callback this class does not call restoreMain.
 */
#include "ereignis/events/categorychooserdialog.h"

#include "core/events/categorychoice.h"
#include "core/storage/eventbook.h"
#include "core/storage/owner.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {
const QString kInfoTitle = QStringLiteral("Information");
}

CategoryChooserDialog::CategoryChooserDialog(ProgramHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog), host_(host), state_(host.state()) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Rubrik auswählen"));
    panel_ = new QWidget(this);
    panel_->setAutoFillBackground(true);
    label1_ = new QLabel(QStringLiteral("   Bitte eine Rubrik "), panel_);
    label2_ = new QLabel(QStringLiteral("zum bearbeiten auswählen."), panel_);
    model_ = new QStringListModel(this);
    list_ = new QListView(panel_);
    list_->setModel(model_);
    // The entries of a string list model are editable, so without this a double click would open
    // an editor in the list besides going on.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->addWidget(label1_);
    panelLayout->addWidget(label2_);
    panelLayout->addWidget(list_, 1);

    continue_ = new QPushButton(QStringLiteral("Weiter >>"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {continue_, quit_, help_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(panel_, 1);
    outer->addLayout(buttons);
    resize(420, 340);

    // One mouse click can reach clickEntry twice, through this signal and through selectionChanged
    // below; setting the same row again changes nothing.
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { clickEntry(index.row()); });
    // An entry selected with the arrow keys is chosen as a click chooses it; a double click goes on.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        if (rows.size() == 1) {
            clickEntry(rows.first().row());
        }
    });
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        clickEntry(index.row());
        proceed();
    });
    connect(continue_, &QPushButton::clicked, this, &CategoryChooserDialog::proceed);
    connect(quit_, &QPushButton::clicked, this, [this] {
        state_.platform().closeHelp();
        close();
    });
    // The lambda reads mode_ when it is called, because openFor sets the mode anew at each
    // opening, after this connection was made.
    connectWindowHelp(state_.platform(), *this, help_,
                      [this] { return mode_ == ChooserMode::View ? 500 : 710; });
}

QStringList CategoryChooserDialog::entries() const {
    return model_->stringList();
}

bool CategoryChooserDialog::openFor(ChooserMode mode) {
    ui::Platform& platform = state_.platform();
    host_.windowOpened();
    applyLook();
    const events::ChooserCategories read =
        events::chooserCategories(state_.dataFolder(), state_.activeBook(), platform.locale());
    reportFailure(platform, read.io, host_.mainWidget());
    model_->setStringList(read.categories);
    mode_ = mode;
    // The same dialog object serves every opening, so the earlier choice is wiped; otherwise
    // proceed could hand over a category that is not in the new list.
    selected_ = -1;
    chosen_.clear();
    list_->clearSelection();
    continue_->setEnabled(false);
    setWindowTitle(QStringLiteral("Rubrik auswählen"));
    label1_->setText(QStringLiteral("   Bitte eine Rubrik "));
    label2_->setText(mode == ChooserMode::View ? QStringLiteral("zum bearbeiten auswählen.")
                                               : QStringLiteral(" zum drucken auswählen."));
    // The dialog was not shown, so no close event will come to answer windowOpened; restoreMain
    // has to be called directly.
    if (read.categories.isEmpty()) {
        platform.message(ui::MessageType::Information, kInfoTitle,
                         mode == ChooserMode::View
                             ? QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                              " Bitte geben Sie Ihre Ereignisdaten ein. ")
                             : QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                              "                                        "),
                         ui::Buttons::Ok, host_.mainWidget());
        restoreMain();
        return false;
    }
    // The size is settled before the placing, since centring depends on it.
    ui::fitToWorkArea(*this, platform, QSize(420, 340));
    ui::placeCentred(*this, platform, 0, 50);
    show();
    raise();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
    return true;
}

void CategoryChooserDialog::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::Platform& platform = state_.platform();
    ui::applyDialogFrame(*this, s);
    ui::applyInnerPanel(*panel_, s);
    ui::applyOutputList(*list_, s, platform.screenSize(), platform.pixelDensity());
}

// Moving the current index can fire selectionChanged, which calls this method once more with the
// same row; that call changes no selection, so it ends there. With 3 entries, row 5 sets selected_
// to 5 but leaves chosen_ and the list as they were, and proceed then refuses because 5 is not
// below 3.
void CategoryChooserDialog::clickEntry(int row) {
    selected_ = row;
    if (row >= 0 && row < model_->rowCount()) {
        list_->setCurrentIndex(model_->index(row));
        chosen_ = model_->stringList().at(row);
        continue_->setEnabled(true);
    }
}

void CategoryChooserDialog::proceed() {
    ui::Platform& platform = state_.platform();
    if (selected_ < 0 || selected_ >= model_->rowCount()) {
        platform.beep();
        platform.message(ui::MessageType::Information, kInfoTitle,
                         QStringLiteral(" Bitte einen Eintrag markieren. "), ui::Buttons::Ok, this);
        return;
    }
    // The callback receives a reference, so it gets a copy: were it to open this chooser again,
    // openFor would clear chosen_ while the name is still in use.
    const QString chosen = chosen_;
    if (mode_ == ChooserMode::View) {
        handOver();
        if (openCategory_) {
            openCategory_(chosen);
        } else {
            restoreMain();
        }
        return;
    }
    // Print: the owner data as stored now, and at least one record.
    storage::stamm_lesen(state_.dataFolder(), state_.activeBook(), state_.owner);
    storage::EventBookReader reader(state_.dataFolder(), state_.activeBook());
    const storage::IoResult io = reader.open();
    // A failed open and an empty book both end without printing; count() is asked only after open
    // succeeded.
    if (!io || reader.count() == 0) {
        handOver();
        if (reportFailure(platform, io, host_.mainWidget())) {
            platform.message(
                ui::MessageType::Information, kInfoTitle,
                QStringLiteral("       Keine Daten vorhanden. \n  Bitte geben Sie Ihre Daten ein. "),
                ui::Buttons::Ok, host_.mainWidget());
        }
        restoreMain();
        return;
    }
    handOver();
    if (printCategory_) {
        printCategory_(chosen);
    } else {
        restoreMain();
    }
}

// Closes the dialog without giving the main window back. close() delivers its event before it
// returns, so the flag covers just that event. Afterwards the list is empty and selected_ is -1,
// so another proceed is refused until openFor has filled the list again.
void CategoryChooserDialog::handOver() {
    handingOver_ = true;
    close();
    handingOver_ = false;
    model_->setStringList({});
    selected_ = -1;
}

// Answers the windowOpened of openFor and must run at most once for each opening.
void CategoryChooserDialog::restoreMain() {
    host_.windowClosed();
    host_.refreshMainWindow();
}

void CategoryChooserDialog::keyPressEvent(QKeyEvent* event) {
    // Enter is "Weiter >>", Escape "Beenden".
    if (!handleDialogKeys(
            *this, event, [this] { proceed(); }, [this] { quit_->click(); })) {
        QWidget::keyPressEvent(event);
    }
}

void CategoryChooserDialog::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // During a hand-over proceed decides what follows, so restoreMain here would answer the same
    // windowOpened twice. The help also stays as it is in that case.
    if (event->isAccepted() && !handingOver_) {
        state_.platform().closeHelp();
        restoreMain();
    }
}

} // namespace chronik::ereignis
