// A settings file that is too short to read is kept as a damaged copy before it is written anew, the
// bytes behind the record of a longer one go to a rest file first, and the result says so; a healthy
// or missing file makes no copy, and when the copy cannot be written the file stays as it is.
#include "core/storage/appearance.h"
#include "core/storage/options.h"
#include "core/storage/printersettings.h"
#include "core/storage/reminderoptions.h"
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"

#include "settings_test_support.h"

#include <QRegularExpression>
#include <functional>

#include <gtest/gtest.h>

using namespace chronik::storage;
using namespace chronik::testing;

namespace {

// One settings file: its name as the test writes it, its record size, its read at start, and the
// record the read leaves in memory (and writes) for a damaged file.
struct Settings {
    const char* name;
    QString fileName;
    int size;
    std::function<IoResult(const DataFolder&)> read;
    QByteArray rewritten;
};

QList<Settings> allSettings() {
    return {
        {"Ereignis.opt", QStringLiteral("Ereignis.opt"), OptionsRecord::kSize,
         [](const DataFolder& f) {
             OptionsRecord rec; // as at a start: nothing read yet
             return optionen_lesen(f, rec).io;
         },
         OptionsRecord().encode()},
        {"farben.frb in other letter case", QStringLiteral("FARBEN.FRB"), AppearanceSettings::kSize,
         [](const DataFolder& f) {
             AppearanceSettings rec = AppearanceSettings::decode(patternBytes(AppearanceSettings::kSize));
             return farben_lesen(f, rec);
         },
         AppearanceSettings().encode()},
        {"Datenbild.dtb", QStringLiteral("Datenbild.dtb"), ScreenLayoutRecord::kSize,
         [](const DataFolder& f) {
             ScreenLayoutRecord rec;
             rec.Hoehe.fill(3);
             return datenbild_lesen(f, rec);
         },
         ScreenLayoutRecord().encode()},
    };
}

QStringList entries(const TempFolder& t) {
    return QDir(t.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(DamagedSettings, AShortFileIsKeptByteExactThenWrittenAnew) {
    for (const Settings& s : allSettings()) {
        for (const int size : {0, 1, s.size - 1}) {
            SCOPED_TRACE(std::string(s.name) + ", " + std::to_string(size) + " bytes");
            TempFolder t;
            const QString path = t.path(s.fileName);
            const QString copy = path + QStringLiteral(".beschädigt");
            const QByteArray damaged = patternBytes(size, 3);
            writeFile(path, damaged);

            const IoResult r = s.read(t.folder);
            ASSERT_TRUE(r.ok()) << r.reason().toStdString();
            EXPECT_EQ(fileBytes(copy), damaged);
            EXPECT_EQ(fileBytes(path), s.rewritten);
            EXPECT_EQ(r.keptFile(), copy);
            EXPECT_EQ(r.notice(),
                      QStringLiteral("Die Datei \u201E%1\u201C war beschädigt und wurde mit gültigen "
                                     "Einstellungen neu geschrieben.\nDie beschädigte Datei wurde als "
                                     "\u201E%2\u201C aufbewahrt.")
                          .arg(path, copy));
            EXPECT_EQ(entries(t), (QStringList{s.fileName, s.fileName + QStringLiteral(".beschädigt")}));

            // Read again, the file is whole: no second copy, nothing to tell.
            const IoResult again = s.read(t.folder);
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.notice(), QString());
            EXPECT_EQ(entries(t).size(), 2);
        }
    }
}

TEST(DamagedSettings, AnEarlierCopyOfOtherBytesStaysAndTheNewOneGetsTheTime) {
    for (const Settings& s : allSettings()) {
        SCOPED_TRACE(s.name);
        TempFolder t;
        const QString path = t.path(s.fileName);
        writeFile(path + QStringLiteral(".beschädigt"), "früher");
        writeFile(path, "kurz");
        const QDateTime before = QDateTime::currentDateTime();
        const IoResult r = s.read(t.folder);
        const QDateTime after = QDateTime::currentDateTime();
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(fileBytes(path + QStringLiteral(".beschädigt")), QByteArray("früher"));
        const QString prefix = path + QStringLiteral(".beschädigt-");
        ASSERT_TRUE(r.keptFile().startsWith(prefix)) << r.keptFile().toStdString();
        const QDateTime at =
            QDateTime::fromString(r.keptFile().mid(prefix.size()), QStringLiteral("yyyy-MM-dd-HHmmss"));
        ASSERT_TRUE(at.isValid()) << r.keptFile().toStdString();
        EXPECT_GE(at.toSecsSinceEpoch(), before.toSecsSinceEpoch());
        EXPECT_LE(at.toSecsSinceEpoch(), after.toSecsSinceEpoch());
        EXPECT_EQ(fileBytes(r.keptFile()), QByteArray("kurz"));
        EXPECT_EQ(fileBytes(path), s.rewritten);
    }
}

TEST(DamagedSettings, AHealthyOrMissingFileMakesNoCopy) {
    for (const Settings& s : allSettings()) {
        SCOPED_TRACE(s.name);
        TempFolder fresh;
        const IoResult created = s.read(fresh.folder); // missing: created
        ASSERT_TRUE(created.ok());
        EXPECT_EQ(created.notice(), QString());
        EXPECT_EQ(created.keptFile(), QString());
        EXPECT_EQ(entries(fresh).size(), 1);
        TempFolder t;
        writeFile(t.path(s.fileName), patternBytes(s.size, 4));
        const IoResult healthy = s.read(t.folder);
        ASSERT_TRUE(healthy.ok());
        EXPECT_EQ(healthy.notice(), QString());
        EXPECT_EQ(entries(t), QStringList{s.fileName});
    }
}

TEST(DamagedSettings, WhenTheCopyCannotBeWrittenTheFileStaysAsItIs) {
    for (const Settings& s : allSettings()) {
        SCOPED_TRACE(s.name);
        TempFolder t;
        const QString path = t.path(s.fileName);
        writeFile(path, "kurz");
        IoResult reason = IoResult::success();
        // Every write fails in the child; the reason is checked there and reported by its exit status.
        const std::optional<bool> ok = runWithWritesFailing([&] {
            const IoResult r = s.read(t.folder);
            const QString want =
                QStringLiteral("Die Datei \u201E%1\u201C ist beschädigt. Sie konnte nicht als "
                               "\u201E%1.beschädigt\u201C aufbewahrt werden und bleibt unverändert.")
                    .arg(path);
            return r.reason() == want ? IoResult::success() : IoResult::failure(r.reason());
        });
        EXPECT_EQ(ok, std::optional<bool>(true)) << "the failure or its reason";
        EXPECT_EQ(fileBytes(path), QByteArray("kurz"));
        EXPECT_EQ(entries(t), QStringList{s.fileName});
    }
}

namespace {

// A settings file as the program reads and then writes it (at a start, at the end or in its
// dialog), with the result that carries a notice if any step set something aside.
struct Written {
    const char* fileName;
    int size;
    std::function<IoResult(const DataFolder&)> readAndWrite;
};

// The result of the step that told something, else the last one's.
IoResult toldOrLast(const IoResult& read, const IoResult& write) {
    return read.notice().isEmpty() ? write : read;
}

QList<Written> writtenSettings() {
    return {
        {"Version.ver", VersionRecord::kSize,
         [](const DataFolder& f) {
             VersionRecord rec;
             const IoResult read = version_lesen(f, rec);
             return toldOrLast(read, version_speichern(f, rec));
         }},
        {"Drucker.drk", PrinterSettings::kSize,
         [](const DataFolder& f) {
             PrinterSettings rec;
             const IoResult read = drucker_einrichten(f, rec);
             return toldOrLast(read, drucker_speichern(f, rec));
         }},
        {"Ereignis.opt", OptionsRecord::kSize,
         [](const DataFolder& f) {
             OptionsRecord rec;
             return optionen_lesen(f, rec).io; // the start writes it back at once
         }},
        {"farben.frb", AppearanceSettings::kSize,
         [](const DataFolder& f) {
             AppearanceSettings rec;
             const IoResult read = farben_lesen(f, rec);
             return toldOrLast(read, farben_speichern(f, rec));
         }},
        {"Datenbild.dtb", ScreenLayoutRecord::kSize,
         [](const DataFolder& f) {
             ScreenLayoutRecord rec;
             const IoResult read = datenbild_lesen(f, rec);
             return toldOrLast(read, datenbild_speichern(f, rec));
         }},
        {"quorin.cfg", ReminderOptions::kSize,
         [](const DataFolder& f) {
             ReminderOptions rec;
             weckoptionen_lesen(f, rec); // Weckling starts on the defaults when it cannot read it
             return weckoptionen_speichern(f, rec);
         }},
    };
}

} // namespace

TEST(DamagedSettings, AWriteKeepsAShortFileWholeAndTheBytesBehindTheRecordOfALongerOne) {
    for (const Written& w : writtenSettings()) {
        const QString name = QString::fromLatin1(w.fileName);
        // What the program writes on a folder without the file: the record every case below ends with.
        TempFolder fresh;
        ASSERT_TRUE(w.readAndWrite(fresh.folder).ok()) << w.fileName;
        const QByteArray record = fileBytes(fresh.path(name));
        ASSERT_EQ(record.size(), w.size) << w.fileName;

        const QByteArray tail = patternBytes(37, 5);
        struct Case {
            const char* label;
            QByteArray held;
        };
        for (const Case& c : {Case{"short", patternBytes(w.size / 2, 7)}, Case{"extended", record + tail},
                              Case{"exact", record}}) {
            SCOPED_TRACE(std::string(w.fileName) + ", " + c.label);
            TempFolder t;
            const QString path = t.path(name);
            writeFile(path, c.held);
            const IoResult r = w.readAndWrite(t.folder);
            ASSERT_TRUE(r.ok()) << r.reason().toStdString();
            EXPECT_EQ(fileBytes(path), record);

            QStringList others = entries(t);
            others.removeAll(name);
            if (std::string(c.label) == "exact") {
                EXPECT_EQ(others, QStringList());
                EXPECT_EQ(r.notice(), QString());
                continue;
            }
            ASSERT_EQ(others.size(), 1);
            const QString kept = t.path(others[0]);
            EXPECT_EQ(r.keptFile(), kept);
            if (std::string(c.label) == "short") {
                EXPECT_EQ(others[0], name + QStringLiteral(".beschädigt"));
                EXPECT_EQ(fileBytes(kept), c.held);
                EXPECT_EQ(r.notice(),
                          QStringLiteral("Die Datei \u201E%1\u201C war beschädigt und wurde mit gültigen "
                                         "Einstellungen neu geschrieben.\nDie beschädigte Datei wurde als "
                                         "\u201E%2\u201C aufbewahrt.")
                              .arg(path, kept));
            } else {
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(name) +
                                               QStringLiteral("\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}$"))
                                .match(others[0])
                                .hasMatch())
                    << others[0].toStdString();
                EXPECT_EQ(fileBytes(kept), tail);
                EXPECT_EQ(
                    r.notice(),
                    QStringLiteral("Am Ende der Datei \u201E%1\u201C stand ein unvollständiger Datensatz "
                                   "(37 Byte).\nEr wurde vor dem Schreiben in der Datei \u201E%2\u201C "
                                   "gesichert.")
                        .arg(path, kept));
            }

            // The file is whole now: the next run writes it without a copy or a word.
            const IoResult again = w.readAndWrite(t.folder);
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.notice(), QString());
            EXPECT_EQ(entries(t).size(), 2);
        }
    }
}
