/*
 * Checks the functions that store event books, files of fixed-size records, together with the
 * record format, the sequential reader, the book summary and the date index. The format tests
 * encode and decode in memory. The fixture tests write a book byte by byte into a temporary
 * folder, call one function, and compare the file's bytes, record names, record numbers and German
 * error texts with what is expected. Several later tests carry a date index or a summary keeper
 * through a chain of calls and alter the file in between, so their steps build on each other and
 * cannot be reordered.
 */
#include "core/storage/eventbook.h"

#include "core/storage/appointments.h"

#include "core/storage/eventbook_test_support.h"
#include "core/storage/options.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::booktest;

namespace {

// The stride of a book: record n, counted from 1, starts at byte (n - 1) * R, so file sizes and
// cuts below are given as multiples of it.
constexpr int R = EventRecord::kSize;

// GoogleTest makes a new fixture object for each test, so each test starts in an empty folder that
// QTemporaryDir removes afterwards.
class EventBookTest : public ::testing::Test {
protected:
    // Must stay declared before the folder: members are initialised in order of declaration, and
    // the folder takes its path from this one.
    QTemporaryDir dir;
    DataFolder folder{dir.path()};
    // The file of the book that the tests call "Haus"; the functions under test get the name
    // without the extension.
    QString path() const { return dir.path() + QStringLiteral("/Haus.was"); }

