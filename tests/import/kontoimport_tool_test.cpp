// The kontoimport tool, run from a copy in a temporary installation folder.
#include "core/books/password.h"
#include "core/storage/folderlock.h"
#include "core/storage/owner.h"
#include "import_support.h"
#include "support/tools.h"

#include <gtest/gtest.h>

using namespace chronik;
using chronik::test::event;
using chronik::test::fileBytes;
using chronik::test::importFixture;

namespace {

// Each test gets its own folder with copies of both programs and a book, Haus, that already holds
// one record. The tests then start the tool as a user would and judge it from outside: by exit
// code, by its texts, and by whether the bytes of the book changed.
class KontoimportTool : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a
    // half-built folder.
    void SetUp() override {
        tool_ = dir_.filePath(QStringLiteral("kontoimport"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/kontoimport"), tool_))
            << "the tool is built into " CHRONIK_BIN_DIR;
        // The tool reads MT940, OFX and the bank CSV files through the process installed beside it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/auszugleser"),
                                dir_.filePath(QStringLiteral("auszugleser"))));
        // This record is made to meet the 42.17 payment in camt053_v02.xml. That one is dated
        // 05.01., one day earlier, so it counts as already in the book under the default tolerance
        // but as new under tolerance 0.
        ASSERT_TRUE(storage::ereignis_einfuegen(
            dir_.folder(), QStringLiteral("Haus"),
            event(QStringLiteral("06.01.2026"), QStringLiteral("Strom"), QStringLiteral("Energie"), 42.17)));
    }

    // Runs the tool; its exit code, its messages in *err and its output in *out.
    int run(const QStringList& args, QString* err = nullptr, QString* out = nullptr) {
        // The arguments carry the book's name but never its folder; Haus lies in dir_, next to the
        // copy that tool_ points to.
        return test::runTool(tool_, args, err, out);
    }
    // The unchanged-book checks read this one file, so they speak for Haus and not for other books
    // a test adds.
    QString book() const { return dir_.filePath(QStringLiteral("Haus.was")); }

    // GoogleTest builds a new fixture object for each test, so records imported in one test are
    // not seen by the next.
    test::TempDataFolder dir_;
    QString tool_;
};

} // namespace

TEST_F(KontoimportTool, ProbeListsEveryTransactionAndWritesNothing) {
    // Taken before the first run and never renewed, so each later comparison covers all runs up to
    // that point.
    const QByteArray before = fileBytes(book());
    QString err, out;
    ASSERT_EQ(run({QStringLiteral("--probe"), importFixture(QStringLiteral("camt053_batch.xml")),
                   QStringLiteral("Haus")},
                  &err, &out),
              0)
        << err.toStdString();
    // The rows come in statement order and end with the status. A row in another currency is
    // listed too, although an import would leave it out.
    EXPECT_EQ(out, QStringLiteral("Verein A##09.01.2026##-10,00 €#.  .#0 Tage#neu#\n"
                                  "Verein B##09.01.2026##-20,00 €#.  .#0 Tage#neu#\n"
                                  "Online-Shop US##10.01.2026##-15,00 €#.  .#0 Tage#andere Währung#\n"));
    EXPECT_EQ(fileBytes(book()), before);

    // The book is written in lower case on purpose: the match with the seeded record shows that
    // haus finds the book Haus.
    ASSERT_EQ(run({QStringLiteral("--probe"), importFixture(QStringLiteral("camt053_v02.xml")),
                   QStringLiteral("haus")},
                  &err, &out),
              0);
    EXPECT_EQ(out, QStringLiteral("Stadtwerke Norvik##05.01.2026##-42,17 €#.  .#0 Tage#schon im Buch#\n"
                                  "Muster GmbH##07.01.2026##2.500,00 €#.  .#0 Tage#neu#\n"));
    // With tolerance 0 only the same day matches, so the payment of 05.01. no longer meets the
    // record of 06.01. and turns from "schon im Buch" to "neu".
    ASSERT_EQ(run({QStringLiteral("--probe"), QStringLiteral("--toleranz"), QStringLiteral("0"),
                   importFixture(QStringLiteral("camt053_v02.xml")), QStringLiteral("Haus")},
                  &err, &out),
              0);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Stadtwerke Norvik##05.01.2026##-42,17 €#.  .#0 Tage#neu#\n")))
        << out.toStdString();
    EXPECT_EQ(fileBytes(book()), before);
}

