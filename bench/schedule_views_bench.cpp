// A week column view's refill and pointer tracking: 1,000 occurrences laid
// out in overlap slots over seven day columns of 1,440 minute cells (those
// that cross midnight cut into one item per day), then a hit test at the
// centre of every cell, as the mouse handler does while the pointer moves.

#include "scheduling/views/event_instance.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Scheduling::EventInstance;
using Scheduling::Views::Item;
using Scheduling::Views::ItemCache;

constexpr int Days = 7;
constexpr int Minutes = 1440;

std::vector<EventInstance> occurrences()
{
    std::vector<EventInstance> result;
    result.reserve(1000);
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (std::uint32_t i = 0; i < 1000; ++i) {
        const QDateTime start(QDate(2023, 3, 6).addDays(next(Days)), QTime(0, 0).addSecs(60 * next(Minutes)), Qt::UTC);
        result.emplace_back(start, 60 * (15 + next(240)), i, start.date());
    }
    return result;
}

// One item per day the occurrence touches within the week.
std::vector<std::unique_ptr<Item>> itemsOf(const std::vector<EventInstance>& list)
{
    const QDate first(2023, 3, 6);
    std::vector<std::unique_ptr<Item>> items;
    for (const EventInstance& occurrence : list) {
        int day = static_cast<int>(first.daysTo(occurrence.start.date()));
        int from = occurrence.start.time().hour() * 60 + occurrence.start.time().minute();
        int remaining = static_cast<int>(occurrence.durationSeconds / 60);
        std::vector<Item*> parts;
        while (remaining > 0 && day < Days) {
            const int length = std::min(remaining, Minutes - from);
            auto item = std::make_unique<Item>();
            item->start = QPoint(day, from);
            item->length = length;
            item->instance = &occurrence;
            item->eventId = static_cast<int>(occurrence.eventId);
            parts.push_back(item.get());
            items.push_back(std::move(item));
            remaining -= length;
            from = 0;
            ++day;
        }
        for (Item* part : parts) {
            for (Item* other : parts) {
                if (other != part)
                    part->parts.push_back(other);
            }
        }
    }
    return items;
}

void BM_AddItemsWeek(benchmark::State& state)
{
    const std::vector<EventInstance> list = occurrences();
    ItemCache cache;
    cache.reset({QSize(Days, Minutes), Qt::Vertical, Days});
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Item>> items = itemsOf(list);
        cache.clear();
        state.ResumeTiming();
        cache.addItems(std::move(items));
        benchmark::DoNotOptimize(cache.items().size());
    }
    state.counters["items"] = static_cast<double>(cache.items().size());
    state.counters["maxSlots"] = static_cast<double>(cache.maxOverlapPerLine().front());
}
BENCHMARK(BM_AddItemsWeek)->Unit(benchmark::kMicrosecond);

void BM_HitTestEveryCell(benchmark::State& state)
{
    const std::vector<EventInstance> list = occurrences();
    ItemCache cache;
    cache.reset({QSize(Days, Minutes), Qt::Vertical, Days});
    cache.addItems(itemsOf(list));
    auto transform = std::make_shared<Scheduling::ViewTransform>();
    transform->setTransform(QTransform::fromScale(140.0, 1.0));
    transform->setItemMargins(QMargins(2, 0, 2, 0));
    transform->setItemSpacing(1);
    const Scheduling::Views::ItemGeometry geometry(transform, &cache);
    for (auto _ : state) {
        int hits = 0;
        for (int day = 0; day < Days; ++day) {
            for (int minute = 0; minute < Minutes; ++minute)
                hits += geometry.itemAt(QPointF(day * 140.0 + 70.0, minute + 0.5)) != nullptr;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * Days * Minutes);
}
BENCHMARK(BM_HitTestEveryCell)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
