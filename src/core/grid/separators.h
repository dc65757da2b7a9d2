#pragma once
// The separator characters of the filter grid and the value of "no date".
#include <QChar>

namespace chronik::grid {

// Separates entries of lists given as one text: titles, fixed-column texts, sort columns, filters.
inline constexpr QChar kParamTz = QChar(u';');
// Default cell separator of list exchange; ends each cell of a parameter string.
inline constexpr QChar kColTz = QChar(u'\u00AC');
// Separates the fields of a column description and the rows of a parameter string.
inline constexpr QChar kRowTz = QChar(u'\u00AB');
// Separates the columns of the column-feature text; a line break inside a multi-line cell.
inline constexpr QChar kLineMark = QChar(u'\u00AF');
// Separates the parts of a font text.
inline constexpr QChar kFontTz = QChar(u'*');

// The date-time value of a text that is no date.
inline constexpr double kNoDate = -2147483647.0;

} // namespace chronik::grid
