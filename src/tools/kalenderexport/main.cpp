// kalenderexport: writes the general appointments and the reminders of an event book as an
// iCalendar file, from the data folder in which this program lies, without a window.
//
//   kalenderexport [--termine] [--buch NAME] DATEI.ics
//
// --termine takes the general appointments, --buch NAME the reminders of the book NAME; without
// either, both: the appointments and the active book of Ereignis.opt. A protected book is refused.
// Exit codes: 0 written, 1 nothing written (nothing to export, a missing or protected book),
// 2 a file could not be read or written, 64 wrong arguments. --help prints the usage and exits with 0.
#include "calendar/calendarexport.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/text/numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cstdio>

namespace {

void say(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

const QString kUsage = QStringLiteral("Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics");

// What --help prints on standard output.
const QString kHelp = QStringLiteral(
    "Aufruf: kalenderexport [--termine] [--buch NAME] DATEI.ics\n"
    "Schreibt die allgemeinen Termine und die Termine eines Ereignisbuchs als Kalenderdatei (iCalendar).\n"
    "\n"
    "  --termine     die allgemeinen Termine (Termin.trm)\n"
    "  --buch NAME   die Termine des Ereignisbuchs NAME\n"
    "  --help        diese Hilfe\n"
    "\n"
    "Ohne --termine und --buch: die allgemeinen Termine und das aktive Ereignisbuch.\n"
    "Rückgabewert: 0 geschrieben, 1 nichts geschrieben, 2 eine Datei konnte nicht gelesen oder\n"
    "geschrieben werden, 64 falsche Angaben.");

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace chronik;

    calendar::CalendarSources sources;
    QString target;
    bool named = false;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--help")) {
            std::fputs((kHelp + u'\n').toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (a == QStringLiteral("--termine")) {
            sources.appointments = true;
            named = true;
        } else if (a == QStringLiteral("--buch") && i + 1 < args.size() && !args[i + 1].isEmpty()) {
            sources.book = args[++i];
            named = true;
        } else if (!a.startsWith(QStringLiteral("--")) && target.isEmpty() && !a.isEmpty()) {
            target = a;
        } else {
            say(kUsage);
            return 64;
        }
    }
    if (target.isEmpty()) {
        say(kUsage);
        return 64;
    }
    // Only a calendar file is written: never a book or any other file named by mistake.
    if (!target.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive)) {
        say(kUsage);
        say(QStringLiteral("Das Ziel muss eine Kalenderdatei (.ics) sein."));
        return 64;
    }

    const storage::DataFolder folder(QCoreApplication::applicationDirPath());
    if (!named) {
        sources.appointments = true;
        // Read only: the tool writes nothing but its target.
        sources.book = storage::readOptionsWithoutWriting(folder).Ereignisbuch;
    }
    if (!sources.book.isEmpty()) {
        if (!storage::DataFolder::isPlainName(sources.book) ||
            !QFileInfo::exists(storage::bookPath(folder, sources.book))) {
            say(QStringLiteral("Das Ereignisbuch „%1“ gibt es nicht.").arg(sources.book));
            return 1;
        }
        // The name as its file spells it ("haus" finds Haus.was): the entries then get the names and
        // identities that the export in the program gives them.
        sources.book = QFileInfo(storage::bookPath(folder, sources.book)).completeBaseName();
        // Only an existing owner file is read (reading a missing one would create it). One that cannot
        // be read could hide a password: refused, too.
        if (folder.exists(storage::ownerFileName(sources.book))) {
            storage::OwnerRecord owner;
            const storage::IoResult ownerIo = storage::stamm_lesen(folder, sources.book, owner);
            if (!ownerIo) {
                say(ownerIo.reason());
                return 2;
            }
            if (owner.hatPasswort()) {
                say(QStringLiteral(
                        "Das Ereignisbuch „%1“ ist durch ein Passwort geschützt; seine Termine werden "
                        "nur im Programm exportiert.")
                        .arg(sources.book));
                return 1;
            }
        }
    }

    const QLocale locale = text::localeOrGerman(QLocale::system());
    const calendar::CalendarExport result =
        calendar::buildCalendar(folder, sources, locale, QDateTime::currentDateTimeUtc());
    if (!result.io) {
        say(result.io.reason());
        return 2;
    }
    if (result.written() == 0) {
        say(calendar::reportText(result, sources));
        return 1;
    }
    const storage::IoResult io = calendar::writeCalendar(folder, target, result);
    if (!io) {
        say(io.reason());
        return 2;
    }
    say(calendar::reportText(result, sources));
    return 0;
}
