// AqBanking in its own process: the answer it writes, and what the reader makes of a process that
// crashes, hangs or answers nonsense.
#include "import/aqbankingprotocol.h"
#include "import/aqbankingreader.h"
#include "import_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::import;
using chronik::test::importFixture;

namespace {

// A stand-in for the AqBanking process: a shell script in a folder of its own.
class FakeProcess {
public:
    // The reader starts this file directly, so it needs the `#!` line and the execute permission.
    explicit FakeProcess(const QByteArray& script) {
        EXPECT_TRUE(dir_.isValid());
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script + "\n");
        // Closed before anyone starts it: the script must be fully written, and Linux refuses to
        // execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return dir_.filePath(QStringLiteral("auszugleser")); }
    QString folder() const { return dir_.path(); }

private:
    // Removes the folder with the script when the object goes, so a FakeProcess must outlive the
    // calls that use its `path()`.
    QTemporaryDir dir_;
};

// The two transactions complement each other: the first has a booking date but no value date, the
// second the reverse, with no currency and with umlauts in the name. Transactions and an error
// text stand side by side, since one answer may carry both. Amounts are in cents, so -4217 is
// 42.17 EUR going out.
aqprotocol::Answer sampleRead() {
    Transaction t;
    t.bookingDate = QDate(2026, 1, 5);
    t.cents = -4217;
    t.currency = QStringLiteral("EUR");
    t.name = QStringLiteral("Stadtwerke Norvik");
    t.iban = QStringLiteral("DE02120300000000202051");
    t.purpose = QStringList{QStringLiteral("Strom Januar 2026"), QStringLiteral("Kundennr. 4711")};
    t.reference = QStringLiteral("A1B2C3");
    t.ownAccount = QStringLiteral("12345");
    Transaction u;
    u.valueDate = QDate(2026, 1, 7);
    u.cents = 250000;
    u.name = QStringLiteral("Müller & Söhne");
    aqprotocol::Answer a;
    a.transactions = {t, u};
    a.error = QStringLiteral("Error importing data");
    return a;
}

// Puts the fields into one string in a fixed order, so that a lost or swapped field shows in the
// comparison. An invalid date gives an empty string: the second sample begins with "|2026-01-07|"
// because it has no booking date.
QString fieldsOf(const Transaction& t) {
    return QStringList{t.bookingDate.toString(Qt::ISODate),
                       t.valueDate.toString(Qt::ISODate),
                       QString::number(t.cents),
                       t.currency,
                       t.name,
                       t.iban,
                       t.bic,
                       t.purpose.join(u'/'),
                       t.bookingText,
                       t.reference,
                       t.ownIban,
                       t.ownAccount}
        .join(u'|');
}

} // namespace

// Every field comes back as written; anything but one whole answer of this version is refused.
TEST(AqBankingProtocol, AnswersComeBackWholeOrNotAtAll) {
    const QByteArray bytes = aqprotocol::encode(sampleRead());
    const std::optional<aqprotocol::Answer> back = aqprotocol::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, aqprotocol::Kind::Read);
    EXPECT_EQ(back->error, QStringLiteral("Error importing data"));
    ASSERT_EQ(back->transactions.size(), 2);
    EXPECT_EQ(fieldsOf(back->transactions[0]), QStringLiteral("2026-01-05||-4217|EUR|Stadtwerke Norvik|"
                                                              "DE02120300000000202051||Strom Januar "
                                                              "2026/Kundennr. 4711||A1B2C3||12345"));
    EXPECT_EQ(fieldsOf(back->transactions[1]), QStringLiteral("|2026-01-07|250000||Müller & Söhne|||||||"));
    EXPECT_FALSE(back->transactions[1].bookingDate.isValid());

    aqprotocol::Answer list;
    list.kind = aqprotocol::Kind::Profiles;
    list.profiles = {{QStringLiteral("csv"), QStringLiteral("dkb"), QStringLiteral("DKB")}};
    const std::optional<aqprotocol::Answer> listBack = aqprotocol::decode(aqprotocol::encode(list));
    ASSERT_TRUE(listBack);
    ASSERT_EQ(listBack->profiles.size(), 1);
    EXPECT_EQ(listBack->profiles[0].importer + u'/' + listBack->profiles[0].profile + u'/' +
                  listBack->profiles[0].title,
              QStringLiteral("csv/dkb/DKB"));

    // Cut anywhere: refused by the length in front, and when the length is made to fit the cut body.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(aqprotocol::decode(bytes.left(n))) << "cut to " << n;
        if (n >= 4) {
            // The first four bytes hold the length of what follows, big-endian and without
            // counting themselves. Cut to 10 bytes, the answer gets the length 6; the frame is
            // then consistent, and the decoder has to notice the missing content by itself. Below
            // four bytes there is no room for a length, hence the condition above.
            QByteArray reframed = bytes.left(n);
            qToBigEndian(quint32(n - 4), reframed.data());
            EXPECT_FALSE(aqprotocol::decode(reframed)) << "cut and reframed to " << n;
        }
    }
    EXPECT_FALSE(aqprotocol::decode(bytes + '\0')) << "a byte behind it";
    QByteArray otherVersion = bytes;
    // Index 9 skips the four length bytes, the next four and one more, and reaches the byte that
    // carries the version number. Length and content stay as they were, so the version alone must
    // lead to the refusal.
    otherVersion[4 + 4 + 1] = char(aqprotocol::kVersion + 1);
    EXPECT_FALSE(aqprotocol::decode(otherVersion));
}

