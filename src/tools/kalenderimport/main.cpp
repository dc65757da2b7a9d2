// kalenderimport: adds the events of an iCalendar file to the general appointments (Termin.trm) of the
// data folder in which this program lies, without a window.
//
//   kalenderimport [--fuer NAME] [--probe] DATEI.ics
//
// --fuer NAME fills "Für wen" of events that name nobody; --probe lists what would be imported and
// writes nothing. Events already there, cancelled ones, ended ones and those with characters the
// files cannot hold are not imported. It writes Termin.trm, so it takes the folder lock first.
// Exit codes: 0 imported (with --probe: something to import), 1 nothing to import, 2 a file could not
// be read or written, 3 the folder is locked by the running program, 64 wrong arguments.
#include "calendar/calendarimport.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/folderlock.h"
#include "core/storage/options.h"
#include "core/text/numbers.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cstdio>

namespace {

void say(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

void print(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stdout);
}

const QString kUsage = QStringLiteral("Aufruf: kalenderimport [--fuer NAME] [--probe] DATEI.ics");

const QString kHelp = QStringLiteral(
    "Aufruf: kalenderimport [--fuer NAME] [--probe] DATEI.ics\n"
    "Übernimmt die Termine einer Kalenderdatei (iCalendar) in die allgemeinen Termine.\n"
    "\n"
    "  --fuer NAME   „Für wen“ der Termine, die niemanden nennen\n"
    "  --probe       nur zeigen, was übernommen würde; nichts schreiben\n"
    "  --help        diese Hilfe\n"
    "\n"
    "Rückgabewert: 0 übernommen, 1 nichts zu übernehmen, 2 eine Datei konnte nicht gelesen oder\n"
    "geschrieben werden, 3 Ereignis läuft mit diesem Datenordner, 64 falsche Angaben.");

// One entry as --probe lists it.
QString lineOf(const chronik::calendar::ImportEntry& e) {
    const QString mark = e.ticked && e.canBeTaken() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    QString line = QStringLiteral("%1 %2 %3 %4 | %5 | %6 | %7")
                       .arg(mark, e.rec.Datum, e.rec.Zeit, e.rec.Termin, e.rec.Hinweis, e.rec.FuerWen)
                       .arg(e.rec.Vorlauf);
    if (e.rec.JedesJahr == 1) {
        line += QStringLiteral(" | jedes Jahr");
    }
    if (e.ended) {
        line += QStringLiteral(" | vorbei");
    }
    if (!e.canBeTaken()) {
        line += QStringLiteral(" | ") + e.refusal;
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace chronik;

    QString fuerWen;
    QString source;
    bool probe = false;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--help")) {
            print(kHelp);
            return 0;
        }
        if (a == QStringLiteral("--fuer") && i + 1 < args.size()) {
            fuerWen = args[++i];
        } else if (a == QStringLiteral("--probe")) {
            probe = true;
        } else if (!a.startsWith(QStringLiteral("--")) && source.isEmpty() && !a.isEmpty()) {
            source = a;
        } else {
            say(kUsage);
            return 64;
        }
    }
    if (source.isEmpty()) {
        say(kUsage);
        return 64;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.").arg(source));
        return 2;
    }
    const QByteArray ics = file.readAll();

    const storage::DataFolder folder(QCoreApplication::applicationDirPath());
    // Only a real import writes; the lock is taken before Termin.trm is read, so that what counts as
    // already there is what the write keeps.
    storage::FolderLock lock(folder);
    if (!probe) {
        if (const std::optional<int> refused = storage::takeLockForTool(lock, say)) {
            return *refused;
        }
    }

    calendar::ImportContext context;
    context.today = QDate::currentDate();
    context.fuerWen = fuerWen;
    context.locale = text::localeOrGerman(QLocale::system());
    context.current.appointments = true;
    // Ereignis.opt read as it is (its reader writes it back, which is no business of this tool).
    QFile optionsFile(folder.file(storage::kOptionsFile));
    const storage::OptionsRecord options = optionsFile.open(QIODevice::ReadOnly)
                                               ? storage::OptionsRecord::decode(optionsFile.readAll())
                                               : storage::OptionsRecord();
    if (!options.Ereignisbuch.isEmpty() && storage::DataFolder::isPlainName(options.Ereignisbuch) &&
        QFileInfo::exists(storage::bookPath(folder, options.Ereignisbuch))) {
        context.current.book = QFileInfo(storage::bookPath(folder, options.Ereignisbuch)).completeBaseName();
    }
    const calendar::ImportPlan plan = calendar::planImport(ics, folder, context);
    if (!plan.io) {
        say(plan.io.reason());
        return 2;
    }
    if (probe) {
        for (const calendar::ImportEntry& e : plan.entries) {
            print(lineOf(e));
        }
        for (const QString& line : calendar::planSummary(plan)) {
            say(line);
        }
        return plan.ticked() > 0 ? 0 : 1;
    }
    for (const calendar::ImportEntry& e : plan.entries) {
        if (!e.canBeTaken()) {
            say(e.rec.Datum + u' ' + e.rec.Termin + QStringLiteral(": ") + e.refusal);
        }
    }
    if (plan.ticked() == 0) {
        QStringList lines{
            QStringLiteral("Es gibt keinen Termin, der importiert werden kann; Termin.trm bleibt, "
                           "wie sie ist.")};
        lines.append(calendar::planSummary(plan));
        say(lines.join(u'\n'));
        return 1;
    }
    int added = 0;
    const storage::IoResult io = calendar::applyImport(folder, plan, &added);
    if (!io) {
        say(io.reason());
        return 2;
    }
    if (!io.notice().isEmpty()) {
        say(io.notice());
    }
    say(calendar::importReport(plan, added));
    return 0;
}
