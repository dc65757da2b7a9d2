// A partial record at the end of a book or of Termin.trm: readers ignore it, and a write that would
// drop it saves its bytes in a rest file beside the file first and says so; when that cannot be done,
// the write does not happen.
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/keptcopy.h"

#include "core/storage/eventbook_test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::booktest;

namespace {

// Stray bytes of every value, zeros among them, so that a copy that is not byte-exact shows.
QByteArray strayBytes(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) {
        // The sequence starts 11, 48, 85. As 37 is odd, a value returns only after 256 bytes, so
        // in a tail of 100 bytes all differ and a shifted or swapped copy is noticed.
        b[i] = static_cast<char>((i * 37 + 11) % 256);
    }
    return b;
}

// The book or Termin.trm, two records (named "e1" and "e2", dated 01.01.2024 and 02.01.2024), and a
// way to name the records of the file.
struct Kind {
    const char* name;
    QString fileName;
    // Size of one record in bytes; a file is whole when its length is a multiple of it.
    int size;
    std::function<QByteArray(const QString& name, const QString& date)> make;
    std::function<QStringList(const QString& path)> names;
    std::function<IoResult(const DataFolder&, const QString& name, const QString& date)> insert;
    // Record numbers count from 1 in file order, here and in remove.
    std::function<IoResult(const DataFolder&, qint64 n, const QString& name, const QString& date)> change;
    std::function<IoResult(const DataFolder&, qint64 n)> remove;
};

// Wraps the book functions in the common signatures of Kind, so that the same cases can run on
// both file types. The lambdas that need the book name hold their own copy, because they are
// called after this function has returned.
Kind bookKind(const QString& book = QStringLiteral("Haus")) {
    return Kind{
        "book",
        book + QStringLiteral(".was"),
        EventRecord::kSize,
        [](const QString& n, const QString& d) { return event(n, d).encode(); },
        [](const QString& p) { return eventNames(p); },
        [book](const DataFolder& f, const QString& n, const QString& d) {
            return ereignis_einfuegen(f, book, event(n, d));
        },
        [book](const DataFolder& f, qint64 k, const QString& n, const QString& d) {
            return ereignis_aendern(f, book, k, event(n, d));
        },
        [book](const DataFolder& f, qint64 k) { return ereignis_loeschen(f, book, k); },
    };
}

// The appointment functions take no book name, as there is one fixed file in the folder, so these
// lambdas capture nothing.
Kind appointmentKind() {
    return Kind{
        "Termin.trm",
        QStringLiteral("Termin.trm"),
        AppointmentRecord::kSize,
        [](const QString& n, const QString& d) { return appointment(n, d).encode(); },
        [](const QString& p) { return appointmentNames(p); },
        [](const DataFolder& f, const QString& n, const QString& d) {
            return termin_einfuegen(f, appointment(n, d));
        },
        [](const DataFolder& f, qint64 k, const QString& n, const QString& d) {
            return termin_aendern(f, k, appointment(n, d));
        },
        [](const DataFolder& f, qint64 k) { return termin_loeschen(f, k); },
    };
}

// One write and the record names expected afterwards, in file order. op gets the Kind as a
// parameter, which lets one table serve books and appointments alike.
struct Case {
    const char* name;
    std::function<IoResult(const Kind&, const DataFolder&)> op;
    QStringList after;
};

const QList<Case>& cases() {
    // The expected orders follow from the dates, by which the files are kept sorted. A record of
    // 01.01.2000 goes in front of e1, and record 1 changed to 03.01.2024 moves behind e2. Deleting
    // record 2 leaves e1.
    static const QList<Case> all = {
        {"append",
         [](const Kind& k, const DataFolder& f) { return k.insert(f, "neu", "03.01.2024"); },
         {"e1", "e2", "neu"}},
        {"insert in front",
         [](const Kind& k, const DataFolder& f) { return k.insert(f, "neu", "01.01.2000"); },
         {"neu", "e1", "e2"}},
        {"change",
         [](const Kind& k, const DataFolder& f) { return k.change(f, 1, "neu", "03.01.2024"); },
         {"e2", "neu"}},
        {"delete", [](const Kind& k, const DataFolder& f) { return k.remove(f, 2); }, {"e1"}},
    };
    return all;
}

// The rest files of fileName in dir.
QStringList restFiles(const QString& dir, const QString& fileName) {
    // Matches for example "Haus.was.rest-2026-03-05-090703", with "-2" or a higher number behind
    // it when the name was taken. The file name is escaped because its dot would otherwise match
    // any character.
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

QByteArray twoRecords(const Kind& k) {
    // The dates ascend, so the records already stand in the order the write functions keep.
    return k.make("e1", "01.01.2024") + k.make("e2", "02.01.2024");
}

} // namespace

