// The plan's geometry cache asked which spaces hold everything selected: 30
// spaces nested one in the other (the project space and a chain of 29), 4,000
// points inside the innermost, so every point is tested in every space. Timed
// with the transforms already cached (the usual case while dragging) and
// with the cache emptied before each query (after a space moved), and from
// 4,000 selected fixture instances (2,000 fixtures drawn twice), whose plan
// positions are looked up first. Target: each under 16 ms.

#include "bench_main.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "plan/geometry/geometry_cache.h"
#include "programming/timeline_builder.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>
#include <QPolygonF>
#include <QRectF>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int SpaceCount = 30;
constexpr int PointCount = 4000;
constexpr int FixtureCount = PointCount / 2;
constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

// The project space of 4,000 x 4,000 and 29 spaces each 10 mm in from the
// one around it and 40 mm smaller: the innermost covers (290, 290) to
// (2170, 2170) on the plan.
class NestedProject
{
public:
    NestedProject()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        if (!Archive::findObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 4000)), NoSpace);
        else
            TarnelOperations::setSpaceOutline(*Archive::editObject<Space>(0), QPolygonF(QRectF(0, 0, 4000, 4000)));
        std::uint32_t parent = 0;
        double size = 3000;
        for (int i = 1; i < SpaceCount; ++i, size -= 40)
            parent = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, size, size)), parent);
        innermost = parent;
        const std::uint32_t model = addModel();
        UsageTracker::activateProject();
        TimelineBuilder::Operations operations;
        TarnelOperations::FixtureInstanceSettings placement;
        placement.spaceId = innermost;
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = FixtureModelKey(77, 7, 0);
        settings.modelId = model;
        settings.userNumber = 1;
        const auto created = TarnelOperations::createFixtures(gridInInnermost(0, FixtureCount), settings, placement,
                                                              {}, operations);
        instances = Pellin::Bitvector(4000);
        int second = FixtureCount;
        for (const TarnelOperations::CreatedFixture& entry : created.fixtures) {
            instances.set(std::uint32_t(entry.instanceId));
            const QPoint at = gridInInnermost(second++, 1).front();
            instances.set(TarnelOperations::createFixtureInstance(entry.fixtureId, at, placement));
        }
        UsageTracker::activateProject();
        edit.commit();
        for (const QPoint& point : gridInInnermost(0, PointCount))
            planPoints.push_back(QPointF(point) + QPointF(290, 290));
    }
    ~NestedProject() { Archive::cleanupDatabase(m_db); }
    NestedProject(const NestedProject&) = delete;
    NestedProject& operator=(const NestedProject&) = delete;

    std::uint32_t innermost = 0;
    Pellin::Bitvector instances;
    std::vector<QPointF> planPoints;

private:
    // Points of an 80 x 50 grid, 20 mm apart across and 30 mm down, in the
    // innermost space's coordinates, from the index on.
    static std::vector<QPoint> gridInInnermost(int first, int count)
    {
        std::vector<QPoint> result;
        for (int i = first; i < first + count; ++i)
            result.emplace_back(10 + i % 80 * 20, 10 + i / 80 * 30);
        return result;
    }
    static std::uint32_t addModel()
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = FixtureModelKey(77, 7, 0);
        model->getSpec().name = QStringLiteral("Single");
        FixtureModelElement element;
        element.elementIndex = 0;
        model->addElement(element);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
        return std::uint32_t(id);
    }

    Archive::DatabaseId m_db = 0;
};

// 0: the transforms stay cached, 1: the cache is emptied before each query.
void BM_AllQueryOverPoints(benchmark::State& state)
{
    NestedProject project;
    GeometryCache cache;
    const bool cold = state.range(0) == 1;
    std::size_t found = 0;
    for (auto _ : state) {
        if (cold)
            cache.clear();
        found = cache.getContainingSpaceIds(project.planPoints, GeometryCache::ContainerMode::All).count();
        benchmark::DoNotOptimize(found);
    }
    if (found != SpaceCount || project.planPoints.size() != std::size_t(PointCount))
        state.SkipWithError("not every space held every point");
    state.counters["spaces"] = double(found);
    state.SetLabel(cold ? "cache emptied" : "cache filled");
}
BENCHMARK(BM_AllQueryOverPoints)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpacesContainingAllInstances(benchmark::State& state)
{
    NestedProject project;
    GeometryCache cache;
    std::size_t found = 0;
    for (auto _ : state) {
        found = cache.getSpacesContainingAll(FixtureInstance::_getArrayId(), project.instances).count();
        benchmark::DoNotOptimize(found);
    }
    if (found != SpaceCount || project.instances.count() != std::size_t(PointCount))
        state.SkipWithError("the instances were not all in the innermost space");
    state.counters["spaces"] = double(found);
    state.counters["instances"] = double(project.instances.count());
}
BENCHMARK(BM_SpacesContainingAllInstances)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
