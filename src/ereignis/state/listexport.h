#pragma once
// A list's "Export": the save dialog with the "#" export and the CSV for spreadsheets, the question
// before an existing file is replaced, the write and its message. The event list, the appointment
// list and the totals result go through here.
#include "core/events/eventexport.h"
#include "core/events/spreadsheetexport.h"

#include <functional>
#include <vector>

class QWidget;

namespace chronik::ereignis {

class ProgramState;

struct ListExport {
    events::ExportLayout hashLayout;                    // the "#" export's titles and columns
    std::vector<events::SpreadsheetColumn> spreadsheet; // the spreadsheet's
    bool spreadsheetOnly = false;                       // offer only the CSV for spreadsheets
    std::function<bool()> beforeWrite;                  // after the name, before the rows are read;
                                                        // false: nothing is written
    std::function<qsizetype()> rowCount;
    events::ExportCell cell;
};

void runListExport(ProgramState& state, const ListExport& what, QWidget* parent);

} // namespace chronik::ereignis
