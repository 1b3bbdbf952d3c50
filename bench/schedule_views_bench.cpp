// A week column view's refill and pointer tracking: 1,000 occurrences laid
// out in overlap slots over seven day columns of 1,440 minute cells (those
// that cross midnight cut into one item per day), then a hit test at the
// centre of every cell, as the mouse handler does while the pointer moves;
// and the real week view widget holding them: one paint into an image, and
// 1,000 pointer moves through its event path.

#include "bench_main.h"
#include "schedule_views/abstract_column_view.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Scheduling::EventInstance;
using Scheduling::Views::Item;
using Scheduling::Views::ItemCache;

// Measures four costs of a crowded week: slot layout, hit testing, painting and pointer moves.
// occurrences() generates the input; the first two benchmarks cut it into items with itemsOf() and
// drive an ItemCache directly, while the last two hand it to a real WeekView. Items point into the
// occurrence list, so each benchmark keeps that list in a local declared before whatever uses it.
constexpr int Days = 7;
constexpr int Minutes = 1440;

// The fixed seed makes every call return the same list, so all the benchmarks work on equal data.
std::vector<EventInstance> occurrences()
{
    std::vector<EventInstance> result;
    result.reserve(1000);
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t range) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The lowest eight
        // bits are dropped because they repeat with short periods in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (std::uint32_t i = 0; i < 1000; ++i) {
        const QDateTime start(QDate(2023, 3, 6).addDays(next(Days)), QTime(0, 0).addSecs(60 * next(Minutes)), Qt::UTC);
        // Durations run from 15 to 254 minutes, so an occurrence crosses at most one midnight.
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
        // Each pass cuts off what fits before midnight. A 90-minute occurrence from 23:30 on day 0
        // has from = 1410 and gives 30 minutes there, then 60 minutes from minute 0 of day 1.
        // Whatever runs past the seventh day is dropped.
        while (remaining > 0 && day < Days) {
            const int length = std::min(remaining, Minutes - from);
            auto item = std::make_unique<Item>();
            item->start = QPoint(day, from);
            item->length = length;
            // Points at the caller's element, so the list must neither be destroyed nor reallocate
            // while the items are in use.
            item->instance = &occurrence;
            item->eventId = static_cast<int>(occurrence.eventId);
            // The raw pointer stays valid after the move below, since only ownership changes hands
            // and the item stays where it is on the heap.
            parts.push_back(item.get());
            items.push_back(std::move(item));
            remaining -= length;
            from = 0;
            ++day;
        }
        // Links the pieces of one occurrence to each other, never to themselves; an occurrence
        // within one day gets no links.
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
        // addItems() takes ownership of the items, so every pass needs a new set. Building it and
        // emptying the cache stay outside the measured time.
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
    // A day is 140 units wide and a minute one unit high, so the loop's point for day 3, minute
    // 600 is (490, 600.5), the centre of that cell.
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
        // Keeps the compiler from discarding the hit tests, whose count is otherwise unused.
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * Days * Minutes);
}
BENCHMARK(BM_HitTestEveryCell)->Unit(benchmark::kMillisecond);

// A week view whose background is the hour lines.
class WeekView : public Scheduling::AbstractColumnView
{
public:
    explicit WeekView(const std::vector<EventInstance>& list)
    {
        setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
        setDate(QDate(2023, 3, 6));
        setMargins(2, 0, 2, 0);
        setItemSpacing(1);
        resize(1100, 900);
        show();
        // finishOccurrences() comes once, after the last addition.
        for (const EventInstance& occurrence : list)
            addOccurrence(occurrence);
        finishOccurrences();
    }

protected:
    void updateBackground(Scheduling::ViewBackground& background) override
    {
        // Lines fall only between cells: minutes 60 to 1380 and days 1 to 6, none on the outer
        // edges.
        for (int minute = 60; minute < Minutes; minute += 60)
            background.horizontalLines.push_back(minute);
        for (int day = 1; day < Days; ++day)
            background.verticalLines.push_back(day);
    }
};

void BM_PaintWeekView(benchmark::State& state)
{
    const std::vector<EventInstance> list = occurrences();
    WeekView view(list);
    // Sized after the constructor has resized and shown the view, so the image matches the
    // viewport.
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = static_cast<double>(view.items().size());
}
BENCHMARK(BM_PaintWeekView)->Unit(benchmark::kMillisecond);

void BM_HoverMoves(benchmark::State& state)
{
    const std::vector<EventInstance> list = occurrences();
    WeekView view(list);
    QWidget* viewport = view.viewport();
    std::vector<QPointF> points;
    std::uint32_t seed = 777;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Both coordinates come from one generator step with different shifts. The remainders keep
        // every point inside the viewport, whose width and height must not be zero here.
        points.emplace_back((seed >> 8) % viewport->width(), (seed >> 4) % viewport->height());
    }
    for (auto _ : state) {
        for (const QPointF& p : points) {
            // No button is held, so these are hover moves and not drags. sendEvent() delivers
            // synchronously, so the handling falls within the measured time and the event can live
            // on the stack.
            QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_HoverMoves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets can only be constructed once a QApplication exists, hence this runner with that
    // type.
    return runBenchmarks<QApplication>(argc, argv);
}
