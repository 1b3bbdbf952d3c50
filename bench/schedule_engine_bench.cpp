// The schedule engine over a full project: 40 day/night tag sets of 20 tags
// that show their default tag on the schedule (so every set gets default-tag
// gap filling), 500 scenes over 30 spaces, and 1,000 daily scheduled events,
// a quarter of them starting at sunrise or sunset, half targeting tags and
// half scenes, some with open ends. Working out a day (the model's expansion,
// open ends, default tags, the sorted transitions) must stay far below the
// 60 ms engine tick; stepping a day by the minute shows what an update costs.

#include "bench_project_database.h"
#include "counting_space_engine.h"

#include "interactions/interaction_binding_runtime.h"
#include "io/schedule_engine.h"
#include "io/schedule_playback_model.h"
#include "io/tag_engine.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t Sets = 40;
constexpr std::uint32_t TagsPerSet = 20;
constexpr std::uint32_t Spaces = 30;
constexpr std::uint32_t Scenes = 500;
constexpr std::uint32_t Events = 1000;
const QDate Day(2026, 3, 29);

// Adds the object under that id.
void addAt(Archive::ArrayId array, std::uint32_t id, const Archive::PointerBase& object)
{
    Archive::ObjectId objectId = id;
    Archive::addObject(array, objectId, object);
}

class ScheduledProject
{
public:
    ScheduledProject()
    {
        Archive::EditContext edit;
        for (std::uint32_t s = 0; s < Spaces; ++s) {
            auto space = std::make_shared<Space>();
            space->setLocation(SpaceLocation{s == 0 ? 0xFFFFFFFFu : 0, {}});
            space->setUserNumber(s + 1);
            addAt(Space::_getArrayId(), s, Archive::PointerBase(space));
        }
        for (std::uint32_t set = 0; set < Sets; ++set) {
            auto tagSet = std::make_shared<DayNightTagSet>();
            tagSet->setUserNumber(set + 1);
            tagSet->setDefaultTagVisibleOnSchedule(true);
            for (std::uint32_t i = 0; i < TagsPerSet; ++i) {
                const std::uint32_t id = set * TagsPerSet + i;
                auto tag = std::make_shared<Tag>();
                tag->setUserNumber(id + 1);
                addAt(Tag::_getArrayId(), id, Archive::PointerBase(tag));
                tagSet->insertTag(id);
            }
            addAt(TagSet::_getArrayId(), set, Archive::PointerBase(tagSet));
        }
        for (std::uint32_t c = 0; c < Scenes; ++c) {
            auto scene = std::make_shared<Scene>();
            scene->setUserNumber(c + 1);
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation{c % Spaces, {}});
            addAt(Scene::_getArrayId(), c, Archive::PointerBase(scene));
        }
        for (std::uint32_t e = 0; e < Events; ++e) {
            auto event = std::make_shared<Vesko::SchedulingEvent>();
            Scheduling::Extent extent;
            extent.setStartDate(Day.addDays(-int(e % 60) - 1));
            if (e % 4 == 0)
                extent.setStartAstroTime({e % 8 == 0 ? Scheduling::AstroType::Sunset : Scheduling::AstroType::Sunrise,
                                          std::int64_t(e % 5) * 600});
            else
                extent.setStartTime(QTime(int(e % 24), int(e * 7 % 60)));
            if (e % 10 != 9) // every tenth has an open end
                extent.setDuration(600 + std::int64_t(e % 17) * 900);
            event->setFirstExtent(extent);
            event->setRule(Scheduling::RecurrenceRule::daily());
            if (e % 2 == 0) {
                event->setDataObjectArray(47);
                event->setDataObjectId((e / 2) % (Sets * TagsPerSet));
            } else {
                event->setDataObjectArray(48);
                event->setDataObjectId((e / 2) % Scenes);
            }
            addAt(Vesko::SchedulingEvent::_getArrayId(), e, Archive::PointerBase(event));
        }
        edit.commit();

        LocationData location;
        location.latitude = GeoCoord{0, 48, 8, 0};
        location.longitude = GeoCoord{0, 11, 34, 0};
        location.gmtOffset = 60;
        calculator.setLocation(location);
        tags = std::make_unique<TagEngine>(spaces, runtime);
        tags->load();
        tags->start({});
        schedule = std::make_unique<ScheduleEngine>(*tags, calculator, runtime);
        schedule->activate();
    }

    BenchProjectDatabase db;
    CountingSpaces spaces;
    InteractionBindingRuntime runtime;
    AstronomicalEventCalculator calculator;
    std::unique_ptr<TagEngine> tags;
    std::unique_ptr<ScheduleEngine> schedule;
};

ScheduledProject& project()
{
    static ScheduledProject shared;
    return shared;
}

// Each iteration works out another day: the window moves, so the model is
// expanded again and the transitions sorted; the catch-up at 00:00 is small.
void BM_Recalculate(benchmark::State& state)
{
    ScheduledProject& p = project();
    int day = 0;
    for (auto _ : state) {
        // Two days apart: never inside the last window.
        p.schedule->update(Day.addDays(day % 2 * 2), QTime(0, 0), 0);
        ++day;
    }
    state.counters["occurrences"] = double(p.schedule->getModel().getOccurrenceCount());
    state.counters["transitions"] = double(p.schedule->getTransitions().size());
}
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond);

// A whole day stepped by the minute (1,440 updates, one recalculation),
// applying every activation and scene request through the tag engine.
void BM_UpdateDayByMinute(benchmark::State& state)
{
    ScheduledProject& p = project();
    for (auto _ : state) {
        p.schedule->reset();
        for (int minute = 0; minute < 1440; ++minute)
            p.schedule->update(Day, QTime(minute / 60, minute % 60), 0);
    }
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_UpdateDayByMinute)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
