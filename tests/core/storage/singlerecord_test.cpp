// What every single-record and settings file shares: bad entries are read without crash or change,
// and a failed write leaves the old file byte for byte.
#include "core/storage/appearance.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/printersettings.h"
#include "core/storage/reminderoptions.h"
#include "core/storage/screenlayout.h"
#include "core/storage/singlerecord.h"
#include "core/storage/version.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

using Op = std::function<IoResult(const DataFolder&)>;

// One row of the shared test table. The common tests know a file by its row alone, so a new
// settings file gets these checks by being added to allFiles.
struct SettingsFile {
    const char* label;
    const char* fileName;
    // Bytes of a whole record, or 0 for the text files, which skip the size checks.
    int size;
    // Null for the text files. Calling an empty std::function throws, so a test that runs on the
    // whole table has to check this or size first.
    Op read;
    std::vector<Op> writes; // every operation that writes the file
    // gtest finds this through the argument type and prints the label; without it a failure would
    // dump the raw bytes of the struct.
    friend void PrintTo(const SettingsFile& f, std::ostream* os) { *os << f.label; }
};

// Builds the table anew on each call. The operations make their own fresh record, so a test passes
// nothing from one to the next but the files in the folder.
std::vector<SettingsFile> allFiles() {
    // Captured by value below, since the lambdas outlive this function. The owner file takes its
    // name from it, so it must match Haus.sti.
    const QString book = QStringLiteral("Haus");
    return {
        {"options",
         "Ereignis.opt",
         OptionsRecord::kSize,
         [](const DataFolder& f) {
             OptionsRecord r;
             return optionen_lesen(f, r).io;
         },
         {[](const DataFolder& f) { return optionen_speichern(f, OptionsRecord()); },
          [](const DataFolder& f) {
              OptionsRecord r;
              return optionen_anlegen(f, r);
          },
          [](const DataFolder& f) {
              // This read can write too and so stands in both places. As an entry here it must
              // report failure when writing fails, which is not asked of the plain reads.
              OptionsRecord r;
              return optionen_lesen(f, r).io;
          }}},
        {"owner",
         "Haus.sti",
         OwnerRecord::kSize,
         [book](const DataFolder& f) {
             OwnerRecord r;
             return stamm_lesen(f, book, r);
         },
         {[book](const DataFolder& f) { return stamm_speichern(f, book, OwnerRecord()); },
          [book](const DataFolder& f) {
              OwnerRecord r;
              return stamm_anlegen(f, book, r);
          }}},
        {"version",
         "Version.ver",
         VersionRecord::kSize,
         [](const DataFolder& f) {
             VersionRecord r;
             return version_lesen(f, r);
         },
         {[](const DataFolder& f) {
             // version_speichern puts the version it writes into the record, so it gets a named
             // one and not a temporary.
             VersionRecord r;
             return version_speichern(f, r);
         }}},
        {"screenlayout",
         "Datenbild.dtb",
         ScreenLayoutRecord::kSize,
         [](const DataFolder& f) {
             ScreenLayoutRecord r;
             return datenbild_lesen(f, r);
         },
         {[](const DataFolder& f) { return datenbild_speichern(f, ScreenLayoutRecord()); },
          [](const DataFolder& f) {
              ScreenLayoutRecord r;
              return datenbild_grundwerte(f, r);
          }}},
        {"printer",
         "Drucker.drk",
         PrinterSettings::kSize,
         [](const DataFolder& f) {
             PrinterSettings r;
             return drucker_lesen(f, r);
         },
         {[](const DataFolder& f) { return drucker_speichern(f, PrinterSettings()); },
          [](const DataFolder& f) {
              PrinterSettings r;
              return drucker_grundwerte(f, r);
          }}},
        {"appearance",
         "farben.frb",
         AppearanceSettings::kSize,
         [](const DataFolder& f) {
             AppearanceSettings r;
             return farben_lesen(f, r);
         },
         {[](const DataFolder& f) { return farben_speichern(f, AppearanceSettings()); },
          [](const DataFolder& f) {
              AppearanceSettings r;
              return farben_grundwerte(f, r);
          }}},
        {"customcolours", "farb.txt", 0, nullptr, {[](const DataFolder& f) {
             return farbtxt_speichern(f, CustomColours{});
         }}},
        {"style", "Styledat.txt", 0, nullptr, {[](const DataFolder& f) {
             return styledat_speichern(f, QStringLiteral("Luna"));
         }}},
        {"reminderoptions",
         "quorin.cfg",
         ReminderOptions::kSize,
         [](const DataFolder& f) {
             ReminderOptions r;
             return weckoptionen_lesen(f, r);
         },
         {[](const DataFolder& f) { return weckoptionen_speichern(f, ReminderOptions()); },
          [](const DataFolder& f) {
              ReminderOptions r;
              return weckoptionen_grundwerte(f, r);
          }}},
        {"reminderstyle", "Styledat1.txt", 0, nullptr, {[](const DataFolder& f) {
             return styledat1_speichern(f, QStringLiteral("Luna"));
         }}},
    };
}

