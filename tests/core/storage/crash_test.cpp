// Crash safety of the record files: a child process that changes a book or Termin.trm, or saves the
// owner or options record, is killed at random moments (and at the commit step of whole-file writes),
// and the file must then hold the state before or after the interrupted operation, with no temporary
// file left once the next start cleared them; a torn append's partial record is saved in a rest file
// by the next write; writes that the file system refuses (file size limit) must fail and leave the file as it
// was. A restore killed at random leaves its marker or the whole restore, and a printer writing a PDF
// file that is killed leaves the old or a whole new file.
#include "core/backup/copyengine.h"
#include "core/backup/copyplan.h"
#include "core/backup/restoremarker.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/interruptedwrites.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/safewriter.h"

#include "core/storage/eventbook_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace chronik::storage;
using namespace chronik::booktest;
namespace backup = chronik::backup;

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
    // Several records in one rewrite (the bank statement import); empty where the file has none.
    std::function<IoResult(const DataFolder&, const QList<QByteArray>&)> insertMany;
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
        [book](const DataFolder& f, const QList<QByteArray>& recs) {
            std::vector<EventRecord> events;
            for (const QByteArray& r : recs) {
                events.push_back(EventRecord::decode(r));
            }
            return insertEvents(f, book, events);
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
        nullptr,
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
    enum Kind { Insert, Delete, Change, InsertMany } kind;
    qint64 n = 0; // 1-based, for Delete and Change
    QByteArray rec;
    QDate date;
    QList<QByteArray> recs; // InsertMany: inserted one after the other, in one rewrite
    QList<QDate> dates;
};

void apply(Model& m, const Op& op) {
    if (op.kind == Op::InsertMany) {
        for (qsizetype i = 0; i < op.recs.size(); ++i) {
            m.insert(modelPlace(m, op.dates[i]), Entry{op.dates[i], op.recs[i]});
        }
        return;
    }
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
        Op op{Op::Insert, 0, {}, {}, {}, {}};
        const unsigned pick = rng() % 10;
        if (kind.insertMany && pick == 9 && m.size() <= 26) {
            op.kind = Op::InsertMany;
            for (unsigned j = 0, count = 2 + rng() % 3; j < count; ++j) {
                const QString date = dates[static_cast<qsizetype>(rng() % dates.size())];
                op.recs.append(kind.make(++tag, date));
                op.dates.append(QDate::fromString(date, QStringLiteral("dd.MM.yyyy")));
            }
            apply(m, op);
            ops.append(op);
            continue;
        }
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

// A kill at a random moment rarely lands in the few microseconds between the two steps of a
// whole-file write's commit: linking the new version into the folder under its temporary name, then
// renaming it over the file. So some children are traced, and killed when they enter their n-th rename.

// In the child: stops until the parent traces it.
void offerToTracer() {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
}

bool isRename(unsigned long long nr) {
#ifdef SYS_rename
    if (nr == SYS_rename) {
        return true;
    }
#endif
    return nr == SYS_renameat || nr == SYS_renameat2;
}

// In the parent: runs the traced child until it enters its n-th rename and kills it there. Returns
// whether it did; false when the child ended before. Either way the child has ended (not yet reaped).
bool killAtRename(pid_t pid, int n) {
    int status = 0;
    if (::waitpid(pid, &status, __WALL) != pid || !WIFSTOPPED(status)) {
        return false;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int renames = 0;
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) {
            ::kill(pid, SIGKILL);
            return false;
        }
        signal = 0;
        // Peek without reaping, so that the caller's waitpid sees how the child ended.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WSTOPPED | WNOWAIT) != 0) {
            ::kill(pid, SIGKILL);
            return false;
        }
        if (info.si_code == CLD_EXITED || info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) {
            return false;
        }
        if (::waitpid(pid, &status, __WALL) != pid) {
            ::kill(pid, SIGKILL);
            return false;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // a signal for the child: deliver it
            continue;
        }
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof call, &call) > 0 &&
            call.op == PTRACE_SYSCALL_INFO_ENTRY && isRename(call.entry.nr) && ++renames == n) {
            ::kill(pid, SIGKILL);
            return true;
        }
    }
}

