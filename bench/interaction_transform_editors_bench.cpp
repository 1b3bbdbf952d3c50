// The scene Advance editor of the interaction bindings helper over a space
// with 500 scenes (the project's whole scene capacity): filling it from a custom
// definition naming every scene (the candidates picked out of the space and
// sorted by number, the card lists filled and drawn), moving the last chosen
// scene to the front (the definition's list rewritten, the chosen list
// refreshed), and filtering the scenes of the space out of the project's.
// Target: each under 16 ms, one frame.

#include "appengine/flavours/lumeri_flavour_definition.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "bench_main.h"
#include "bench_space_scenes_project.h"
#include "bench_services.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/scene_advance_transform_widget.h"
#include "interactions/interaction_transform_library.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/programming/scene.h"
#include "models/scene_model.h"
#include "models/tag_model.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct AdvanceEditor
{
    AdvanceEditor()
        : sceneModel(spaceData, hovered, app.undo)
        , bindings(flavour)
        , editor({app.undo, app.commandServices(), transforms, bindings, *flavour.gpio, sceneModel, tags})
    {
        editor.startCreate();
        editor.setSink({InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, 1, 0});
        auto custom = std::make_unique<SceneAdvanceTransformDefinition>();
        custom->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
        custom->setScenes(project.scenes);
        editor.setTransform(std::move(custom));
        editor.beginTransformEdit();
        widget.resize(700, 900);
        widget.show();
        QCoreApplication::processEvents();
    }
    SpaceScenesProject project;
    BenchServices app;
    SpaceMetaData spaceData;
    ItemUnderMouse hovered;
    SceneModel sceneModel;
    TagModel tags;
    LumeriFlavourDefinition flavour;
    VeskoItemModels::InteractionBindings bindings;
    InteractionTransformLibrary transforms;
    InteractionBindingEditor editor;
    SceneAdvanceTransformWidget widget;
};

void BM_AdvanceEditorFill500Scenes(benchmark::State& state)
{
    AdvanceEditor advance;
    for (auto _ : state) {
        advance.widget.setEditor(advance.editor);
        QCoreApplication::processEvents();
    }
    if (advance.widget.subset().candidates().size() != SpaceScenes)
        state.SkipWithError("the space's scenes are not offered");
}
BENCHMARK(BM_AdvanceEditorFill500Scenes)->Unit(benchmark::kMillisecond);

void BM_AdvanceEditorReorder500Scenes(benchmark::State& state)
{
    AdvanceEditor advance;
    advance.widget.setEditor(advance.editor);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        advance.widget.subset().move(advance.widget.subset().subset().back(), 0);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_AdvanceEditorReorder500Scenes)->Unit(benchmark::kMillisecond);

void BM_AdvanceEditorFilterTheSpacesScenes(benchmark::State& state)
{
    SpaceScenesProject project;
    std::size_t count = 0;
    for (auto _ : state) {
        count = SceneAdvanceTransformWidget::scenesOfSpace(1).size();
        benchmark::DoNotOptimize(count);
    }
    if (count != SpaceScenes)
        state.SkipWithError("the space's scenes are not found");
}
BENCHMARK(BM_AdvanceEditorFilterTheSpacesScenes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
