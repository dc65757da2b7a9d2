/*
 * Checks the fixed-size appointment records and Termin.trm, which holds them back to back with no
 * header. The two format tests work in memory: they encode a record, decode it again and compare
 * bytes. The fixture tests put a file into a temporary folder with makeFile, let the storage
 * functions change or read it, and then look at names, sizes or raw bytes. Record numbers passed
 * in and handed back start at 1. The last test runs two equivalent routes on two copies of the
 * same file.
 */
#include "core/storage/appointments.h"

#include "core/storage/eventbook_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::booktest;

namespace {

// The first format test pins this to 744 bytes, so a file of whole records has a multiple of that
// size.
constexpr int R = AppointmentRecord::kSize;

class AppointmentsTest : public TempFolderTest {
protected:
    QString path() const { return file(QStringLiteral("Termin.trm")); }

    // Appointments t1, t2, ... with the given dates.
    void makeFile(const QStringList& dates) {
        // The records go down in the order given, without sorting or termin_einfuegen, so a test
        // can build any starting order, undated records included.
        QByteArray bytes;
        for (int i = 0; i < dates.size(); ++i) {
            bytes += appointment(QStringLiteral("t%1").arg(i + 1), dates[i]).encode();
        }
        // A fatal assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(writeFileBytes(path(), bytes));
    }
};

} // namespace

TEST(AppointmentRecordFormat, EncodesEveryFieldAtItsOffset) {
    AppointmentRecord a;
    a.FuerWen = QStringLiteral("Jürgen");
    a.Termin = QStringLiteral("Zahnarzt");
    a.Hinweis = QStringLiteral("Karte mitnehmen");
    a.Datum = QStringLiteral("03.04.2025");
    a.Zeit = QStringLiteral(" 9:30");
    a.Vorlauf = 1000;
    a.JedesJahr = 1;

    // Starts as all zeros, so every byte not set below must also be encoded as zero, unused text
    // space and reserved blocks included.
    QByteArray expected(744, '\0');
    // A text field is a length byte followed by one byte per character: ü is the single byte FC,
    // so the length is 6. The next field starts at 81, which leaves 80 bytes for the text.
    putBytes(expected, 0, QByteArray("\x06J\xFCrgen"));
    putBytes(expected, 81, QByteArray("\x08Zahnarzt"));
    putBytes(expected, 162, QByteArray("\x0FKarte mitnehmen"));
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the digits of the date would become part of \x0A.
    putBytes(expected, 648,
             QByteArray("\x0A"
                        "03.04.2025"));
    putBytes(expected, 659, QByteArray("\x05 9:30"));
    // Two little-endian 32-bit numbers: E8 03 is 0x03E8 = 1000. The explicit length 8 is needed
    // because the text would otherwise end at its first zero byte.
    putBytes(expected, 704, QByteArray("\xE8\x03\x00\x00\x01\x00\x00\x00", 8));
    const QByteArray bytes = a.encode();
    ASSERT_EQ(bytes.size(), 744);
    EXPECT_EQ(bytes, expected);

    const AppointmentRecord back = AppointmentRecord::decode(bytes);
    EXPECT_EQ(back.FuerWen, a.FuerWen);
    EXPECT_EQ(back.Termin, a.Termin);
    EXPECT_EQ(back.Hinweis, a.Hinweis);
    EXPECT_EQ(back.Datum, a.Datum);
    EXPECT_EQ(back.Zeit, a.Zeit);
    EXPECT_EQ(back.Vorlauf, 1000);
    EXPECT_EQ(back.JedesJahr, 1);
}

