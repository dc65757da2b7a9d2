/*
 * Shows one of three pick lists in a titled group and reports clicks on their entries. The numeric
 * value of PickKind is the key to everything: it is the index into models_ and views_, the page of
 * stack_ and the position in titles_. A new kind or another order therefore has to be carried
 * through all of them, including setEntries().
 */
#include "ereignis/events/picklistpanel.h"

#include <QListView>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

namespace chronik::ereignis {

PickListPanel::PickListPanel(QWidget* parent) : QGroupBox(parent) {
    stack_ = new QStackedWidget(this);
    for (int i = 0; i < 3; ++i) {
        // The panel owns the models and the stack owns the views, so none of them is deleted by
        // hand.
        models_[i] = new QStringListModel(this);
        views_[i] = new QListView(stack_);
        views_[i]->setModel(models_[i]);
        views_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        views_[i]->setUniformItemSizes(true);
        // Reached by Tab (a click picks an entry and leaves the focus to the fields).
        views_[i]->setFocusPolicy(Qt::TabFocus);
        stack_->addWidget(views_[i]);
        const auto kind = static_cast<PickKind>(i);
        connect(views_[i], &QListView::clicked, this, [this, kind](const QModelIndex& index) {
            if (index.isValid()) {
                emit entryClicked(kind, index.data().toString());
            }
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stack_);
    showList(PickKind::Rubrik);
}

QString PickListPanel::titleOf(PickKind kind) {
    switch (kind) {
    case PickKind::Rubrik:
        return QStringLiteral("Rubrik");
    case PickKind::Ereignis:
        return QStringLiteral("Ereignis");
    case PickKind::Wo:
        return QStringLiteral("Wo fand das Ereignis statt?");
    }
    return QString();
}

void PickListPanel::showList(PickKind kind) {
    shown_ = kind;
    stack_->setCurrentIndex(static_cast<int>(kind));
    const int i = static_cast<int>(kind);
    // Titles given by setTitles() win while they reach far enough. With three titles, Wo (2) takes
    // titles_.at(2); with none, Rubrik (0) falls back to titleOf().
    setTitle(i < titles_.size() ? titles_.at(i) : titleOf(kind));
}

// Replacing the strings resets each model, so a selection in the lists is lost.
void PickListPanel::setEntries(const events::PickListSet& lists) {
    models_[0]->setStringList(lists.rubriken.items());
    models_[1]->setStringList(lists.ereignisse.items());
    models_[2]->setStringList(lists.orte.items());
}

QStringList PickListPanel::entries(PickKind kind) const {
    return models_[static_cast<int>(kind)]->stringList();
}

} // namespace chronik::ereignis
