// Timelines at their element limit: loading a stored timeline of 16,384
// elements and rebuilding its time-point index with the repair pass, and
// moving a large group of elements on shared rows. Loading single elements,
// each from a stream of its own, as the chunk files of a project folder hand
// them to their readers.
//
// The group move runs over a series of sizes up to the element limit, every
// element moved by half its length along 16 rows of touching elements, so
// each is blocked by the next on its row. Target: growth at most n log n over
// the series: each element is looked at a fixed number of times, the rest is
// the lookups of the maps that hold the requests, the results and the
// time-point index. Only the move is timed: the copy of the timeline it
// moves is made and dropped outside the clock.
//
// Adding elements one after another, as a paste or a load of a large
// timeline does, over the same series. Target: growth at most n log n (each
// new element takes the lowest free id and its place in the time-point index).

#include "archive/binary_stream.h"
#include "model/programming/timeline.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <map>
#include <optional>

namespace {

Timeline fullTimeline(std::uint32_t count, std::uint32_t rows)
{
    Timeline timeline;
    timeline.setLength(86400000);
    TimelineOperations ops;
    for (std::uint32_t i = 0; i < count; ++i) {
        TimelineEl element;
        element.setType(TimelineElColour);
        element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(i % rows)));
        const std::int32_t start = static_cast<std::int32_t>(i / rows) * 1000;
        timeline.addElement(element, start, start + 1000, 0, 0, Timeline::NoId, -1, ops);
    }
    return timeline;
}

template <class T>
QByteArray save(const T& object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    object.save(out);
    return bytes;
}

// Reads the object from a stream of its own at the current archive version.
template <class T>
void load(const QByteArray& bytes, T& object)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = Archive::CurrentArchiveVersion;
    object.load(in);
}

void BM_LoadAndValidate(benchmark::State& state)
{
    const QByteArray bytes = save(fullTimeline(Timeline::MaxElements, 64));
    for (auto _ : state) {
        Timeline timeline;
        load(bytes, timeline);
        TimelineOperations ops;
        TimelineElementRepairs repairs;
        timeline.validate(0, ops, repairs);
        benchmark::DoNotOptimize(timeline.getContentEnd());
    }
    state.SetItemsProcessed(state.iterations() * Timeline::MaxElements);
}
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);

void BM_MoveElements(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    const Timeline original = fullTimeline(count, 16);
    // Each round moves a fresh copy. The copy is made, and dropped again with
    // what the move filled in, while the clock stands: dropping 16,384
    // elements frees as many scattered fragments as the move touches, which
    // is no part of the move.
    std::optional<Timeline> timeline;
    std::map<std::uint32_t, std::int32_t> requests;
    Timeline::MoveResult results;
    TimelineOperations ops;
    for (auto _ : state) {
        state.PauseTiming();
        timeline.reset();
        results = {};
        ops.clear();
        timeline.emplace(original);
        requests.clear();
        for (std::uint32_t id = 0; id < count; ++id)
            requests[id] = timeline->getFragment(id).getStart() + 500;
        state.ResumeTiming();
        // Into the result emptied with the clock stopped: its map is freed
        // there, not timed.
        results = timeline->moveElements(requests, ops);
        benchmark::DoNotOptimize(results.moved.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("target: growth at most n log n");
}
BENCHMARK(BM_MoveElements)->Arg(256)->Arg(2048)->Arg(Timeline::MaxElements)->Unit(benchmark::kMillisecond);

void BM_AddElements(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        const Timeline timeline = fullTimeline(count, 16);
        benchmark::DoNotOptimize(timeline.getElementCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("target: growth at most n log n");
}
BENCHMARK(BM_AddElements)->Arg(256)->Arg(2048)->Arg(Timeline::MaxElements)->Unit(benchmark::kMillisecond);

} // namespace

void BM_LoadElementStreams(benchmark::State& state)
{
    TimelineEl element;
    element.setType(TimelineElColour);
    element.linkedRows.insert(FixOrGroupKey::makeFixture(1));
    const QByteArray bytes = save(element);
    const auto streams = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < streams; ++i) {
            TimelineEl loaded;
            load(bytes, loaded);
            benchmark::DoNotOptimize(loaded.getType());
        }
    }
    state.SetItemsProcessed(state.iterations() * streams);
}
BENCHMARK(BM_LoadElementStreams)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
