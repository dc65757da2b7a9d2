// The copy of the backup and the restore on real folders: a data folder of 2,000 files copied and
// compared byte for byte with its times and links, the automatic selection, replacing and keeping
// existing files, cancelling between pieces and stopping at the first failure.
#include "core/backup/copyengine.h"

#include "core/backup/copyplan.h"
#include "core/storage/datafolder.h"
#include "support/datafolder_fixture.h"
#include "support/files.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace chronik::backup {
namespace {

constexpr qint64 kBig = 9 * 1024 * 1024;

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray pattern(qint64 size, int seed) {
    QByteArray b(size, Qt::Uninitialized);
    quint32 x = 2654435761u * quint32(seed + 1);
    for (qint64 i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 24);
    }
    return b;
}

// A data folder of files in subfolders: umlaut names, a hidden file, empty folders, links to a
// file, to a folder and to nothing, and one file of 9 MB. files counts the plain files.
void makeDataFolder(const QString& root, int files) {
    const QDateTime old(QDate(2023, 7, 14), QTime(8, 30, 15, 250));
    writeFile(root + QStringLiteral("/Groß.was"), pattern(kBig, 0), old);
    writeFile(root + QStringLiteral("/.versteckt"), "geheim", old.addDays(1));
    for (int i = 0; i < files - 2; ++i) {
        const QString path =
            QStringLiteral("%1/Dokumente/Jahr %2/Übersicht ä %3.txt").arg(root).arg(2000 + i % 20).arg(i);
        writeFile(path, pattern(i % 2000, i), old.addSecs(i * 61));
    }
    QDir().mkpath(root + QStringLiteral("/Leer/Innen"));
    ASSERT_TRUE(QFile::link(QStringLiteral("Groß.was"), root + QStringLiteral("/Verweis.was")));
    ASSERT_TRUE(QFile::link(QStringLiteral("Dokumente"), root + QStringLiteral("/Dokumentverweis")));
    ASSERT_TRUE(QFile::link(QStringLiteral("gibt es nicht"), root + QStringLiteral("/Ins Leere")));
}

QStringList entriesBelow(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out << QDir(root).relativeFilePath(it.next());
    }
    out.sort();
    return out;
}

std::string linkTarget(const QString& path) {
    return std::filesystem::read_symlink(QFile::encodeName(path).toStdString()).string();
}

// Every entry of from is in to with the same kind, bytes and modification time; a link is still a
// link with the same target; nothing else is in to.
void expectSameTree(const QString& from, const QString& to) {
    const QStringList entries = entriesBelow(from);
    EXPECT_EQ(entriesBelow(to), entries);
    for (const QString& rel : entries) {
        SCOPED_TRACE(rel.toStdString());
        const QFileInfo a(from + QLatin1Char('/') + rel);
        const QFileInfo b(to + QLatin1Char('/') + rel);
        ASSERT_EQ(b.isSymLink(), a.isSymLink());
        if (a.isSymLink()) {
            EXPECT_EQ(linkTarget(b.filePath()), linkTarget(a.filePath()));
            continue;
        }
        ASSERT_EQ(b.isDir(), a.isDir());
        EXPECT_EQ(b.lastModified(), a.lastModified());
        if (!a.isDir()) {
            EXPECT_EQ(test::fileBytes(b.filePath()), test::fileBytes(a.filePath()));
        }
    }
}

TEST(CopyEngine, BacksUpTwoThousandFilesAsTheyAreAndRestoresThree) {
    QTemporaryDir tmp;
    const QString data = tmp.path() + QStringLiteral("/Chronik");
    const QString saved = tmp.path() + QStringLiteral("/Chronik_05_03_2025");
    makeDataFolder(data, 2000);

    const CopyPlan plan = manualPlan(data, saved);
    EXPECT_EQ(plan.files, 2000 + 3); // the files and the three links
    CopyEngine engine(plan);
    const CopyOutcome outcome = engine.run();
    ASSERT_TRUE(outcome.io) << outcome.io.reason().toStdString();
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.filesCopied, 2003);
    expectSameTree(data, saved);
    EXPECT_TRUE(QFileInfo(saved + QStringLiteral("/Leer/Innen")).isDir());
    EXPECT_EQ(engine.progress().bytesDone, plan.bytes);
    EXPECT_EQ(engine.progress().filesDone, 2003);

    // Three files changed in the data folder come back from the backup, each over its live file.
    const QStringList three = {"Übersicht ä 0.txt", "Übersicht ä 20.txt", "Übersicht ä 40.txt"};
    const QString live = data + QStringLiteral("/Dokumente/Jahr 2000");
    for (const QString& name : three) {
        writeFile(live + QLatin1Char('/') + name, "neu", QDateTime::currentDateTime());
    }
    CopyEngine restore(restorePlan(saved + QStringLiteral("/Dokumente/Jahr 2000"), three, live, data));
    ASSERT_TRUE(restore.run().io);
    expectSameTree(saved + QStringLiteral("/Dokumente/Jahr 2000"), live);
}