// Kills the child at its n-th rename when atCommit (returns whether it got there), else after
// delayUs microseconds.
bool killChild(pid_t pid, bool atCommit, int renameNumber, qint64 delayUs) {
    if (atCommit) {
        return killAtRename(pid, renameNumber);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ::kill(pid, SIGKILL);
    return false;
}

// What a child's log says: the last operation it began ("B k") and the last it ended ("E k"), -1
// for none.
struct ChildLog {
    int begun = -1;
    int done = -1;
};
ChildLog readChildLog(const QString& log) {
    ChildLog r;
    for (const QByteArray& line : fileBytes(log).split('\n')) {
        if (line.size() < 3) {
            continue;
        }
        const int k = line.mid(2).toInt();
        if (line[0] == 'B') {
            r.begun = k;
        } else if (line[0] == 'E') {
            r.done = k;
        }
    }
    return r;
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
        case Op::InsertMany:
            r = kind.insertMany(folder, op.recs);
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
    int interrupted = 0;           // the kill came inside an operation
    int insertManyInterrupted = 0; // of them inside a rewrite inserting several records
    int tornAppends = 0;
    int commitKills = 0; // kills at the rename of a whole-file write
    int temporaries = 0; // temporary files of whole-file writes that the kills left
    int madeTails = 0;   // partial records put behind the last record between two kills
    int restFiles = 0;
};

// The rest files of fileName in dir ("Haus.was.rest-2026-03-05-101500", "...-2").
QStringList restFiles(const QString& dir, const QString& fileName) {
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(fileName) +
                                     QStringLiteral("\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}(-\\d+)?$"));
    QStringList out;
    for (const QString& e : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        if (pattern.match(e).hasMatch()) {
            out.append(e);
        }
    }
    return out;
}

// What the next start does with the temporary files a kill left: once they are older than a minute
// they are removed, and only the data file, its rest files and the test's log stay in the folder.
void clearAsTheNextStart(const QTemporaryDir& dir, const QString& fileName, KillStats& stats) {
    const QStringList own = QStringList{fileName, QStringLiteral("log")} + restFiles(dir.path(), fileName);
    const QDateTime now = QDateTime::currentDateTime();
    // A start right after the kill leaves them: they may be the files of a write still going on.
    ASSERT_EQ(removeInterruptedWrites(DataFolder(dir.path()), now), QStringList());
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (own.contains(name)) {
            continue;
        }
        ++stats.temporaries;
        static const QRegularExpression temporaryName(QStringLiteral("\\.nc-tmp-[A-Za-z0-9]{6}$"));
        EXPECT_TRUE(temporaryName.match(name).hasMatch())
            << "a leftover not in the writer's form: " << name.toStdString();
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) &&
                    f.setFileTime(now.addSecs(-120), QFileDevice::FileModificationTime))
            << name.toStdString();
    }
    removeInterruptedWrites(DataFolder(dir.path()), now);
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeAll(fileName);
    for (const QString& rest : restFiles(dir.path(), fileName)) {
        left.removeAll(rest);
    }
    ASSERT_EQ(left, QStringList{QStringLiteral("log")}) << "temporary files stay after the next start";
}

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
    QByteArray lastTail;          // the partial record the file ended with after the round before
    QSet<QString> restsSeen;      // rest files found so far
    QSet<QByteArray> restContent; // and what they hold
    for (int round = 0; round < kills; ++round) {
        const QList<Op> ops = makeOps(kind, model, 300, rng, tag);
        ASSERT_TRUE(writeFileBytes(log, QByteArray()));
        const int delayUs = static_cast<int>(rng() % 12000);
        const bool atCommit = round % 3 == 2;
        const int renameNumber = 1 + static_cast<int>(rng() % 8);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (atCommit) {
                offerToTracer();
            }
            runChild(kind, folder, ops, log);
        }
        stats.commitKills += killChild(pid, atCommit, renameNumber, delayUs) ? 1 : 0;
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "an operation failed in the child";
        ++stats.kills;

        // What the child finished, and the operation it was in when it was killed.
        const auto [begun, done] = readChildLog(log);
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
            stats.insertManyInterrupted += ops[begun].kind == Op::InsertMany ? 1 : 0;
        }

        const QByteArray bytes = fileBytes(path);
        const qsizetype tail = bytes.size() % kind.size;
        const QList<QByteArray> onDisk = splitRecords(bytes, kind.size);
        const bool isBefore = onDisk == bytesOf(before);
        const bool isAfter = inside && onDisk == bytesOf(after);
        ASSERT_TRUE(isBefore || isAfter)
            << kind.name << " round " << round << ": " << onDisk.size() << " records on disk, model "
            << before.size() << "/" << after.size() << ", op " << begun << (inside ? " interrupted" : "");
        const QByteArray tailBytes = bytes.right(tail);
        if (tail != 0) {
            // Only a torn append leaves a partial record; the next write sets it aside.
            ASSERT_TRUE(append || (hadTail && done < 0))
                << kind.name << " round " << round << ": partial record";
            if (append) {
                ++stats.tornAppends;
            }
        }
        // A new rest file holds exactly the partial record the file had at the start of this round, and
        // only one rest file holds it (a write killed after saving it leaves the rest file for the next
        // one); a partial record the file no longer has is in a rest file.
        for (const QString& rest : restFiles(dir.path(), kind.fileName)) {
            if (restsSeen.contains(rest)) {
                continue;
            }
            restsSeen.insert(rest);
            ++stats.restFiles;
            const QByteArray kept = fileBytes(dir.path() + "/" + rest);
            ASSERT_TRUE(hadTail && kept == lastTail)
                << kind.name << " round " << round << ": " << rest.toStdString() << " holds " << kept.size()
                << " bytes, the partial record had " << lastTail.size();
            ASSERT_FALSE(restContent.contains(kept)) << kind.name << " round " << round << ": saved twice";
            restContent.insert(kept);
        }
        if (hadTail && !(tail != 0 && tailBytes == lastTail)) {
            ASSERT_TRUE(restContent.contains(lastTail))
                << kind.name << " round " << round << ": a partial record was dropped without a rest file";
        }
        hadTail = tail != 0;
        lastTail = tailBytes;
        model = isAfter ? after : before;
        clearAsTheNextStart(dir, kind.fileName, stats);
        ASSERT_EQ(fileBytes(path), bytes)
            << kind.name << " round " << round << ": the cleanup changed the file";
        // A kill cannot tear the single write of an append, a power loss can: every few rounds the file
        // gets the first bytes of a record behind its last one, as a torn append leaves them.
        if (!hadTail && round % 4 == 3) {
            const QByteArray record = kind.make(++tag, QStringLiteral("31.12.2099"));
            lastTail = record.left(1 + static_cast<qsizetype>(rng() % (kind.size - 1)));
            ASSERT_TRUE(writeFileBytes(path, bytes + lastTail));
            hadTail = true;
            ++stats.madeTails;
        }
    }
}

