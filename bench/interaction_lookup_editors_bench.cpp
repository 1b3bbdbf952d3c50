// The mapping and scene-number editors of the interaction bindings helper
// over a space with 500 scenes (the project's whole scene capacity): filling
// a mapping table of 1000 slots (every slot a scene) and dropping one scene
// onto it, filling the scene-number list of the 500 scenes, each numbered,
// and numbering one of them; each drawn. Target: each under 16 ms, one frame.

#include "appengine/flavours/lumeri_flavour_definition.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "bench_main.h"
#include "bench_space_scenes_project.h"
#include "bench_services.h"
#include "helpers/configure_interaction_bindings/assigned_value_proxy_model.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/object_id_payload.h"
#include "helpers/configure_interaction_bindings/scene_lookup_model.h"
#include "helpers/configure_interaction_bindings/scene_lookup_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_number_proxy_model.h"
#include "helpers/configure_interaction_bindings/scene_number_transform_widget.h"
#include "interactions/interaction_transform_library.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/programming/scene.h"
#include "models/scene_model.h"
#include "models/tag_model.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <QApplication>
#include <QListView>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures how long the two transform editors of a binding take to fill and to take in one change,
// drawing included. Editors holds the project, the models and a binding editor; Mapping and
// Numbers each add a transform and a visible widget. The benchmarks then either hand the binding
// editor to the widget with setEditor() or change the widget's model, and call processEvents()
// inside the timed loop so that the posted updates and painting are counted. The transform has to
// be in the binding editor before the widget is given it.
constexpr std::uint32_t MappingSlots = 1000;

// The binding editor over the project, with a transform set by `make`.
struct Editors
{
    Editors()
        : sceneModel(spaceData, hovered, app.undo)
        , bindings(flavour)
        , editor({app.undo, app.commandServices(), transforms, bindings, *flavour.gpio, sceneModel, tags})
    {
        // The project was made before the list: it reads it once, as at activation.
        sceneModel.reload();
        // Starts the one binding that edit() later fills in, so edit() relies on this call having
        // been made.
        editor.startCreate();
    }
    // Gives the started binding its two ends and its transform, then opens that transform for
    // editing, which is the state the widgets are handed. Ownership of the transform passes to the
    // binding editor, so the caller's pointer is empty afterwards.
    void edit(const InteractionPropertyKey& source, const InteractionPropertyKey& sink,
              std::unique_ptr<InteractionTransformDefinition> transform)
    {
        editor.setSource(source);
        editor.setSink(sink);
        editor.setTransform(std::move(transform));
        editor.beginTransformEdit();
    }
    // The active scene of space 1. Mapping uses this key as the sink and Numbers as the source,
    // since one turns an input into a scene and the other a scene into a number.
    static InteractionPropertyKey space()
    {
        return {InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, 1, 0};
    }
    static InteractionPropertyKey button()
    {
        return {InteractionProperties::PushButton, InteractionProperties::ControllerArray, 0, 0};
    }
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The scene model takes references to the space data, the hovered item and the undo
    // framework, and the binding editor takes nearly everything above it, so a member moved below
    // its user would be used before it is built.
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
};

struct Mapping : Editors
{
    Mapping()
    {
        auto table = std::make_unique<SceneLookupTransformDefinition>();
        std::vector<std::uint32_t> entries(MappingSlots);
        // There are twice as many slots as scenes, so the list is run through twice and no slot
        // stays empty: slots 3 and 503 both hold scene 3 of the project's list.
        for (std::uint32_t n = 0; n < MappingSlots; ++n)
            entries[n] = project.scenes[n % SpaceScenes];
        table->setScenes(entries);
        edit(button(), space(), std::move(table));
        widget.resize(700, 900);
        // A hidden widget is not painted, so it is shown here, and its first events are dealt with
        // before any timing.
        widget.show();
        QCoreApplication::processEvents();
    }
    // Built after the whole Editors base and destroyed before it, so the scene model outlives the
    // widget. It also exists before the constructor's body resizes it.
    SceneLookupTransformWidget widget{sceneModel};
};

