// The tiled background: a widened tile paints exactly the pattern of the picture tiled from the top
// left, and a large picture is its own tile.
#include "ui/style/appearance.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage paint(const QPixmap& tile, QSize area) {
    QImage out(area, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    chronik::ui::paintTiledBackground(p, tile, area);
    return out;
}

TEST(BackgroundTile, AWidenedTilePaintsThePatternOfThePicture) {
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::white);
    small.setPixelColor(0, 0, Qt::red);
    small.setPixelColor(2, 1, Qt::blue);
    const QPixmap picture = QPixmap::fromImage(small);
    const QPixmap tile = chronik::ui::backgroundTile(picture, 16);
    EXPECT_EQ(tile.size(), QSize(18, 16));
    const QImage painted = paint(tile, QSize(101, 37));
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            ASSERT_EQ(painted.pixelColor(x, y), small.pixelColor(x % 3, y % 2)) << x << "," << y;
        }
    }
    const QPixmap large = QPixmap::fromImage(QImage(20, 16, QImage::Format_RGB32));
    EXPECT_EQ(chronik::ui::backgroundTile(large, 16).cacheKey(), large.cacheKey());
    EXPECT_TRUE(chronik::ui::backgroundTile(QPixmap()).isNull());
}

} // namespace