TEST(PartialRecord, ReadersIgnoreItAndReadingChangesNothing) {
    QTemporaryDir dir;
    const DataFolder folder(dir.path());
    const Kind k = bookKind();
    const QString path = dir.path() + "/Haus.was";
    const QByteArray bytes = twoRecords(k) + strayBytes(100);
    ASSERT_TRUE(writeFileBytes(path, bytes));

    // Three ways of reading are tried, and each must see two records: the reader's count, the
    // summary from buch_einlesen() and the access by number. Record 3 would begin at the stray
    // bytes, so reading it has to fail.
    EventBookReader reader(folder, "Haus");
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.count(), 2);
    EXPECT_EQ(buch_einlesen(folder, QStringLiteral("Haus"), BookSummary()).recordCount, 2);
    EventRecord rec;
    EXPECT_FALSE(ereignis_lesen(folder, "Haus", 3, rec));
    EXPECT_EQ(fileBytes(path), bytes);
    EXPECT_EQ(restFiles(dir.path(), "Haus.was"), QStringList());
}

TEST(PartialRecord, EveryWriteSavesItByteExactBesideTheFileAndSaysSoOnce) {
    for (const Kind& k : {bookKind(), appointmentKind()}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            // Each combination gets its own folder; a rest file of an earlier one would upset the
            // count and could change the new name.
            QTemporaryDir dir;
            const DataFolder folder(dir.path());
            const QString path = dir.path() + "/" + k.fileName;
            const QByteArray tail = strayBytes(100);
            ASSERT_TRUE(writeFileBytes(path, twoRecords(k) + tail));

            // The clock is read on both sides of the write to bound the time in the file name. The
            // comparison below uses whole seconds, since the name has no fraction: a write at
            // 12:00:00.9 is named 120000 and would otherwise seem to lie before its start.
            const QDateTime before = QDateTime::currentDateTime();
            const IoResult r = c.op(k, folder);
            const QDateTime after = QDateTime::currentDateTime();
            // Saving the tail does not turn the write into a failure: the result is ok and carries
            // the notice and the path of the rest file in addition.
            ASSERT_TRUE(r.ok()) << r.reason().toStdString();
            EXPECT_EQ(QFileInfo(path).size() % k.size, 0);
            EXPECT_EQ(k.names(path), c.after);

            const QStringList rests = restFiles(dir.path(), k.fileName);
            // Must be an ASSERT, as rests[0] is used next.
            ASSERT_EQ(rests.size(), 1);
            const QString rest = dir.path() + "/" + rests[0];
            EXPECT_EQ(fileBytes(rest), tail);
            EXPECT_EQ(r.keptFile(), rest);
            // The name carries the time of the write.
            const QDateTime at =
                QDateTime::fromString(rests[0].right(17), QStringLiteral("yyyy-MM-dd-HHmmss"));
            // The last 17 characters are the time, as "yyyy-MM-dd-HHmmss" has that length. This
            // works because no rest file was there before, so no number follows the time.
            EXPECT_GE(at.toSecsSinceEpoch(), before.toSecsSinceEpoch());
            EXPECT_LE(at.toSecsSinceEpoch(), after.toSecsSinceEpoch());
            EXPECT_EQ(r.notice(), QStringLiteral("Am Ende der Datei \u201E%1\u201C stand ein unvollständiger "
                                                 "Datensatz (100 Byte).\nEr wurde vor dem Schreiben in der "
                                                 "Datei \u201E%2\u201C gesichert.")
                                      .arg(path, rest));

            // The file is whole now: the next write has nothing to save or to tell.
            const IoResult next = k.insert(folder, "danach", "04.01.2024");
            // The second write checks that the first one really removed the tail. Otherwise it
            // would be saved again, with another notice and perhaps a second rest file.
            ASSERT_TRUE(next.ok());
            EXPECT_EQ(next.notice(), QString());
            EXPECT_EQ(next.keptFile(), QString());
            EXPECT_EQ(restFiles(dir.path(), k.fileName), rests);
            EXPECT_EQ(fileBytes(rest), tail);
        }
    }
}

