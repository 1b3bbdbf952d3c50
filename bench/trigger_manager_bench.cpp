// The trigger manager's work per tick: one startup event matched against
// 1,000 enabled startup triggers, each with two conditions that hold (a
// real-time one and a negated timeline-onstage one), none with actions; and
// posting a slider event that may merge into a queue of 10,000 pending
// events of other sources (the whole walk, then the append).

#include "bench_project_database.h"
#include "io/trigger_manager.h"
#include "model/core/triggers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t Triggers = 1000;

class TriggerProject
{
public:
    TriggerProject()
    {
        Archive::EditContext edit;
        Archive::ObjectId directoryId = 7;
        auto directory = std::make_shared<TriggerDirectory>();
        for (std::uint32_t i = 0; i < Triggers; ++i) {
            auto realTime = std::make_shared<TriggerCondition>();
            realTime->editData().setType(CONDITION_REAL_TIME);
            Archive::ObjectId realTimeId = 2 * i;
            Archive::addObject(TriggerCondition::_getArrayId(), realTimeId, Archive::PointerBase(realTime));
            auto onstage = std::make_shared<TriggerCondition>();
            onstage->editData().setType(CONDITION_TIMELINE_ONSTAGE);
            onstage->editData().timelineId = 4000;
            onstage->editData().playbackGroupId = 0xFFFFFFFFu;
            onstage->negated = true; // a missing timeline is not onstage: the condition holds
            Archive::ObjectId onstageId = 2 * i + 1;
            Archive::addObject(TriggerCondition::_getArrayId(), onstageId, Archive::PointerBase(onstage));
            auto trigger = std::make_shared<Trigger>();
            trigger->setUserNumber(i + 1);
            trigger->stopAfterFire = false;
            trigger->editData().setType(TRIGGER_STARTUP);
            trigger->insertConditionId(realTimeId, -1);
            trigger->insertConditionId(onstageId, -1);
            Archive::ObjectId triggerId = i;
            Archive::addObject(Trigger::_getArrayId(), triggerId, Archive::PointerBase(trigger));
            directory->assignNumber(i + 1, triggerId);
        }
        Archive::addObject(0, directoryId, Archive::PointerBase(directory));
        edit.commit();
        manager.activate();
    }

    BenchProjectDatabase database;
    TriggerManager manager;
};

void BM_HandleEventOverAThousandTriggers(benchmark::State& state)
{
    TriggerProject project;
    TriggerEvent event;
    event.type = TRIGGER_STARTUP;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        project.manager.handleEvent(event, false);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    state.SetItemsProcessed(state.iterations() * Triggers);
    state.counters["period_share_pct"] = elapsed.count() / static_cast<double>(state.iterations()) / 0.060 * 100.0;
}
BENCHMARK(BM_HandleEventOverAThousandTriggers)->Unit(benchmark::kMicrosecond);

void BM_CoalescingWalksTenThousandPendingEvents(benchmark::State& state)
{
    TriggerManager manager;
    for (int i = 0; i < 10000; ++i) {
        auto pending = std::make_unique<TriggerEvent>();
        pending->type = TRIGGER_WJX_SLIDER;
        pending->texts.push_back("slider " + std::to_string(i));
        manager.enqueueEvent(std::move(pending));
    }
    // Each unmerged event is appended: 1,000 iterations keep the queue
    // between 10,000 and 11,000 events.
    // A source of its own each time, so that nothing merges: the walk goes
    // over the whole queue (the same source would merge with the last one
    // appended at the first step).
    int source = 0;
    for (auto _ : state) {
        auto event = std::make_unique<TriggerEvent>();
        event->type = TRIGGER_WJX_SLIDER;
        event->texts.push_back("another slider " + std::to_string(source++));
        manager.enqueueEventCoalesced(std::move(event));
    }
}
BENCHMARK(BM_CoalescingWalksTenThousandPendingEvents)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace

BENCHMARK_MAIN();
