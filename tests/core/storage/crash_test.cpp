// Crash safety of the record files: a child process that changes a book or Termin.trm is killed at
// random moments, and the file must then hold the state before or after the interrupted operation;
// writes that the file system refuses (file size limit) must fail and leave the file as it was.
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"

#include "core/storage/eventbook_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace chronik::storage;
using namespace chronik::booktest;

namespace {

// One kind of record file with its operations.
struct FileKind {
    const char* name;
    int size;
    QString fileName;
    std::function<QByteArray(int tag, const QString& date)> make;
    std::function<IoResult(const DataFolder&, const QByteArray&)> insert;
    std::function<IoResult(const DataFolder&, qint64)> remove;
    std::function<IoResult(const DataFolder&, qint64, const QByteArray&)> change;
};

FileKind bookKind() {
    const QString book = QStringLiteral("Haus");
    return FileKind{
        "book",
        EventRecord::kSize,
        QStringLiteral("Haus.was"),
        [](int tag, const QString& date) {
            EventRecord e = event(QStringLiteral("r%1").arg(tag), date);
            e.Beschreibung = QString(3000 + tag % 5000, QChar('a' + tag % 26));
            return e.encode();
        },
        [book](const DataFolder& f, const QByteArray& r) {
            return ereignis_einfuegen(f, book, EventRecord::decode(r));
        },
        [book](const DataFolder& f, qint64 n) { return ereignis_loeschen(f, book, n); },
        [book](const DataFolder& f, qint64 n, const QByteArray& r) {
            return ereignis_aendern(f, book, n, EventRecord::decode(r));
        },
    };
}

FileKind appointmentKind() {
    return FileKind{
        "appointments",
        AppointmentRecord::kSize,
        QStringLiteral("Termin.trm"),
        [](int tag, const QString& date) {
            return appointment(QStringLiteral("r%1").arg(tag), date).encode();
        },
        [](const DataFolder& f, const QByteArray& r) {
            return termin_einfuegen(f, AppointmentRecord::decode(r));
        },
        [](const DataFolder& f, qint64 n) { return termin_loeschen(f, n); },
        [](const DataFolder& f, qint64 n, const QByteArray& r) {
            return termin_aendern(f, n, AppointmentRecord::decode(r));
        },
    };
}

// The model: the records in file order with their dates. All dates in these tests read as dates, so
// a new record goes in front of the first record with a later date.
struct Entry {
    QDate date;
    QByteArray bytes;
};
using Model = QList<Entry>;

qint64 modelPlace(const Model& m, const QDate& d) {
    for (qint64 i = 0; i < m.size(); ++i) {
        if (d < m[i].date) {
            return i;
        }
    }
    return m.size();
}

QList<QByteArray> bytesOf(const Model& m) {
    QList<QByteArray> out;
    for (const Entry& e : m) {
        out.append(e.bytes);
    }
    return out;
}

struct Op {
    enum Kind { Insert, Delete, Change } kind;
    qint64 n = 0; // 1-based, for Delete and Change
    QByteArray rec;
    QDate date;
};

void apply(Model& m, const Op& op) {
    if (op.kind != Op::Insert) {
        m.removeAt(op.n - 1);
    }
    if (op.kind != Op::Delete) {
        m.insert(modelPlace(m, op.date), Entry{op.date, op.rec});
    }
}

bool isAppend(const Model& m, const Op& op) {
    return op.kind == Op::Insert && !m.isEmpty() && modelPlace(m, op.date) == m.size();
}

// Ops that keep the file between a few and about 30 records; about a third of the inserts append.
QList<Op> makeOps(const FileKind& kind, Model m, int count, std::mt19937& rng, int& tag) {
    static const QStringList dates = {"01.01.2024", "15.01.2024", "15.01.2024", "01.02.2024",
                                      "28.02.2024", "01.03.2024", "31.12.2099"};
    QList<Op> ops;
    for (int i = 0; i < count; ++i) {
        Op op{Op::Insert, 0, {}, {}};
        const unsigned pick = rng() % 10;
        if (m.size() >= 3 && (pick < 3 || m.size() > 30)) {
            op.kind = Op::Delete;
        } else if (m.size() >= 1 && pick < 6) {
            op.kind = Op::Change;
        }
        if (op.kind != Op::Insert) {
            op.n = 1 + static_cast<qint64>(rng() % m.size());
        }
        if (op.kind != Op::Delete) {
            const QString date = dates[static_cast<qsizetype>(rng() % dates.size())];
            op.rec = kind.make(++tag, date);
            op.date = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
        }
        apply(m, op);
        ops.append(op);
    }
    return ops;
}

void logLine(int fd, char what, int k) {
    char line[16];
    std::snprintf(line, sizeof line, "%c %08d\n", what, k);
    [[maybe_unused]] const ssize_t n = ::write(fd, line, 11);
}

[[noreturn]] void runChild(const FileKind& kind, const DataFolder& folder, const QList<Op>& ops,
                           const QString& log) {
    const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    for (int k = 0; k < ops.size(); ++k) {
        logLine(fd, 'B', k);
        const Op& op = ops[k];
        IoResult r = IoResult::success();
        switch (op.kind) {
        case Op::Insert:
            r = kind.insert(folder, op.rec);
            break;
        case Op::Delete:
            r = kind.remove(folder, op.n);
            break;
        case Op::Change:
            r = kind.change(folder, op.n, op.rec);
            break;
        }
        logLine(fd, r ? 'E' : 'F', k);
        if (!r) {
            ::_exit(2);
        }
    }
    ::_exit(0);
}

struct KillStats {
    int kills = 0;
    int interrupted = 0; // the kill came inside an operation
    int tornAppends = 0;
};

void killRepeatedly(const FileKind& kind, int kills, KillStats& stats) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataFolder folder(dir.path());
    const QString path = dir.path() + "/" + kind.fileName;
    const QString log = dir.path() + "/log";
    std::mt19937 rng(1234);
    int tag = 0;
    Model model;
    bool hadTail = false;
    for (int round = 0; round < kills; ++round) {
        const QList<Op> ops = makeOps(kind, model, 300, rng, tag);
        ASSERT_TRUE(writeBytes(log, QByteArray()));
        const int delayUs = static_cast<int>(rng() % 12000);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            runChild(kind, folder, ops, log);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "an operation failed in the child";
        ++stats.kills;

        // What the child finished, and the operation it was in when it was killed.
        int done = -1;
        int begun = -1;
        for (const QByteArray& line : readBytes(log).split('\n')) {
            if (line.size() < 3) {
                continue;
            }
            const int k = line.mid(2).toInt();
            if (line[0] == 'B') {
                begun = k;
            } else if (line[0] == 'E') {
                done = k;
            }
        }
        Model before = model;
        for (int k = 0; k <= done; ++k) {
            apply(before, ops[k]);
        }
        const bool inside = begun > done;
        Model after = before;
        bool append = false;
        if (inside) {
            append = isAppend(before, ops[begun]);
            apply(after, ops[begun]);
            ++stats.interrupted;
        }

        const QByteArray bytes = readBytes(path);
        const qsizetype tail = bytes.size() % kind.size;
        const QList<QByteArray> onDisk = splitRecords(bytes, kind.size);
        const bool isBefore = onDisk == bytesOf(before);
        const bool isAfter = inside && onDisk == bytesOf(after);
        ASSERT_TRUE(isBefore || isAfter)
            << kind.name << " round " << round << ": " << onDisk.size() << " records on disk, model "
            << before.size() << "/" << after.size() << ", op " << begun << (inside ? " interrupted" : "");
        if (tail != 0) {
            // Only a torn append leaves a partial record, and the next write removes it.
            ASSERT_TRUE(append || (hadTail && done < 0))
                << kind.name << " round " << round << ": partial record";
            if (append) {
                ++stats.tornAppends;
            }
        }
        hadTail = tail != 0;
        model = isAfter ? after : before;
    }
}

} // namespace

