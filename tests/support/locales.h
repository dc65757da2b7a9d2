#pragma once
// The locales the tests read and write numbers, dates and sort orders in.
#include <QLocale>

namespace chronik::test {

// German as spoken in Germany: "1.234,56", "05.03.2025", "ä" sorted with "a".
QLocale german();

} // namespace chronik::test