// A file of one record that every save writes whole (owner file, options).
struct SingleRecordKind {
    const char* name;
    QString fileName;
    std::function<QByteArray(int tag)> make; // the bytes of the tag-th record
    std::function<IoResult(const DataFolder&, const QByteArray&)> save;
};

SingleRecordKind ownerKind() {
    return SingleRecordKind{
        "owner",
        QStringLiteral("Haus.sti"),
        [](int tag) {
            OwnerRecord o;
            o.Name = QStringLiteral("Name %1").arg(tag);
            o.Telefon = QString::number(qint64(tag) * 7919);
            o.TageDatenbild = tag;
            return o.encode();
        },
        [](const DataFolder& f, const QByteArray& r) {
            return stamm_speichern(f, QStringLiteral("Haus"), OwnerRecord::decode(r));
        },
    };
}

SingleRecordKind optionsKind() {
    return SingleRecordKind{
        "options",
        kOptionsFile,
        [](int tag) {
            OptionsRecord o;
            o.Ereignisbuch = QStringLiteral("Buch%1").arg(tag);
            o.Knopfbreite = 41 + tag % 79;
            return o.encode();
        },
        [](const DataFolder& f, const QByteArray& r) {
            return optionen_speichern(f, OptionsRecord::decode(r));
        },
    };
}

