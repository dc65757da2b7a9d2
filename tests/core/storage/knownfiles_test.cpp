// Telling changes by others from the program's own: every kind of change (append, in-place write,
// replace by rename, creation, removal) is noted once, and a recorded state is no change.
#include "core/storage/knownfiles.h"

#include "support/datafolder_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace chronik::storage {
namespace {

TEST(KnownFiles, EveryChangeAfterTheRecordIsNotedOnceAndTakenOnce) {
    struct Case {
        const char* name;
        bool fileBefore;
        std::function<void(test::TempDataFolder&)> change;
    };
    const Case cases[] = {
        {"append", true,
         [](test::TempDataFolder& d) {
             QFile f(d.filePath("Haus.was"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("b");
         }},
        {"same size in place", true,
         [](test::TempDataFolder& d) {
             QFile f(d.filePath("Haus.was"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write("x");
         }},
        {"replaced by rename", true,
         [](test::TempDataFolder& d) {
             d.write("neu", "a");
             ASSERT_EQ(std::rename(QFile::encodeName(d.filePath("neu")).constData(),
                                   QFile::encodeName(d.filePath("Haus.was")).constData()),
                       0);
         }},
        {"removed", true,
         [](test::TempDataFolder& d) { ASSERT_TRUE(QFile::remove(d.filePath("Haus.was"))); }},
        {"created", false, [](test::TempDataFolder& d) { d.write("Haus.was", "a"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataFolder d;
        if (c.fileBefore) {
            d.write("Haus.was", "a");
        }
        const QString path = d.filePath("Haus.was");
        KnownFiles known;
        known.record(path);
        EXPECT_FALSE(known.compare(path));
        EXPECT_FALSE(known.takeChange({path}));
        c.change(d);
        EXPECT_TRUE(known.compare(path));
        EXPECT_FALSE(known.compare(path)) << "noted once";
        EXPECT_TRUE(known.takeChange({QString(), d.filePath("Termin.trm"), path}));
        EXPECT_FALSE(known.takeChange({path})) << "told once";
    }
}

TEST(KnownFiles, OwnWritesAndFilesNeverSeenAreNoChange) {
    test::TempDataFolder d;
    const QString path = d.filePath("Haus.was");
    KnownFiles known;
    d.write("Haus.was", "a");
    EXPECT_FALSE(known.takeChange({path})) << "first sight is a reading";
    d.write("Haus.was", "ab");
    known.record(path); // the program wrote it
    EXPECT_FALSE(known.takeChange({path}));

    // A change noted but not yet told is settled by the program's next reading.
    d.write("Haus.was", "abc");
    EXPECT_TRUE(known.compare(path));
    known.record(path);
    EXPECT_FALSE(known.takeChange({path}));
}

} // namespace
} // namespace chronik::storage
