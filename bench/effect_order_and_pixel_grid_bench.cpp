// Effect order and pixel-grid editing on the plan. Scan numbering: 4,000
// fixture instances (2,000 fixtures drawn twice, on a jittered 80 x 50 grid)
// numbered by each of the twenty scan patterns; target under 10 ms. A
// pixel-grid drag: the pixel grid of a space holding 2,000 fixtures, its
// grid 64 x 64, dragged by the renderer in the editor's mode, each pointer
// move one move command (the sampler's cells computed again and written)
// and the editor's refresh of the renderer that the change handler runs
// after it; target under 16 ms a move.

#include "bench_main.h"
#include "bench_services.h"
#include "appengine/services/activate_fixture_sampler_editor_event.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/fixture_sampler_renderer.h"
#include "editors/scan_patterns.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/register_project_model_types.h"
#include "operations/space_operations.h"
#include "plan/geometry/geometry_cache.h"
#include "project_file/default_objects.h"

#include <benchmark/benchmark.h>

#include <QGraphicsSceneMouseEvent>
#include <QPolygonF>
#include <QRectF>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t FixtureCount = 2000;
constexpr double SpaceSize = 8000;

std::vector<ScanRecord> scanRecords()
{
    std::mt19937 random(151);
    std::uniform_real_distribution<double> jitter(0, 0.9);
    std::vector<ScanRecord> records;
    for (std::uint32_t i = 0; i < 2 * FixtureCount; ++i) {
        const std::uint32_t column = i % 80;
        const std::uint32_t row = i / 80;
        records.push_back({(i * 7919u) % FixtureCount, column * 10 + jitter(random), row * 10 + jitter(random)});
    }
    return records;
}

void BM_ScanNumberingOfFourThousandInstances(benchmark::State& state)
{
    const std::vector<ScanRecord> records = scanRecords();
    const int pattern = int(state.range(0));
    for (auto _ : state) {
        ScanPatterns::Numbering numbering = numberByScanPattern(records, pattern, 1);
        benchmark::DoNotOptimize(numbering);
    }
}
BENCHMARK(BM_ScanNumberingOfFourThousandInstances)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

template <class T>
std::uint32_t add(std::shared_ptr<T> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
    return std::uint32_t(id);
}

// One space of 2,000 single-element fixtures on a 50 x 40 raster, its
// sampler laid over them with a 64 x 64 grid.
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
        ensureDefaultObjects(m_db);
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, SpaceSize, SpaceSize)), 0xFFFFFFFFu);
        space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, SpaceSize, SpaceSize)), 0);
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().geometry = {{0, 0}};
        const std::uint32_t modelId = add(model);
        for (std::uint32_t f = 0; f < FixtureCount; ++f) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(modelId);
            fixture->setElementIds({f});
            const std::uint32_t fixtureId = add(fixture);
            auto drawn = std::make_shared<FixtureInstance>();
            drawn->setFixtureId(fixtureId);
            drawn->setLocation(SpaceLocation{space, QPointF(100 + (f % 50) * 150, 100 + (f / 50) * 150)});
            drawn->setWidth(40);
            drawn->setHeight(40);
            add(drawn);
        }
        UsageTracker::activateProject();
        // Inside the edit: the space as this transaction has it.
        sampler = Archive::editObject<Space>(space)->getFixtureSampler();
        auto editable = Archive::editObject<FixtureSampler>(sampler);
        editable->setGeometry(FixtureSamplerGeometry{QPointF(SpaceSize / 2, SpaceSize / 2), QSizeF(7600, 6200), 0});
        editable->setGrid(FixtureSampler::Grid{64, 64});
        FixtureSamplers::refreshAll();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::uint32_t space = 0;
    std::uint32_t sampler = 0;

private:
    Archive::DatabaseId m_db = 0;
};

void pointer(FixtureSamplerRenderer& renderer, QEvent::Type type, const QPointF& at, const QPointF& pressed)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, pressed);
    if (type == QEvent::GraphicsSceneMousePress)
        renderer.mousePress(&event);
    else if (type == QEvent::GraphicsSceneMouseMove)
        renderer.mouseMove(&event);
    else
        renderer.mouseRelease(&event);
}

void BM_PixelGridDragMoveOverA64By64Grid(benchmark::State& state)
{
    Project project;
    BenchServices services;
    services.openProject();
    GeometryCache geometry;
    FixtureSamplerEditor editor(planEditServicesOf(services), geometry);
    services.selection.selectSpace(project.space, SelectionManager::ClearAndSelect);
    editor.setSpace(project.space);
    services.machine.postEvent(new ActivateFixtureSamplerEditorEvent);
    flushStateMachineEvents(&services.machine);
    if (!editor.isActive()) {
        state.SkipWithError("the pixel-grid mode did not start");
        return;
    }
    FixtureSamplerRenderer& renderer = editor.renderer();
    const QPointF centre = renderer.localTransform().map(QPointF(0, 0));
    pointer(renderer, QEvent::GraphicsSceneMousePress, centre, centre);
    double dx = 37;
    for (auto _ : state) {
        // A move that shifts the grid by part of a cell, so cells change.
        pointer(renderer, QEvent::GraphicsSceneMouseMove, centre + QPointF(dx, dx / 2), centre);
        editor.refresh();
        dx = dx > 300 ? 37 : dx + 37;
    }
    pointer(renderer, QEvent::GraphicsSceneMouseRelease, centre, centre);
    state.counters["cells"] = double(renderer.cellRects().size());
    editor.requestCancel();
    flushStateMachineEvents(&services.machine);
}
BENCHMARK(BM_PixelGridDragMoveOverA64By64Grid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
