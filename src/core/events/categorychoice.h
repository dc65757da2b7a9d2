#pragma once
// The categories the category chooser offers: every Rubrik of the book that is neither empty nor a
// single blank, once each (letter case ignored, the spelling met first kept), sorted.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QLocale>
#include <QStringList>

namespace chronik::events {

struct ChooserCategories {
    QStringList categories;
    storage::IoResult io = storage::IoResult::success(); // a read error keeps the entries read so far
};

// Reads only the Rubrik of each record; a missing book gives no entries.
ChooserCategories chooserCategories(const storage::DataFolder& folder, const QString& book,
                                    const QLocale& locale);

} // namespace chronik::events
