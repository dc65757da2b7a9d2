#pragma once
// The right-hand group of the capture dialog and the record editor: three pick lists on top of each
// other (categories, event names, places), one visible at a time, the group titled after it.
#include "core/events/picklists.h"

#include <QGroupBox>

class QListView;
class QStackedWidget;
class QStringListModel;

namespace chronik::ereignis {

enum class PickKind { Rubrik = 0, Ereignis = 1, Wo = 2 };

class PickListPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PickListPanel(QWidget* parent = nullptr);

    // Shows the list of kind and titles the group after it.
    void showList(PickKind kind);
    PickKind shownList() const { return shown_; }
    // Takes the entries of the three lists.
    void setEntries(const events::PickListSet& lists);
    QListView* view(PickKind kind) const { return views_[static_cast<int>(kind)]; }
    QStringList entries(PickKind kind) const;

    // The group title of each list (the capture dialog's and the editor's).
    static QString titleOf(PickKind kind);
    // Other group titles for the three lists, in the order of PickKind.
    void setTitles(const QStringList& titles) {
        titles_ = titles;
        showList(shown_);
    }

signals:
    // An entry (not the space beside the entries) was clicked.
    void entryClicked(ereignis::PickKind kind, const QString& text);

private:
    QStackedWidget* stack_;
    QListView* views_[3];
    QStringListModel* models_[3];
    PickKind shown_ = PickKind::Rubrik;
    QStringList titles_;
};

} // namespace chronik::ereignis