void killSavesRepeatedly(const SingleRecordKind& kind, int kills, KillStats& stats) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataFolder folder(dir.path());
    const QString path = dir.path() + "/" + kind.fileName;
    const QString log = dir.path() + "/log";
    std::mt19937 rng(4321);
    int tag = 0;
    // Every save in the child replaces an existing file.
    QByteArray current = kind.make(tag);
    ASSERT_TRUE(kind.save(folder, current).ok());
    ASSERT_EQ(fileBytes(path), current) << kind.name << ": a save writes the record's bytes";
    for (int round = 0; round < kills; ++round) {
        QList<QByteArray> saves;
        for (int i = 0; i < 2000; ++i) {
            saves.append(kind.make(++tag));
        }
        ASSERT_TRUE(writeFileBytes(log, QByteArray()));
        const int delayUs = static_cast<int>(rng() % 8000);
        const bool atCommit = round % 3 == 2;
        const int renameNumber = 1 + static_cast<int>(rng() % 8);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (atCommit) {
                offerToTracer();
            }
            const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
            for (int k = 0; k < saves.size(); ++k) {
                logLine(fd, 'B', k);
                if (!kind.save(folder, saves[k])) {
                    ::_exit(2);
                }
                logLine(fd, 'E', k);
            }
            ::_exit(0);
        }
        stats.commitKills += killChild(pid, atCommit, renameNumber, delayUs) ? 1 : 0;
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "a save failed in the child";
        ++stats.kills;

        const auto [begun, done] = readChildLog(log);
        const QByteArray before = done >= 0 ? saves[done] : current;
        const bool inside = begun > done;
        stats.interrupted += inside ? 1 : 0;
        const QByteArray onDisk = fileBytes(path);
        ASSERT_TRUE(onDisk == before || (inside && onDisk == saves[begun]))
            << kind.name << " round " << round << ": " << onDisk.size() << " bytes, save " << begun
            << (inside ? " interrupted" : "");
        current = onDisk;
        clearAsTheNextStart(dir, kind.fileName, stats);
        ASSERT_EQ(fileBytes(path), current)
            << kind.name << " round " << round << ": the cleanup changed the file";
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
    EXPECT_GE(books.insertManyInterrupted, 3);
    EXPECT_GE(appointments.interrupted, 40);
    // A kill at a rename leaves its temporary file; the cleanup must then have had work to do.
    for (const KillStats* k : {&books, &appointments}) {
        EXPECT_GE(k->commitKills, 30);
        EXPECT_GE(k->temporaries, k->commitKills);
        // And partial records must have been set aside, or the rest files would be untested.
        EXPECT_GE(k->restFiles, 10);
    }
    std::printf(
        "kills: book %d (%d inside an operation, %d of them inserting several, %d torn appends, %d partial "
        "records made, %d rest files, "
        "%d at a rename, %d temporary files), appointments %d (%d inside, %d torn, %d made, %d rest files, "
        "%d at a rename, %d temporary files)\n",
        books.kills, books.interrupted, books.insertManyInterrupted, books.tornAppends, books.madeTails,
        books.restFiles, books.commitKills, books.temporaries, appointments.kills, appointments.interrupted,
        appointments.tornAppends, appointments.madeTails, appointments.restFiles, appointments.commitKills,
        appointments.temporaries);
}

TEST(CrashSafety, KilledSingleRecordSavesLeaveTheOldOrTheNewRecordAndNoTemporaryFile) {
    KillStats owner, options;
    killSavesRepeatedly(ownerKind(), 150, owner);
    killSavesRepeatedly(optionsKind(), 150, options);
    for (const KillStats* k : {&owner, &options}) {
        EXPECT_GE(k->interrupted, 100);
        EXPECT_GE(k->commitKills, 40);
        EXPECT_GE(k->temporaries, k->commitKills);
    }
    std::printf(
        "kills: owner %d (%d inside a save, %d at a rename, %d temporary files), options %d (%d inside, "
        "%d at a rename, %d temporary files)\n",
        owner.kills, owner.interrupted, owner.commitKills, owner.temporaries, options.kills,
        options.interrupted, options.commitKills, options.temporaries);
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
        ASSERT_TRUE(writeFileBytes(path, initial));
        const std::string faults = inChild([&](int fd) {
            setSizeLimit(static_cast<rlim_t>(initial.size() + c.limitFromSize));
            const IoResult r = c.op(folder);
            setSizeLimit(RLIM_INFINITY);
            if (r.ok()) {
                report(fd, "reported success\n");
            } else if (r.reason() != writeFailedText(path)) {
                report(fd, "reason: " + r.reason().toStdString() + "\n");
            }
            if (fileBytes(path) != initial) {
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

TEST(CrashSafety, ARefusedWriteKeepsThePartialRecordInTheFileAndLeavesNoRestFile) {
    // The rest file fits under the limit, the new file does not: the write fails, the file keeps its
    // partial record, and the rest file saved for it goes again.
    for (const FileKind& kind : {bookKind(), appointmentKind()}) {
        for (const bool append : {true, false}) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const DataFolder folder(dir.path());
            const QString path = dir.path() + "/" + kind.fileName;
            QByteArray initial;
            for (int i = 0; i < 5; ++i) {
                initial += kind.make(i, QStringLiteral("0%1.01.2024").arg(i + 1));
            }
            initial += kind.make(9, QStringLiteral("01.01.2099")).left(100);
            ASSERT_TRUE(writeFileBytes(path, initial));
            const std::string faults = inChild([&](int fd) {
                setSizeLimit(static_cast<rlim_t>(initial.size() + 100));
                const IoResult r = kind.insert(folder, kind.make(20, append ? "01.01.2099" : "01.01.2000"));
                setSizeLimit(RLIM_INFINITY);
                if (r.ok()) {
                    report(fd, "reported success\n");
                } else if (r.reason() != writeFailedText(path)) {
                    report(fd, "reason: " + r.reason().toStdString() + "\n");
                }
                if (fileBytes(path) != initial) {
                    report(fd, "file changed\n");
                }
            });
            EXPECT_EQ(faults, "") << kind.name << (append ? ": append" : ": insert in front");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kind.fileName})
                << "no rest or temporary file stays";
        }
    }
}

namespace {

// The leftovers a kill left in dir beside the files named own: each must be a temporary file of the
// writer, a start right after the kill keeps it, and the start a minute later removes it. Returns
// how many there were.
int clearLeftovers(const QString& dir, const QStringList& own) {
    const QDateTime now = QDateTime::currentDateTime();
    const DataFolder folder(dir);
    EXPECT_EQ(removeInterruptedWrites(folder, now), QStringList());
    int leftovers = 0;
    static const QRegularExpression temporaryName(QStringLiteral("\\.nc-tmp-[A-Za-z0-9]{6}$"));
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (own.contains(name)) {
            continue;
        }
        ++leftovers;
        EXPECT_TRUE(temporaryName.match(name).hasMatch())
            << "a leftover not in the writer's form: " << name.toStdString();
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) &&
                    f.setFileTime(now.addSecs(-120), QFileDevice::FileModificationTime));
    }
    removeInterruptedWrites(folder, now);
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : own) {
        left.removeAll(name);
    }
    EXPECT_EQ(left, QStringList()) << "temporary files stay after the next start";
    return leftovers;
}

