// The appointment list on a Termin.trm of 1,000 appointments in a folder on disk (CHRONIK_BENCH_DIR
// or the system's temporary folder): the file read, the rows handed to the grid and the columns
// sized, as the list's fill does it.
#include "core/appointments/appointmentlist.h"
#include "core/storage/appointments.h"
#include "core/text/datetext.h"
#include "ui/widgets/filtergrid.h"

#include <QApplication>
#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace chronik;

namespace {

bool widgetApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // kept to the end of the process
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// A data folder holding a Termin.trm of n appointments, removed at the end.
class AppointmentFolder {
public:
    explicit AppointmentFolder(int n) {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        const QString base = env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
        dir_ = base + QStringLiteral("/chronik-bench-appointments-%1").arg(n);
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        QByteArray bytes;
        for (int i = 0; i < n; ++i) {
            storage::AppointmentRecord a;
            a.FuerWen = QStringLiteral("Person %1").arg(i % 40);
            a.Termin = QStringLiteral("Termin Nummer %1").arg(i);
            a.Hinweis = (i % 3) ? QString() : QStringLiteral("Karte mitnehmen");
            a.Datum = text::formatDate(QDate(2024, 1, 1).addDays(i / 3));
            a.Zeit = QStringLiteral("%1:30").arg(8 + i % 10, 2, 10, QLatin1Char('0'));
            a.Vorlauf = i % 8;
            bytes += a.encode();
        }
        QFile f(storage::appointmentsPath(folder()));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
        }
    }
    ~AppointmentFolder() { QDir(dir_).removeRecursively(); }
    storage::DataFolder folder() const { return storage::DataFolder(dir_); }

private:
    QString dir_;
};

void BM_AppointmentList_Fill(benchmark::State& state) {
    if (!widgetApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    const int n = int(state.range(0));
    AppointmentFolder data(n);
    const QLocale de(QLocale::German, QLocale::Germany);
    for (auto _ : state) {
        // A new view each time, so that no text width is known yet, as at the list's first opening.
        ui::FilterGrid view(de, QCollator(de));
        view.grid().setColCount(appointments::kListColumns);
        view.grid().setFixedRows(1);
        view.grid().setFixedCols(1);
        view.resize(1280, 900);
        appointments::ListContent c = appointments::collectListRows(data.folder());
        if (c.rows.size() != n) {
            state.SkipWithError("wrong row count");
            return;
        }
        appointments::putListRows(view.grid(), std::move(c.rows));
        for (int col = 0; col < appointments::kListColumns; ++col) {
            view.grid().colInfoC(col).width = 0;
        }
        view.grid().colInfoSet(-1);
        benchmark::DoNotOptimize(view.colSetMaxWidths(false, false, true));
    }
}
BENCHMARK(BM_AppointmentList_Fill)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