TEST(CopyEngine, AutomaticPlanTakesTheSixKindsInTheirOrder) {
    test::TempDataFolder d;
    for (const char* name :
         {"HAUS.WAS", "Auto.was", "haus.sti", "Termin.trm", "Drucker.drk", "farben.frb", "Ereignis.opt",
          "Datenbild.dtb", "Version.ver", "farb.txt", ".was", "Haus.regeln"}) {
        d.write(QString::fromUtf8(name), name);
    }
    QDir().mkpath(d.filePath(QStringLiteral("Ordner.was")));
    const CopyPlan plan = automaticPlan(d.folder(), QStringLiteral("/ziel/05_03_2025/"));
    QStringList destinations;
    for (const CopyItem& item : plan.items) {
        destinations << shownPath(item.destination);
    }
    EXPECT_EQ(destinations, QStringList({"/ziel/05_03_2025/Auto.was", "/ziel/05_03_2025/HAUS.WAS",
                                         "/ziel/05_03_2025/haus.sti", "/ziel/05_03_2025/Drucker.drk",
                                         "/ziel/05_03_2025/farben.frb", "/ziel/05_03_2025/Ereignis.opt",
                                         "/ziel/05_03_2025/Haus.regeln"}));
    EXPECT_EQ(plan.bytes, 8 + 8 + 8 + 11 + 10 + 12 + 11);
}