TEST_F(KontoimportTool, ImportsLeavesOutDuplicatesAndOtherCurrenciesAndSaysSo) {
    QString err;
    ASSERT_EQ(run({importFixture(QStringLiteral("camt053_batch.xml")), QStringLiteral("Haus")}, &err), 0);
    EXPECT_EQ(err, QStringLiteral("Importiert: 2\nSchon im Buch, ausgelassen: 0\nAbgewiesen: 0\n"
                                  "In anderer Währung, ausgelassen: 1\n"));
    // Records have a fixed size, so the file size counts them: one seeded and two imported make
    // three.
    EXPECT_EQ(fileBytes(book()).size(), 3 * storage::EventRecord::kSize);
    // A finished run must not leave the lock file behind in the data folder.
    EXPECT_FALSE(dir_.exists(QStringLiteral("Ereignis.lock")));
    // The same file again: nothing to import.
    ASSERT_EQ(run({importFixture(QStringLiteral("camt053_batch.xml")), QStringLiteral("Haus")}, &err), 1);
    // The two bookings imported a moment ago are now duplicates, and the one in another currency
    // is left out again. With nothing imported the exit code is 1 instead of 0.
    EXPECT_EQ(err, QStringLiteral("Importiert: 0\nSchon im Buch, ausgelassen: 2\nAbgewiesen: 0\n"
                                  "In anderer Währung, ausgelassen: 1\n"));
    // A named profile that reads nothing hands over to the one that does, and says which.
    ASSERT_EQ(run({QStringLiteral("--format"), QStringLiteral("SWIFT-MT940"),
                   importFixture(QStringLiteral("mt940_abnamro.sta")), QStringLiteral("Haus")},
                  &err),
              0);
    // The line about other currencies is missing here because it is printed only when such
    // bookings were left out.
    EXPECT_EQ(err, QStringLiteral("Gelesen mit dem Profil „AMRO-MT940“.\n"
                                  "Importiert: 1\nSchon im Buch, ausgelassen: 0\nAbgewiesen: 0\n"));
}

