#include "ereignis/books/deletebookdialog.h"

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

DeleteBookDialog::DeleteBookDialog(BookHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Ereignisbuch löschen !!"));

    auto* inner = new QFrame(this);
    inner->setFrameShape(QFrame::StyledPanel);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(16, 12, 16, 12);
    for (const QString& line : {QStringLiteral("Welches"), QStringLiteral("Ereignisbuch"), QStringLiteral("möchten Sie "),
                                QStringLiteral("löschen ?")}) {
        auto* label = new QLabel(line, inner);
        label->setAlignment(Qt::AlignCenter);
        innerLayout->addWidget(label);
    }
    model_ = new QStringListModel(this);
    list_ = new QListView(inner);
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(160);
    innerLayout->addWidget(list_);

    auto* bar = new ButtonBar(QStringLiteral("Löschen !!"), QStringLiteral("Abbrechen"), QStringLiteral("Hilfe"), 100,
                              this);
    delete_ = bar->left();
    cancel_ = bar->middle();
    help_ = bar->right();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(inner);
    layout->addWidget(bar);
    setFixedSize(380, 380);

    const storage::AppearanceSettings& look = host_.appearance();
    ui::applyInnerPanel(*inner, look);
    ui::applyDialogFrame(*bar, look);
    ui::applyListColours(*list_, look);
    // The list and the button's caption in red: this dialog destroys.
    ui::setTextColour(*list_, QColor(Qt::red));
    ui::setTextColour(*delete_, QColor(Qt::red));

    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { delete_->setEnabled(index.isValid()); });
    connect(delete_, &QPushButton::clicked, this, [this] {
        const QModelIndex index = list_->currentIndex();
        if (!index.isValid()) {
            return;
        }
        picked_ = model_->data(index, Qt::DisplayRole).toString();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        host_.platform().closeHelp();
        reject();
    });
    connect(help_, &QPushButton::clicked, this, [this] { host_.platform().showHelp(300); });
}

void DeleteBookDialog::prepare() {
    picked_.clear();
    model_->setStringList(books::bookEntries(host_.dataFolder()));
    list_->clearSelection();
    list_->setCurrentIndex(QModelIndex());
    delete_->setEnabled(false);
    ui::placeCentred(*this, host_.platform(), 0, 50);
}

} // namespace chronik::ereignis
