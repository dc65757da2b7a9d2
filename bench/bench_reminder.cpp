// The reminder program's due scan over a full installation with nothing due: 5 books of 20,000
// events (about 1 GB) with their owner files, and 1,000 general appointments, in a folder on disk
// (the folder named by CHRONIK_BENCH_DIR, or the system's temporary folder). The folder is written
// once per run and removed at the end unless CHRONIK_BENCH_KEEP is set (to time Weckling itself on it).
#include "bench_books.h"
#include "core/reminder/duescan.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/owner.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace chronik;

namespace {

constexpr int kBooks = 5;
constexpr int kEvents = 20000;
constexpr int kAppointments = 1000;
const QDate kToday(2026, 3, 5);

// Reminders that are over (with leads that do not reach today) or blank: nothing is due.
storage::EventRecord event(int book, int i) {
    storage::EventRecord e;
    e.Ereignis = QStringLiteral("Ereignis %1/%2").arg(book).arg(i);
    e.Rubrik = QStringLiteral("Rubrik %1").arg(i % 40);
    e.Wo = QStringLiteral("Ort %1").arg(i % 300);
    e.Ausgaben = 12.34 * (i % 100);
    e.Wann = text::formatDate(QDate(1970, 1, 1).addDays(i));
    e.Termin = (i % 3) ? text::kBlankDate : text::formatDate(QDate(2020, 1, 1).addDays(-1 - i % 400));
    e.Vorlauf = i % 14;
    e.Beschreibung = QString(100 + i % 900, QChar('a' + i % 26));
    return e;
}

storage::AppointmentRecord appointment(int i) {
    storage::AppointmentRecord a;
    a.FuerWen = QStringLiteral("Person %1").arg(i);
    a.Termin = QStringLiteral("Termin %1").arg(i);
    a.Hinweis = QStringLiteral("Hinweis %1").arg(i);
    // Half of them over, half of them far ahead of what their lead reaches: nothing is due on the
    // benchmark's day, nor on the day Weckling is timed on the same folder.
    a.Datum = text::formatDate(i % 2 ? QDate(2020, 1, 1).addDays(-i) : QDate(2090, 1, 1).addDays(i));
    a.Zeit = QStringLiteral("10:00");
    a.Vorlauf = i % 2 ? 500 : 29;
    return a;
}

class ReminderFolder {
public:
    static ReminderFolder& get() {
        static ReminderFolder folder;
        return folder;
    }

    ReminderFolder() {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        const QString base = env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
        dir_ = base + QStringLiteral("/chronik-bench-reminder");
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        for (int b = 0; b < kBooks; ++b) {
            const QString name = QStringLiteral("Buch%1").arg(b + 1);
            bench::writeBenchBook(dir_ + QLatin1Char('/') + name + QStringLiteral(".was"), kEvents,
                                  [&](int i) { return event(b, i); });
            storage::OwnerRecord owner;
            owner.Vorname = QStringLiteral("Vorname %1").arg(b);
            owner.Name = QStringLiteral("Name %1").arg(b);
            QFile o(dir_ + QLatin1Char('/') + name + QStringLiteral(".sti"));
            if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                o.write(owner.encode()) != owner.kSize) {
                qFatal("cannot write the benchmark owner files");
            }
        }
        QFile t(dir_ + QStringLiteral("/Termin.trm"));
        if (!t.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qFatal("cannot write the benchmark appointments");
        }
        for (int i = 0; i < kAppointments; ++i) {
            t.write(appointment(i).encode());
        }
        if (!qEnvironmentVariableIsEmpty("CHRONIK_BENCH_KEEP")) {
            std::fprintf(stderr, "reminder benchmark folder kept: %s\n", qPrintable(dir_));
        }
    }
    ~ReminderFolder() {
        if (qEnvironmentVariableIsEmpty("CHRONIK_BENCH_KEEP")) {
            QDir(dir_).removeRecursively();
        }
    }

    storage::DataFolder folder() const { return storage::DataFolder(dir_); }

private:
    QString dir_;
};

void BM_Reminder_Scan(benchmark::State& state) {
    ReminderFolder& data = ReminderFolder::get();
    for (auto _ : state) {
        reminder::DueScan scan(data.folder(), kToday);
        qint64 records = 0;
        qsizetype due = 0;
        while (!scan.atEnd()) {
            const reminder::FileScan part = scan.next();
            records += part.recordsRead;
            due += part.due.size();
        }
        benchmark::DoNotOptimize(due);
        if (due != 0 || records != qint64(kBooks) * kEvents + kAppointments) {
            state.SkipWithError("the scan did not read every record, or found something due");
            break;
        }
    }
    state.counters["records"] = double(kBooks) * kEvents + kAppointments;
}

} // namespace

BENCHMARK(BM_Reminder_Scan)->UseRealTime()->Unit(benchmark::kMillisecond);