TEST(AppointmentRecordFormat, KeepsTheReservedBlocksAndSurvivesDamagedBytes) {
    QByteArray raw(R, '\0');
    for (int i = 0; i < R; ++i) {
        // Gives values from 1 to 253, never zero, so a byte that encode() drops or clears shows
        // up.
        raw[i] = static_cast<char>(i % 253 + 1);
    }
    // These are the length bytes. The pattern would put 82 at offset 81, more than the 80
    // characters that fit; 4 is valid in each field.
    for (int off : {0, 81, 162, 648, 659}) {
        raw[off] = 4;
    }
    AppointmentRecord a = AppointmentRecord::decode(raw);
    // Holds only if the bytes behind each four-character text survive as well, not just the text.
    EXPECT_EQ(a.encode(), raw);
    a.Hinweis = QStringLiteral("neu");
    const QByteArray changed = a.encode();
    EXPECT_EQ(changed.mid(243, 405), raw.mid(243, 405));
    EXPECT_EQ(changed.mid(670, 34), raw.mid(670, 34));
    EXPECT_EQ(changed.mid(712, 32), raw.mid(712, 32));
    // A field that was changed loses its old remainder: 1 length byte, 3 characters and 77 zeros
    // make up its 81 bytes.
    EXPECT_EQ(changed.mid(162, 81), QByteArray("\x03neu") + QByteArray(77, '\0'));

    // Each length byte now claims 255 characters; decoding must cut that to the field's room, 80
    // or 10. Four FF bytes read as a signed number are -1.
    const AppointmentRecord bad = AppointmentRecord::decode(QByteArray(R, '\xFF'));
    EXPECT_EQ(bad.FuerWen.size(), 80);
    EXPECT_EQ(bad.Datum.size(), 10);
    EXPECT_EQ(bad.JedesJahr, -1);
    // Four bytes hold just the first field; fields beyond the end of the input come back empty.
    const AppointmentRecord shortRec = AppointmentRecord::decode(QByteArray("\x03"
                                                                            "Ina",
                                                                            4));
    EXPECT_EQ(shortRec.FuerWen, QStringLiteral("Ina"));
    EXPECT_EQ(shortRec.Datum, QString());
}

TEST_F(AppointmentsTest, InsertsAtTheDatePosition) {
    const QString blank = QStringLiteral("  .  .    ");
    // A new record goes in front of the first one with a later date, so equal dates keep their
    // order of entry. Undated records never stop the search: with 01.05., blank, 10.05., a new
    // 05.05. passes t1 and t2 and becomes number 3. An undated new record becomes number 2, or 1
    // in an empty file.
    const InsertCase cases[] = {
        {"empty file", {}, "01.05.2025", 1, {"neu"}},
        {"earlier than all", {"02.05.2025", "03.05.2025"}, "01.05.2025", 1, {"neu", "t1", "t2"}},
        {"later than all", {"02.05.2025", "03.05.2025"}, "04.05.2025", 3, {"t1", "t2", "neu"}},
        {"behind equal dates",
         {"02.05.2025", "02.05.2025", "03.05.2025"},
         "02.05.2025",
         3,
         {"t1", "t2", "neu", "t3"}},
        {"undated goes behind the first", {"02.05.2025", "03.05.2025"}, blank, 2, {"t1", "neu", "t2"}},
        {"undated into an empty file", {}, blank, 1, {"neu"}},
        {"first record undated: never in front of it",
         {blank, "10.05.2025"},
         "01.05.2025",
         2,
         {"t1", "neu", "t2"}},
        {"undated record keeps the comparison date before it",
         {"01.05.2025", blank, "10.05.2025"},
         "05.05.2025",
         3,
         {"t1", "t2", "neu", "t3"}},
        {"undated last record", {"01.05.2025", blank}, "02.05.2025", 3, {"t1", "t2", "neu"}},
        {"earlier than the date before an undated record",
         {"05.05.2025", blank, "10.05.2025"},
         "01.05.2025",
         1,
         {"neu", "t1", "t2", "t3"}},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(c.dates);
        qint64 number = 0;
        const IoResult r = termin_einfuegen(folder, appointment("neu", c.newDate), &number);
        ASSERT_TRUE(r.ok()) << r.reason().toStdString();
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(appointmentNames(path()), c.order);
        EXPECT_EQ(QFileInfo(path()).size(), R * (c.dates.size() + 1));
    }
}

TEST_F(AppointmentsTest, TheTimePlaysNoPartInTheOrder) {
    ASSERT_TRUE(termin_einfuegen(folder, appointment("spaet", "06.06.2025", "18:00")));
    EXPECT_EQ(QFileInfo(path()).size(), R); // created by the insertion
    ASSERT_TRUE(termin_einfuegen(folder, appointment("frueh", "06.06.2025", " 7:15")));
    EXPECT_EQ(appointmentNames(path()), (QStringList{"spaet", "frueh"}));
}