TEST(CrashSafety, KilledWritersLeaveTheOldOrTheNewFile) {
    KillStats books, appointments;
    killRepeatedly(bookKind(), 130, books);
    killRepeatedly(appointmentKind(), 130, appointments);
    EXPECT_GE(books.kills + appointments.kills, 200);
    // Most kills must land inside an operation, or the test would prove nothing.
    EXPECT_GE(books.interrupted, 40);
    EXPECT_GE(appointments.interrupted, 40);
    std::printf(
        "kills: book %d (%d inside an operation, %d torn appends), appointments %d (%d inside, %d torn)\n",
        books.kills, books.interrupted, books.tornAppends, appointments.kills, appointments.interrupted,
        appointments.tornAppends);
}

namespace {

// Runs check in a child process whose file size limit is set by check itself; what check writes to the
// pipe comes back as the list of faults.
std::string inChild(const std::function<void(int fd)>& check) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return "no pipe";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        check(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) {
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        out += "child did not end normally\n";
    }
    return out;
}

void setSizeLimit(rlim_t limit) {
    rlimit rl{};
    ::getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &rl);
}

void report(int fd, const std::string& text) {
    [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
}

struct FullDiskCase {
    const char* name;
    qint64 limitFromSize; // limit = file size + this
    std::function<IoResult(const DataFolder&)> op;
};

void checkFullDisk(const FileKind& kind, const QList<FullDiskCase>& cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataFolder folder(dir.path());
    const QString path = dir.path() + "/" + kind.fileName;
    QByteArray initial;
    for (int i = 0; i < 5; ++i) {
        initial += kind.make(i, QStringLiteral("0%1.01.2024").arg(i + 1));
    }
    for (const FullDiskCase& c : cases) {
        ASSERT_TRUE(writeBytes(path, initial));
        const std::string faults = inChild([&](int fd) {
            setSizeLimit(static_cast<rlim_t>(initial.size() + c.limitFromSize));
            const IoResult r = c.op(folder);
            setSizeLimit(RLIM_INFINITY);
            if (r.ok()) {
                report(fd, "reported success\n");
            } else if (r.reason() != writeFailedText(path)) {
                report(fd, "reason: " + r.reason().toStdString() + "\n");
            }
            if (readBytes(path) != initial) {
                report(fd, "file changed\n");
            }
        });
        EXPECT_EQ(faults, "") << kind.name << ": " << c.name;
    }
    // Creating a missing file that does not fit leaves no file behind.
    QFile::remove(path);
    const std::string faults = inChild([&](int fd) {
        setSizeLimit(100);
        const IoResult r = kind.insert(folder, kind.make(9, QStringLiteral("01.01.2024")));
        setSizeLimit(RLIM_INFINITY);
        if (r.ok()) {
            report(fd, "reported success\n");
        }
        if (QFileInfo::exists(path)) {
            report(fd, "file created\n");
        }
    });
    EXPECT_EQ(faults, "") << kind.name << ": creating the file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no temporary files stay";
}

} // namespace

TEST(CrashSafety, RefusedWritesFailAndLeaveTheFileByteIdentical) {
    for (const FileKind& kind : {bookKind(), appointmentKind()}) {
        const qint64 r = kind.size;
        const QList<FullDiskCase> cases = {
            {"insert in front", 100,
             [&](const DataFolder& f) { return kind.insert(f, kind.make(20, "01.01.2000")); }},
            {"insert in the middle", 100,
             [&](const DataFolder& f) { return kind.insert(f, kind.make(21, "02.01.2024")); }},
            {"append", 100, [&](const DataFolder& f) { return kind.insert(f, kind.make(22, "01.01.2099")); }},
            {"append with no room at all", 0,
             [&](const DataFolder& f) { return kind.insert(f, kind.make(23, "01.01.2099")); }},
            {"change", -1,
             [&](const DataFolder& f) { return kind.change(f, 2, kind.make(24, "01.01.2099")); }},
            {"delete", -r - 1, [&](const DataFolder& f) { return kind.remove(f, 1); }},
            {"delete the last", -r - 1, [&](const DataFolder& f) { return kind.remove(f, 5); }},
        };
        checkFullDisk(kind, cases);
    }
}
