// The streaming writer gathers its bytes into aligned pieces; whatever the sizes of the writes, the
// file holds exactly the bytes written, and nothing of them before commit().
#include "core/storage/safewriter.h"

#include "support/datafolder_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace chronik::storage {
namespace {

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

void PrintTo(const WriteSizes& w, std::ostream* os) {
    *os << w.name;
}

class SafeWriterPieces : public ::testing::TestWithParam<WriteSizes> {};

TEST_P(SafeWriterPieces, TheFileHoldsExactlyTheBytesWritten) {
    test::TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("Buch.was"));
    dir.write(QStringLiteral("Buch.was"), QByteArray("old contents"));
    qint64 total = 0;
    for (qint64 s : GetParam().sizes) {
        total += s;
    }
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
    EXPECT_TRUE(written == data);
}

constexpr qint64 kP = SafeWriter::kPiece;

INSTANTIATE_TEST_SUITE_P(
    Sizes, SafeWriterPieces,
    ::testing::Values(WriteSizes{"Nothing", {}}, WriteSizes{"OneSmallWrite", {608}},
                      WriteSizes{"RecordsAcrossSeveralPieces", std::vector<qint64>(1000, 10552)},
                      WriteSizes{"ExactPieces", {kP, kP}},
                      WriteSizes{"OneWriteOfSeveralPiecesAndARest", {3 * kP + 17}},
                      WriteSizes{"SmallThenLargeThenSmall", {1, 2 * kP, kP - 1, 5}},
                      WriteSizes{"ALargeWriteFillsTheGatheredPieceFirst", {kP - 3, kP + 10, 3}}),
    [](const ::testing::TestParamInfo<WriteSizes>& i) { return std::string(i.param.name); });

} // namespace
} // namespace chronik::storage
