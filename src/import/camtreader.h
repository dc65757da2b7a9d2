#pragma once
// CAMT.052 and CAMT.053 (any version, read by local names so that every version's namespace works):
// the entries' amount, sign, booking and value date and additional information, and of each
// transaction detail the other party's name and IBAN, the BIC, the purpose and the reference. An
// entry with several transaction details gives one transaction each.
#include "import/transaction.h"

#include <QByteArray>
#include <QString>

namespace chronik::import {

Statement readCamt(const QByteArray& xml);
Statement readCamtFile(const QString& file);

} // namespace chronik::import