// A file AqBanking refuses and an AqBanking process that crashes: the reason or the crash is named,
// and the book stays as it was.
TEST_F(KontoimportTool, UnreadableFilesAndACrashedReaderWriteNothing) {
    // Only this file is bad in itself. The crash cases use a good statement, so their failure can
    // come from nothing but the reader process.
    const QString broken = importFixture(QStringLiteral("mt940_broken.sta"));
    const QString good = importFixture(QStringLiteral("mt940_fints.sta"));
    const QString crashed =
        QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: das Einlesen ist abgebrochen.\n")
            .arg(good);
    struct Case {
        const char* name;
        bool crashes;
        QStringList args;
        QString message;
    };
    // The crash cases must stay last: the first of them overwrites the reader in the folder and
    // nothing puts it back, so a case added after them would meet the crashing script too.
    const Case cases[] = {
        {"refused by every profile",
         false,
         {QStringLiteral("--format"), QStringLiteral("SWIFT-MT940"), broken, QStringLiteral("Haus")},
         QStringLiteral(
             "Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.\nMissing or invalid "
             "valuta date (26010X0107CRabc); SWIFT: Missing or invalid valuta date; Error importing "
             "SWIFT data; Error importing data (-1); Error importing data\n")
             .arg(broken)},
        {"crash under a named profile",
         true,
         {QStringLiteral("--format"), QStringLiteral("SWIFT-MT940"), good, QStringLiteral("Haus")},
         crashed},
        {"crash while the format is looked for", true, {good, QStringLiteral("Haus")}, crashed},
    };
    const QByteArray before = fileBytes(book());
    for (const Case& c : cases) {
        if (c.crashes) {
            // Opening the existing copy keeps its permissions, so the script stays executable. The
            // QFile closes at the end of this block, which flushes the script before the tool
            // starts it.
            QFile helper(dir_.filePath(QStringLiteral("auszugleser")));
            ASSERT_TRUE(helper.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The shell sends the signal to itself, so the process ends by a signal, as in a real
            // crash, and not with an ordinary exit code.
            helper.write("#!/bin/sh\nkill -SEGV $$\n");
        }
        QString err;
        // A refused file and a crashed reader share exit code 2; only the message tells them
        // apart.
        EXPECT_EQ(run(c.args, &err), 2) << c.name;
        EXPECT_EQ(err, c.message) << c.name;
        EXPECT_EQ(fileBytes(book()), before) << c.name;
    }
}

TEST_F(KontoimportTool, ExitCodesAndMessages) {
    storage::OwnerRecord owner;
    owner.setPasswortBytes(books::passwordMarker());
    // Inserting an event creates the book Geheim; the owner record with the password marker is
    // then saved to it.
    ASSERT_TRUE(
        storage::ereignis_einfuegen(dir_.folder(), QStringLiteral("Geheim"),
                                    event(QStringLiteral("01.01.2026"), QStringLiteral("X"), QString(), 1)));
    ASSERT_TRUE(storage::stamm_speichern(dir_.folder(), QStringLiteral("Geheim"), owner));
    const QString usage =
        QStringLiteral("Aufruf: kontoimport [--format NAME] [--toleranz TAGE] [--probe] DATEI BUCH\n"
                       "       kontoimport --formate\n");
    const QString camt = importFixture(QStringLiteral("camt053_v02.xml"));
    struct Case {
        const char* name;
        QStringList args;
        int code;
        QString message;
    };
    // The codes fall into groups: 64 for a wrong call, 2 for a file that cannot be read in full, 1
    // when the book is missing or protected or nothing was imported. Tolerance 8 is the first
    // value above the range. A statement that is valid but empty is no read error, so it prints
    // its zero counts and gives 1.
    const Case cases[] = {
        {"no arguments", {}, 64, usage},
        {"one argument", {camt}, 64, usage},
        {"unknown option", {QStringLiteral("--schnell"), camt, QStringLiteral("Haus")}, 64, usage},
        {"tolerance out of range",
         {QStringLiteral("--toleranz"), QStringLiteral("8"), camt, QStringLiteral("Haus")},
         64,
         QStringLiteral("Die Toleranz ist 0 bis 7 Tage.\n") + usage},
        {"unknown format",
         {QStringLiteral("--format"), QStringLiteral("mt941"), camt, QStringLiteral("Haus")},
         64,
         QStringLiteral("Das Format „mt941“ gibt es nicht; kontoimport --formate nennt die Formate.\n")},
        {"missing book",
         {camt, QStringLiteral("Garten")},
         1,
         QStringLiteral("Das Ereignisbuch „Garten“ gibt es nicht.\n")},
        {"protected book",
         {camt, QStringLiteral("Geheim")},
         1,
         QStringLiteral(
             "Das Ereignisbuch „Geheim“ ist durch ein Passwort geschützt; Kontoauszüge werden nur im "
             "Programm importiert.\n")},
        {"missing file",
         {dir_.filePath(QStringLiteral("fehlt.xml")), QStringLiteral("Haus")},
         2,
         QStringLiteral(
             "Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.\nDie Datei gibt es nicht.\n")
             .arg(dir_.filePath(QStringLiteral("fehlt.xml")))},
        {"cut file, partly read",
         {importFixture(QStringLiteral("camt053_cut.xml")), QStringLiteral("Haus")},
         2,
         QStringLiteral(
             "Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.\nXML-Fehler in Zeile 24: "
             "Premature end of document.\nDie Datei wurde nur teilweise gelesen.\n")
             .arg(importFixture(QStringLiteral("camt053_cut.xml")))},
        {"booking without a date",
         {QStringLiteral("--format"), QStringLiteral("csv-LandesBankBerlin"),
          importFixture(QStringLiteral("csv_landesbankberlin_nodate.csv")), QStringLiteral("Haus")},
         2,
         QStringLiteral("Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.\nBuchung 2 hat kein "
                        "Datum.\nDie Datei wurde nur teilweise gelesen.\n")
             .arg(importFixture(QStringLiteral("csv_landesbankberlin_nodate.csv")))},
        {"empty statement",
         {QStringLiteral("--format"), QStringLiteral("camt"), importFixture(QStringLiteral("empty_camt.xml")),
          QStringLiteral("Haus")},
         1,
         QStringLiteral("Importiert: 0\nSchon im Buch, ausgelassen: 0\nAbgewiesen: 0\n")},
    };
    const QByteArray before = fileBytes(book());
    for (const Case& c : cases) {
        QString err;
        EXPECT_EQ(run(c.args, &err), c.code) << c.name;
        EXPECT_EQ(err, c.message) << c.name;
        EXPECT_EQ(fileBytes(book()), before) << c.name;
    }
    QString out;
    // This call needs neither a file nor a book.
    ASSERT_EQ(run({QStringLiteral("--formate")}, nullptr, &out), 0);
    EXPECT_TRUE(
        out.startsWith(QStringLiteral("camt\tCAMT.052/053 (XML)\nSWIFT-MT940\tMT940 (SWIFT-MT940)\n")))
        << out.toStdString();
    // The line breaks on both sides make this match a whole line of the list, not a part of a
    // longer name.
    EXPECT_TRUE(out.contains(QStringLiteral("\ncsv-DKB\tProfile for Deutsche Kreditbank CSV files\n")));
    EXPECT_FALSE(out.contains(QStringLiteral("csv-transfers")));
}

TEST_F(KontoimportTool, RefusedWhileEreignisHoldsTheFolder) {
    // The lock lives until the end of the test, so the folder is still held while the tool runs.
    storage::FolderLock lock(dir_.folder());
    // If the test did not get the lock itself, the refusal below would prove nothing.
    ASSERT_EQ(lock.tryLock(0), storage::FolderLock::Result::Taken);
    const QByteArray before = fileBytes(book());
    QString err;
    // A held folder has its own exit code, 3, so a script can tell it from an unreadable file and
    // try again later.
    EXPECT_EQ(run({importFixture(QStringLiteral("camt053_v02.xml")), QStringLiteral("Haus")}, &err), 3);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Ereignis läuft mit diesem Datenordner"))) << err.toStdString();
    EXPECT_EQ(fileBytes(book()), before);
}
