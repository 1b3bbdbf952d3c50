// The application's plan over a project of 2,000 fixtures placed by 4,000
// instances in nested spaces, with scenes and stations:
// - open to painted: the plan filled from the project and painted once into a
//   1920 x 1080 picture of the whole plan (target under 200 ms);
// - a full repaint of a 1920 x 1080 view at 20 % zoom (target under 16 ms);
// - the per-tick walk over the 4,000 fixture items with live output shown,
//   every element changed and none changed (target well under the 66 ms
//   tick, with no allocation per item: the allocations of one walk are
//   counted).

#include "bench_main.h"
#include "archive/typed_access.h"
#include "bench_plan_project.h"
#include "bench_project_database.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/vesko_plan_scene.h"
#include "playback/playback_engine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_allocations{0};

constexpr int Fixtures = 2000;
constexpr int Instances = 4000;
constexpr double PlanSize = 200000; // millimetres

void buildProject()
{
    Archive::EditContext edit;
    addDensePlanProject(PlanSize, Fixtures, Instances);
    edit.commit();
}

struct PlanBench
{
    PlanBench()
    {
        buildProject();
        context.shared.geometry = &geometry;
        context.pictures.feedback = &feedback;
    }
    BenchProjectDatabase database;
    GeometryCache geometry;
    PlanFeedbackImageSet images;
    PlanFeedback feedback{images, PlaybackEngine::get()};
    VeskoPlanScene::Services context;
};

PlanBench& bench()
{
    static PlanBench shared;
    return shared;
}

void paint(VeskoPlanScene& plan, QImage& picture, const QRectF& source)
{
    QPainter painter(&picture);
    plan.render(&painter, QRectF(picture.rect()), source, Qt::IgnoreAspectRatio);
}

void BM_PlanOpenToPainted(benchmark::State& state)
{
    PlanBench& shared = bench();
    QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int items = 0;
    for (auto _ : state) {
        shared.geometry.clear();
        VeskoPlanScene plan(shared.context);
        plan.loadLayout();
        paint(plan, picture, plan.sceneRect());
        items = int(plan.items().size());
        state.PauseTiming();
        plan.clear();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
}

void BM_PlanRepaintAtTwentyPercent(benchmark::State& state)
{
    PlanBench& shared = bench();
    VeskoPlanScene plan(shared.context);
    plan.loadLayout();
    QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // 1920 x 1080 pixels at 20 %: 9,600 x 5,400 mm of the plan's densest corner.
    const QRectF source(0, 0, 1920 / 0.2, 1080 / 0.2);
    int shown = 0;
    for (const QGraphicsItem* item : plan.items(source))
        shown += item->type() == VeskoPlanFixtureItem::Type ? 1 : 0;
    for (auto _ : state)
        paint(plan, picture, source);
    state.counters["fixtures_shown"] = shown;
}

void BM_UpdateFeedbackOfAllItems(benchmark::State& state)
{
    PlanBench& shared = bench();
    shared.feedback.activate();
    VeskoPlanScene plan(shared.context);
    plan.loadLayout();
    plan.fixtureStore().setFeedbackShownOnAllItems(true);
    const bool allChanged = state.range(0) != 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (allChanged)
            for (int element = 0; element < Fixtures; ++element)
                PlanFeedback::onOutputChanged(element, 0, &shared.feedback);
        const std::size_t before = g_allocations.load();
        state.ResumeTiming();
        plan.fixtureStore().updateFeedbackOfAllItems();
        allocations = g_allocations.load() - before;
    }
    state.counters["items"] = double(plan.fixtureStore().entries().size());
    state.counters["allocations_per_walk"] = double(allocations);
    state.SetLabel(allChanged ? "every element changed" : "nothing changed");
    plan.clear();
    shared.feedback.deactivate();
}

} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

BENCHMARK(BM_PlanOpenToPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanRepaintAtTwentyPercent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateFeedbackOfAllItems)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
