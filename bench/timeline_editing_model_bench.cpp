// What the timeline editor does on every pointer move over a timeline at its
// element limit (16,384 elements in 64 rows): the nearest element edge for
// snapping over every row and the hit test of the row under the pointer, with
// every row's edges built, and again right after an edit has dropped the
// edges of the one row it touched. Beside them, building all 64 rows' edges
// from nothing, as the first paint after a timeline is set does.

#include "bench_main.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_full_timeline.h"
#include "bench_project_database.h"
#include "editor/timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using BenchSupport::fullTimelineRowKey;
constexpr std::uint32_t Rows = BenchSupport::FullTimelineRows;
constexpr std::uint32_t Elements = BenchSupport::FullTimelineElements;
constexpr std::int32_t Slot = BenchSupport::FullTimelineSlot;

std::uint64_t rowKey(std::uint32_t row)
{
    return fullTimelineRowKey(row);
}

struct FullTimeline
{
    FullTimeline() { model.setTimeline(std::int32_t(id)); }

    BenchProjectDatabase db;
    Archive::ObjectId id = BenchSupport::addFullTimeline();
    BenchSupport::FullTimelineRowModel model;
};

// The pointer sweeps across the timeline and down the rows, as a user does.
void pointerMove(FullTimeline& t, std::uint32_t step)
{
    const std::int64_t time = std::int64_t(step * 7919u % (Elements / Rows * Slot));
    const std::uint64_t row = rowKey(step % Rows);
    const double scale = 0.05;
    benchmark::DoNotOptimize(t.model.nearestBoundary(time, 0, false, false));
    benchmark::DoNotOptimize(t.model.hitTest(row, time, scale));
}

void BM_PointerMoveOverBuiltRows(benchmark::State& state)
{
    FullTimeline t;
    for (std::uint32_t row = 0; row < Rows; ++row)
        t.model.rowBoundaries(rowKey(row));
    std::uint32_t step = 0;
    for (auto _ : state)
        pointerMove(t, ++step);
}
BENCHMARK(BM_PointerMoveOverBuiltRows)->Unit(benchmark::kMicrosecond);

// After an edit of one element: its row's edges are built again on the move.
void BM_PointerMoveAfterAnEditOfOneElement(benchmark::State& state)
{
    FullTimeline t;
    for (std::uint32_t row = 0; row < Rows; ++row)
        t.model.rowBoundaries(rowKey(row));
    std::uint32_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The report a time edit sends for element (step % Elements).
        t.model.notifyFadeTimesChanged(std::uint32_t(t.id), {++step % Elements});
        state.ResumeTiming();
        pointerMove(t, step);
    }
}
BENCHMARK(BM_PointerMoveAfterAnEditOfOneElement)->Unit(benchmark::kMicrosecond);

void BM_BuildEveryRowsEdges(benchmark::State& state)
{
    FullTimeline t;
    for (auto _ : state) {
        state.PauseTiming();
        t.model.reloadTimeline();
        state.ResumeTiming();
        for (std::uint32_t row = 0; row < Rows; ++row)
            benchmark::DoNotOptimize(t.model.rowBoundaries(rowKey(row)));
    }
}
BENCHMARK(BM_BuildEveryRowsEdges)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
