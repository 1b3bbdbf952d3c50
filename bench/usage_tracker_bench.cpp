// The usage tracker inside a full project (2,000 fixtures, 30 pixture
// containers with their 512,001-number pools): one edit that numbers a
// fixture and records its model use, committed with change delivery; and one
// that claims a pixture number, whose edit copies the pixture record with all
// thirty pools.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixtures.h"
#include "model/register_project_model_types.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Archive::ObjectId FixtureCount = 2000;
constexpr Archive::ObjectId ContainerCount = 30;
constexpr std::uint32_t NewFixture = FixtureCount - 1;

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
        Archive::EditContext edit;
        Archive::ObjectId modelId = 1;
        Archive::addObject(34, modelId, Archive::PointerBase(std::make_shared<FixtureModel>()));
        // The last fixture id stays free for the fixture the benchmark numbers.
        for (Archive::ObjectId id = 0; id < NewFixture; ++id) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setUserId(UserObjectId(static_cast<std::uint32_t>(id) + 1, {}));
            fixture->setModelId(modelId);
            Archive::ObjectId added = id;
            Archive::addObject(2, added, Archive::PointerBase(fixture));
        }
        for (Archive::ObjectId id = 0; id < ContainerCount; ++id) {
            Archive::ObjectId added = id;
            Archive::addObject(38, added,
                               Archive::PointerBase(std::make_shared<PixtureContainer>(PixtureContainer::MaxPixtures)));
        }
        UsageTracker::activateProject();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db = 0;
};

void BM_NumberFixtureAndRecordModelUse(benchmark::State& state)
{
    Project project;
    for (auto _ : state) {
        {
            Archive::EditContext edit;
            benchmark::DoNotOptimize(UsageTracker::allocateUserNumber(2, NewFixture));
            UsageTracker::addUsage(34, 1, 2, NewFixture);
            edit.commit();
        }
        state.PauseTiming();
        {
            Archive::EditContext edit;
            UsageTracker::releaseUserNumber(2, UsageTracker::getUserNumberOfFixture(NewFixture), NewFixture);
            UsageTracker::removeUsage(34, 1, 2, NewFixture);
            edit.commit();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NumberFixtureAndRecordModelUse)->Unit(benchmark::kMicrosecond);

void BM_ClaimPixtureNumber(benchmark::State& state)
{
    Project project;
    for (auto _ : state) {
        {
            Archive::EditContext edit;
            UsageTracker::claimUserNumber(98, 7, false, 3);
            edit.commit();
        }
        state.PauseTiming();
        {
            Archive::EditContext edit;
            UsageTracker::releaseUserNumber(98, 7, 3);
            edit.commit();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClaimPixtureNumber)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