TEST(PartialRecord, AFileOfNothingButAPartialRecordKeepsItToo) {
    QTemporaryDir dir;
    const DataFolder folder(dir.path());
    const QString path = dir.path() + "/Termin.trm";
    // A single byte is the smallest possible tail. There is no whole record before it, so the new
    // one must start at byte 0 and the file must end up exactly one record long.
    ASSERT_TRUE(writeFileBytes(path, strayBytes(1)));
    const IoResult r = termin_einfuegen(folder, appointment("neu", "01.01.2024"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(appointmentNames(path), QStringList{"neu"});
    EXPECT_EQ(QFileInfo(path).size(), AppointmentRecord::kSize);
    EXPECT_EQ(fileBytes(r.keptFile()), strayBytes(1));
    EXPECT_TRUE(r.notice().contains(QStringLiteral("(1 Byte)")));
}

TEST(PartialRecord, WhenItCannotBeSavedTheWriteDoesNotHappen) {
    // The rest file's name is longer than the file's; with a book name near the longest file name the
    // system allows, the book can be written but its rest file cannot be created.
    const QString book(240, QChar('b'));
    // The book's file name has 240 + 4 = 244 characters. The rest file adds 23 for ".rest-" and
    // the time, which makes 267 and passes the usual limit of 255.
    const Kind k = bookKind(book);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const DataFolder folder(dir.path());
        const QString path = dir.path() + "/" + k.fileName;
        const QByteArray bytes = twoRecords(k) + strayBytes(100);
        ASSERT_TRUE(writeFileBytes(path, bytes));
        // Without the partial record the same write succeeds: only the rest file is in the way.
        {
            // This run uses a folder of its own, so the file under test keeps its partial record
            // for the real attempt.
            QTemporaryDir whole;
            ASSERT_TRUE(writeFileBytes(whole.path() + "/" + k.fileName, twoRecords(k)));
            ASSERT_TRUE(c.op(k, DataFolder(whole.path())).ok());
        }

        const IoResult r = c.op(k, folder);
        EXPECT_FALSE(r.ok());
        // The message names both files. The pattern allows no number behind the time, so the write
        // has to give up on the first name it tried.
        const QRegularExpression reason(
            QStringLiteral("^Der unvollständige Datensatz am Ende der Datei \u201E") +
            QRegularExpression::escape(path) + QStringLiteral("\u201C konnte nicht in der Datei \u201E") +
            QRegularExpression::escape(path) +
            QStringLiteral("\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}\u201C gesichert werden\\.$"));
        EXPECT_TRUE(reason.match(r.reason()).hasMatch()) << r.reason().toStdString();
        EXPECT_EQ(fileBytes(path), bytes);
        // Nothing may be left over from the attempt, neither a temporary file nor an empty rest
        // file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{k.fileName});
    }
}

TEST(KeptCopyNames, ARestFileNeverReplacesAnotherFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Haus.was";
    // Month, day, hour, minute and second have one digit here, so the expected name also shows
    // that each is filled up to two.
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(restFileName(path, at), path + ".rest-2026-03-05-090703");
    ASSERT_TRUE(writeFileBytes(path + ".rest-2026-03-05-090703", "a"));
    // A folder takes up a name just as a file does: the plain name and "-2" are both in use, so
    // the next free one is "-3".
    ASSERT_TRUE(QDir(dir.path()).mkdir("Haus.was.rest-2026-03-05-090703-2"));
    EXPECT_EQ(restFileName(path, at), path + ".rest-2026-03-05-090703-3");

    const IoResult r = keepTail(path, "xyz", at);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.keptFile(), path + ".rest-2026-03-05-090703-3");
    EXPECT_EQ(fileBytes(path + ".rest-2026-03-05-090703"), QByteArray("a"));
    EXPECT_EQ(fileBytes(r.keptFile()), QByteArray("xyz"));
    // The same bytes once more (a write that saved them was interrupted): the rest file is used again.
    EXPECT_EQ(keepTail(path, "xyz", at.addSecs(60)).keptFile(), path + ".rest-2026-03-05-090703-3");
    // The three entries are the file with "a", the folder and the "-3" file. The call one minute
    // later must not have added a fourth under its own time.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

TEST(KeptCopyNames, ADamagedCopyIsKeptOnceAndNeverReplacesAnEarlierOne) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Ereignis.opt";
    const QString plain = path + QStringLiteral(".beschädigt");
    const QDateTime at(QDate(2026, 12, 31), QTime(23, 59, 58));
    struct Step {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    // The steps build on each other and must run in this order, because each meets the copies left
    // by the ones before. Only a copy with the same bytes is used again; different bytes get a new
    // name, first with the time, then with a number as well.
    const QList<Step> steps = {
        {"no copy yet: the plain name", "abc", plain},
        {"the same damage again: the same copy", "abc", plain},
        {"another damage: the time is added", "abcd", plain + "-2026-12-31-235958"},
        {"and once more in the same second", "", plain + "-2026-12-31-235958-2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // damagedCopyName() is asked before the copy is made and must already give the name that
        // keepDamaged() then uses.
        EXPECT_EQ(damagedCopyName(path, s.bytes, at), s.expected);
        const IoResult r = keepDamaged(path, s.bytes, at);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.keptFile(), s.expected);
        EXPECT_EQ(fileBytes(s.expected), s.bytes);
        // In the last step there are no bytes to keep, and this line shows that an empty copy is
        // still created as a file.
        EXPECT_TRUE(QFileInfo(s.expected).isFile());
    }
    EXPECT_EQ(fileBytes(plain), QByteArray("abc"));
    // Four steps leave three files, since the second used the first copy again. Ereignis.opt
    // itself is never created, as keepDamaged() gets the bytes from its caller.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}