QByteArray randomBytes(std::mt19937& rng, int size) {
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b) {
        c = static_cast<char>(rng());
    }
    return b;
}

} // namespace

// A restore killed at a random moment (or at one of its renames): afterwards the marker names the
// backup and the start says the restore was interrupted, or the restore completed and no marker is
// left, or nothing was touched yet. Every file is its current or its restored version, whole.
TEST(CrashSafety, AKilledRestoreLeavesItsMarkerOrTheWholeRestore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.path() + "/Daten";
    const QString saved = dir.path() + "/Sicherung";
    ASSERT_TRUE(QDir().mkpath(data) && QDir().mkpath(saved));
    const DataFolder folder(data);
    const QStringList names = {"Ereignis.opt", "farben.frb", "Haus.sti", "Haus.was", "Termin.trm"};
    std::mt19937 rng(777);
    QList<QByteArray> current, restored;
    for (const QString& name : names) {
        current.append(randomBytes(rng, 400000));
        restored.append(randomBytes(rng, 300000 + static_cast<int>(rng() % 200000)));
        ASSERT_TRUE(writeFileBytes(saved + "/" + name, restored.last()));
    }
    const auto restore = [&] {
        return backup::runMarkedRestore(folder, saved, [&] {
            backup::CopyEngine engine(backup::restorePlan(saved, names, data, data));
            return engine.run();
        });
    };
    const auto reset = [&] {
        for (int i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(writeFileBytes(data + "/" + names[i], current[i]));
        }
        ASSERT_TRUE(backup::removeRestoreMarker(folder).ok());
    };
    // How long a whole restore takes here: the kills fall within that time, which follows the load of
    // the machine (shorter after a restore that completed, longer after one that had not begun).
    reset();
    QElapsedTimer clock;
    clock.start();
    const backup::MarkedRestore whole = restore();
    qint64 wholeUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    ASSERT_TRUE(whole.marked && whole.copied.complete() && whole.unmarked);
    ASSERT_EQ(backup::interruptedRestore(folder), std::nullopt);

    const QString expectedText = QStringLiteral("Die letzte Wiederherstellung aus \u201E") +
                                 QDir::toNativeSeparators(saved) +
                                 QStringLiteral("\u201C wurde unterbrochen.\nBitte wiederholen Sie sie.");
    int marked = 0, mixed = 0, completed = 0, untouched = 0, commitKills = 0, leftovers = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        reset();
        const bool atCommit = round % 3 == 2;
        // The marker's rename, then one for each of the five files.
        const int renameNumber = 1 + static_cast<int>(rng() % 6);
        const qint64 delayUs = static_cast<qint64>(rng() % static_cast<std::uint64_t>(wholeUs * 5 / 4));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (atCommit) {
                offerToTracer();
            }
            const backup::MarkedRestore r = restore();
            ::_exit(r.marked && r.copied.complete() && r.unmarked ? 0 : 2);
        }
        commitKills += killChild(pid, atCommit, renameNumber, delayUs) ? 1 : 0;
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the restore failed in the child";

        int restoredFiles = 0;
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray bytes = fileBytes(data + "/" + names[i]);
            ASSERT_TRUE(bytes == current[i] || bytes == restored[i]) << names[i].toStdString() << " is torn";
            restoredFiles += bytes == restored[i] ? 1 : 0;
        }
        if (const std::optional<QString> from = backup::interruptedRestore(folder)) {
            // What every start says while the marker is there.
            EXPECT_EQ(backup::interruptedRestoreText(*from), expectedText);
            ++marked;
            mixed += restoredFiles > 0 && restoredFiles < names.size() ? 1 : 0;
        } else {
            ASSERT_TRUE(restoredFiles == 0 || restoredFiles == names.size())
                << restoredFiles << " files restored and no marker";
            (restoredFiles == 0 ? untouched : completed) += 1;
            if (!atCommit) {
                wholeUs = std::max<qint64>(restoredFiles == 0 ? wholeUs * 5 / 4 : wholeUs * 3 / 4, 1000);
            }
        }
        leftovers += clearLeftovers(data, names + QStringList{backup::kRestoreMarkerFile});
    }
    // The kills must have hit restores under way, some of them between two files, or the test proves
    // nothing; a kill at a rename leaves its temporary file.
    EXPECT_GE(marked, 15);
    EXPECT_GE(mixed, 5);
    EXPECT_GE(commitKills, 15);
    EXPECT_GE(leftovers, commitKills);
    std::printf("restore kills: %d with the marker (%d of them mixed), %d completed, %d untouched, %d at a "
                "rename, %d temporary files\n",
                marked, mixed, completed, untouched, commitKills, leftovers);
}

