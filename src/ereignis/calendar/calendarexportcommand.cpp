/*
 * Runs the calendar export from the file question to the closing message. Both entry points lead
 * to exportFrom(), which asks for the file, then for the contents, builds the calendar in memory
 * and writes it only if it holds at least one entry. Cancelling either question or a reported
 * failure ends the run early. The active book and its access state are taken from the program
 * state at each run.
 */
#include "ereignis/calendar/calendarexportcommand.h"

#include "calendar/calendarexport.h"
#include "ereignis/calendar/calendarchoicedialog.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"

#include <QDir>

namespace chronik::ereignis {

namespace {

const QString kTitle = QStringLiteral("Kalenderdatei");

// Appends the ending unless it is there in any letter case: "Termine" becomes "Termine.ics",
// "Termine.ICS" stays, and "Termine.txt" becomes "Termine.txt.ics".
QString withSuffix(const QString& name) {
    return name.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".ics");
}

} // namespace

CalendarExportCommand::CalendarExportCommand(ProgramHost& host, QWidget* parent)
    : QObject(parent), host_(host), choice_(std::make_unique<CalendarChoiceDialog>(host.state(), parent)) {}

// Defined here, where CalendarChoiceDialog is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
CalendarExportCommand::~CalendarExportCommand() = default;

void CalendarExportCommand::run() {
    runFrom(nullptr);
}

void CalendarExportCommand::runFrom(QWidget* from) {
    if (from) {
        exportFrom(from);
        return;
    }
    host_.windowOpened();
    // The early returns all lie inside exportFrom(), so windowClosed() follows windowOpened() on a
    // cancelled export too.
    exportFrom(host_.mainWidget());
    host_.windowClosed();
    host_.refreshMainWindow();
}

void CalendarExportCommand::exportFrom(QWidget* parent) {
    ProgramState& state = host_.state();
    ui::Platform& platform = state.platform();
    const QString book = state.activeBook();

    ui::FileDialogRequest request;
    request.title = QStringLiteral("Termine als Kalenderdatei exportieren");
    request.folder = state.dataFolder().path();
    request.kind = ui::FileKind::CalendarExport;
    request.fileName = (book.isEmpty() ? QStringLiteral("Termine") : book) + QStringLiteral(".ics");
    request.filter = QStringLiteral("Kalenderdateien (*.ics)");
    request.defaultSuffix = QStringLiteral("ics");
    const std::optional<QString> chosen = platform.saveFileName(request, parent);
    if (!chosen || chosen->trimmed().isEmpty()) {
        return;
    }
    const QString path = withSuffix(*chosen);

    const std::optional<CalendarChoiceDialog::Choice> choice = choice_->ask(book, parent);
    if (!choice) {
        return;
    }
    calendar::CalendarSources sources;
    // The two sources are set independently: Beide sets this flag and the book name, Termine only
    // the flag, Buch only the name.
    sources.appointments = *choice != CalendarChoiceDialog::Choice::Buch;
    QString refused;
    if (*choice != CalendarChoiceDialog::Choice::Termine) {
        // A protected book gives its reminders only after its gate let the user in in this run.
        if (state.owner.hatPasswort() && !state.accessGranted()) {
            // The refusal does not end the export: with Beide the general appointments are still
            // written, and this text is added to the report.
            refused =
                QStringLiteral("Die Termine des Ereignisbuchs „%1“ wurden nicht exportiert: das Buch ist "
                               "durch ein Passwort geschützt und wurde nicht geöffnet.")
                    .arg(book);
        } else {
            sources.book = book;
        }
    }

    const calendar::CalendarExport result =
        calendar::buildCalendar(state.dataFolder(), sources, platform.locale(), platform.now());
    if (!reportFailure(platform, result.io, parent)) {
        return;
    }
    QString text = calendar::reportText(result, sources);
    if (!refused.isEmpty()) {
        text += u'\n' + refused;
    }
    // With nothing to write no file is created or replaced; the report alone tells the user why.
    if (result.written() == 0) {
        platform.message(ui::MessageType::Information, kTitle, text, ui::Buttons::Ok, parent);
        return;
    }
    if (!reportFailure(platform, calendar::writeCalendar(state.dataFolder(), path, result), parent)) {
        return;
    }
    text += QStringLiteral("\nDatei: ") + QDir::toNativeSeparators(path);
    platform.message(ui::MessageType::Information, kTitle, text, ui::Buttons::Ok, parent);
}

} // namespace chronik::ereignis
