// The project calendar's recalculation: the schedule tag-set model over 1,000
// scheduled events of the tags of 40 tag sets (daily and weekly, fixed and
// open ends, some sets hiding their default tag), all sets chosen, rebuilt
// for one week as the calendar's week page asks it on every change of its
// chosen sets. Target: under 50 ms.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/custom_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/register_project_model_types.h"
#include "models/schedule_tag_set_model.h"
#include "operations/scheduling_event_creation.h"
#include "project_file/default_objects.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// 40 sets of 5 tags make 200 tags, so the 1,000 events give each tag five.
constexpr std::uint32_t TagSets = 40;
constexpr std::uint32_t TagsPerSet = 5;
constexpr std::uint32_t Events = 1000;

// Owns the database from its filling to its cleanup. The model is given no project, only the set
// ids from sets(), so it relies on this database being the current one.
class Project
{
public:
    Project()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        // Names no database, so the new one has to be made current first.
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        for (std::uint32_t s = 0; s < TagSets; ++s) {
            auto set = std::make_shared<CustomTagSet>();
            set->setUserNumber(s + 1);
            // Sets 0, 4, 8 and so on hide their default tag: 10 of the 40.
            set->setDefaultTagVisibleOnSchedule(s % 4 != 0);
            for (std::uint32_t n = 0; n < TagsPerSet; ++n) {
                auto tag = std::make_shared<Tag>();
                tag->setUserNumber(n + 1);
                // addObject writes the new id back here; the set and m_tags both read it
                // afterwards.
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(47, id, Archive::PointerBase(tag));
                set->insertTag(std::uint32_t(id));
                m_tags.push_back(std::uint32_t(id));
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(46, id, Archive::PointerBase(set));
            m_sets.push_back(std::uint32_t(id));
        }
        for (std::uint32_t e = 0; e < Events; ++e) {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(47);
            // The array must be the one the tags were added to, as the id alone does not say
            // which. Event 203 takes tag index 3, as do events 3, 403, 603 and 803.
            event->setDataObjectId(m_tags[e % m_tags.size()]);
            Scheduling::Extent first;
            // Starts run from 1 January to 1 March 2026, so every event has begun before the June
            // week that is timed.
            first.setStartDate(QDate(2026, 1, 1).addDays(e % 60));
            first.setStartTime(QTime(int(e % 24), int(e * 7 % 60)));
            // Every third event is given no duration and keeps an open end.
            if (e % 3 != 0)
                first.setDuration(1800 + 60 * (e % 90));
            event->setFirstExtent(first);
            // Daily intervals run from 1 to 3. The weekly mask runs from 1 to 127, so it is never
            // empty: event 127 gives 1, event 253 gives 127.
            if (e % 2 == 0)
                event->setRule(Scheduling::RecurrenceRule::daily(1 + e % 3));
            else
                event->setRule(
                    Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags(static_cast<unsigned char>(1 + e % 127))));
        }
        edit.commit();
        // The tracker is activated in an edit of its own, after the objects are committed.
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }
    const std::vector<std::uint32_t>& sets() const { return m_sets; }

private:
    Archive::DatabaseId m_db = Archive::NO_ID;
    std::vector<std::uint32_t> m_tags;
    std::vector<std::uint32_t> m_sets;
};

void BM_RecalculateCalendarWeek(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the model that reads its database.
    Project project;
    AstronomicalEventCalculator calculator;
    ScheduleTagSetModel model(calculator);
    // Bits are indexed by tag set id, not by position in sets().
    Pellin::Bitvector visible(128);
    for (const std::uint32_t id : project.sets())
        visible.set(id);
    model.setVisibleTagSets(visible);
    // The sets are chosen before the loop, so only the window's rebuild and the count are timed.
    for (auto _ : state) {
        model.setWindow(QDate(2026, 6, 8), QDate(2026, 6, 14));
        benchmark::DoNotOptimize(model.getOccurrenceCount());
    }
    state.counters["occurrences"] = double(model.getOccurrenceCount());
}
BENCHMARK(BM_RecalculateCalendarWeek)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