// Hidden brings in names that start with a dot, and System brings in links whose target is
// missing. Without them a stray hidden file or the dangling link of the test below would not be
// listed.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Seven of the ten rows have a reader and remain; the tests that run on them call read without
// checking it for null.
std::vector<SettingsFile> recordFiles() {
    std::vector<SettingsFile> out;
    for (const SettingsFile& f : allFiles()) {
        if (f.read) {
            out.push_back(f);
        }
    }
    return out;
}

// There are two fixtures with the same parameter type because a suite runs all its tests on all
// its rows, and the text files have no reader to call.
class SettingsFileTest : public ::testing::TestWithParam<SettingsFile> {};
class RecordFileTest : public ::testing::TestWithParam<SettingsFile> {};

} // namespace

TEST_P(SettingsFileTest, AFolderInThePlaceOfTheFileFailsAndStays) {
    const SettingsFile& sf = GetParam();
    TempFolder t;
    const QString name = QString::fromLatin1(sf.fileName);
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(name));
    if (sf.read) {
        EXPECT_FALSE(sf.read(t.folder).ok());
    }
    for (const Op& w : sf.writes) {
        EXPECT_FALSE(w(t.folder).ok());
    }
    EXPECT_TRUE(QFileInfo(t.path(name)).isDir());
    // A single entry means that nothing was written beside the folder, neither a temporary file
    // nor one with the name in another case.
    EXPECT_EQ(entries(t.dir.path()), QStringList{name});
    EXPECT_TRUE(entries(t.path(name)).isEmpty());
}

// Some readers take a missing file as a normal first start, and the screen layout read even
// creates it. A link to nowhere must not count as missing, or that read could write its defaults
// to ziel.
TEST_P(RecordFileTest, ADanglingLinkIsReadAsUnreadableAndLeftAlone) {
    const SettingsFile& sf = GetParam();
    TempFolder t;
    const QString name = QString::fromLatin1(sf.fileName);
    ASSERT_TRUE(QFile::link(t.path(QStringLiteral("ziel")), t.path(name)));
    EXPECT_FALSE(sf.read(t.folder).ok());
    EXPECT_TRUE(QFileInfo(t.path(name)).isSymLink());
    EXPECT_EQ(entries(t.dir.path()), QStringList{name}) << "nothing created through the link";
}

TEST_P(RecordFileTest, AReadOfAWholeRecordDoesNotChangeTheFile) {
    const SettingsFile& sf = GetParam();
    TempFolder t;
    const QString name = QString::fromLatin1(sf.fileName);
    const QByteArray bytes = patternBytes(sf.size, 9);
    writeFile(t.path(name), bytes);
    EXPECT_TRUE(sf.read(t.folder).ok());
    EXPECT_EQ(fileBytes(t.path(name)), bytes);
}

TEST_P(SettingsFileTest, AFailedWriteLeavesTheFileByteIdentical) {
    const SettingsFile& sf = GetParam();
    TempFolder t;
    const QString name = QString::fromLatin1(sf.fileName);
    // A whole old record, and for the reads that replace a short file, a short one.
    std::vector<QByteArray> olds = {patternBytes(sf.size > 0 ? sf.size : 40, 4)};
    if (sf.size > 0) {
        olds.push_back(patternBytes(sf.size / 2, 6));
    }
    for (const QByteArray& old : olds) {
        writeFile(t.path(name), old);
        std::vector<Op> ops = sf.writes;
        if (sf.read) {
            ops.push_back(sf.read);
        }
        for (std::size_t i = 0; i < ops.size(); ++i) {
            // The operation runs in a forked child, so the size limit does not reach this process
            // and the next writeFile still works. Changes the child makes in memory are lost; its
            // result and the files on disk are what can be checked.
            const std::optional<bool> ok = runWithWritesFailing([&] { return ops[i](t.folder); });
            ASSERT_TRUE(ok.has_value()) << "the child died, operation " << i;
            // The writes come first in ops and a read last. A plain read of a whole record needs
            // no write and may succeed, so for it the file is checked but not the result.
            if (i < sf.writes.size()) {
                EXPECT_FALSE(*ok) << "operation " << i << " claimed success";
            }
            EXPECT_EQ(fileBytes(t.path(name)), old) << "operation " << i;
            EXPECT_EQ(entries(t.dir.path()), QStringList{name}) << "no temporary file left behind";
        }
    }
}

