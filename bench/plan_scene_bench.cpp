// Plan scene painting and selection: the grid of a 100 m x 100 m plan in
// millimetres (lines every 100 mm, majors every metre) painted into a
// 1920 x 1080 image at zoom 1 %, 20 %, 100 % and 400 %, as lines and as dots;
// and a rubber band selection over 10,000 items. Target: every paint and
// selection well inside one 16 ms frame.

#include "bench_main.h"
#include "pellin_widgets/plan/plan_scene.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr double kPlan = 100000; // millimetres

class BenchScene : public PlanScene
{
public:
    BenchScene()
    {
        setSceneRect(0, 0, kPlan, kPlan);
        setBackgroundColour(Qt::white);
        setGridSpacing(100);
        setGridSubdivisions(10);
    }

    void select(const QPointF& from, const QPointF& to) { rubberBandSelect(from, to, Qt::NoModifier, FinalSelection); }
    qsizetype selected = 0;

protected:
    void applySelection(const QList<QGraphicsItem*>& items, Qt::KeyboardModifiers) override { selected = items.size(); }
};

void BM_GridPaint(benchmark::State& state)
{
    const double zoom = state.range(0) / 100.0;
    BenchScene scene;
    scene.setGridStyle(int(state.range(1)));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // The middle of the plan, as a view centred on it shows.
    const QSizeF shown(1920 / zoom, 1080 / zoom);
    const QRectF source(QPointF(kPlan / 2 - shown.width() / 2, kPlan / 2 - shown.height() / 2), shown);
    for (auto _ : state) {
        QPainter painter(&image);
        scene.render(&painter, QRectF(image.rect()), source, Qt::IgnoreAspectRatio);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(state.range(1) == PlanScene::GridLines ? "lines" : "dots");
}

void BM_RubberBandSelect(benchmark::State& state)
{
    BenchScene scene;
    // 100 x 100 items of 500 mm, one every metre.
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 100; ++column) {
            auto* item = scene.addRect(0, 0, 500, 500);
            item->setPos(column * 1000.0 + 250, row * 1000.0 + 250);
        }
    for (auto _ : state) {
        scene.select(QPointF(0, 0), QPointF(kPlan / 2, kPlan));
        benchmark::DoNotOptimize(scene.selected);
    }
    state.counters["selected"] = double(scene.selected);
}

} // namespace

BENCHMARK(BM_GridPaint)
    ->ArgsProduct({{1, 20, 100, 400}, {PlanScene::GridLines, PlanScene::GridDots}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandSelect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
