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
//   lock_helper print FILE COUNT LOG    prints COUNT jobs of 1 to 5 pages on a printer set to write
//                                       the PDF file FILE, writing "B k" before and "E k" after job k
//                                       to LOG; exit 2 when a job fails
#include "core/printing/page.h"
#include "core/storage/eventbook.h"
#include "core/storage/folderlock.h"
#include "ui/platform/singleinstance.h"
#include "ui/widgets/pageplayer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <cstring>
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

int print(const QString& file, int count, const QString& logPath) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return 2;
    }
    printing::FixedMetrics metrics;
    for (int k = 0; k < count; ++k) {
        // Pages full of text, so that a job takes long enough to be killed in.
        printing::PageList pages(metrics);
        for (int p = 0; p < 1 + k % 5; ++p) {
            printing::PageCanvas& c = pages.beginPage();
            for (int line = 0; line < 60; ++line) {
                c.drawText(20, 20 + line * 16,
                           QStringLiteral("Auftrag %1, Seite %2, Zeile %3").arg(k).arg(p).arg(line),
                           printing::PrintFont{QStringLiteral("DejaVu Sans"), 9, line == 0});
            }
            pages.endPage();
        }
        log.write(QStringLiteral("B %1\n").arg(k).toLatin1());
        if (!ui::printPages(printer, pages.pages(), QStringLiteral("Auftrag %1").arg(k))) {
            return 2;
        }
        log.write(QStringLiteral("E %1\n").arg(k).toLatin1());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Printing draws text: that needs the GUI application (offscreen unless a platform is set).
    if (argc >= 2 && std::strcmp(argv[1], "print") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QGuiApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments();
        return args.size() == 5 ? print(args[2], args[3].toInt(), args[4]) : 64;
    }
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
    say("usage: lock_helper hold|ask|insert|print ...");
    return 64;
}
