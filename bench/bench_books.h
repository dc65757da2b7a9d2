#pragma once
// The benchmark books are written by the program's own crash-safe writer, as the program writes a
// whole book. How a file was written decides how the page cache holds it (the writer's aligned
// pieces give large cached blocks, a file written record by record is cached page by page and reads
// several times slower), so the figures are those of a book the program itself rewrote.
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"

#include <QFile>
#include <QString>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace chronik::bench {

inline void writeBenchBook(const QString& path, int records,
                           const std::function<storage::EventRecord(int)>& event) {
    storage::SafeWriter w(path);
    if (!w.open()) {
        qFatal("cannot write the benchmark book");
    }
    for (int i = 0; i < records; ++i) {
        if (!w.write(event(i).encode())) {
            qFatal("cannot write the benchmark book");
        }
    }
    if (!w.commit()) { // flushed to disk: the first benchmark that flushes does not pay for it
        qFatal("cannot write the benchmark book");
    }
}

// A field of /proc/self/status in kB (0 where there is none).
inline long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// How far the resident memory (mapped file pages included) rose above its size before while work
// ran, in MB.
inline double peakRssGrowthMb(const std::function<void()>& work) {
    QFile reset(QStringLiteral("/proc/self/clear_refs")); // "5" resets the peak to the present size
    if (reset.open(QIODevice::WriteOnly)) {
        reset.write("5");
    }
    reset.close();
    const long before = statusKb("VmRSS:");
    work();
    return double(statusKb("VmHWM:") - before) / 1024.0;
}

} // namespace chronik::bench
