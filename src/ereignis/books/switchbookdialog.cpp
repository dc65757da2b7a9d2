/*
 * Fills the inherited list with the books of the data folder and hands on the one the user
 * chooses. A double click and the action button both end in pick(), which stores the entry, closes
 * the dialog and only then emits the signal. The list is read once, in the constructor, so a
 * dialog that stays open does not follow later changes of the folder.
 */
#include "ereignis/books/switchbookdialog.h"

#include "core/books/bookfiles.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QListView>
#include <QStringListModel>

namespace chronik::ereignis {

SwitchBookDialog::SwitchBookDialog(ProgramHost& host, Purpose purpose, QWidget* parent)
    : BookListDialog(host,
                     {QStringLiteral("Bitte wählen Sie ein"), QStringLiteral("Ereignisbuch"),
                      QStringLiteral("mit der Maus aus.")},
                     QStringLiteral("Wechseln >>"), 250, QSize(380, 360), parent) {
    // Closing only hides the dialog, so the picked entry can still be read from it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(purpose == Purpose::Menu ? QStringLiteral("Ereignisbuch wechseln")
                                            : QStringLiteral("Bitte eine neue Datendatei auswählen."));
    model_->setStringList(books::bookEntries(host_.state().dataFolder()));
    action_->setEnabled(false);

    const storage::AppearanceSettings& look = host_.state().appearance;
    if (purpose == Purpose::AfterDelete) {
        ui::applyDialogFrame(*this, look);
        ui::applyDialogFrame(*panel_, look);
    } else {
        ui::applyInnerPanel(*panel_, look);
    }
    ui::applyDialogFrame(*bar_, look);
    ui::applyListColours(*list_, look);

    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex&) { pick(); });
    connect(action_, &QPushButton::clicked, this, &SwitchBookDialog::pick);

    ui::placeCentred(*this, host_.state().platform(), 0, 50);
}

void SwitchBookDialog::pick() {
    const QModelIndex index = list_->currentIndex();
    // Qt keeps the current row and the selected row apart, so a valid current index alone does not
    // count as a choice.
    if (!index.isValid() || !list_->selectionModel()->isSelected(index)) {
        return; // nothing selected: the active book stays
    }
    picked_ = model_->data(index, Qt::DisplayRole).toString();
    accept();
    emit bookPicked(picked_);
}

} // namespace chronik::ereignis
