#pragma once
// The messages of the program frame: the missing active book, the missing help file, and failed
// writes of the files the frame keeps (the frame's reads and writes report through the Platform).
#include "core/storage/ioresult.h"

#include <QString>

class QWidget;

namespace chronik::ui {
class Platform;
}

namespace chronik::ereignis {

class ProgramState;

// "Es ist kein aktives Ereignisbuch vorhanden. ..." as an information box.
void showNoActiveBook(ui::Platform& platform, QWidget* parent = nullptr);
// The start's "Es ist kein aktives Ereignisbuch vorhanden. ...": said once per start, however many
// start steps find no book. In a folder without books it offers "Neues Ereignisbuch anlegen"
// (state.newBookAskedAtStart tells whether the user took it).
void tellNoActiveBookAtStart(ProgramState& state, QWidget* parent = nullptr);
// "Hilfe-Datei nicht gefunden\r" followed by the full path, a plain box with OK.
void showHelpFileMissing(ui::Platform& platform, const QString& path, QWidget* parent = nullptr);
// Opens the help window at topic; when the help file is missing, says so (the start already warned).
void showHelpTopic(ui::Platform& platform, int topic, QWidget* parent = nullptr);
// Shows the reason of a failed storage operation as a warning; for a successful one its notice (a
// damaged part of a file was set aside), if it has one. Returns io.ok().
bool reportFailure(ui::Platform& platform, const storage::IoResult& io, QWidget* parent = nullptr);
// Shows the notice of a storage operation as a warning; nothing when it has none.
void showNotice(ui::Platform& platform, const storage::IoResult& io, QWidget* parent = nullptr);
// After a list's "Export": that the data were exported (followed by addition), or why not.
void showExportResult(ui::Platform& platform, const storage::IoResult& io, QWidget* parent,
                      const QString& addition = QString());

} // namespace chronik::ereignis