// A process that does not answer properly gives a message naming the file and no transaction; its
// folder is gone afterwards even when it was killed.
TEST(AqBankingProcess, BrokenProcessesGiveTheseMessages) {
    const QString file = importFixture(QStringLiteral("mt940_fints.sta"));
    const QString broke =
        QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: das Einlesen ist abgebrochen.").arg(file);
    struct Case {
        const char* name;
        QByteArray script;
        int limit;
        QString error;
    };
    // The hanging scripts use `exec` so that `sleep` replaces the shell: killing the started
    // process then ends the sleep too and leaves no child behind. Two limits are tried because the
    // message has a singular and a plural, "1 Sekunde" and "2 Sekunden". What a script writes to
    // its error output does not appear in the expected message.
    const Case cases[] = {
        {"crashes", "kill -SEGV $$", 60, broke},
        {"exits with an error", "echo 'Speicherzugriffsfehler' >&2; exit 3", 60, broke},
        {"answers nonsense", "printf 'NCAQ\\001'", 60, broke},
        {"answers nothing", "exit 0", 60, broke},
        {"hangs", "exec sleep 30", 1,
         QStringLiteral("Das Einlesen von „%1“ wurde nach 1 Sekunde abgebrochen.").arg(file)},
        {"hangs for long", "exec sleep 30", 2,
         QStringLiteral("Das Einlesen von „%1“ wurde nach 2 Sekunden abgebrochen.").arg(file)},
    };
    for (const Case& c : cases) {
        const FakeProcess process(c.script);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // Qt takes its temporary path from TMPDIR on Unix. The script's folder and `tmp` were
        // created before the switch, so whatever turns up in `tmp` was left there by the reader.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const Statement st = readWithAqBanking(file, swiftProfiles().first(), {process.path(), c.limit});
        qputenv("TMPDIR", oldTmp);
        EXPECT_TRUE(st.aborted) << c.name;
        EXPECT_EQ(st.error, c.error) << c.name;
        EXPECT_TRUE(st.transactions.isEmpty()) << c.name;
        EXPECT_EQ(failureText(file, st), c.error) << c.name;
        // Hidden entries count as well, otherwise a leftover whose name starts with a dot would go
        // unnoticed.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList())
            << c.name;
    }
    const QString missing = QStringLiteral("/nicht/da/auszugleser");
    // A program that cannot be started gets a message of its own that names the program, unlike
    // one that starts and then breaks off.
    const Statement st = readWithAqBanking(file, swiftProfiles().first(), {missing, 60});
    EXPECT_EQ(st.error, QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: das Programm "
                                       "„/nicht/da/auszugleser“ ließ sich nicht starten.")
                            .arg(file));
    // The profile list has no place for an error text: a missing program simply yields no
    // profiles.
    EXPECT_TRUE(csvProfiles({missing, 60}).isEmpty());
}

// A crash ends the search for a profile that reads the file: the process is started once.
TEST(AqBankingProcess, CrashEndsTheProfileFallback) {
    QTemporaryDir runs;
    ASSERT_TRUE(runs.isValid());
    const QString log = runs.filePath(QStringLiteral("starts"));
    // Appends its fifth argument, the profile name, to the log and then kills itself, so the log
    // gains one line per start. The log lies in a folder of its own and outlasts the process.
    const FakeProcess process("echo \"$5\" >> '" + QFile::encodeName(log) + "'; kill -SEGV $$");
    const QString file = importFixture(QStringLiteral("mt940_abnamro.sta"));
    const Statement st =
        readWithFallback(file, swiftProfiles().first(), swiftProfiles(), {process.path(), 60});
    EXPECT_TRUE(st.aborted);
    // A second attempt with another profile would have added a second line.
    EXPECT_EQ(test::fileBytes(log), QByteArray("SWIFT-MT940\n"));
}

// Only the AqBanking process links AqBanking and gwenhywfar; the programs that hold the books do not.
TEST(AqBankingProcess, IsTheOnlyProgramThatLinksAqBanking) {
    auto links = [](const char* program) {
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QString::fromUtf8(program)});
        EXPECT_TRUE(readelf.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
        // Without this check a `readelf` that printed nothing useful would count as 0 libraries,
        // and the two programs expected to have none would pass unexamined.
        EXPECT_TRUE(out.contains(QStringLiteral("NEEDED"))) << program;
        // Gives 0 to 2, one for each library found. `readelf -d` lists what the program itself
        // names as needed, not what its libraries pull in.
        return int(out.contains(QStringLiteral("libaqbanking"))) +
               int(out.contains(QStringLiteral("libgwenhywfar")));
    };
    EXPECT_EQ(links(CHRONIK_BIN_DIR "/Ereignis"), 0);
    EXPECT_EQ(links(CHRONIK_BIN_DIR "/kontoimport"), 0);
    // The 2 also proves that the search finds these names when they are there, which gives the
    // zeros above their meaning.
    EXPECT_EQ(links(CHRONIK_BIN_DIR "/auszugleser"), 2);
}
