// The editor's drawing and editing against the game's frame of 57 ms: the
// whole 40 x 30 cave redrawn at each zoom, and one edit with everything it
// sets off (undo step, checks with their 50 still steps, status, redraw).
//
// bench_editor [benchmark options]; runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise. The yardstick is BM_CopyScreen, a plain
// copy of a picture as large as the cave at zoom 2.
#include "CaveView.h"
#include "EditorWindow.h"

#include "CaveText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QImage& Sheet() {
    static QImage sheet(QStringLiteral(ROKKADU_SOURCE_DIR "/data/RKICONS.BMP"));
    return sheet;
}

// The largest cave, with something of every kind in it.
rk::LevelMap BusyCave() {
    rk::LevelMap map = rk::NewCave(rk::MaxWidth, rk::MaxHeight);
    const rk::CellCode kinds[] = {rk::Dirt, rk::Wall, rk::Boulder, rk::Gem, rk::Bomb, rk::Empty};
    for (int col = 3; col <= 38; ++col)
        for (int row = 4; row <= 28; ++row)
            rk::CellAt(map, col, row) = kinds[(col * 7 + row * 3) % 6];
    rk::CellAt(map, 10, 2) = rk::Monster;
    return map;
}

void BM_CaveViewRedraw(benchmark::State& state) {
    const rk::LevelMap map = BusyCave();
    rk::CaveView view(Sheet());
    view.SetZoom(static_cast<int>(state.range(0)));
    view.SetMap(&map);
    QImage target(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_CaveViewRedraw)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_OneEdit(benchmark::State& state) {
    rk::EditorWindow window(Sheet());
    window.ResizeCave(rk::MaxWidth, rk::MaxHeight, true);
    rk::CaveDocument doc = window.Document();
    doc.Map = BusyCave();
    window.ApplyDocument(doc);
    QImage target(window.View()->size(), QImage::Format_RGB32);
    bool gem = false;
    for (auto _ : state) {
        // One cell changed, checked, shown: what a click costs.
        gem = !gem;
        window.FillRectangle(20, 15, 20, 15, gem ? rk::Gem : rk::Dirt);
        window.View()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_OneEdit)->Unit(benchmark::kMicrosecond);

void BM_CopyScreen(benchmark::State& state) {
    QImage from(40 * 48, 30 * 48, QImage::Format_RGB32);
    from.fill(Qt::darkGray);
    QImage to(from.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&to);
        p.drawImage(0, 0, from);
        p.end();
        benchmark::DoNotOptimize(to.constBits());
    }
}
BENCHMARK(BM_CopyScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