    // A book with one event per date, named e1, e2, ...
    void makeBook(const QStringList& dates) {
        // Records are joined in the order given, without sorting, so a test can build a book that
        // is out of order or holds unreadable dates. An empty list gives a file of 0 bytes, which
        // is an existing book without records and not a missing one.
        QByteArray bytes;
        for (int i = 0; i < dates.size(); ++i) {
            bytes += event(QStringLiteral("e%1").arg(i + 1), dates[i]).encode();
        }
        // An ASSERT in a helper leaves just the helper; the calling test goes on and then fails at
        // its own checks.
        ASSERT_TRUE(writeFileBytes(path(), bytes));
    }
};

// Overwrites in place and never grows the array, so offset plus length must lie inside it. The
// call to data() detaches a shared QByteArray first, which is why writing into a copy such as
// "expected = raw" leaves raw as it was.
void put(QByteArray& b, int offset, const QByteArray& bytes) {
    std::memcpy(b.data() + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

// Builds the record by hand and compares it whole, so a field at a wrong offset or a stray byte
// between fields shows up. Short strings are a length byte followed by the text, numbers are
// little-endian, and the description is a text ended by a 0 byte. The decoding half then checks
// the way back from the same bytes.
TEST(EventRecordFormat, EncodesEveryFieldAtItsOffset) {
    EventRecord e;
    e.Ereignis = QStringLiteral("Geburtstag Müller");
    e.Rubrik = QStringLiteral("Familie");
    e.Wo = QStringLiteral("Kiel");
    e.Ausgaben = 0;
    e.Einnahmen = 1234.5;
    e.Termin = QStringLiteral("24.12.2024");
    e.Wann = QStringLiteral("01.12.2024");
    e.Vorlauf = 7;
    // The euro sign tells Windows-1252 from Latin-1: it must become the single byte 0x80, as the ü
    // in the title becomes 0xFC.
    e.Beschreibung = QStringLiteral("Zeile 1\r\nZeile 2 €");

    QByteArray expected(10552, '\0');
    // The length byte 0x11 is 17: ten letters, a blank and six letters, with the ü counted as one
    // byte.
    put(expected, 0, QByteArray("\x11Geburtstag M\xFCller"));
    // The literal is split because a hex escape takes in every hex digit that follows:
    // "\x07Familie" would read the F as part of the number. The dates below need the split for
    // their digits, while "\x04Kiel" does not, as K is no hex digit.
    put(expected, 93,
        QByteArray("\x07"
                   "Familie"));
    put(expected, 114, QByteArray("\x04Kiel"));
    // The explicit length is needed because the constructor without it stops at the first 0 byte.
    // The eight bytes are 1234.5 as a double, 0x40934A0000000000. The amount at 208 is 0 and so is
    // already right in the zeroed array.
    put(expected, 216, QByteArray("\x00\x00\x00\x00\x00\x4A\x93\x40", 8));
    put(expected, 235,
        QByteArray("\x0A"
                   "24.12.2024"));
    put(expected, 246,
        QByteArray("\x0A"
                   "01.12.2024"));
    put(expected, 532, QByteArray("\x07\x00\x00\x00", 4));
    put(expected, 548, QByteArray("Zeile 1\r\nZeile 2 \x80"));

    const QByteArray bytes = e.encode();
    ASSERT_EQ(bytes.size(), 10552);
    EXPECT_EQ(bytes, expected);

    const EventRecord back = EventRecord::decode(bytes);
    EXPECT_EQ(back.Ereignis, e.Ereignis);
    EXPECT_EQ(back.Rubrik, e.Rubrik);
    EXPECT_EQ(back.Wo, e.Wo);
    EXPECT_EQ(back.Ausgaben, 0.0);
    EXPECT_EQ(back.Einnahmen, 1234.5);
    EXPECT_EQ(back.Termin, e.Termin);
    EXPECT_EQ(back.Wann, e.Wann);
    EXPECT_EQ(back.Vorlauf, 7);
    EXPECT_EQ(back.Beschreibung, e.Beschreibung);
    EXPECT_EQ(back.raw, bytes);

    // The leading part is decoded from the front of the same bytes, without the description, and
    // must agree with the whole record.
    const EventLeading head = EventLeading::decode(bytes.constData(), EventLeading::kSize);
    EXPECT_EQ(head.Ereignis, e.Ereignis);
    EXPECT_EQ(head.Wann, e.Wann);
    EXPECT_EQ(head.Einnahmen, 1234.5);
    EXPECT_EQ(head.Vorlauf, 7);
}

// Starts from a record without a single 0 byte, so that any byte encode() clears or leaves alone
// can be seen. The result must be the decoded bytes except for the ranges set to 0 below.
TEST(EventRecordFormat, KeepsWhatItNeverWritesAndEmptiesTheAlwaysEmptyFields) {
    // Non-zero bytes everywhere, with valid length bytes for the named short strings.
    QByteArray raw(R, '\0');
    for (int i = 0; i < R; ++i) {
        // The values run from 1 to 251 and start again, so none is 0; the period differs from the
        // field sizes, which makes shifted bytes visible too.
        raw[i] = static_cast<char>(i % 251 + 1);
    }
    for (int off : {0, 93, 114, 235, 246}) {
        // A length of 3 leaves old bytes behind the text of each field. They must survive as well,
        // because the expected record below does not clear them.
        raw[off] = 3;
    }
    const EventRecord e = EventRecord::decode(raw);
    // The field covers bytes 548 to 10548, which is 10001 bytes; reading ends at its edge when no
    // 0 byte comes first.
    EXPECT_EQ(e.Beschreibung.size(), 10001); // no 0 byte: the whole field is read
    const QByteArray out = e.encode();

    QByteArray expected = raw;
    // Four blocks of 31 bytes, 31 to 92 and 145 to 206, which encode() clears whatever they held.
    // The same goes for 257 to 268 and 536 to 547 below.
    for (int off : {31, 62, 145, 176}) {
        put(expected, off, QByteArray(31, '\0'));
    }
    put(expected, 257, QByteArray(11, '\0'));
    expected[268] = 0;
    put(expected, 536, QByteArray(12, '\0'));
    expected[548 + 10000] = 0; // the description gets its 0 byte
    EXPECT_EQ(out, expected);
    // 207, 224..234, 269..531 and 10549..10551 are never written.
    EXPECT_EQ(out.mid(224, 11), raw.mid(224, 11));
    // Already covered by the comparison of the whole record; checked apart so that a failure names
    // the range that was touched.
    EXPECT_EQ(out.mid(269, 263), raw.mid(269, 263));
    EXPECT_EQ(out.mid(10549, 3), raw.mid(10549, 3));
}

// A short string whose length byte exceeds its capacity reads as the capacity's characters; while
// its text is not changed the record keeps that length byte, and a changed text is written anew.
TEST(EventRecordFormat, AnUnchangedFieldKeepsAnOverLongLengthByte) {
    // The starting record is a regular one, so the two altered length bytes are what sets it apart
    // from normal output.
    QByteArray raw = chronik::booktest::event("x", "01.01.2024").encode();
    raw[0] = '\xFF';
    // Thirty letters fill the field up to its capacity. The length byte claims 255, and reading
    // must end after 30 instead of running into the bytes behind.
    put(raw, 1, QByteArray(30, 'E'));
    raw[235] = 11; // Termin, capacity 10
    put(raw, 236, "02.03.2024");
    const EventRecord e = EventRecord::decode(raw);
    EXPECT_EQ(e.Ereignis, QString(30, QLatin1Char('E')));
    EXPECT_EQ(e.Termin, "02.03.2024");
    // The decoded record carries its original bytes along, and a field whose text still equals
    // what those bytes give is not written again.
    EXPECT_EQ(e.encode(), raw);

    // The copy takes the original bytes with it, so the two changed fields are judged against them
    // and the rest of the record is expected unchanged.
    EventRecord changed = e;
    changed.Ereignis = "Feier";
    changed.Termin = "02.03.2025";
    QByteArray expected = raw;
    // A rewritten field is replaced over its full width: 1 length byte, 5 letters and 25 zeros
    // make 31 bytes, so none of the old E letters stay behind.
    put(expected, 0,
        QByteArray("\x05"
                   "Feier") +
            QByteArray(25, '\0'));
    put(expected, 235,
        QByteArray("\x0A"
                   "02.03.2025"));
    EXPECT_EQ(changed.encode(), expected);
}

// Decoding must cope with arbitrary bytes, with too few bytes, and encoding with texts that are
// too long. Lengths are limited to the field's capacity in both directions.
TEST(EventRecordFormat, SurvivesDamagedBytes) {
    QByteArray raw(R, '\xFF');
    const EventRecord e = EventRecord::decode(raw);
    EXPECT_EQ(e.Ereignis.size(), 30);
    EXPECT_EQ(e.Rubrik.size(), 20);
    // Byte 0xFF is ÿ in Windows-1252, which has the same number in Unicode, so ten of them fill
    // the date field.
    EXPECT_EQ(e.Wann, QString(10, QChar(0xFF)));
    EXPECT_EQ(e.Beschreibung.size(), 10001);
    // Four bytes of 0xFF are -1 as a signed 32-bit number; the lead time is not limited to
    // positive values on reading.
    EXPECT_EQ(e.Vorlauf, -1);

    // Six bytes stand for a whole record. The fields behind them come out empty and the kept bytes
    // are brought to full size, so the record can be encoded again like any other.
    const EventRecord shortRec = EventRecord::decode(QByteArray("\x05"
                                                                "Feier",
                                                                6));
    EXPECT_EQ(shortRec.Ereignis, QStringLiteral("Feier"));
    EXPECT_EQ(shortRec.Wann, QString());
    EXPECT_EQ(shortRec.raw.size(), R);

    const EventRecord cut = [] {
        EventRecord t;
        t.Ereignis = QString(40, QLatin1Char('x'));
        t.Beschreibung = QString(10005, QLatin1Char('y'));
        return t;
    }();
    const EventRecord back = EventRecord::decode(cut.encode());
    EXPECT_EQ(back.Ereignis, QString(30, QLatin1Char('x')));
    // The text is cut to 10000 characters and not to the 10001 bytes of the field, because the
    // last byte is needed for the closing 0.
    EXPECT_EQ(back.Beschreibung, QString(10000, QLatin1Char('y')));
}

// The expected places follow one walk from the front: a record with an equal or earlier date is
// passed, a later one gets the new record in front of it, and when either date is unreadable the
// walk ends and the new record goes right behind that record. With 01.01, a blank date and 01.03,
// the date 01.02 passes the first, stops at the blank one and becomes number 3.
TEST_F(EventBookTest, InsertsAtTheDatePosition) {
    struct Case {
        const char* name;
        QStringList dates;
        QString newDate;
        qint64 number;
        QStringList order;
    };
    // The empty input mask: ten characters that fill the date field but give no date. It must act
    // like 31.02.2024, which has the form of a date but names no day.
    const QString blank = QStringLiteral("  .  .    ");
    // In the case of dates compared as texts, 15.01.2023 would sort behind both 02.01.2023 and
    // 01.02.2023 and land third; as a date it lies between them and becomes number 2.
    const Case cases[] = {
        {"empty file", {}, "01.01.2024", 1, {"neu"}},
        {"earlier than all", {"01.01.2024", "02.01.2024"}, "31.12.2023", 1, {"neu", "e1", "e2"}},
        {"later than all", {"01.01.2024", "02.01.2024"}, "03.01.2024", 3, {"e1", "e2", "neu"}},
        {"behind equal dates",
         {"01.01.2024", "05.01.2024", "05.01.2024", "09.01.2024"},
         "05.01.2024",
         4,
         {"e1", "e2", "e3", "neu", "e4"}},
        {"equal to the last", {"01.01.2024", "05.01.2024"}, "05.01.2024", 3, {"e1", "e2", "neu"}},
        {"dates compare as dates, not texts",
         {"02.01.2023", "01.02.2023"},
         "15.01.2023",
         2,
         {"e1", "neu", "e2"}},
        {"behind an unreadable date",
         {"01.01.2024", blank, "01.03.2024"},
         "01.02.2024",
         3,
         {"e1", "e2", "neu", "e3"}},
        {"earlier than the record before an unreadable one",
         {"01.01.2024", "31.02.2024", "01.03.2024"},
         "01.12.2023",
         1,
         {"neu", "e1", "e2", "e3"}},
        {"new date unreadable goes behind the first",
         {"01.01.2024", "02.01.2024"},
         blank,
         2,
         {"e1", "neu", "e2"}},
        {"new date empty into an empty book", {}, "", 1, {"neu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeBook(c.dates);
        // Record numbers start at 1, so a 0 left here would show that the function did not report
        // the place.
        qint64 number = 0;
        const IoResult r =
            ereignis_einfuegen(folder, QStringLiteral("Haus"), event("neu", c.newDate), &number);
        ASSERT_TRUE(r.ok()) << r.reason().toStdString();
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(eventNames(path()), c.order);
        // The file grows by exactly one record, so nothing was lost or left over behind the last
        // one.
        EXPECT_EQ(QFileInfo(path()).size(), R * (c.dates.size() + 1));
    }
}

// Listing the folder proves more than the file's existence: no second file in another spelling and
// no helper file may remain.
TEST_F(EventBookTest, InsertCreatesAMissingBookWithTheGivenSpellingAndFindsOtherCase) {
    ASSERT_TRUE(ereignis_einfuegen(folder, QStringLiteral("Reise"), event("a", "01.01.2024")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Reise.was"});
    EXPECT_EQ(QFileInfo(dir.path() + "/Reise.was").size(), R);

    // An existing book in other letter case is the same book.
    ASSERT_TRUE(ereignis_einfuegen(folder, QStringLiteral("REISE"), event("b", "01.01.2023")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Reise.was"});
    // The record b is earlier and so comes first, which shows that the second call went into the
    // existing book.
    EXPECT_EQ(eventNames(dir.path() + "/Reise.was"), (QStringList{"b", "a"}));
}

// Records pushed aside by an insertion must be moved as raw bytes. Decoding and encoding them
// would clear the always-empty ranges and so change this odd record.
TEST_F(EventBookTest, MovedRecordsKeepTheirBytesExactly) {
    QByteArray odd(R, '\0');
    for (int i = 0; i < R; ++i) {
        odd[i] = static_cast<char>(i * 7 % 256);
    }
    // The date has to be readable: it makes the insertion go in front of this record and keeps the
    // result independent of the rule for unreadable dates.
    put(odd, 246,
        QByteArray("\x0A"
                   "05.05.2024"));
    const QByteArray second = event("zwei", "06.05.2024").encode();
    ASSERT_TRUE(writeFileBytes(path(), odd + second));

    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("vorn", "01.01.2000")));
    const QList<QByteArray> recs = splitRecords(fileBytes(path()), R);
    ASSERT_EQ(recs.size(), 3);
    EXPECT_EQ(recs[1], odd);
    EXPECT_EQ(recs[2], second);

    // Taking the inserted record out again must give back the original file byte for byte, so the
    // move towards the front is checked as well.
    ASSERT_TRUE(ereignis_loeschen(folder, "Haus", 1));
    EXPECT_EQ(fileBytes(path()), odd + second);
}

// Covers the first, a middle and the last record, and the sole record of a book, after which the
// size must be 0.
TEST_F(EventBookTest, DeletesRecordN) {
    struct Case {
        int records;
        qint64 n;
        QStringList order;
    };
    const Case cases[] = {
        {3, 1, {"e2", "e3"}},
        {3, 2, {"e1", "e3"}},
        {3, 3, {"e1", "e2"}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        QStringList dates;
        for (int i = 0; i < c.records; ++i) {
            dates << QStringLiteral("0%1.01.2024").arg(i + 1);
        }
        makeBook(dates);
        ASSERT_TRUE(ereignis_loeschen(folder, "Haus", c.n));
        EXPECT_EQ(eventNames(path()), c.order);
        EXPECT_EQ(QFileInfo(path()).size(), R * (c.records - 1));
    }
}

// Valid numbers run from 1 to the record count. For two records, 0 and -1 lie below that range and
// 3 is the first one above it; deleting, changing and reading must refuse them alike.
TEST_F(EventBookTest, RefusesRecordsThatAreNotThereAndLeavesTheFile) {
    makeBook({"01.01.2024", "02.01.2024"});
    const QByteArray before = fileBytes(path());
    for (qint64 n : {0, 3, -1}) {
        const IoResult r = ereignis_loeschen(folder, "Haus", n);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), QStringLiteral("Der Datensatz %1 ist nicht vorhanden.").arg(n));
        EXPECT_FALSE(ereignis_aendern(folder, "Haus", n, event("x", "01.01.2024")).ok());
        EventRecord rec;
        EXPECT_FALSE(ereignis_lesen(folder, "Haus", n, rec).ok());
    }
    // Compared once after the whole loop, because none of the refused calls may have written
    // anything.
    EXPECT_EQ(fileBytes(path()), before);

    // A missing book has its own reason, and deleting from it must not create the file, although
    // an insertion would.
    const IoResult missing = ereignis_loeschen(folder, "Fehlt", 1);
    EXPECT_EQ(missing.reason(),
              QStringLiteral("Die Datei \u201E%1/Fehlt.was\u201C ist nicht vorhanden.").arg(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Fehlt.was"));
}

// The reported number counts in the book after the old record is out. Changing record 2 without
// changing its date leaves e1, e3 and e4; the place behind the equal date of e3 is then number 3,
// so a record can move although its date stayed the same.
TEST_F(EventBookTest, ChangeMovesTheRecordLikeDeleteThenInsert) {
    struct Case {
        const char* name;
        qint64 n;
        QString newDate;
        qint64 number;
        QStringList order;
    };
    // e1 01.01, e2 05.01, e3 05.01, e4 09.01
    const Case cases[] = {
        {"unchanged date moves behind its equals", 2, "05.01.2024", 3, {"e1", "e3", "neu", "e4"}},
        {"to the front", 4, "01.12.2023", 1, {"neu", "e1", "e2", "e3"}},
        {"to the end", 1, "10.01.2024", 4, {"e2", "e3", "e4", "neu"}},
        {"last stays last", 4, "09.01.2024", 4, {"e1", "e2", "e3", "neu"}},
        {"unreadable date goes behind the first remaining", 1, "xx", 2, {"e2", "neu", "e3", "e4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeBook({"01.01.2024", "05.01.2024", "05.01.2024", "09.01.2024"});
        qint64 number = 0;
        const IoResult r = ereignis_aendern(folder, "Haus", c.n, event("neu", c.newDate), &number);
        ASSERT_TRUE(r.ok()) << r.reason().toStdString();
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(eventNames(path()), c.order);
    }
}

// Compares a change with a deletion followed by an insertion on a copy of the same book, both in
// the bytes of the file and in the number reported. The books are unsorted, which the hand-written
// cases above do not try.
TEST_F(EventBookTest, ChangeEqualsDeleteAndInsertOnRandomBooks) {
    // A fixed seed gives the same sequence of random numbers in each run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    // One date stands twice to make equal neighbours frequent, and two entries give no date at
    // all, so ties and unreadable dates meet in many rounds.
    const QStringList pool = {"01.01.2024", "02.01.2024", "02.01.2024",
                              "03.01.2024", "  .  .    ", "31.13.2024"};
    QTemporaryDir other;
    DataFolder otherFolder(other.path());
    for (int round = 0; round < 60; ++round) {
        QStringList dates;
        const int n = 1 + static_cast<int>(rng() % 7);
        for (int i = 0; i < n; ++i) {
            dates << pool[rng() % pool.size()];
        }
        makeBook(dates);
        ASSERT_TRUE(writeFileBytes(other.path() + "/Haus.was", fileBytes(path())));
        // One of the 1 to n existing records, so that neither way is refused.
        const qint64 k = 1 + static_cast<qint64>(rng() % n);
        const EventRecord changed = event(QStringLiteral("neu"), pool[rng() % pool.size()]);

        qint64 a = 0, b = 0;
        ASSERT_TRUE(ereignis_aendern(folder, "Haus", k, changed, &a));
        ASSERT_TRUE(ereignis_loeschen(otherFolder, "Haus", k));
        ASSERT_TRUE(ereignis_einfuegen(otherFolder, "Haus", changed, &b));
        EXPECT_EQ(fileBytes(path()), fileBytes(other.path() + "/Haus.was"))
            << dates.join('|').toStdString() << " k=" << k;
        EXPECT_EQ(a, b);
    }
}

// Goes through the ways of reading: callbacks for whole records and for leading parts, single
// records by number, and the reader object used directly.
TEST_F(EventBookTest, ReadersGoThroughTheBookInOrder) {
    makeBook({"01.01.2024", "02.01.2024", "03.01.2024"});
    QStringList whole, heads;
    QList<qint64> numbers;
    ASSERT_TRUE(ereignisse_lesen(folder, "Haus", [&](qint64 n, const EventRecord& e) {
        numbers << n;
        whole << e.Ereignis + "/" + e.Beschreibung;
        return true;
    }));
    ASSERT_TRUE(ereigniskoepfe_lesen(folder, "Haus", [&](qint64, const EventLeading& e) {
        heads << e.Ereignis + "/" + e.Wann;
        // Returning false ends the reading early and still counts as success. The record e2 is in
        // the list because it was added before the answer was given.
        return e.Ereignis != "e2"; // stops after the second
    }));
    EXPECT_EQ(numbers, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(whole,
              (QStringList{"e1/Beschreibung von e1", "e2/Beschreibung von e2", "e3/Beschreibung von e3"}));
    EXPECT_EQ(heads, (QStringList{"e1/01.01.2024", "e2/02.01.2024"}));

    EventRecord rec;
    ASSERT_TRUE(ereignis_lesen(folder, "Haus", 2, rec));
    EXPECT_EQ(rec.Ereignis, "e2");
    EXPECT_EQ(rec.Beschreibung, "Beschreibung von e2");
    EventLeading head;
    ASSERT_TRUE(ereignis_kopf_lesen(folder, "Haus", 3, head));
    EXPECT_EQ(head.Wann, "03.01.2024");

    // A book of more records than two of the reader's pieces.
    QStringList many;
    for (int i = 0; i < 250; ++i) {
        // Days go from 01 to 28 and start again, so the book is not in date order; reading must
        // follow the file and not the dates.
        many << QStringLiteral("%1.01.2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    }
    makeBook(many);
    EventBookReader reader(folder, "Haus");
    ASSERT_TRUE(reader.open());
    int count = 0;
    while (reader.next(rec)) {
        ++count;
        ASSERT_EQ(rec.Ereignis, QStringLiteral("e%1").arg(count));
    }
    // The loop also ends when reading fails, so the status has to be asked to tell the proper end
    // from an error.
    EXPECT_TRUE(reader.status().ok());
    EXPECT_EQ(count, 250);

    EventBookReader missing(folder, "Fehlt");
    // Opening a missing book succeeds and simply yields no records; a caller that needs to know
    // the difference must ask missing().
    ASSERT_TRUE(missing.open());
    EXPECT_TRUE(missing.missing());
    EXPECT_FALSE(missing.next(rec));
}

// The leading reader decodes the fields from the record's bytes: every field at its full capacity,
// with bytes above 127, must come out as the whole record gives it, across the reader's pieces;
// decoding some fields leaves the others as they were.
// 600 records with every leading field at full or random length, bytes above 127 included, and a
// reminder date on every third record.
QByteArray randomLeadingBook() {
    // Seeded with a constant, so both tests that call this get the same book and can rebuild any
    // record from its bytes.
    std::mt19937 rnd(7);
    auto text = [&rnd](int len) {
        QByteArray b;
        for (int i = 0; i < len; ++i) {
            // The sum lies between 0x20 and 0xFE, so the texts contain neither control characters
            // below the blank nor a 0 byte.
            b += static_cast<char>(0x20 + rnd() % 0xDF);
        }
        return b;
    };
    QByteArray bytes;
    for (int i = 0; i < 600; ++i) {
        QByteArray r(R, '\0');
        auto shortString = [&](int offset, int capacity) {
            // Odd records fill each field to its capacity, even ones take a random length from 0
            // up to the capacity, so empty and full fields both occur.
            const QByteArray t = text(i % 2 ? capacity : int(rnd() % (capacity + 1)));
            r[offset] = static_cast<char>(t.size());
            put(r, offset + 1, t);
        };
        shortString(0, 30);
        shortString(93, 20);
        shortString(114, 30);
        if (i % 3 == 0) {
            shortString(235, 10);
        }
        shortString(246, 10);
        // Multiples of 1.25 and 0.5 are exact in binary, so the tests may compare the amounts
        // without a tolerance.
        const double ausgaben = i * 1.25, einnahmen = i * 0.5;
        std::memcpy(r.data() + 208, &ausgaben, 8);
        std::memcpy(r.data() + 216, &einnahmen, 8);
        // Runs from -300 to 299 to bring in negative values and zero.
        const std::int32_t vorlauf = i - 300;
        std::memcpy(r.data() + 532, &vorlauf, 4);
        bytes += r;
    }
    return bytes;
}

// Two readers go through the same file in step, one with whole records and one with leading parts,
// and must agree in each field. The last part checks decoding by mask on a single record.
TEST_F(EventBookTest, LeadingReaderGivesEveryFieldOfTheWholeRecord) {
    const QByteArray bytes = randomLeadingBook();
    ASSERT_TRUE(writeFileBytes(path(), bytes));
    EventBookReader whole(folder, "Haus");
    EventBookReader heads(folder, "Haus");
    ASSERT_TRUE(whole.open());
    ASSERT_TRUE(heads.open());
    EventRecord rec;
    EventLeading head;
    int n = 0;
    while (whole.next(rec)) {
        ASSERT_TRUE(heads.nextLeading(head));
        // The expected values come from the whole record's own leading part, so this compares two
        // ways of decoding and not a fixed table.
        const EventLeading want = rec.leading();
        ASSERT_EQ(head.Ereignis, want.Ereignis) << n;
        ASSERT_EQ(head.Rubrik, want.Rubrik) << n;
        ASSERT_EQ(head.Wo, want.Wo) << n;
        ASSERT_EQ(head.Termin, want.Termin) << n;
        ASSERT_EQ(head.Wann, want.Wann) << n;
        ASSERT_EQ(head.Ausgaben, want.Ausgaben) << n;
        ASSERT_EQ(head.Einnahmen, want.Einnahmen) << n;
        ASSERT_EQ(head.Vorlauf, want.Vorlauf) << n;
        ++n;
    }
    EXPECT_EQ(n, 600);
    // The second reader must be at its end after the same 600 records, with none left over.
    EXPECT_FALSE(heads.nextLeading(head));

    EventBookReader some(folder, "Haus");
    ASSERT_TRUE(some.open());
    const char* first = some.nextLeadingBytes();
    ASSERT_NE(first, nullptr);
    EventLeading part;
    // Marker values that the book's first record does not supply through the requested fields; if
    // one is gone afterwards, decoding touched a field it was not asked for.
    part.Ereignis = "vorher";
    part.Wann = "vorher";
    part.Vorlauf = 99;
    EventLeading::decodeInto(part, first, EventLeading::kTerminField | EventLeading::kBetraegeField);
    const EventLeading want = EventRecord::decode(bytes.left(R)).leading();
    EXPECT_EQ(part.Termin, want.Termin);
    EXPECT_EQ(part.Ausgaben, want.Ausgaben);
    EXPECT_EQ(part.Ereignis, "vorher");
    EXPECT_EQ(part.Wann, "vorher");
    EXPECT_EQ(part.Vorlauf, 99);
}

// A mask decodes only the fields it names and leaves the others as they were; the three ways of
// reading may be mixed and each gives the next record with its number, across the reader's pieces.
TEST_F(EventBookTest, LeadingFieldsAskedForAreDecodedAndTheWaysOfReadingMix) {
    const QByteArray bytes = randomLeadingBook();
    ASSERT_TRUE(writeFileBytes(path(), bytes));
    std::vector<EventLeading> all;
    for (int i = 0; i < 600; ++i) {
        // The expected leading parts are cut from the bytes in memory, independent of the reader
        // and of how it divides the file.
        all.push_back(EventRecord::decode(bytes.mid(qsizetype(i) * R, R)).leading());
    }
    using L = EventLeading;
    // The first two masks share no field, so each requested field is also seen once as not
    // requested. The mask 0 decodes nothing, yet the reader must still advance and count.
    for (const unsigned fields : {unsigned(L::kRubrikField | L::kWannField | L::kTerminField),
                                  unsigned(L::kEreignisField | L::kBetraegeField | L::kVorlaufField), 0u}) {
        SCOPED_TRACE(fields);
        EventBookReader reader(folder, "Haus");
        ASSERT_TRUE(reader.open());
        int n = 0;
        L head;
        // No mask here includes this field, so the text must last through all 600 records, as the
        // same object is reused for each.
        head.Wo = "vorher";
        // The book has no negative amounts, so -1 can only be the value set here.
        head.Ausgaben = -1;
        while (reader.nextLeading(head, fields)) {
            ++n;
            ASSERT_EQ(reader.number(), n);
            const L& want = all[std::size_t(n - 1)];
            // A field outside the mask keeps the value it had before the loop, which for this one
            // is the empty text of a new object.
            ASSERT_EQ(head.Ereignis, (fields & L::kEreignisField) ? want.Ereignis : QString()) << n;
            ASSERT_EQ(head.Rubrik, (fields & L::kRubrikField) ? want.Rubrik : QString()) << n;
            ASSERT_EQ(head.Wo, QString("vorher")) << n;
            ASSERT_EQ(head.Termin, (fields & L::kTerminField) ? want.Termin : QString()) << n;
            ASSERT_EQ(head.Wann, (fields & L::kWannField) ? want.Wann : QString()) << n;
            ASSERT_EQ(head.Ausgaben, (fields & L::kBetraegeField) ? want.Ausgaben : -1.0) << n;
            ASSERT_EQ(head.Vorlauf, (fields & L::kVorlaufField) ? want.Vorlauf : 0) << n;
        }
        EXPECT_TRUE(reader.status().ok());
        EXPECT_EQ(n, 600);
    }

    EventBookReader reader(folder, "Haus");
    ASSERT_TRUE(reader.open());
    EventRecord rec;
    L head;
    for (int n = 1; n <= 600; ++n) {
        const L& want = all[std::size_t(n - 1)];
        // Cycles through leading part, raw bytes and whole record, starting with the leading part
        // for n = 1. Each call must take the record after the one the previous call gave, whatever
        // way that was read.
        switch (n % 3) {
        case 0:
            ASSERT_TRUE(reader.next(rec));
            ASSERT_EQ(rec.raw, bytes.mid(qsizetype(n - 1) * R, R)) << n;
            break;
        case 1:
            ASSERT_TRUE(reader.nextLeading(head));
            ASSERT_EQ(head.Ereignis, want.Ereignis) << n;
            ASSERT_EQ(head.Wann, want.Wann) << n;
            break;
        default: {
            const char* b = reader.nextLeadingBytes();
            ASSERT_NE(b, nullptr);
            // The pointer leads to the whole record, not just its leading part, so R bytes may be
            // read from it.
            ASSERT_EQ(QByteArray(b, R), bytes.mid(qsizetype(n - 1) * R, R)) << n;
        }
        }
        ASSERT_EQ(reader.number(), n);
    }
    // At the end the raw way gives a null pointer and the whole record gives false, while the
    // status stays good: running out of records is no error.
    EXPECT_EQ(reader.nextLeadingBytes(), nullptr);
    EXPECT_FALSE(reader.next(rec));
    EXPECT_TRUE(reader.status().ok());
}

// The count covers the whole file, but the year range comes from a scan that stops at the first
// unusable date. With 2019, 2020, 20x1 and 2022 the count is 4 and the last year is 2020, marked
// as incomplete. If the scan finds no date at all, the texts of the previous summary stay.
TEST_F(EventBookTest, SummaryGivesCountAndYearRange) {
    struct Case {
        const char* name;
        QStringList dates;
        qint64 count;
        QString firstYear, firstWann, lastYear, lastWann;
        bool complete;
    };
    const QString blank = QStringLiteral("  .  .    ");
    const Case cases[] = {
        {"plain",
         {"01.01.2019", "05.06.2020", "31.12.2024"},
         3,
         "2019",
         "01.01.2019",
         "2024",
         "31.12.2024",
         true},
        {"one record", {"07.07.2007"}, 1, "2007", "07.07.2007", "2007", "07.07.2007", true},
        {"all dates empty keep the previous texts",
         {"", "", ""},
         3,
         "1990",
         "01.01.1990",
         "1999",
         "31.12.1999",
         false},
        {"blank mask stops the scan",
         {blank, "01.01.2020"},
         2,
         "1990",
         "01.01.1990",
         "1999",
         "31.12.1999",
         false},
        {"a single blank is not a first date",
         {" ", "01.01.2020"},
         2,
         "1990",
         "01.01.1990",
         "1999",
         "31.12.1999",
         false},
        {"unreadable year in the middle",
         {"01.01.2019", "02.02.2020", "03.03.20x1", "04.04.2022"},
         4,
         "2019",
         "01.01.2019",
         "2020",
         "02.02.2020",
         false},
        {"empty book keeps the previous texts", {}, 0, "1990", "01.01.1990", "1999", "31.12.1999", true},
    };
    // The years 1990 and 1999 occur in none of the books, so a result that shows them was taken
    // over from here and not read.
    BookSummary previous;
    previous.firstYear = 1990;
    previous.firstYearText = "1990";
    previous.firstWann = "01.01.1990";
    previous.lastYear = 1999;
    previous.lastYearText = "1999";
    previous.lastWann = "31.12.1999";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeBook(c.dates);
        const QByteArray before = fileBytes(path());
        const BookSummary s = buch_einlesen(folder, QStringLiteral("Haus"), previous);
        EXPECT_TRUE(s.io.ok());
        EXPECT_FALSE(s.fileMissing);
        EXPECT_EQ(s.recordCount, c.count);
        EXPECT_EQ(s.firstYearText, c.firstYear);
        EXPECT_EQ(s.firstYear, c.firstYear.toInt());
        EXPECT_EQ(s.firstWann, c.firstWann);
        EXPECT_EQ(s.lastYearText, c.lastYear);
        EXPECT_EQ(s.lastYear, c.lastYear.toInt());
        EXPECT_EQ(s.lastWann, c.lastWann);
        EXPECT_EQ(s.yearScanComplete, c.complete);
        // Reading the summary must leave the book untouched, even when it holds dates that cannot
        // be used.
        EXPECT_EQ(fileBytes(path()), before);
    }
}

// This form takes the options instead of a name. When the active book is missing it empties the
// name in memory and also stores the options, and the whole still counts as success.
TEST_F(EventBookTest, SummaryOfAMissingBookClearsTheActiveBook) {
    OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Weg");
    // An unusual value in another option shows that the stored file comes from the record passed
    // in and not from fresh defaults.
    options.Knopfbreite = 77;
    const BookSummary s = buch_einlesen(folder, options, BookSummary());
    EXPECT_TRUE(s.fileMissing);
    EXPECT_TRUE(s.io.ok()) << s.io.reason().toStdString();
    EXPECT_EQ(s.recordCount, 0);
    EXPECT_EQ(options.Ereignisbuch, QString());
    const OptionsRecord stored = OptionsRecord::decode(fileBytes(dir.path() + "/Ereignis.opt"));
    EXPECT_EQ(stored.Ereignisbuch, QString());
    EXPECT_EQ(stored.Knopfbreite, 77);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Weg.was"));

    // An existing book leaves the options alone.
    makeBook({"01.01.2024"});
    // The lower-case spelling must find Haus.was, and it must not be replaced by the spelling of
    // the file.
    options.Ereignisbuch = QStringLiteral("haus");
    // The file written above has to go first; otherwise its later absence could not prove that
    // nothing was stored.
    QFile::remove(dir.path() + "/Ereignis.opt");
    const BookSummary t = buch_einlesen(folder, options, BookSummary());
    EXPECT_FALSE(t.fileMissing);
    EXPECT_EQ(t.recordCount, 1);
    EXPECT_EQ(options.Ereignisbuch, QStringLiteral("haus"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Ereignis.opt"));
}

// The kept summary equals a fresh read: kept while the book is unchanged, read again after any
// write to it, for another book, and when the caller's previous summary is not the one it gave.
TEST_F(EventBookTest, SummaryKeptWhileTheBookIsUnchanged) {
    makeBook({"01.01.2019", "05.06.2020"});
    // Compares what a reading determines, but not the completeness flag or the numeric years.
    const auto same = [](const BookSummary& a, const BookSummary& b) {
        return a.recordCount == b.recordCount && a.firstYearText == b.firstYearText &&
               a.firstWann == b.firstWann && a.lastYearText == b.lastYearText && a.lastWann == b.lastWann &&
               a.fileMissing == b.fileMissing;
    };
    BookSummaryKeeper keeper;
    BookSummary s = keeper.read(folder, QStringLiteral("Haus"), BookSummary());
    EXPECT_TRUE(keeper.lastReadRead());
    EXPECT_EQ(s.recordCount, 2);
    // Handing back the summary just received is what allows the keeper to answer without reading
    // the book.
    s = keeper.read(folder, QStringLiteral("Haus"), s);
    EXPECT_FALSE(keeper.lastReadRead());
    // The fresh reading may start from an empty summary, because both dates in the book are usable
    // and nothing is taken over from the previous one.
    EXPECT_TRUE(same(s, buch_einlesen(folder, QStringLiteral("Haus"), BookSummary())));

    struct Case {
        const char* what;
        std::function<void()> change;
        qint64 count;
        const char* lastWann;
    };
    // The cases run on one book and build on each other: two records, three after the append, four
    // after the insertion in front, and then number 4, the appended one, is deleted again. Their
    // order therefore decides the expected counts.
    const Case cases[] = {
        {"append",
         [&] { ASSERT_TRUE(ereignis_einfuegen(folder, QStringLiteral("Haus"), event("e3", "07.07.2021"))); },
         3, "07.07.2021"},
        {"insert",
         [&] { ASSERT_TRUE(ereignis_einfuegen(folder, QStringLiteral("Haus"), event("e0", "01.01.2018"))); },
         4, "07.07.2021"},
        {"delete", [&] { ASSERT_TRUE(ereignis_loeschen(folder, QStringLiteral("Haus"), 4)); }, 3,
         "05.06.2020"},
        {"touched",
         [&] {
             // Qt sets file times only on an open file, and ReadWrite opens it without emptying
             // it.
             QFile f(path());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The new time lies in the past and the content stays the same. The book must be read
             // again all the same, so any other time counts as a change and not just a later one.
             ASSERT_TRUE(
                 f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
         },
         3, "05.06.2020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        s = keeper.read(folder, QStringLiteral("Haus"), s);
        EXPECT_TRUE(keeper.lastReadRead());
        EXPECT_EQ(s.recordCount, c.count);
        EXPECT_EQ(s.lastWann, QString::fromUtf8(c.lastWann));
        EXPECT_TRUE(same(s, buch_einlesen(folder, QStringLiteral("Haus"), BookSummary())));
        // A second call directly after the reading must use the kept summary again, so a change
        // costs one reading and not one per call.
        s = keeper.read(folder, QStringLiteral("Haus"), s);
        EXPECT_FALSE(keeper.lastReadRead());
    }
    // Another book, and a previous summary the keeper did not give.
    ASSERT_TRUE(ereignis_einfuegen(folder, QStringLiteral("Auto"), event("a1", "02.02.2022")));
    s = keeper.read(folder, QStringLiteral("Auto"), s);
    EXPECT_TRUE(keeper.lastReadRead());
    EXPECT_EQ(s.recordCount, 1);
    // A reading can take over texts from the previous summary when dates are unusable, so a kept
    // result is valid only for the summary it followed. An empty one therefore forces a new
    // reading although the book did not change.
    s = keeper.read(folder, QStringLiteral("Auto"), BookSummary());
    EXPECT_TRUE(keeper.lastReadRead());
    // A missing book is always looked at, and the options form still clears it.
    OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Weg");
    s = keeper.read(folder, options, s);
    EXPECT_TRUE(keeper.lastReadRead());
    EXPECT_TRUE(s.fileMissing);
    EXPECT_EQ(options.Ereignisbuch, QString());
}

// Creating a book that exists already succeeds and cuts it to 0 bytes, so all its records are
// gone; there is no refusal to rely on.
TEST_F(EventBookTest, CreatingABookEmptiesItAndCountingFindsEveryCase) {
    makeBook({"01.01.2024", "02.01.2024"});
    ASSERT_TRUE(buchdatei_anlegen(folder, "Haus"));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
    ASSERT_TRUE(buchdatei_anlegen(folder, "Neu"));
    EXPECT_TRUE(QFileInfo(dir.path() + "/Neu.was").isFile());

    ASSERT_TRUE(writeFileBytes(dir.path() + "/Alt.WAS", QByteArray()));
    ASSERT_TRUE(writeFileBytes(dir.path() + "/Alt.was.bak", QByteArray()));
    ASSERT_TRUE(writeFileBytes(dir.path() + "/Haus.sti", QByteArray()));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner.was"));
    // Haus.was, Neu.was and Alt.WAS count, as the case of the extension does not matter. The .bak
    // and .sti files do not, nor does the folder whose name ends in .was.
    EXPECT_EQ(buecher_zaehlen(folder), 3);
}

// Runs the usual calls on books and appointments once in a deeply nested folder, to show that the
// length of the path makes no difference.
TEST_F(EventBookTest, BooksAndAppointmentsWorkInADataFolderWithAPathOfOver80Characters) {
    // The added part alone has 51 + 60 + 14 = 125 characters, so the check for more than 120 holds
    // wherever the temporary folder lies.
    const QString deep = dir.path() + QStringLiteral("/Eigene Dateien mit einem recht langen Ordnernamen/") +
                         QString(60, QLatin1Char('x')) + QStringLiteral("/Chronik Daten");
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_GT(deep.size(), 120);
    const DataFolder far(deep);

    ASSERT_TRUE(ereignis_einfuegen(far, "Haus", event("spaet", "02.01.2024")));
    ASSERT_TRUE(ereignis_einfuegen(far, "Haus", event("frueh", "01.01.2024")));
    // The earlier date was inserted second and is now number 1, so number 2 is "spaet"; after the
    // change and the deletion of number 1 just "neu" remains.
    ASSERT_TRUE(ereignis_aendern(far, "Haus", 2, event("neu", "03.01.2024")));
    ASSERT_TRUE(ereignis_loeschen(far, "Haus", 1));
    EXPECT_EQ(eventNames(deep + "/Haus.was"), QStringList{"neu"});
    EventRecord back;
    ASSERT_TRUE(ereignis_lesen(far, "Haus", 1, back));
    EXPECT_EQ(back.Wann, QStringLiteral("03.01.2024"));
    const BookSummary s = buch_einlesen(far, QStringLiteral("Haus"), BookSummary());
    EXPECT_EQ(s.recordCount, 1);
    EXPECT_EQ(s.lastYearText, QStringLiteral("2024"));
    EXPECT_EQ(buecher_zaehlen(far), 1);

    ASSERT_TRUE(termin_einfuegen(far, appointment("Zahnarzt", "05.02.2024")));
    ASSERT_TRUE(termin_einfuegen(far, appointment("Bank", "04.02.2024")));
    EXPECT_EQ(appointmentNames(deep + "/Termin.trm"), (QStringList{"Bank", "Zahnarzt"}));
    EXPECT_EQ(termine_zaehlen(far).count, 2);
    // Hidden files are listed as well, so a helper file left behind by any of the writes would be
    // noticed.
    EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), (QStringList{"Haus.was", "Termin.trm"}));
}

// Something holds the book's name but cannot be opened as a file. That must be reported as a
// failed read or write and not be treated as a missing book, which an insertion would create.
TEST_F(EventBookTest, AFolderOrADanglingLinkInPlaceOfTheBookFailsWithAReason) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Haus.was"));
    ASSERT_TRUE(QFile::link(dir.path() + "/nirgends", dir.path() + "/Link.was"));
    for (const QString& book : {QStringLiteral("Haus"), QStringLiteral("Link")}) {
        SCOPED_TRACE(book.toStdString());
        const QString p = dir.path() + "/" + book + ".was";
        const IoResult ins = ereignis_einfuegen(folder, book, event("a", "01.01.2024"));
        EXPECT_FALSE(ins.ok());
        EXPECT_EQ(ins.reason(),
                  QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.").arg(p));
        EXPECT_FALSE(ereignis_loeschen(folder, book, 1).ok());
        EXPECT_FALSE(buchdatei_anlegen(folder, book).ok());
        EventRecord rec;
        const IoResult rd = ereignis_lesen(folder, book, 1, rec);
        EXPECT_EQ(rd.reason(),
                  QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelesen werden.").arg(p));
        EXPECT_FALSE(ereignisse_lesen(folder, book, [](qint64, const EventRecord&) { return true; }).ok());
        const BookSummary s = buch_einlesen(folder, book, BookSummary());
        EXPECT_FALSE(s.io.ok());
        // The flag stays false because the name is taken; the failure is carried by the result
        // alone.
        EXPECT_FALSE(s.fileMissing);
    }
    // The failed writes must neither put a file in the folder's place nor create the target the
    // link points to.
    EXPECT_TRUE(QFileInfo(dir.path() + "/Haus.was").isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nirgends"));
}

// The program's date index follows its own writes; a book changed by someone else right after the
// previous write (the same size in place, a replaced file, a grown file) is read again.
TEST_F(EventBookTest, InsertionSeesBooksChangedBehindItsBack) {
    // One index serves the whole test, so each step meets the dates that the previous write left
    // in it.
    BookDateIndex dates;
    makeBook({"01.01.2024", "03.01.2024"});
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("a", "02.01.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"e1", "a", "e2"}));

    // The book held three records after the first insertion and has three again, so its size tells
    // nothing. With the old dates 01.01, 02.01 and 03.01 the new record would go behind the first;
    // with the real ones it belongs in front.
    makeBook({"05.01.2024", "06.01.2024", "07.01.2024"}); // same size, same file
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("b", "01.01.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"b", "e1", "e2", "e3"}));

    QFile::remove(path());
    // Again as large as before, four records. The old dates 01.01, 05.01, 06.01 and 07.01 would
    // give place 3 for 05.01, the new ones give place 4.
    makeBook({"01.01.2024", "01.01.2024", "01.01.2024", "09.01.2024"}); // a new file of the same size
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("c", "05.01.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"e1", "e2", "e3", "c", "e4"}));

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The old five dates would put the next record at place 6, in front of this one. Read again,
    // the book has six records, none later than 31.12.2024, and the new one becomes number 7.
    f.write(event("x", "01.01.2000").encode()); // grown behind our back, out of order
    f.close();
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("d", "31.12.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"e1", "e2", "e3", "c", "e4", "x", "d"}));

    // Removes the appended record, which leaves six, so the six records written next give a file
    // of the same size once more.
    ASSERT_TRUE(ereignis_loeschen(folder, "Haus", 6, &dates));
    makeBook({"01.01.2024", "02.01.2024", "03.01.2024", "04.01.2024", "05.01.2024", "06.01.2024"});
    ASSERT_TRUE(ereignis_aendern(folder, "Haus", 1, event("e", "03.01.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"e2", "e3", "e", "e4", "e5", "e6"}));
}

// A change or deletion of the record a window showed writes only while the book still holds that
// record at its number: a second program that inserted, deleted or replaced records in the meantime
// must not make it delete or overwrite a record the user never saw.
TEST_F(EventBookTest, ChangeAndDeleteOfAShownRecordRefuseABookChangedSince) {
    struct Case {
        const char* what;
        std::function<void()> behindTheBack;
        bool refused;
    };
    // The flag says whether record 2 still has the bytes that were shown. It depends on that
    // record alone: rewriting the book with identical bytes is accepted, while a change to nothing
    // but the description is refused.
    const std::vector<Case> cases{
        {"unchanged", [] {}, false},
        {"an earlier record inserted",
         [this] { ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("neu", "01.01.2023"))); }, true},
        {"the record in front deleted", [this] { ASSERT_TRUE(ereignis_loeschen(folder, "Haus", 1)); }, true},
        {"the book rewritten with the same records",
         [this] { ASSERT_TRUE(ereignis_aendern(folder, "Haus", 2, event("e2", "02.01.2024"))); }, false},
        {"the record itself changed",
         [this] {
             EventRecord other = event("e2", "02.01.2024");
             other.Beschreibung = QStringLiteral("anders");
             ASSERT_TRUE(ereignis_aendern(folder, "Haus", 2, other));
         },
         true},
        {"the book replaced by a copy with other records",
         [this] {
             makeBook({"07.01.2024", "08.01.2024", "09.01.2024"});
         },
         true},
    };
    for (const Case& c : cases) {
        // Both operations are tried on a book built anew, since an accepted one changes the file.
        for (const bool deleting : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? ", deleting" : ", changing"));
            BookDateIndex dates;
            makeBook({"01.01.2024", "02.01.2024", "03.01.2024"});
            EventRecord shown;
            ASSERT_TRUE(ereignis_lesen(folder, "Haus", 2, shown));
            // Fills the index through a write of the program itself. The late date goes to the
            // end, so the shown record keeps number 2. The changes that follow do not get the
            // index, just as another program would not know it.
            ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("z", "31.12.2024"), nullptr, &dates));
            c.behindTheBack();
            const QByteArray before = fileBytes(path());
            const QStringList namesBefore = eventNames(path());
            // The last argument holds the bytes the caller believes are at number 2; they are
            // compared with the book before anything is written.
            const IoResult r = deleting ? ereignis_loeschen(folder, "Haus", 2, &dates, &shown.raw)
                                        : ereignis_aendern(folder, "Haus", 2, event("neu2", "02.01.2024"),
                                                           nullptr, &dates, &shown.raw);
            if (c.refused) {
                EXPECT_FALSE(r.ok());
                EXPECT_EQ(r.reason(),
                          QStringLiteral(
                              "Ein anderes Programm hat die Datei geändert; Datensatz 2 ist nicht mehr der "
                              "angezeigte."));
                EXPECT_EQ(fileBytes(path()), before);
                continue;
            }
            // The same bytes at the same place: the record shown is the one written.
            ASSERT_TRUE(r.ok()) << r.reason().toStdString();
            // Taken from the book as it stood just before the call, so the changes made behind the
            // back are part of what is expected.
            QStringList expected = namesBefore;
            expected.removeAt(1);
            if (!deleting) {
                // The new record carries the date of the old one, between 01.01 and 03.01, so it
                // returns to the same place.
                expected.insert(1, QStringLiteral("neu2"));
            }
            EXPECT_EQ(eventNames(path()), expected);
        }
    }
}

// After each of the program's writes the index holds the dates of the book as written, an unreadable
// date included; a change by anyone else, or emptying the book, leaves it without them.
TEST_F(EventBookTest, TheDateIndexHoldsTheDatesOfTheBookAsWritten) {
    // Gives the form in which the index holds dates: the Julian day number, or the smallest 64-bit
    // value for a date that cannot be read. An unreadable date keeps its entry, so that position
    // and record number stay in step.
    const auto daysOf = [](const QStringList& wann) {
        std::vector<qint64> days;
        for (const QString& w : wann) {
            const QDate d = QDate::fromString(w, QStringLiteral("dd.MM.yyyy"));
            days.push_back(d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min());
        }
        return days;
    };
    BookDateIndex dates;
    makeBook({"01.01.2024", "03.01.2024"});
    // Nothing is known about a book until a write that was given the index has gone through, and a
    // null pointer says so.
    EXPECT_EQ(dates.find(path()), nullptr);
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("a", "02.01.2024"), nullptr, &dates));
    ASSERT_NE(dates.find(path()), nullptr);
    EXPECT_EQ(*dates.find(path()), daysOf({"01.01.2024", "02.01.2024", "03.01.2024"}));
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("b", "31.02.2024"), nullptr, &dates)); // no date
    EXPECT_EQ(eventNames(path()), (QStringList{"e1", "b", "a", "e2"}));
    ASSERT_NE(dates.find(path()), nullptr);
    EXPECT_EQ(*dates.find(path()), daysOf({"01.01.2024", "31.02.2024", "02.01.2024", "03.01.2024"}));
    ASSERT_TRUE(ereignis_loeschen(folder, "Haus", 1, &dates));
    // After the deletion the book is b, a, e2. Taking out a leaves b and e2, and as b has no
    // readable date the walk ends there: c goes right behind it, although 05.01 is later than the
    // 03.01 of e2.
    ASSERT_TRUE(ereignis_aendern(folder, "Haus", 2, event("c", "05.01.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"b", "c", "e2"}));
    ASSERT_NE(dates.find(path()), nullptr);
    EXPECT_EQ(*dates.find(path()), daysOf({"31.02.2024", "05.01.2024", "03.01.2024"}));

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(event("x", "01.01.2000").encode());
    f.close();
    // An appended record makes the held dates useless; they are dropped as a whole and not
    // completed by the new one.
    EXPECT_EQ(dates.find(path()), nullptr);
    // The dates are read again for this insertion. The first record is unreadable, so the new one
    // becomes number 2 without regard to the later dates.
    ASSERT_TRUE(ereignis_einfuegen(folder, "Haus", event("d", "06.01.2024"), nullptr, &dates));
    EXPECT_EQ(eventNames(path()), (QStringList{"b", "d", "c", "e2", "x"}));
    ASSERT_NE(dates.find(path()), nullptr);
    // Emptying the book with the index at hand also leaves no entry, not an empty list.
    ASSERT_TRUE(buchdatei_anlegen(folder, "Haus", &dates));
    EXPECT_EQ(dates.find(path()), nullptr);
}

// A book cut by another program while it is read, behind the piece the reader holds or inside the
// next one, ends the reading with a failure and its reason, not a crash, whichever way it reads.
TEST_F(EventBookTest, LeadingReaderSurvivesABookCutWhileItReads) {
    QStringList dates;
    for (int i = 0; i < 600; ++i) {
        dates << QStringLiteral("%1.01.2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    }
    makeBook(dates);
    const QByteArray book = fileBytes(path());
    // Guards the test itself: if the pieces grew to the size of the book, the reader would hold
    // everything at once and the cuts below would show nothing.
    ASSERT_GT(book.size(), 3 * RecordStream::kPieceBytes); // the book spans several pieces
    // Reads the uncut book first, so that a failure further down is due to the cut.
    EventBookReader whole(folder, "Haus");
    ASSERT_TRUE(whole.open());
    EventLeading head;
    int count = 0;
    while (whole.nextLeading(head)) {
        ++count;
        ASSERT_EQ(head.Ereignis, QStringLiteral("e%1").arg(count));
        ASSERT_EQ(head.Wann, dates[count - 1]);
    }
    EXPECT_TRUE(whole.status().ok());
    EXPECT_EQ(count, 600);

    const QString reason = QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelesen werden.")
                               .arg(QDir::toNativeSeparators(path()));
    // The cuts are an empty file, the end of record 10, 100 bytes into record 151, and the end of
    // record 599. The last one leaves a well-formed book of 599 records, so the failed status
    // alone shows that a record went missing while reading.
    for (const qint64 cut : {qint64(0), qint64(10) * R, qint64(150) * R + 100, qint64(599) * R}) {
        for (const bool records : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("cut at %1, %2").arg(cut).arg(records ? "records" : "leading").toStdString());
            // The previous round left the file cut, so the full book has to be written again
            // before it is opened.
            ASSERT_TRUE(writeFileBytes(path(), book));
            EventBookReader reader(folder, "Haus");
            ASSERT_TRUE(reader.open());
            EventRecord rec;
            const auto next = [&] { return records ? reader.next(rec) : reader.nextLeading(head); };
            // The first record must be read before the cut, so that the book shrinks in the middle
            // of a reading already begun.
            ASSERT_TRUE(next());
            ASSERT_TRUE(QFile::resize(path(), cut));
            count = 1;
            while (next()) {
                ++count;
            }
            EXPECT_FALSE(reader.status().ok());
            EXPECT_EQ(reader.status().reason(), reason);
            // No exact count is asked for, because records the reader already holds may still be
            // given out after the cut; at most the missing ones must not appear.
            EXPECT_LT(count, 600);
            // The failed attempt does not move the number, which stays at the last record that was
            // delivered.
            EXPECT_EQ(reader.number(), count);
            EXPECT_FALSE(next()); // a failed reader stays at its end
        }
    }
}
