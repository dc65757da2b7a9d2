/*
 * Takes a list from the save dialog to a written file. The dialog yields a name and a filter, the
 * filter decides the format and with it the file name, and rows are counted and written only after
 * the replace question and the caller's beforeWrite have let it through. Leaving at one of these
 * steps writes nothing and shows no result message.
 */
#include "ereignis/state/listexport.h"

#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"

#include <QFileInfo>

namespace chronik::ereignis {

void runListExport(ProgramState& state, const ListExport& what, QWidget* parent) {
    ui::Platform& platform = state.platform();
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Export");
    request.folder = state.dataFolder().path();
    request.kind = ui::FileKind::Export;
    // The name written to may be the typed one with a suffix added: asked about here, whichever it is.
    request.confirmOverwrite = false;
    request.filter = what.spreadsheetOnly
                         ? events::kSpreadsheetFilter
                         : events::kHashFilter + QStringLiteral(";;") + events::kSpreadsheetFilter;
    QString filter;
    const std::optional<QString> chosen = platform.saveFileName(request, parent, &filter);
    // Compared by character code, so an empty name, a single space or a name starting with a tab
    // counts as cancelled.
    if (!chosen || !(*chosen > QStringLiteral(" "))) {
        return;
    }
    // Anything but the exact spreadsheet filter text, even a filter left empty, leads to the "#"
    // export.
    const bool spreadsheet = what.spreadsheetOnly || filter == events::kSpreadsheetFilter;
    const QString path = spreadsheet ? events::spreadsheetFileName(*chosen) : events::csvFileName(*chosen);
    if (QFileInfo(path).isFile() &&
        platform.message(ui::MessageType::Question, QStringLiteral("Export"), events::replaceQuestion(path),
                         ui::Buttons::YesNo, parent, ui::Button::No) != ui::Button::Yes) {
        return;
    }
    if (what.beforeWrite && !what.beforeWrite()) {
        return;
    }
    // Counted after beforeWrite, which may still change the list.
    const qsizetype rows = what.rowCount();
    if (spreadsheet) {
        showExportResult(platform,
                         events::writeSpreadsheet(path, what.spreadsheet, rows, what.cell, platform.locale()),
                         parent);
        return;
    }
    const storage::IoResult io = events::writeExport(path, what.hashLayout, rows, what.cell);
    // The warning needs a second pass over the cells, made only when the write succeeded.
    showExportResult(platform, io, parent,
                     io ? events::hashWarning(events::rowsWithHash(what.hashLayout, rows, what.cell))
                        : QString());
}

} // namespace chronik::ereignis
