/*
 * Lets the user pick the book to delete and hands the entry back; the deletion itself is the
 * caller's work. The one dialog is used again and again, so prepare has to run before each exec.
 * An accepted choice stands in picked_, and an empty picked_ means that none was made.
 */
#include "ereignis/books/deletebookdialog.h"

#include "core/books/bookfiles.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QListView>
#include <QStringListModel>

namespace chronik::ereignis {

DeleteBookDialog::DeleteBookDialog(ProgramHost& host, QWidget* parent)
    : BookListDialog(host,
                     {QStringLiteral("Welches"), QStringLiteral("Ereignisbuch"),
                      QStringLiteral("möchten Sie "), QStringLiteral("löschen ?")},
                     QStringLiteral("Löschen !!"), 300, QSize(380, 380), parent) {
    setWindowTitle(QStringLiteral("Ereignisbuch löschen !!"));

    const storage::AppearanceSettings& look = host_.state().appearance;
    ui::applyInnerPanel(*panel_, look);
    ui::applyDialogFrame(*bar_, look);
    ui::applyListColours(*list_, look);
    // The list and the button's caption in red: this dialog destroys.
    ui::setTextColour(*list_, QColor(Qt::red));
    ui::setTextColour(*action_, QColor(Qt::red));

    connect(action_, &QPushButton::clicked, this, [this] {
        const QModelIndex index = list_->currentIndex();
        if (!index.isValid()) {
            return;
        }
        // Stored before accept, since the caller reads it as soon as exec returns.
        picked_ = model_->data(index, Qt::DisplayRole).toString();
        accept();
    });
}

void DeleteBookDialog::prepare() {
    picked_.clear();
    // Read anew each time, as books may have been created or deleted since the last opening.
    model_->setStringList(books::bookEntries(host_.state().dataFolder()));
    list_->clearSelection();
    // The click handler goes by the current index and not by the selection, so both are cleared.
    list_->setCurrentIndex(QModelIndex());
    action_->setEnabled(false);
    ui::placeCentred(*this, host_.state().platform(), 0, 50);
}

} // namespace chronik::ereignis