TEST_F(AppointmentsTest, CountingCreatesAMissingFileAndCountsWholeRecords) {
    AppointmentCount c = termine_zaehlen(folder);
    ASSERT_TRUE(c.io.ok());
    EXPECT_EQ(c.count, 0);
    ASSERT_TRUE(QFileInfo(path()).isFile());
    EXPECT_EQ(QFileInfo(path()).size(), 0);

    makeFile({"01.01.2025", "02.01.2025", "03.01.2025"});
    // Ten stray bytes make 2242, still three whole records; counting must neither round up nor cut
    // them off.
    ASSERT_TRUE(writeFileBytes(path(), fileBytes(path()) + QByteArray(10, 'x')));
    c = termine_zaehlen(folder);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(QFileInfo(path()).size(), 3 * R + 10);

    QFile::remove(path());
    // A folder of that name makes opening the file fail even for root, whom permission bits would
    // not stop.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Termin.trm"));
    c = termine_zaehlen(folder);
    EXPECT_FALSE(c.io.ok());
    EXPECT_EQ(c.io.reason(),
              QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gelesen werden.").arg(path()));
    EXPECT_FALSE(termin_einfuegen(folder, appointment("x", "01.01.2025")).ok());
    QList<AppointmentRecord> all;
    EXPECT_FALSE(termine_lesen(folder, all).ok());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(AppointmentsTest, DeletesChangesAndReadsRecordN) {
    makeFile({"01.01.2025"});
    ASSERT_TRUE(termin_loeschen(folder, 1));
    EXPECT_EQ(QFileInfo(path()).size(), 0);

    makeFile({"01.01.2025", "02.01.2025", "03.01.2025"});
    ASSERT_TRUE(termin_loeschen(folder, 2));
    EXPECT_EQ(appointmentNames(path()), (QStringList{"t1", "t3"}));
    // Number 3 existed until the deletion above moved t3 up to number 2.
    EXPECT_EQ(termin_loeschen(folder, 3).reason(), QStringLiteral("Der Datensatz 3 ist nicht vorhanden."));

    qint64 number = 0;
    ASSERT_TRUE(termin_aendern(folder, 1, appointment("neu", "01.01.2025"), &number));
    EXPECT_EQ(number, 1);
    // The number handed back is the place after the move: with the old record taken out only t3 is
    // left, and the later date goes behind it.
    ASSERT_TRUE(termin_aendern(folder, 1, appointment("neu2", "31.12.2025"), &number));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(appointmentNames(path()), (QStringList{"t3", "neu2"}));

    AppointmentRecord rec;
    ASSERT_TRUE(termin_lesen(folder, 2, rec));
    EXPECT_EQ(rec.Termin, "neu2");
    EXPECT_EQ(rec.Datum, "31.12.2025");
    EXPECT_FALSE(termin_lesen(folder, 3, rec).ok());

    const QByteArray before = fileBytes(path());
    QList<AppointmentRecord> all;
    ASSERT_TRUE(termine_lesen(folder, all));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].Termin, "t3");
    EXPECT_EQ(fileBytes(path()), before);

    QFile::remove(path());
    // The list still holds two records from the call above, so this also shows that reading
    // empties it first.
    ASSERT_TRUE(termine_lesen(folder, all));
    EXPECT_TRUE(all.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path())); // reading does not create the file
}

TEST_F(AppointmentsTest, ChangeEqualsDeleteAndInsertOnRandomFiles) {
    // The fixed seed gives the same number sequence on every run.
    std::mt19937 rng(11);
    // The repeated date makes ties more frequent, and 29.02.2025 has the form of a date but is not
    // a day in the calendar.
    const QStringList pool = {"01.01.2025", "02.01.2025", "02.01.2025",
                              "03.01.2025", "  .  .    ", "29.02.2025"};
    QTemporaryDir other;
    DataFolder otherFolder(other.path());
    for (int round = 0; round < 80; ++round) {
        const QStringList dates = randomDates(rng, pool, 7);
        const int n = static_cast<int>(dates.size());
        makeFile(dates);
        ASSERT_TRUE(writeFileBytes(other.path() + "/Termin.trm", fileBytes(path())));
        // Needs at least one record, as a remainder by zero is undefined.
        const qint64 k = 1 + static_cast<qint64>(rng() % n);
        const AppointmentRecord changed = appointment("neu", pool[rng() % pool.size()]);
        qint64 a = 0, b = 0;
        ASSERT_TRUE(termin_aendern(folder, k, changed, &a));
        // Deletion comes first, so k still means the old record and b, like a, counts without it.
        ASSERT_TRUE(termin_loeschen(otherFolder, k));
        ASSERT_TRUE(termin_einfuegen(otherFolder, changed, &b));
        EXPECT_EQ(fileBytes(path()), fileBytes(other.path() + "/Termin.trm"))
            << dates.join('|').toStdString() << " k=" << k;
        EXPECT_EQ(a, b);
    }
}
