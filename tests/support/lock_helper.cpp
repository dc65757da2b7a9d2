// A second program on a data folder, for the tests of the folder lock and of bringing the running
// program forward. One command per run:
//   lock_helper hold FOLDER [weckling]  takes the folder lock, listens, prints "gesperrt" (or
//                                       "belegt"); prints "zeigen" for every request; ends when its
//                                       standard input closes
//   lock_helper ask FOLDER              asks the program of FOLDER to show itself; prints "ok" or
//                                       "keine Antwort", exit 0 or 1
//   lock_helper insert FOLDER BOOK COUNT SEED [nolock]
//                                       inserts COUNT events at random dates into BOOK, each under
//                                       the lock taken with tryLock(10000) (not with "nolock")
#include "core/storage/eventbook.h"
#include "core/storage/folderlock.h"
#include "ui/platform/singleinstance.h"

#include <QCoreApplication>
#include <QDate>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <random>
#include <unistd.h>

using namespace chronik;

namespace {

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int hold(const QString& folderPath, bool weckling) {
    const storage::DataFolder folder(folderPath);
    storage::FolderLock lock(folder, weckling ? storage::FolderLock::kWecklingFile
                                              : storage::FolderLock::kEreignisFile);
    if (lock.tryLock(0) != storage::FolderLock::Result::Taken) {
        say("belegt");
        return 1;
    }
    ui::InstanceServer server(ui::instanceServerName(folderPath, weckling ? ui::kWecklingInstancePrefix
                                                                          : ui::kEreignisInstancePrefix),
                              [] { say("zeigen"); });
    if (!server.listen()) {
        say("kein Server");
        return 1;
    }
    say("gesperrt");
    // Ends when the test closes standard input (or kills the process).
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}

int insert(const QString& folderPath, const QString& book, int count, unsigned seed, bool withLock) {
    const storage::DataFolder folder(folderPath);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> day(0, 3650);
    const QDate first(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        storage::EventRecord e;
        e.Ereignis = QStringLiteral("p%1-%2").arg(seed).arg(i);
        e.Rubrik = QStringLiteral("Haus");
        e.Termin = QStringLiteral("  .  .    ");
        e.Wann = first.addDays(day(random)).toString(QStringLiteral("dd.MM.yyyy"));
        storage::FolderLock lock(folder);
        // QLockFile waits with growing pauses, so a writer that takes the lock again at once can
        // keep it from the other for longer than one wait: the other asks again.
        int waits = 0;
        while (withLock && lock.tryLock(10000) != storage::FolderLock::Result::Taken) {
            if (++waits == 20) {
                say("keine Sperre");
                return 2;
            }
        }
        const storage::IoResult r = storage::ereignis_einfuegen(folder, book, e);
        if (!r.ok()) {
            std::fputs(qPrintable(r.reason()), stderr);
            say("Schreibfehler");
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QStringLiteral("hold")) {
        return hold(args[2], args.size() >= 4 && args[3] == QStringLiteral("weckling"));
    }
    if (args.size() == 3 && args[1] == QStringLiteral("ask")) {
        const bool ok = ui::askToShow(ui::instanceServerName(args[2]));
        say(ok ? "ok" : "keine Antwort");
        return ok ? 0 : 1;
    }
    if (args.size() >= 6 && args[1] == QStringLiteral("insert")) {
        return insert(args[2], args[3], args[4].toInt(), args[5].toUInt(),
                      !(args.size() >= 7 && args[6] == QStringLiteral("nolock")));
    }
    say("usage: lock_helper hold|ask|insert ...");
    return 64;
}
