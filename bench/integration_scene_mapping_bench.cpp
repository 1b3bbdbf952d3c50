// The Ethernet output scene mapping grid of the integration helper for
// scenes in 30 spaces: building it (the rows read and ordered by space, the
// grid of cards and message fields made) and the refresh after one undo of
// a message edit (the transponder reads the settings again and the changed
// row's field shows the earlier text). Target: under 100 ms. Both run at
// 500, 1,000, 2,000 and 4,000 scenes, so that a growth faster than n log n
// shows. A project holds at most 500 scenes, so the larger counts live in a
// database whose scene array is widened; 500 is measured in the program's
// own table too.

#include "bench_main.h"
#include "appengine/app/runtime_singletons.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "bench_project_database.h"
#include "commands/operations/creation_operations.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_editor.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_widget.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "plan/geometry/space_meta_data.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPolygonF>
#include <QRectF>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t Rooms = 29; // with the project's own space, 30

// The program's arrays, the scenes' capacity raised to the count asked for
// when it is above the project's limit.
std::vector<Archive::ArrayInitialiser> arrayTable(std::uint32_t scenes)
{
    std::vector<Archive::ArrayInitialiser> table;
    for (const Archive::ArrayInitialiser* entry = Tarnel::projectArrayDefinitions(); entry->arrayId != Archive::NO_ID;
         ++entry) {
        table.push_back(*entry);
        if (entry->arrayId == Scene::_getArrayId() && entry->capacity < scenes)
            table.back().capacity = scenes;
    }
    table.push_back(Archive::ArrayInitialiser{});
    return table;
}

// 30 spaces, rooms nested three deep under the project's space, the scenes
// spread over them, every fourth with a message.
class MappingProject
{
public:
    explicit MappingProject(std::uint32_t sceneCount) : table(arrayTable(sceneCount)), db(table.data())
    {
        Archive::EditContext edit(db.id());
        ensureRuntimeSingletons(db.id());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 6000, 5000)), 0xFFFFFFFFu);
        std::vector<std::uint32_t> spaces{0};
        for (std::uint32_t r = 0; r < Rooms; ++r) {
            const std::uint32_t parent = r % 3 == 0 ? 0 : spaces.back();
            spaces.push_back(TarnelOperations::createSpace(QPointF((r % 6) * 1000, (r / 6) * 1000),
                                                           QPolygonF(QRectF(0, 0, 900, 900)), parent));
        }
        auto settings = Archive::editObject<EthernetOutputIntegrationSettings>(25);
        for (std::uint32_t number = 1; number <= sceneCount; ++number) {
            Archive::ObjectPtr<Scene> scene = VeskoOperations::createScene(db.id());
            SpaceLocation location = scene->getLocation();
            location.spaceId = spaces[(number * 7) % spaces.size()];
            scene->setLocation(location);
            scene->setUserNumber(sceneCount + 1 - number);
            scene->setUserName(QStringLiteral("Scene %1").arg(number));
            if (number % 4 == 0)
                settings->setSceneMessage(std::int32_t(scene->getObjectId()),
                                          QByteArray("SCENE ") + QByteArray::number(number));
        }
        edit.commit();
        metaData.rebuild();
        metaData.updateOrder();
        metaData.refreshAncestorColours();
    }

    std::vector<Archive::ArrayInitialiser> table;
    BenchProjectDatabase db;
    SpaceMetaData metaData;
    UndoFramework undo;
};

void BM_SceneMappingGridBuild(benchmark::State& state)
{
    const auto sceneCount = std::uint32_t(state.range(0));
    MappingProject project(sceneCount);
    for (auto _ : state) {
        auto editor = std::make_unique<EthernetOutputIntegrationSceneMappingEditor>(project.undo, project.metaData);
        auto grid = std::make_unique<EthernetOutputIntegrationSceneMappingWidget>(editor.get());
        grid->rebuild();
        benchmark::DoNotOptimize(grid->lineEdits().size());
        state.PauseTiming();
        if (grid->lineEdits().size() != sceneCount)
            state.SkipWithError("the grid does not have a row per scene");
        // The program's event loop would have delivered what the new
        // widgets posted before they go.
        QCoreApplication::processEvents();
        grid.reset();
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(sceneCount);
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_SceneMappingGridBuild)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_SceneMappingUndoRefresh(benchmark::State& state)
{
    MappingProject project(std::uint32_t(state.range(0)));
    EthernetOutputIntegrationSceneMappingEditor editor(project.undo, project.metaData);
    EthernetOutputIntegrationSceneMappingWidget grid(&editor);
    grid.rebuild();
    const std::size_t row = editor.rowCount() / 2;
    const QString before = grid.lineEdits()[row]->text();
    if (!editor.setMessage(row, QByteArray("EDITED"))) {
        state.SkipWithError("the message edit was refused");
        return;
    }
    QUndoStack& stack = *project.undo.activeStack();
    for (auto _ : state) {
        stack.undo();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (grid.lineEdits()[row]->text() != before)
            state.SkipWithError("the undo did not reach the grid");
        stack.redo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(editor.rowCount());
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_SceneMappingUndoRefresh)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
