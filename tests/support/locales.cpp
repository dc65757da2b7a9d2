/*
 * Names language and country outright, so the machine's locale plays no part.
 */
#include "support/locales.h"

namespace chronik::test {

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace chronik::test