void BM_MappingFill1000Slots(benchmark::State& state)
{
    Mapping mapping;
    for (auto _ : state) {
        mapping.widget.setEditor(mapping.editor);
        QCoreApplication::processEvents();
    }
    // Checked after the loop, so the test costs no measured time; a table of the wrong size turns
    // the result into an error.
    if (mapping.widget.lookupModel()->rowCount() != int(MappingSlots))
        state.SkipWithError("the table is not shown");
}
BENCHMARK(BM_MappingFill1000Slots)->Unit(benchmark::kMillisecond);

void BM_MappingDropOneSceneOnto1000Slots(benchmark::State& state)
{
    Mapping mapping;
    // The table is filled once, outside the timing, so that the loop measures the drop alone.
    mapping.widget.setEditor(mapping.editor);
    QCoreApplication::processEvents();
    SceneLookupModel* lookup = mapping.widget.lookupModel();
    QMimeData data;
    std::size_t n = 0;
    bool dropped = true;
    for (auto _ : state) {
        // Setting the same format again replaces the earlier payload, so one data object serves
        // all drops. The counter moves on each time, so two drops in a row carry different scenes;
        // after 500 it starts again at the first. Encoding the payload is timed too.
        data.setData(QString::fromLatin1(SceneLookupModel::MimeType),
                     ObjectIdPayload::encode({mapping.project.scenes[n++ % SpaceScenes]}));
        // Row and column -1 with a valid parent mean a drop on the item itself, here slot 500, not
        // between two rows. The call stands before the "&& dropped", so it is made even after a
        // refusal, and a single refusal keeps the flag false to the end.
        dropped = lookup->dropMimeData(&data, Qt::CopyAction, -1, -1, lookup->index(int(MappingSlots / 2))) && dropped;
        QCoreApplication::processEvents();
    }
    if (!dropped)
        state.SkipWithError("a drop was refused");
}
BENCHMARK(BM_MappingDropOneSceneOnto1000Slots)->Unit(benchmark::kMillisecond);

struct Numbers : Editors
{
    Numbers()
    {
        auto numbers = std::make_unique<SceneNumberTransformDefinition>();
        // The scenes get the numbers 0 to 499, so none is left without one.
        for (std::uint32_t s = 0; s < SpaceScenes; ++s)
            numbers->setSceneNumber(project.scenes[s], std::int32_t(s));
        edit(space(), button(), std::move(numbers));
        widget.resize(700, 900);
        widget.show();
        QCoreApplication::processEvents();
    }
    SceneNumberTransformWidget widget{sceneModel};
};

void BM_NumberListFill500Scenes(benchmark::State& state)
{
    Numbers numbers;
    for (auto _ : state) {
        numbers.widget.setEditor(numbers.editor);
        QCoreApplication::processEvents();
    }
    // Fewer or more rows than the space has scenes would mean that the timing covers some other
    // list.
    if (numbers.widget.list()->model()->rowCount() != int(SpaceScenes))
        state.SkipWithError("the space's scenes are not listed");
}
BENCHMARK(BM_NumberListFill500Scenes)->Unit(benchmark::kMillisecond);

void BM_NumberListNumberOneOf500Scenes(benchmark::State& state)
{
    Numbers numbers;
    numbers.widget.setEditor(numbers.editor);
    QCoreApplication::processEvents();
    QAbstractItemModel* model = numbers.widget.list()->model();
    // The list must be filled before this: in an empty list there is no row 250 to point at.
    const QModelIndex row = model->index(int(SpaceScenes / 2), 0);
    uint number = 0;
    for (auto _ : state) {
        // The numbers run from 1000 to 1999 and then repeat. They stay clear of the 0 to 499 given
        // at the start, and each differs from the one before, so every pass writes a new value.
        model->setData(row, QVariant(number++ % 1000u + 1000u), AssignedValueProxyModel::ValueRole);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NumberListNumberOneOf500Scenes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need a QApplication; a QCoreApplication would not be enough here.
    return runBenchmarks<QApplication>(argc, argv);
}
