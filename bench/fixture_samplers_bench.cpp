// The fixture samplers following a nudge on the plan, in a full-size
// project: 2,000 fixtures (half of one element, half of a 4 x 4 grid), each
// drawn once, in 29 rooms of one site (30 spaces); every room and the site has its
// sampler with the default geometry fitting its fixtures, and each room a
// space group with a sampler of its own. 200 instances spread over all rooms
// are nudged across a cell and back, then refreshForSpaces recomputes the
// samplers of their rooms, the site above them and the rooms' groups,
// rewriting the matrices that changed. Target: within one 16 ms frame.
// Argument 1: every sampler has a rectangle and grid the user set, so no
// default geometry is fitted again.

#include "bench_main.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/register_project_model_types.h"
#include "operations/space_operations.h"
#include "project_file/default_objects.h"
#include "text_utils/object_sets.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPolygonF>
#include <QRectF>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t FixtureCount = 2000;
// With the site, the 30 spaces a project can hold.
constexpr std::uint32_t RoomCount = 29;
constexpr std::uint32_t Nudged = 200;
constexpr double RoomSize = 1000;

template <class T>
std::uint32_t add(std::shared_ptr<T> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
    return std::uint32_t(id);
}

std::uint32_t model(int side)
{
    auto made = std::make_shared<FixtureModel>();
    made->getSpec().geometry.clear();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            made->getSpec().geometry.push_back({x * 65536, y * 65536});
    return add(made);
}

class Project
{
public:
    explicit Project(bool userGeometry)
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, RoomSize * 6, RoomSize * 5)),
                                          0xFFFFFFFFu);
        const std::uint32_t single = model(1);
        const std::uint32_t grid = model(4);
        std::vector<std::uint32_t> rooms;
        for (std::uint32_t r = 0; r < RoomCount; ++r) {
            const QPointF origin((r % 6) * RoomSize, (r / 6) * RoomSize);
            rooms.push_back(TarnelOperations::createSpace(origin, QPolygonF(QRectF(0, 0, RoomSize, RoomSize)), 0));
        }
        std::vector<std::vector<FixOrGroupKey>> members(RoomCount);
        std::uint32_t elementId = 0;
        for (std::uint32_t f = 0; f < FixtureCount; ++f) {
            auto fixture = std::make_shared<Fixture>();
            const bool pixels = f % 2 == 1;
            fixture->setModelId(pixels ? grid : single);
            std::vector<std::uint32_t> elements(pixels ? 16 : 1);
            for (std::uint32_t& element : elements)
                element = elementId++;
            fixture->setElementIds(elements);
            const std::uint32_t fixtureId = add(fixture);
            const std::uint32_t room = f % RoomCount;
            const std::uint32_t slot = f / RoomCount;
            auto drawn = std::make_shared<FixtureInstance>();
            drawn->setFixtureId(fixtureId);
            drawn->setLocation(SpaceLocation{rooms[room], QPointF(20 + (slot % 9) * 100, 20 + (slot / 9) * 100)});
            drawn->setWidth(40);
            drawn->setHeight(40);
            m_instances.push_back(add(drawn));
            members[room].push_back(FixOrGroupKey::makeFixture(std::uint16_t(fixtureId)));
        }
        for (std::uint32_t r = 0; r < RoomCount; ++r) {
            const std::uint32_t matrix = add(std::make_shared<PixelMatrix>());
            Archive::ObjectId samplerId = matrix;
            Archive::addObject(FixtureSampler::_getArrayId(), samplerId,
                               Archive::PointerBase(std::make_shared<FixtureSampler>()));
            auto group = std::make_shared<Group>();
            group->setSpaceGroup(std::int32_t(rooms[r]));
            group->setPixelMatrixId(std::int32_t(matrix));
            for (const FixOrGroupKey& key : members[r])
                group->insertKey(key);
            add(group);
        }
        UsageTracker::activateProject();
        if (userGeometry) {
            auto samplers = Archive::ObjectIterator<FixtureSampler>::beginEdit();
            while (samplers.next()) {
                auto sampler = samplers.current();
                sampler->setGeometry(FixtureSamplerGeometry{QPointF(RoomSize / 2, RoomSize / 2), QSizeF(RoomSize, RoomSize), 0});
                sampler->setGrid(FixtureSampler::Grid{100, 100});
            }
        }
        FixtureSamplers::refreshAll();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    // Every tenth instance: 200 of them, in every room.
    TarnelOperations::PositionMap nudge(double dx) const
    {
        TarnelOperations::PositionMap positions;
        for (std::uint32_t i = 0; i < Nudged; ++i) {
            const std::uint32_t id = m_instances[i * (FixtureCount / Nudged)];
            positions[id] = Archive::findCommittedObject<FixtureInstance>(id)->getLocation().position + QPointF(dx, 0);
        }
        return positions;
    }
    Pellin::Bitvector nudgedInstances() const
    {
        Pellin::Bitvector bits(4000);
        for (std::uint32_t i = 0; i < Nudged; ++i)
            bits.set(m_instances[i * (FixtureCount / Nudged)]);
        return bits;
    }

private:
    Archive::DatabaseId m_db = 0;
    std::vector<std::uint32_t> m_instances;
};

void BM_RefreshForSpacesAfterNudgingTwoHundredOfTwoThousandFixtures(benchmark::State& state)
{
    Project project(state.range(0) != 0);
    const Pellin::Bitvector spaces = ObjectSets::spacesOfFixtureInstances(project.nudgedInstances());
    double dx = 60;
    std::size_t rebuiltTimelines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Archive::EditContext edit;
        TarnelOperations::PositionMap positions = project.nudge(dx);
        TarnelOperations::swapFixtureInstancePositions(positions);
        dx = -dx;
        state.ResumeTiming();
        TimelineBuilder::Operations operations;
        FixtureSamplers::refreshForSpaces(spaces, operations);
        rebuiltTimelines += operations.size();
        state.PauseTiming();
        edit.commit();
        state.ResumeTiming();
    }
    state.counters["spaces"] = double(spaces.count());
    benchmark::DoNotOptimize(rebuiltTimelines);
}
BENCHMARK(BM_RefreshForSpacesAfterNudgingTwoHundredOfTwoThousandFixtures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same refresh when the nudge moved nothing a sampler sees: every cell
// map is computed and compared, nothing is written.
void BM_RefreshForSpacesWithNothingChanged(benchmark::State& state)
{
    Project project(state.range(0) != 0);
    const Pellin::Bitvector spaces = ObjectSets::spacesOfFixtureInstances(project.nudgedInstances());
    for (auto _ : state) {
        Archive::EditContext edit;
        TimelineBuilder::Operations operations;
        FixtureSamplers::refreshForSpaces(spaces, operations);
        benchmark::DoNotOptimize(operations);
        edit.commit();
    }
}
BENCHMARK(BM_RefreshForSpacesWithNothingChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
