// The main window's tiled background: one repaint of a 1920 x 1080 client area with a square picture
// of the given edge, painted as the main window paints it (the tile widened once when the picture
// is loaded, then one tiled fill), and the plain loop of one pixmap per tile
// (the places appearance::tilePositions gives) it is measured against.
#include "core/appearance/mainframe.h"
#include "ui/style/appearance.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

constexpr QSize kArea(1920, 1080);

bool ensureGuiApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        // Kept to the end of the process, as in the other benchmarks.
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QPixmap picture(int edge) {
    QImage image(edge, edge, QImage::Format_RGB32);
    image.fill(QColor(120, 150, 180));
    image.setPixelColor(0, 0, QColor(30, 40, 50));
    return QPixmap::fromImage(image);
}

void BM_Background_Paint(benchmark::State& state) {
    if (!ensureGuiApp()) {
        state.SkipWithError("no GUI application");
        return;
    }
    const QPixmap tile = chronik::ui::backgroundTile(picture(static_cast<int>(state.range(0))));
    QImage target(kArea, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        chronik::ui::paintTiledBackground(p, tile, kArea);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_Background_PaintEachTile(benchmark::State& state) {
    if (!ensureGuiApp()) {
        state.SkipWithError("no GUI application");
        return;
    }
    const QPixmap tile = picture(static_cast<int>(state.range(0)));
    QImage target(kArea, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        for (const QPoint& at : chronik::appearance::tilePositions(tile.size(), kArea)) {
            p.drawPixmap(at, tile);
        }
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(BM_Background_Paint)->Arg(1)->Arg(128)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Background_PaintEachTile)
    ->Arg(1)
    ->Arg(128)
    ->UseRealTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