// A printer set to write a PDF file, killed at a random moment while it prints job after job: the file
// is the old one, or the whole PDF of the job that ended last or of the one under way.
TEST(CrashSafety, AKilledPrintIntoAFileLeavesTheOldOrAWholeNewFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.path() + "/Druck.pdf";
    const QString log = dir.path() + "/log";
    const QByteArray old("die alte Datei\n");
    std::mt19937 rng(99);
    int inside = 0, kept = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(writeFileBytes(pdf, old));
        ASSERT_TRUE(writeFileBytes(log, QByteArray()));
        QProcess printer;
        printer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        printer.start(QStringLiteral(CHRONIK_LOCK_HELPER), {"print", pdf, "100000", log});
        ASSERT_TRUE(printer.waitForStarted(10000));
        // Until the first job has begun, then a random moment within the next jobs.
        QElapsedTimer clock;
        clock.start();
        while (!fileBytes(log).startsWith("B 0") && clock.elapsed() < 20000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
        ::kill(static_cast<pid_t>(printer.processId()), SIGKILL);
        ASSERT_TRUE(printer.waitForFinished(10000));

        const auto [begun, done] = readChildLog(log);
        ASSERT_GE(begun, 0);
        inside += begun > done ? 1 : 0;
        const QByteArray bytes = fileBytes(pdf);
        if (bytes == old) {
            // Only while the first job was under way.
            EXPECT_EQ(done, -1);
            ++kept;
        } else {
            // A whole PDF with the pages of the last job that ended or of the one under way.
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            ASSERT_TRUE(info.waitForFinished(30000));
            ASSERT_EQ(info.exitCode(), 0) << "not a whole PDF: " << bytes.size() << " bytes";
            const QString text = QString::fromUtf8(info.readAllStandardOutput());
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
            ASSERT_TRUE(m.hasMatch()) << text.toStdString();
            const int pages = m.captured(1).toInt();
            EXPECT_TRUE((done >= 0 && pages == 1 + done % 5) || pages == 1 + begun % 5)
                << pages << " pages, job " << done << " ended, job " << begun << " begun";
        }
        clearLeftovers(dir.path(), {"Druck.pdf", "log"});
    }
    // Most kills must land inside a job, or the test would prove nothing.
    EXPECT_GE(inside, 20);
    std::printf("print kills: 30 (%d inside a job, %d left the old file)\n", inside, kept);
}
