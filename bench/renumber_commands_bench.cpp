// One renumbering push as the number field of a property panel makes it: a
// "Set Fixture Number" command built for one fixture of a project of 2,000
// fixtures with 4,000 instances whose usage records are active, and pushed
// through the application's undo framework (the pool check, the edit
// transaction with the pool's release and claim, the commit, and the merge
// with the previous renumbering of the same fixture, so that the stack keeps
// one step however often it runs). The target is well under one 16 ms frame.

#include "bench_main.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/set_fixture_number_command.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/timeline_build_keys.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QApplication>
#include <QPolygonF>
#include <QRectF>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int FixtureCount = 2000;

// 2,000 fixtures of one model in the project space, each drawn twice,
// numbered 1 to 2,000.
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
        if (!Archive::findObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 4000)), 0xFFFFFFFFu);
        const std::uint32_t model = addModel();
        UsageTracker::activateProject();
        TimelineBuilder::Operations operations;
        TarnelOperations::FixtureInstanceSettings placement;
        placement.spaceId = 0;
        std::vector<QPoint> positions;
        for (int i = 0; i < FixtureCount; ++i)
            positions.emplace_back(10 + i % 50 * 40, 10 + i / 50 * 40);
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = FixtureModelKey(77, 7, 0);
        settings.modelId = model;
        settings.userNumber = 1;
        const auto created = TarnelOperations::createFixtures(positions, settings, placement, {}, operations);
        for (const TarnelOperations::CreatedFixture& entry : created.fixtures) {
            fixtures.push_back(entry.fixtureId);
            const QPointF first =
                Archive::findCommittedObject<FixtureInstance>(entry.instanceId)->getLocation().position;
            TarnelOperations::createFixtureInstance(entry.fixtureId, first + QPointF(5, 5), placement);
        }
        UsageTracker::activateProject();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    bool complete() const
    {
        return Archive::getArrayObjectCount(2) == std::uint32_t(FixtureCount) &&
               Archive::getArrayObjectCount(4) == std::uint32_t(2 * FixtureCount);
    }

    std::vector<std::uint32_t> fixtures;

private:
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

void BM_RenumberFixturePush(benchmark::State& state)
{
    Project project;
    if (!project.complete()) {
        state.SkipWithError("the project was not built");
        return;
    }
    SelectionManager selection{{}};
    const CommandServices services(selection);
    UndoFramework undo;
    const std::uint32_t fixture = project.fixtures[FixtureCount / 2];
    // Two free numbers in turn: each push is valid and merges with the last.
    std::uint32_t next = 90000;
    for (auto _ : state) {
        auto command = std::make_unique<SetFixtureNumberCommand>(fixture, next, services);
        if (!undo.push(command)) {
            state.SkipWithError("the renumbering was refused");
            break;
        }
        next = next == 90000 ? 90001 : 90000;
    }
    if (undo.baseStack()->count() != 1)
        state.SkipWithError("the renumbering pushes did not merge into one step");
    undo.baseStack()->clear();
}
BENCHMARK(BM_RenumberFixturePush)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
