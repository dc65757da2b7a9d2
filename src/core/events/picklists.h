#pragma once
// The pick lists of categories, event names and places that the capture dialog, the record editor,
// the search and the totals dialogs offer, built from the active book.
#include "core/storage/bookdateindex.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace chronik::events {

// Whether a value belongs in a pick list: neither empty nor a single blank.
bool isPickListValue(const QString& value);

// A list of distinct texts. Whether a text is already present is decided ignoring letter case, so
// the spelling met first is kept. An unsorted list keeps the order of arrival; once sort() was
// called the list stays sorted (also after clear()) and later entries go to their alphabetical place.
class PickList {
public:
    explicit PickList(const QLocale& locale = QLocale(QLocale::German, QLocale::Germany));

    // Adds value when it is a pick-list value and not yet present; returns whether it was added.
    bool add(const QString& value);
    bool contains(const QString& value) const;
    // Removes the entries; a sorted list stays sorted.
    void clear() {
        items_.clear();
        folded_.clear();
    }
    void sort();
    bool isSorted() const { return sorted_; }
    // Many adds in a row: between the two calls values are appended, and a sorted list is sorted once
    // at the end (the same order as adding them one by one).
    void beginAdding() { batch_ = true; }
    void endAdding();

    const QStringList& items() const { return items_; }
    qsizetype size() const { return items_.size(); }

private:
    QStringList items_;
    QSet<QString> folded_; // the case foldings of items_: finding a value does not walk the list
    QLocale locale_;
    bool sorted_ = false;
    bool batch_ = false;
};

// The three lists of one dialog.
struct PickListSet {
    explicit PickListSet(const QLocale& locale = QLocale(QLocale::German, QLocale::Germany))
        : rubriken(locale), ereignisse(locale), orte(locale) {}

    PickList rubriken;
    PickList ereignisse;
    PickList orte;

    void clear();
    // Adds the three values of one event (each only when it belongs in a list).
    void add(const QString& rubrik, const QString& ereignis, const QString& wo);
};

// Every pick list of the program. One object for the run, owned by the program and handed to the
// dialogs that show the lists.
struct EventPickLists {
    explicit EventPickLists(const QLocale& locale = QLocale(QLocale::German, QLocale::Germany));

    PickListSet capture;          // capture dialog: categories sorted, the others in book order
    PickListSet editor;           // record editor: all three in book order
    PickListSet search;           // search dialog: all three sorted
    QStringList totalsCategories; // the totals dialog's copy of the capture categories

    // Empties every list and fills them from the book in file order; the totals dialog takes a copy
    // of the capture categories before they are sorted, then the capture categories and the search
    // lists are sorted (and stay so). A missing book leaves the lists empty. While the book's path
    // and file identity are those of the last fill, the lists are kept and nothing is read.
    storage::IoResult fill(const storage::DataFolder& folder, const QString& book);

    // Whether the lists are those of the book exactly as it is now (asked before an own write).
    bool fresh(const storage::DataFolder& folder, const QString& book) const;
    // After an own save of a record with these values as record number of the book: when the lists
    // were fresh before and the record was appended at the end, the values are added as a refill
    // would add them and the lists stay kept; otherwise the next fill reads the book.
    void saved(const storage::DataFolder& folder, const QString& book, bool wasFresh, qint64 number,
               const QString& rubrik, const QString& ereignis, const QString& wo);
    // The next fill reads the book.
    void drop() { filled_.reset(); }
    // Whether the last fill read the book (false: the lists were kept).
    bool lastFillRead() const { return lastFillRead_; }

private:
    // The book the lists were filled from and its identity then.
    struct Filled {
        QString path;
        storage::FileIdentity id;
    };
    std::optional<Filled> filled_;
    bool lastFillRead_ = false;
};

} // namespace chronik::events