TEST_P(SettingsFileTest, WritesFindTheFileIgnoringCase) {
    const SettingsFile& sf = GetParam();
    TempFolder t;
    const QString upper = QString::fromLatin1(sf.fileName).toUpper();
    // A whole record where the file has one, so that no write keeps a damaged copy beside it.
    const QByteArray old = sf.size > 0 ? patternBytes(sf.size, 2) : QByteArray("x");
    writeFile(t.path(upper), old);
    for (const Op& w : sf.writes) {
        EXPECT_TRUE(w(t.folder).ok());
    }
    // On a file system that tells case apart, a write that missed the existing file would leave a
    // second entry here.
    EXPECT_EQ(entries(t.dir.path()), QStringList{upper});
    // Shows that the writes reached the file and did not merely report success.
    EXPECT_NE(fileBytes(t.path(upper)), old);
}

TEST_P(SettingsFileTest, WorksInADataFolderWithAPathOfOver80Characters) {
    const SettingsFile& sf = GetParam();
    TempFolder t;
    const QString deep = t.dir.path() +
                         QStringLiteral("/Eigene Dateien mit einem recht langen Ordnernamen/") +
                         QString(60, QLatin1Char('x')) + QStringLiteral("/Chronik Daten");
    ASSERT_TRUE(QDir().mkpath(deep));
    // The added part alone has 125 characters (51 + 60 + 14), so this holds wherever the temporary
    // folder lies.
    ASSERT_GT(deep.size(), 120);
    const DataFolder folder(deep);
    const QString name = QString::fromLatin1(sf.fileName);
    for (const Op& w : sf.writes) {
        EXPECT_TRUE(w(folder).ok());
    }
    EXPECT_EQ(entries(deep), QStringList{name});
    if (sf.size > 0) {
        EXPECT_EQ(fileBytes(deep + QLatin1Char('/') + name).size(), sf.size);
        const QByteArray bytes = patternBytes(sf.size, 4);
        writeFile(deep + QLatin1Char('/') + name, bytes);
        EXPECT_TRUE(sf.read(folder).ok());
    } else {
        EXPECT_FALSE(fileBytes(deep + QLatin1Char('/') + name).isEmpty());
    }
}

// gtest appends this to the test name and accepts letters, digits and underscores; the labels must
// also differ from one another.
std::string fileLabel(const ::testing::TestParamInfo<SettingsFile>& info) {
    return info.param.label;
}
INSTANTIATE_TEST_SUITE_P(AllFiles, SettingsFileTest, ::testing::ValuesIn(allFiles()), fileLabel);
INSTANTIATE_TEST_SUITE_P(RecordFiles, RecordFileTest, ::testing::ValuesIn(recordFiles()), fileLabel);

// readFirstLine returns just a string, so a missing file, a folder and a dangling link all look
// like an empty file to the caller. A byte above 0x7F stands for one character, not for part of a
// UTF-8 sequence: 0xFC becomes ü.
TEST(ReadFirstLine, TakesTheFirstLineOfAnyLineEnd) {
    struct Case {
        QByteArray content;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("Lavender Classico"), QStringLiteral("Lavender Classico")},
        {QByteArray("Luna\r\nzweite Zeile\r\n"), QStringLiteral("Luna")},
        {QByteArray("Luna\nzweite"), QStringLiteral("Luna")},
        {QByteArray("Luna\rzweite"), QStringLiteral("Luna")},
        {QByteArray("\r\nLuna"), QString()},
        {QByteArray("Gr\xFCn"), QStringLiteral("Grün")},
        {QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        TempFolder t;
        writeFile(t.path(QStringLiteral("a.txt")), c.content);
        EXPECT_EQ(readFirstLine(t.path(QStringLiteral("a.txt"))), c.expected)
            << c.content.toHex().constData();
    }
    TempFolder t;
    EXPECT_EQ(readFirstLine(t.path(QStringLiteral("fehlt.txt"))), QString());
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("ordner.txt")));
    EXPECT_EQ(readFirstLine(t.path(QStringLiteral("ordner.txt"))), QString());
    ASSERT_TRUE(QFile::link(t.path(QStringLiteral("weg")), t.path(QStringLiteral("link.txt"))));
    EXPECT_EQ(readFirstLine(t.path(QStringLiteral("link.txt"))), QString());
    EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("link.txt"))).isSymLink());
}
