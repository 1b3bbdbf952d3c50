// The schedule page of a touch panel: turning 10,000 occurrences the
// controller reports for a 7-day view into the occurrence model and the
// day-grid bars (instance model rebuild, then item rebuild); the bars of a
// 30-day view for 500 events (well inside one 16 ms frame) and for 500
// occurrences on every day; and
// filling the ranked space model with 1,000 spaces in shuffled order.

#include "touch/event_display_data_cache.h"
#include "touch/event_instance_model.h"
#include "touch/schedule_comms_interface.h"
#include "touch/schedule_view_coordinator.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"
#include "touch/space_object_model.h"
#include "touch/fake_property_lookup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using namespace Touch;

// Answers every range with the same reported occurrences.
class ReportingComms : public ScheduleCommsInterface
{
public:
    bool requestEventInstanceData(TimeSinceEpoch, TimeSinceEpoch) override
    {
        emit commsSignals().eventInstanceDataReceived(instances);
        emit commsSignals().finishedReceivingEventData();
        return true;
    }
    bool requestEventSeriesDetails(int, const QDate&) override { return true; }
    bool requestEventInstanceDetails(int, const QDate&) override { return true; }
    bool createEvent(const NewEventRequest&) override { return false; }
    bool deleteEventSeries(int) override { return false; }
    bool deleteEventInstance(int, const QDate&) override { return false; }
    bool modifyEventSeries(const EventSeriesChange&) override { return false; }
    bool modifyEventInstance(const EventInstanceChange&) override { return false; }

    EventInstanceDataContainer instances;
};

// Occurrences of `events` events spread over `days` days from a Monday, the
// view showing those days; each iteration rebuilds the model and the bars.
void rebuildSchedule(benchmark::State& state, int days, int events)
{
    const int count = static_cast<int>(state.range(0));
    const QDate first(2025, 3, 10);
    auto site = TouchTest::smallSite();
    auto lookup = TouchTest::FakePropertyLookup::over(site);
    EventDisplayDataCache displayData(lookup);
    for (int event = 0; event < events; ++event)
        displayData.add(event, event % 2 == 0 ? EventDisplayDataCache::SceneEvent : EventDisplayDataCache::TagEvent,
                        event % 2 == 0 ? 10 : 20, event % 3 == 0);
    auto comms = std::make_shared<ReportingComms>();
    std::mt19937 random(7);
    const TimeSinceEpoch start = QDateTime(first, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    std::uniform_int_distribution<TimeSinceEpoch> when(0, days * 86400LL - 1);
    std::uniform_int_distribution<int> length(5, 180);
    for (int i = 0; i < count; ++i)
        comms->instances.push_back({start + when(random), 60LL * length(random), i % events});

    ScheduleViewCoordinator coordinator(displayData, *lookup);
    coordinator.setCommsInterface(comms);
    coordinator.viewState().setSelectedDate(first);
    coordinator.viewState().setViewLength(days);
    coordinator.refreshSchedule();
    for (auto _ : state) {
        coordinator.instanceModel().refresh();
        benchmark::DoNotOptimize(coordinator.viewItemCache().itemCount());
    }
    state.counters["bars"] = static_cast<double>(coordinator.viewItemCache().itemCount());
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ScheduleRebuild(benchmark::State& state)
{
    rebuildSchedule(state, 7, 200);
}
BENCHMARK(BM_ScheduleRebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ItemCacheRebuild30Days(benchmark::State& state)
{
    rebuildSchedule(state, 30, 500);
}
BENCHMARK(BM_ItemCacheRebuild30Days)->Arg(500)->Arg(15000)->Unit(benchmark::kMillisecond);

void BM_SpaceInserts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 1u);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(11));
    for (auto _ : state) {
        SpaceObjectModel model;
        for (int i = 0; i < count; ++i) {
            ProjectData::Space record;
            record.userNumber = numbers[static_cast<std::size_t>(i)];
            record.name = QStringLiteral("Space");
            model.addSpace(static_cast<SpaceId>(i + 1), record, i == 0 ? NoId : 1, {});
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpaceInserts)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
