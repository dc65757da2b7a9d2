// The streaming writer gathers its bytes into aligned pieces; whatever the sizes of the writes, the
// file holds exactly the bytes written, and nothing of them before commit().
#include "core/storage/safewriter.h"

#include "support/datafolder_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace chronik::storage {
namespace {

// The first term alone repeats every 256 bytes. The second adds one after every 4099 bytes, so
// pieces that changed places differ: byte 0 is 0, while byte 8192 is (57344 + 1) & 255 = 1.
QByteArray pattern(qint64 size) {
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        b[i] = static_cast<char>((i * 7 + i / 4099) & 0xFF);
    }
    return b;
}

struct WriteSizes {
    const char* name;
    std::vector<qint64> sizes; // the sizes of the writes one after the other
};

// GoogleTest finds this by the type of its argument and prints the name of the case instead of a
// long list of sizes.
void PrintTo(const WriteSizes& w, std::ostream* os) {
    *os << w.name;
}

class SafeWriterPieces : public ::testing::TestWithParam<WriteSizes> {};

TEST_P(SafeWriterPieces, TheFileHoldsExactlyTheBytesWritten) {
    test::TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("Buch.was"));
    // An existing file with known contents makes a change before the commit visible.
    dir.write(QStringLiteral("Buch.was"), QByteArray("old contents"));
    qint64 total = 0;
    for (qint64 s : GetParam().sizes) {
        total += s;
    }
    // One pattern runs through all the writes, so bytes lost or doubled at the border of two
    // writes shift what follows.
    const QByteArray data = pattern(total);
    SafeWriter w(path);
    ASSERT_TRUE(w.open());
    qint64 at = 0;
    for (qint64 s : GetParam().sizes) {
        ASSERT_TRUE(w.write(data.constData() + at, s));
        at += s;
    }
    EXPECT_EQ(dir.read(QStringLiteral("Buch.was")), QByteArray("old contents")) << "changed before commit";
    ASSERT_TRUE(w.commit().ok());
    const QByteArray written = dir.read(QStringLiteral("Buch.was"));
    ASSERT_EQ(written.size(), data.size());
    // Compared inside EXPECT_TRUE so that a failure does not print the contents, which come to
    // about 10.5 million bytes in the largest case.
    EXPECT_TRUE(written == data);
}

// The sizes are built from the writer's own piece size, so they stay on its borders if that size
// changes.
constexpr qint64 kP = SafeWriter::kPiece;

// The cases aim at the borders of a piece. In "SmallThenLargeThenSmall" the first byte puts the
// large write off the border, and 1 + 2 * kP + kP - 1 = 3 * kP meets it again before the last 5
// bytes. In the last case 3 bytes are free when the large write comes. "Nothing" commits without a
// write and must leave an empty file. The names become parts of test names, so they hold only
// letters.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SafeWriterPieces,
    ::testing::Values(WriteSizes{"Nothing", {}}, WriteSizes{"OneSmallWrite", {608}},
                      WriteSizes{"RecordsAcrossSeveralPieces", std::vector<qint64>(1000, 10552)},
                      WriteSizes{"ExactPieces", {kP, kP}},
                      WriteSizes{"OneWriteOfSeveralPiecesAndARest", {3 * kP + 17}},
                      WriteSizes{"SmallThenLargeThenSmall", {1, 2 * kP, kP - 1, 5}},
                      WriteSizes{"ALargeWriteFillsTheGatheredPieceFirst", {kP - 3, kP + 10, 3}}),
    [](const ::testing::TestParamInfo<WriteSizes>& i) { return std::string(i.param.name); });

struct StatOf {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

StatOf statOf(const QString& path) {
    struct stat st {};
    // A check that goes on after failure, since the ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // The mask drops the file type from the mode and keeps the permission bits along with the
    // set-id and sticky bits.
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// A rewrite keeps the mode of the file it replaces, also for root (who may write a read-only file), and
// for root also its owner and group. Both the whole-file write and the streaming writer go through here.
TEST(SafeWriter, ARewriteKeepsTheModeOwnerAndGroupOfTheFile) {
    test::TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("Haus.was"));
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : {mode_t(0444), mode_t(0640), mode_t(0600), mode_t(0604), mode_t(0755)}) {
        dir.write(QStringLiteral("Haus.was"), QByteArray("old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (root) {
            // Only root may give a file away, so other users check just that owner and group stay
            // their own.
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        const StatOf before = statOf(path);
        // Both ways of writing run one after the other on the same file, so the mode, owner and
        // group have to survive two replacements.
        ASSERT_TRUE(writeWholeFile(path, QByteArray("new")).ok()) << std::oct << mode;
        SafeWriter w(path);
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(w.write(pattern(kP + 5)));
        ASSERT_TRUE(w.commit().ok());
        const StatOf after = statOf(path);
        EXPECT_EQ(after.mode, mode) << "mode " << std::oct << mode << " became " << after.mode;
        EXPECT_EQ(after.uid, before.uid) << std::oct << mode;
        EXPECT_EQ(after.gid, before.gid) << std::oct << mode;
        EXPECT_EQ(dir.read(QStringLiteral("Haus.was")), pattern(kP + 5));
        // Without the removal the next round would have to write into a file that may be
        // read-only, such as the one of mode 0444.
        QFile::remove(path);
    }
}

TEST(SafeWriter, ANewFileGetsTheModeOfTheUmask) {
    test::TempDataFolder dir;
    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // leave the test early and pass the changed mask on to later tests.
    const mode_t mask = ::umask(0027);
    const QString path = dir.filePath(QStringLiteral("Neu.sti"));
    const bool written = writeWholeFile(path, QByteArray("x")).ok();
    ::umask(mask);
    ASSERT_TRUE(written);
    // The usual 0666 for new files without the bits of 0027 gives 0640.
    EXPECT_EQ(statOf(path).mode, mode_t(0640));
}

} // namespace
} // namespace chronik::storage
