/*
 * Collects the distinct category, event and place texts of a book into three sets of pick lists
 * and keeps them in step with the file. fill feeds each record to all three sets and remembers the
 * book's path and file identity; a later fill that finds both unchanged skips the reading. saved
 * adds the texts of an appended record without rereading, or else drops the remembered state so
 * that the next fill reads again. Its wasFresh argument has to be determined with fresh before the
 * save, because writing changes the file's identity.
 */
#include "core/events/picklists.h"

#include "core/storage/eventbook.h"

#include <QCollator>
#include <algorithm>
#include <utility>
#include <vector>

namespace chronik::events {

bool isPickListValue(const QString& value) {
    return !value.isEmpty() && value != QStringLiteral(" ");
}

PickList::PickList(const QLocale& locale) : locale_(locale) {}

bool PickList::contains(const QString& value) const {
    // The folding is the one QString::compare uses when it ignores letter case.
    return folded_.contains(value.toCaseFolded());
}

// Keeps two stores in step: folded_ finds duplicates regardless of letter case, items_ holds the
// texts as first seen. After "Auto", adding "AUTO" returns false and the list still shows "Auto".
bool PickList::add(const QString& value) {
    if (!isPickListValue(value)) {
        return false;
    }
    QString folded = value.toCaseFolded();
    if (folded_.contains(folded)) {
        return false;
    }
    folded_.insert(std::move(folded));
    // A list without sorting, or one inside a batch, just takes the text at its end; for a sorted
    // list endAdding restores the order in one go.
    if (!sorted_ || batch_) {
        items_.append(value);
        return true;
    }
    QCollator collator(locale_);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto at =
        std::upper_bound(items_.begin(), items_.end(), value,
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    items_.insert(at, value);
    return true;
}

void PickList::sort() {
    // Each text's collation key is made once; comparing keys orders as the collator compares.
    QCollator collator(locale_);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(static_cast<std::size_t>(items_.size()));
    for (qsizetype i = 0; i < items_.size(); ++i) {
        keys.emplace_back(collator.sortKey(items_.at(i)), i);
    }
    // Stable, so texts with equal keys keep their order. The keys carry positions in items_, which
    // must stay untouched until the sorted copy is complete.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(items_.size());
    for (const auto& k : keys) {
        sorted.append(items_.at(k.second));
    }
    items_ = std::move(sorted);
    // From here on add inserts at the sorted position and endAdding sorts again.
    sorted_ = true;
}

void PickList::endAdding() {
    batch_ = false;
    if (sorted_) {
        sort();
    }
}

void PickListSet::clear() {
    rubriken.clear();
    ereignisse.clear();
    orte.clear();
}

void PickListSet::add(const QString& rubrik, const QString& ereignis, const QString& wo) {
    rubriken.add(rubrik);
    ereignisse.add(ereignis);
    orte.add(wo);
}

EventPickLists::EventPickLists(const QLocale& locale) : capture(locale), editor(locale), search(locale) {}

bool EventPickLists::fresh(const storage::DataFolder& folder, const QString& book) const {
    if (!filled_) {
        return false;
    }
    const QString path = storage::bookPath(folder, book);
    const std::optional<storage::FileIdentity> id = storage::fileIdentity(path);
    // A book without a file identity is not fresh, even if its path is the remembered one.
    return id && filled_->path == path && filled_->id == *id;
}

void EventPickLists::saved(const storage::DataFolder& folder, const QString& book, bool wasFresh,
                           qint64 number, const QString& rubrik, const QString& ereignis, const QString& wo) {
    const QString path = storage::bookPath(folder, book);
    const std::optional<storage::FileIdentity> id = storage::fileIdentity(path);
    // Appended at the end: the last whole record of the file.
    const bool appended = id && number > 0 && id->size / storage::EventRecord::kSize == number;
    // The lists can take texts in but cannot tell when the last record using a text has changed,
    // so anything but an append forces a new read. Record 41 in a file of 41 whole records counts
    // as appended, record 12 does not.
    if (!wasFresh || !appended) {
        filled_.reset();
        return;
    }
    capture.add(rubrik, ereignis, wo);
    editor.add(rubrik, ereignis, wo);
    search.add(rubrik, ereignis, wo);
    // Stores the identity after the save, so the next fill accepts the extended lists as current.
    // totalsCategories is not touched here; that fill renews it.
    filled_ = Filled{path, *id};
}

storage::IoResult EventPickLists::fill(const storage::DataFolder& folder, const QString& book) {
    const QString path = storage::bookPath(folder, book);
    // Plain values rather than optionals: GCC's -O3 takes the optional's payload for unset here.
    const std::optional<storage::FileIdentity> probed = storage::fileIdentity(path);
    // Without an identity the book is still read, but the result is not remembered.
    const bool known = probed.has_value();
    const storage::FileIdentity before = probed.value_or(storage::FileIdentity{});
    if (known && filled_ && filled_->path == path && filled_->id == before) {
        // What a refill would give: the capture categories are sorted since the first fill, so the
        // totals copy is too.
        totalsCategories = capture.rubriken.items();
        lastFillRead_ = false;
        return storage::IoResult::success();
    }
    lastFillRead_ = true;
    // Dropped before the lists are emptied, so a failed read cannot leave partly filled lists
    // marked as current.
    filled_.reset();
    capture.clear();
    editor.clear();
    search.clear();
    // Batch mode keeps add from searching a position for every record; each list is closed again
    // by endAdding after the read.
    for (PickListSet* set : {&capture, &editor, &search}) {
        for (PickList* list : {&set->rubriken, &set->ereignisse, &set->orte}) {
            list->beginAdding();
        }
    }
    const storage::IoResult io =
        storage::ereigniskoepfe_lesen(folder, book, [&](qint64, const storage::EventLeading& rec) {
            capture.add(rec.Rubrik, rec.Ereignis, rec.Wo);
            editor.add(rec.Rubrik, rec.Ereignis, rec.Wo);
            search.add(rec.Rubrik, rec.Ereignis, rec.Wo);
            return true;
        });
    for (PickListSet* set : {&capture, &editor, &search}) {
        for (PickList* list : {&set->rubriken, &set->ereignisse, &set->orte}) {
            list->endAdding();
        }
    }
    // Copied before the sort call below, so if the capture categories were not sorted yet, this
    // copy keeps the order in which the book first shows them. Swapping the two lines would lose
    // that order.
    totalsCategories = capture.rubriken.items();
    capture.rubriken.sort();
    search.rubriken.sort();
    search.ereignisse.sort();
    search.orte.sort();
    // Kept only when the book did not change while it was read.
    const std::optional<storage::FileIdentity> after = known ? storage::fileIdentity(path) : std::nullopt;
    // After a read error the lists keep what was read so far, but filled_ stays empty and the next
    // fill tries again.
    if (io && known && after.has_value() && after.value_or(storage::FileIdentity{}) == before) {
        filled_ = Filled{path, before};
    }
    return io;
}

} // namespace chronik::events