TEST(CopyEngine, ReplacesOrKeepsExistingFiles) {
    QTemporaryDir tmp;
    const QString from = tmp.path() + QStringLiteral("/von");
    const QString to = tmp.path() + QStringLiteral("/nach");
    const QDateTime t(QDate(2024, 1, 2), QTime(3, 4, 5));
    writeFile(from + QStringLiteral("/Haus.was"), "aus der Sicherung", t);
    writeFile(from + QStringLiteral("/neu.sti"), "neu", t);
    writeFile(to + QStringLiteral("/Haus.was"), "live", t.addDays(9));
    ASSERT_TRUE(
        QFile::setPermissions(to + QStringLiteral("/Haus.was"), QFile::ReadOwner | QFile::WriteOwner));

    CopyEngine keep(manualPlan(from, to), CopyEngine::Existing::Keep);
    ASSERT_TRUE(keep.run().io);
    EXPECT_EQ(test::fileBytes(to + QStringLiteral("/Haus.was")), "live");
    EXPECT_EQ(test::fileBytes(to + QStringLiteral("/neu.sti")), "neu");
    EXPECT_EQ(keep.progress().filesTotal, 1);
    EXPECT_EQ(keep.progress().bytesTotal, 3);

    // A name that would leave the target is not planned.
    EXPECT_TRUE(restorePlan(from, QStringList{"../neu.sti", "a/b"}, to, to).items.isEmpty());
    // A restore names the live file ignoring case and replaces it, keeping its mode.
    writeFile(from + QStringLiteral("/HAUS.WAS"), "groß geschrieben", t);
    ASSERT_TRUE(CopyEngine(restorePlan(from, QStringList{"HAUS.WAS"}, to, to)).run().io);
    EXPECT_EQ(QDir(to).entryList(QDir::Files, QDir::Name), QStringList({"Haus.was", "neu.sti"}));
    EXPECT_EQ(test::fileBytes(to + QStringLiteral("/Haus.was")), "groß geschrieben");
    EXPECT_EQ(
        QFileInfo(to + QStringLiteral("/Haus.was")).lastModified().toString(Qt::ISODateWithMs).toStdString(),
        t.toString(Qt::ISODateWithMs).toStdString());
    EXPECT_EQ(QFile::permissions(to + QStringLiteral("/Haus.was")) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST(CopyEngine, ProgressCountsPiecesOfLargeFilesAndTotalsComeFirst) {
    QTemporaryDir tmp;
    const QString from = tmp.path() + QStringLiteral("/von");
    writeFile(from + QStringLiteral("/a.txt"), "abc", QDateTime::currentDateTime());
    writeFile(from + QStringLiteral("/b.was"), pattern(kBig, 3), QDateTime::currentDateTime());
    CopyEngine engine(manualPlan(from, tmp.path() + QStringLiteral("/nach")));
    EXPECT_EQ(engine.progress().filesTotal, 2);
    EXPECT_EQ(engine.progress().bytesTotal, kBig + 3);
    QList<CopyProgress> seen;
    engine.setObserver([&seen](const CopyProgress& p) { seen << p; });
    ASSERT_TRUE(engine.run().io);
    // While b.was is copied the bytes grow piece by piece (4 MB, 8 MB, 9 MB) with one file done.
    QList<qint64> withinBig;
    for (const CopyProgress& p : seen) {
        EXPECT_EQ(p.bytesTotal, kBig + 3);
        if (p.filesDone == 1 && p.bytesDone > 3) {
            withinBig << p.bytesDone - 3;
        }
    }
    EXPECT_EQ(withinBig, QList<qint64>({4 << 20, 8 << 20, kBig}));
    EXPECT_EQ(seen.back().filesDone, 2);
}

TEST(CopyEngine, CancelLeavesNoHalfWrittenAndNoTemporaryFile) {
    QTemporaryDir tmp;
    const QString data = tmp.path() + QStringLiteral("/Chronik");
    const QString saved = tmp.path() + QStringLiteral("/Sicherung");
    makeDataFolder(data, 60);
    CopyEngine engine(manualPlan(data, saved));
    // Cancelled after the first piece of the 9 MB file.
    engine.setObserver([&engine](const CopyProgress& p) {
        if (p.source.endsWith(QStringLiteral("Groß.was")) && p.bytesDone > 0) {
            engine.cancel();
        }
    });
    const CopyOutcome outcome = engine.run();
    EXPECT_TRUE(outcome.io);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(QFileInfo::exists(saved + QStringLiteral("/Groß.was")));
    // What is there was planned and is whole; nothing else lies in the backup.
    const QStringList there = entriesBelow(saved);
    const QStringList planned = entriesBelow(data);
    for (const QString& rel : there) {
        SCOPED_TRACE(rel.toStdString());
        EXPECT_TRUE(planned.contains(rel));
        const QFileInfo fi(saved + QLatin1Char('/') + rel);
        if (fi.isFile() && !fi.isSymLink()) {
            EXPECT_EQ(test::fileBytes(fi.filePath()), test::fileBytes(data + QLatin1Char('/') + rel));
        }
    }
    EXPECT_EQ(outcome.filesCopied, there.size() - 21); // less the folders: Dokumente, its 20 years
}

TEST(CopyEngine, StopsAtTheFirstFailureWithItsReason) {
    QTemporaryDir tmp;
    const QString from = tmp.path() + QStringLiteral("/von");
    const QString to = tmp.path() + QStringLiteral("/nach");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeFile(from + QLatin1Char('/') + QLatin1String(name), name, QDateTime::currentDateTime());
    }
    // A file that goes after the plan was made cannot be read; the copy ends there.
    const CopyPlan plan = manualPlan(from, to);
    ASSERT_TRUE(QFile::remove(from + QStringLiteral("/b.txt")));
    const CopyOutcome lost = CopyEngine(plan).run();
    EXPECT_EQ(lost.io.reason(),
              QStringLiteral("Die Datei „%1/b.txt“ konnte nicht gelesen werden.").arg(from));
    EXPECT_FALSE(lost.cancelled);
    EXPECT_EQ(lost.filesCopied, 1);
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));

    // A target that is a file cannot become a folder.
    writeFile(tmp.path() + QStringLiteral("/datei"), "x", QDateTime::currentDateTime());
    const CopyOutcome blocked = CopyEngine(manualPlan(from, tmp.path() + QStringLiteral("/datei"))).run();
    EXPECT_EQ(blocked.io.reason(),
              QStringLiteral("Der Ordner „%1/datei“ konnte nicht angelegt werden.").arg(tmp.path()));
    EXPECT_EQ(blocked.filesCopied, 0);
}

} // namespace
} // namespace chronik::backup
