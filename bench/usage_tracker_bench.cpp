// The usage tracker inside a full project (2,000 fixtures, 30 pixture
// containers with their 512,001-number pools): one edit that numbers a
// fixture and records its model use, committed with change delivery; and one
// that claims a pixture number, whose edit copies the pixture record with all
// thirty pools. And the activation of a full-size project (2,000 fixtures,
// 4,000 instances in 30 spaces, 80 universes, 500 timelines of 100 elements)
// in one committed edit transaction.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture_container.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Archive::ObjectId FixtureCount = 2000;
constexpr Archive::ObjectId ContainerCount = 30;
constexpr std::uint32_t NewFixture = FixtureCount - 1;

// A current, empty project database.
Archive::DatabaseId openProject()
{
    // The model types are registered before the database is built from the project's array
    // definitions. Making it current lets the later calls, which take no database id, act on it.
    Tarnel::registerProjectModelTypes();
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions());
    Archive::setCurrentDatabase(db);
    return db;
}

// Saves the callers the PointerBase wrapping. The id is a copy, so the archive's addObject cannot
// change a caller's loop counter.
template <class T>
void addObject(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
}

// Fixture model 1 and fixtures 0 to count - 1 of it, numbered from 1.
void addFixtures(Archive::ObjectId count)
{
    // Array 34 holds models and array 2 fixtures. The model goes in first, under the id 1 that
    // each fixture's setModelId names and that the usage benchmark refers to again.
    addObject(34, 1, std::make_shared<FixtureModel>());
    for (Archive::ObjectId id = 0; id < count; ++id) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(static_cast<std::uint32_t>(id) + 1, {}));
        fixture->setModelId(1);
        addObject(2, id, fixture);
    }
}

class Project
{
public:
    Project()
        : m_db(openProject())
    {
        Archive::EditContext edit;
        // The last fixture id stays free for the fixture the benchmark numbers.
        addFixtures(NewFixture);
        for (Archive::ObjectId id = 0; id < ContainerCount; ++id)
            addObject(38, id, std::make_shared<PixtureContainer>(PixtureContainer::MaxPixtures));
        // Activation comes after all the objects are in place and inside the same edit, so the
        // tracker starts from the full project and its records are committed together with it.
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
            // The inner scope closes the edit before timing is paused, so opening, committing and
            // closing it are all measured, and it has ended before the undoing edit opens.
            Archive::EditContext edit;
            benchmark::DoNotOptimize(UsageTracker::allocateUserNumber(2, NewFixture));
            UsageTracker::addUsage(34, 1, 2, NewFixture);
            edit.commit();
        }
        state.PauseTiming();
        {
            Archive::EditContext edit;
            // Takes back both steps in an edit of its own, so that each pass starts from the same
            // state. The number is looked up while the fixture still holds it: as an argument, it
            // is evaluated before the release runs.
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
            // The number is fixed, so the release below has to name the same 98, 7 and 3; without
            // it the second pass would find 7 already claimed.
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

// A project of the size the activation is measured at.
class FullSizeProject
{
public:
    static constexpr Archive::ObjectId Instances = 4000;
    static constexpr Archive::ObjectId Spaces = 30;
    static constexpr Archive::ObjectId Universes = 80;
    static constexpr Archive::ObjectId Controllers = 4;
    static constexpr Archive::ObjectId Timelines = 500;
    static constexpr std::uint32_t ElementsPerTimeline = 100;

    // Unlike Project, this leaves activateProject out, so that the first activation falls inside
    // the timed loop of the benchmark.
    FullSizeProject()
        : m_db(openProject())
    {
        Archive::EditContext edit;
        addFixtures(FixtureCount);
        for (Archive::ObjectId id = 0; id < Spaces; ++id) {
            auto space = std::make_shared<Space>();
            space->setUserNumber(static_cast<std::uint32_t>(id) + 1);
            // Space 0 gets 0xFFFFFFFF, an id that none of the 30 spaces has, where the other 29
            // name space 0. The nesting is thus one level deep.
            space->setLocation(SpaceLocation{id == 0 ? 0xFFFFFFFFu : 0u, {}});
            addObject(45, id, space);
        }
        auto layout = std::make_shared<Layout>();
        layout->setSpaceId(0);
        addObject(23, 0, layout);
        for (Archive::ObjectId id = 0; id < Instances; ++id) {
            auto instance = std::make_shared<FixtureInstance>();
            // Gives each fixture two instances: fixture 5 has instances 5 and 2005. As 2,000 is
            // not a multiple of 30, the two lie in different spaces, here 5 and 25.
            instance->setFixtureId(id % FixtureCount);
            instance->setLocation(SpaceLocation{id % Spaces, {double(id), 0.0}});
            addObject(4, id, instance);
        }
        for (Archive::ObjectId id = 0; id < Controllers; ++id) {
            auto controller = std::make_shared<Controller>();
            controller->setModelType(1);
            controller->setUserNumber(static_cast<std::uint32_t>(id) + 1);
            addObject(19, id, controller);
        }
        // Each controller gets twenty universes: controller 0 takes 0, 4 and so on up to 76. The
        // addresses 0 to 79 do not repeat.
        for (Archive::ObjectId id = 0; id < Universes; ++id)
            addObject(30, id, std::make_shared<Universe>(id % Controllers, Universe::Address(OutputProtocol::Sacn, id)));
        for (Archive::ObjectId id = 0; id < Timelines; ++id) {
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(Timeline::MaxLength);
            timeline->userObjectId.userNumber = static_cast<std::uint32_t>(id) + 1;
            TimelineOperations ops;
            for (std::uint32_t n = 0; n < ElementsPerTimeline; ++n) {
                TimelineEl element;
                element.setType(TimelineElColour);
                // The step of 7 makes neighbouring timelines share fixtures: timeline 0 uses 0 to
                // 99 and timeline 1 uses 7 to 106. The modulo keeps the ids among the existing
                // fixtures: timeline 299 begins at 2093 % 2000 = 93.
                element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>((id * 7 + n) % FixtureCount)));
                const std::int32_t start = static_cast<std::int32_t>(n) * 1000;
                timeline->addElement(element, start, start + 1000, 0, 0, Timeline::NoId, -1, ops);
            }
            addObject(14, id, timeline);
        }
        edit.commit();
    }
    ~FullSizeProject() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db = 0;
};

void BM_ActivateFullSizeProject(benchmark::State& state)
{
    FullSizeProject project;
    for (auto _ : state) {
        // Passes after the first activate a project that already has committed usage records.
        // Building the project stays outside the loop and is not timed.
        Archive::EditContext edit;
        UsageTracker::activateProject();
        edit.commit();
    }
}
BENCHMARK(BM_ActivateFullSizeProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
