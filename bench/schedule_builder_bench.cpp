// The schedule builder over 100 clock-driven tag sets of 20 tags each (24-hour
// rhythms of clock-time and sun-event tags, and season sets), in a project
// whose tag-set, tag and event arrays are widened to hold them: rebuilding
// the events of every set when they all exist (the edit is cancelled, so each
// run starts from the same project), and building them all anew.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/project_properties.h"
#include "model/core/season_tag_set.h"
#include "model/core/twenty_four_hour_rhythm_tag_set.h"
#include "model/register_project_model_types.h"
#include "operations/schedule_builder.h"
#include "project_file/default_objects.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Two thousand tags and one hundred sets in all, split evenly between rhythm and season sets.
constexpr std::uint32_t TagSets = 100;
constexpr std::uint32_t TagsPerSet = 20;

// Copies the project's array table row by row up to its NO_ID row, raising three capacities on the
// way. std::max leaves a capacity alone if it is already above 4096.
std::vector<Archive::ArrayInitialiser> widenedArrays()
{
    std::vector<Archive::ArrayInitialiser> rows;
    for (const Archive::ArrayInitialiser* row = Tarnel::projectArrayDefinitions(); row->arrayId != Archive::NO_ID;
         ++row) {
        rows.push_back(*row);
        if (row->arrayId == 46 || row->arrayId == 47 || row->arrayId == 52)
            rows.back().capacity = std::max<Archive::ObjectId>(row->capacity, 4096);
    }
    // The table is handed on as a bare pointer without a length, so the copy needs its own end row
    // after the real ones.
    rows.push_back(Archive::ArrayInitialiser());
    return rows;
}

// Every fourth tag follows the sun, the rest a clock time: in a set of 20, n = 0, 8 and 16 are
// sunrise, 4 and 12 sunset, and n = 5 is 05:15. The number serves as the hour, so a clock-time n
// must stay below 24 for a valid QTime.
std::shared_ptr<Tag> rhythmTag(std::uint32_t n)
{
    auto tag = std::make_shared<AstroOrActualTimeTag>();
    if (n % 4 == 0) {
        tag->setTimeKind(n % 8 == 0 ? AstroOrActualTimeTag::Sunrise : AstroOrActualTimeTag::Sunset);
        tag->setAstroOffset(static_cast<std::int64_t>(n));
    } else {
        tag->setActualTime(QTime(static_cast<int>(n), 15));
    }
    return tag;
}

// Month and day both come from n, so the dates within a set differ even when the month wraps: n =
// 0 gives month 0, day 1, and n = 12 gives month 0, day 13. With 20 tags the day stays within 1 to
// 20.
std::shared_ptr<Tag> seasonTag(std::uint32_t n)
{
    auto tag = std::make_shared<AnnualEventTag>();
    tag->setMonth(static_cast<std::uint8_t>(n % 12));
    tag->setDay(static_cast<std::uint8_t>(1 + n));
    return tag;
}

class Project
{
public:
    explicit Project(bool withEvents)
        : m_arrays(widenedArrays())
    {
        Tarnel::registerProjectModelTypes();
        // m_arrays is a member, so the table behind this pointer stays valid until after the
        // destructor has cleaned up the database.
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), m_arrays.data());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
        LocationData location = properties->getLocationData();
        location.latitude = GeoCoord{0, 51, 30, 0};
        location.longitude = GeoCoord{1, 0, 7, 0};
        properties->setLocationData(location);
        for (std::uint32_t s = 0; s < TagSets; ++s) {
            const bool rhythm = s % 2 == 0;
            std::shared_ptr<TagSet> set;
            if (rhythm)
                set = std::make_shared<TwentyFourHourRhythmTagSet>();
            else
                set = std::make_shared<SeasonTagSet>();
            for (std::uint32_t n = 0; n < TagsPerSet; ++n) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                // The tag goes into the project first, because the set refers to it by the id that
                // addObject writes back.
                Archive::addObject(47, id, Archive::PointerBase(rhythm ? rhythmTag(n) : seasonTag(n)));
                set->insertTag(static_cast<std::uint32_t>(id));
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(46, id, Archive::PointerBase(set));
            m_sets.push_back(static_cast<std::uint32_t>(id));
        }
        UsageTracker::activateProject();
        // Built inside the still open edit, so the commit below makes the events part of the
        // starting project.
        if (withEvents)
            buildAll();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    // Uses a fresh builder for each call and expects the caller to hold an open EditContext, which
    // decides whether the events are kept or dropped.
    void buildAll() const
    {
        VeskoOperations::ScheduleBuilder builder;
        for (const std::uint32_t set : m_sets)
            builder.addTagSet(set);
        benchmark::DoNotOptimize(builder.getCreatedEvents());
    }

private:
    std::vector<Archive::ArrayInitialiser> m_arrays;
    Archive::DatabaseId m_db = 0;
    std::vector<std::uint32_t> m_sets;
};

void BM_RebuildEventsOfHundredTagSets(benchmark::State& state)
{
    const Project project(true);
    for (auto _ : state) {
        Archive::EditContext edit;
        project.buildAll();
        edit.cancel();
    }
}
BENCHMARK(BM_RebuildEventsOfHundredTagSets)->Unit(benchmark::kMillisecond);

void BM_BuildEventsOfHundredNewTagSets(benchmark::State& state)
{
    // No events are committed here, and each cancel discards those just built, so every iteration
    // starts without them.
    const Project project(false);
    for (auto _ : state) {
        Archive::EditContext edit;
        project.buildAll();
        edit.cancel();
    }
}
BENCHMARK(BM_BuildEventsOfHundredNewTagSets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
