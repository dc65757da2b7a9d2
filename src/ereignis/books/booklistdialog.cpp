/*
 * Lets the user pick one entry from a list and confirm it with an action button whose caption the
 * caller supplies. The constructor stacks the caption lines and the list over a button bar, then
 * ties the action button to the list's selection. Mouse and keyboard end in the same button
 * clicks, so each way of confirming or cancelling runs the same code.
 */
#include "ereignis/books/booklistdialog.h"

#include "ereignis/books/bookparts.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace chronik::ereignis {

BookListDialog::BookListDialog(ProgramHost& host, const QStringList& lines, const QString& action,
                               int helpTopic, QSize size, QWidget* parent)
    : QDialog(parent), host_(host) {
    panel_ = newInnerPanel(this);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(16, 12, 16, 12);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, panel_);
        label->setAlignment(Qt::AlignCenter);
        panelLayout->addWidget(label);
    }
    // The model starts empty; the constructor puts no entries into it.
    model_ = new QStringListModel(this);
    list_ = new QListView(panel_);
    // Must come before the connection to selectionChanged below: setModel() gives the view a new
    // selection model, and a connection made to an earlier one would no longer hear of changes.
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(160);
    panelLayout->addWidget(list_);

    bar_ = new ButtonBar(action, QStringLiteral("Abbrechen"), QStringLiteral("Hilfe"), 100, this);
    action_ = bar_->left();
    cancel_ = bar_->middle();
    help_ = bar_->right();
    stackOverBar(*this, *panel_, *bar_, size);

    // A click on an entry that is already selected changes no selection, so the click enables the
    // action by itself.
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { action_->setEnabled(index.isValid()); });
    // An entry chosen with the keyboard counts as clicked; Enter then presses the action.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { action_->setEnabled(list_->selectionModel()->hasSelection()); });
    // Help is closed before the dialog is rejected. Escape takes this path too, since
    // keyPressEvent() clicks this button.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        host_.state().platform().closeHelp();
        reject();
    });
    connectWindowHelp(host_.state().platform(), *this, help_, helpTopic);
}

void BookListDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button presses it, in the list it presses the action once an entry is
    // chosen (the list passes Enter on); Escape is "Abbrechen".
    const auto enter = [this] {
        if (action_->isEnabled()) {
            action_->click();
        }
    };
    // Keys that handleDialogKeys() does not take go on to QDialog. Escape has to be caught before
    // that, as QDialog would reject directly and leave the help open.
    if (!handleDialogKeys(*this, event, enter, [this] { cancel_->click(); })) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace chronik::ereignis
