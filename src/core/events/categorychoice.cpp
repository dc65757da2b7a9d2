/*
 * Collects the categories by passing one book's records through a PickList, which is sorted at the
 * end. When open() fails, the list stays empty and io holds the failure.
 */
#include "core/events/categorychoice.h"

#include "core/events/picklists.h"
#include "core/storage/eventbook.h"

namespace chronik::events {

ChooserCategories chooserCategories(const storage::DataFolder& folder, const QString& book,
                                    const QLocale& locale) {
    ChooserCategories out;
    storage::EventBookReader reader(folder, book);
    out.io = reader.open();
    if (!out.io) {
        return out;
    }
    PickList list(locale);
    storage::EventLeading rec;
    while (reader.nextLeading(rec, storage::EventLeading::kRubrikField)) {
        list.add(rec.Rubrik);
    }
    // The loop ends alike after the last record and on a read error; status() tells them apart.
    if (!reader.status()) {
        out.io = reader.status();
    }
    list.sort();
    out.categories = list.items();
    return out;
}

} // namespace chronik::events
