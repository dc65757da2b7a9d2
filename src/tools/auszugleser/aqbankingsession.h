#pragma once
// AqBanking's importers, called in this process only. Each call runs in an AqBanking of its own with
// the given folder as its configuration folder and a silent GWEN_GUI whose log hook keeps the
// library's messages for the error text (and passes them on to standard error).
#include "import/aqbankingreader.h"
#include "import/transaction.h"

#include <QList>
#include <QString>

namespace chronik::import::aqbanking {

// The importer's profiles that import, but the ones for transfers, debit notes and prices, under
// their short descriptions, sorted by those.
QList<AqProfile> importProfiles(const QString& folder, const QString& importer);

// Reads file with one profile. error: the library's reason when the import failed.
Statement importFile(const QString& folder, const QString& importer, const QString& profile,
                     const QString& file);

} // namespace chronik::import::aqbanking
