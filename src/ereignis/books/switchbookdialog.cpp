#include "ereignis/books/switchbookdialog.h"

#include "core/books/bookfiles.h"
#include "ereignis/books/bookhost.h"
#include "ereignis/books/bookparts.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace chronik::ereignis {

SwitchBookDialog::SwitchBookDialog(BookHost& host, Purpose purpose, QWidget* parent)
    : QDialog(parent), host_(host) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    const storage::AppearanceSettings& look = host_.appearance();
    setWindowTitle(purpose == Purpose::Menu ? QStringLiteral("Ereignisbuch wechseln")
                                            : QStringLiteral("Bitte eine neue Datendatei auswählen."));

    auto* inner = new QFrame(this);
    inner->setFrameShape(QFrame::StyledPanel);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(16, 12, 16, 12);
    for (const QString& line : {QStringLiteral("Bitte wählen Sie ein"), QStringLiteral("Ereignisbuch"),
                                QStringLiteral("mit der Maus aus.")}) {
        auto* label = new QLabel(line, inner);
        label->setAlignment(Qt::AlignCenter);
        innerLayout->addWidget(label);
    }
    model_ = new QStringListModel(books::bookEntries(host_.dataFolder()), this);
    list_ = new QListView(inner);
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(160);
    innerLayout->addWidget(list_);

    auto* bar = new ButtonBar(QStringLiteral("Wechseln >>"), QStringLiteral("Abbrechen"), QStringLiteral("Hilfe"), 100,
                              this);
    switch_ = bar->left();
    cancel_ = bar->middle();
    help_ = bar->right();
    switch_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(inner);
    layout->addWidget(bar);
    setFixedSize(380, 360);

    if (purpose == Purpose::AfterDelete) {
        ui::applyDialogFrame(*this, look);
        ui::applyDialogFrame(*inner, look);
    } else {
        ui::applyInnerPanel(*inner, look);
    }
    ui::applyDialogFrame(*bar, look);
    ui::applyListColours(*list_, look);

    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { switch_->setEnabled(index.isValid()); });
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex&) { pick(); });
    connect(switch_, &QPushButton::clicked, this, &SwitchBookDialog::pick);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        host_.platform().closeHelp();
        reject();
    });
    connect(help_, &QPushButton::clicked, this, [this] { host_.platform().showHelp(250); });

    ui::placeCentred(*this, host_.platform(), 0, 50);
}

void SwitchBookDialog::pick() {
    const QModelIndex index = list_->currentIndex();
    if (!index.isValid() || !list_->selectionModel()->isSelected(index)) {
        return; // nothing selected: the active book stays
    }
    picked_ = model_->data(index, Qt::DisplayRole).toString();
    accept();
    emit bookPicked(picked_);
}

} // namespace chronik::ereignis
