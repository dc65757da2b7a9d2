/*
 * Takes appointments from a calendar file into the data folder in three stages: plan, review and
 * apply. importFrom() reads the chosen file whole and has a plan made from it, the preview window
 * lets the user edit that same plan, and applyImport() then carries it out. An unreadable file, a
 * failed or empty plan and a cancelled preview each end the run before applyImport() is called.
 */
#include "ereignis/calendar/calendarimportcommand.h"

#include "calendar/calendarimport.h"
#include "ereignis/calendar/calendarimportwindow.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"

#include <QDir>
#include <QFile>

namespace chronik::ereignis {

namespace {
const QString kTitle = QStringLiteral("Kalenderdatei");
}

CalendarImportCommand::CalendarImportCommand(ProgramHost& host, QWidget* parent)
    : QObject(parent), host_(host), window_(std::make_unique<CalendarImportWindow>(host.state(), parent)) {}

// The destructor stands here because the unique_ptr needs the complete CalendarImportWindow to
// delete it, and the header only declares that class.
CalendarImportCommand::~CalendarImportCommand() = default;

void CalendarImportCommand::run() {
    host_.windowOpened();
    // importFrom() has many early returns; keeping the host calls around it means windowClosed()
    // follows on each of them.
    importFrom(host_.mainWidget());
    host_.windowClosed();
    host_.refreshMainWindow();
}

void CalendarImportCommand::importFrom(QWidget* parent) {
    ProgramState& state = host_.state();
    ui::Platform& platform = state.platform();

    ui::FileDialogRequest request;
    request.title = QStringLiteral("Termine aus Kalenderdatei importieren");
    request.folder = state.dataFolder().path();
    request.kind = ui::FileKind::CalendarImport;
    request.filter = QStringLiteral("Kalenderdateien (*.ics)");
    const std::optional<QString> chosen = platform.openFileName(request, parent);
    if (!chosen || chosen->trimmed().isEmpty()) {
        return;
    }
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        platform.message(ui::MessageType::Warning, kTitle,
                         QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.")
                             .arg(QDir::toNativeSeparators(*chosen)),
                         ui::Buttons::Ok, parent);
        return;
    }
    calendar::ImportContext context;
    context.today = platform.today();
    context.locale = platform.locale();
    context.current.appointments = true;
    context.current.book = state.activeBook();
    calendar::ImportPlan plan = calendar::planImport(file.readAll(), state.dataFolder(), context);
    if (!plan.io) {
        platform.message(ui::MessageType::Warning, kTitle, plan.io.reason(), ui::Buttons::Ok, parent);
        return;
    }
    // An empty plan is not a failure: the preview is skipped, and the summary lines tell what
    // became of the file's contents.
    if (plan.entries.empty()) {
        QStringList lines{QStringLiteral("Die Datei enthält keinen Termin, der importiert werden kann.")};
        lines.append(calendar::planSummary(plan));
        platform.message(ui::MessageType::Information, kTitle, lines.join(u'\n'), ui::Buttons::Ok, parent);
        return;
    }
    // The review works on this plan by reference, so the ticks and names set there are what
    // applyImport() receives.
    if (!window_->review(plan, *chosen)) {
        return;
    }
    // Filled by applyImport(), so the report gets the count from the import itself and not from
    // the number of ticks.
    int added = 0;
    const storage::IoResult io = calendar::applyImport(state.dataFolder(), plan, &added);
    if (!reportFailure(platform, io, parent)) {
        return;
    }
    showNotice(platform, io, parent);
    platform.message(ui::MessageType::Information, kTitle, calendar::importReport(plan, added),
                     ui::Buttons::Ok, parent);
}

} // namespace chronik::ereignis
