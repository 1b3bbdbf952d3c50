// Scene editing over 2,000 fixtures of one space. A dynamic scene's look
// dragged at 60 Hz: each change of the live editor becomes a look step, is
// written into the scene's timeline at once and queues its rebuild; target
// under 16 ms a change. The commit of a static scene's edit that touched all
// 2,000 fixtures: the look written into the project and the recording of the
// edit pushed as one "Edit Scene" step; target under 100 ms. The card row of
// the static-scene page rebuilt over 2,000 fixtures of 20 models; target
// under 50 ms.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "bench_services.h"
#include "commands/operations/scene_operations.h"
#include "editor/editor.h"
#include "editor/live_look_output.h"
#include "editors/extended_function_editor.h"
#include "editors/icmy_editor.h"
#include "editors/scene_editor.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/timeline_el.h"
#include "model/register_project_model_types.h"
#include "operations/space_operations.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "project_file/default_objects.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/static_scene_context_widget.h"

#include <benchmark/benchmark.h>

#include <QPolygonF>
#include <QRectF>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t FixtureCount = 2000;

// The playback engine is not part of what is measured.
class NoOutput : public LiveLookOutput
{
public:
    void releaseLiveLook() override {}
    void setLiveSpace(std::int32_t) override {}
    void setLiveLook(const Look&, bool) override {}
    void waitForCommands() override {}
    void getElementValue(std::uint32_t, std::uint32_t, FunctionValue&) override {}
    std::uint64_t getOutputValue(std::uint32_t, std::uint32_t) override { return 0; }
};

template <class T>
std::uint32_t add(std::shared_ptr<T> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
    return std::uint32_t(id);
}

Parameter fullRange()
{
    Parameter p;
    p.type = Parameter::Ltp8Bit;
    p.ranges = {ParamRange(0, 255, QStringLiteral("Full"), ParamRange::Proportional)};
    return p;
}

Parameter namedRanges(const QString& prefix)
{
    Parameter p;
    p.type = Parameter::Ltp8Bit;
    p.ranges = {ParamRange(0, 9, QStringLiteral("Open")), ParamRange(10, 127, prefix + QStringLiteral(" 1")),
                ParamRange(128, 255, QStringLiteral("Spin"))};
    return p;
}

// One space of 2,000 colour fixtures of one element each, with a static and
// a dynamic scene in it. With more than one model the fixtures take them in
// turn, and each model also has pan and a gobo wheel whose middle range is
// named after the model.
class Project
{
public:
    explicit Project(std::uint32_t modelCount = 1)
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        // The function table gives the functions their categories, by which
        // the cards choose what to show.
        if (modelCount > 1)
            createDefaultFunctions(m_db);
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 8000, 8000)), 0xFFFFFFFFu);
        space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 8000, 8000)), 0);
        std::vector<std::uint32_t> models;
        for (std::uint32_t m = 0; m < modelCount; ++m) {
            auto model = std::make_shared<FixtureModel>();
            FixtureModelElement description;
            description.flags = 0x0001;
            description.parameters = {{FunctionIntensity, fullRange()}, {FunctionCyan, fullRange()},
                                      {FunctionMagenta, fullRange()}, {FunctionYellow, fullRange()}};
            if (modelCount > 1) {
                description.parameters[FunctionPan] = fullRange();
                description.parameters[FunctionGobo] = namedRanges(QStringLiteral("Gobo %1").arg(m));
            }
            model->addElement(description);
            models.push_back(add(model));
        }
        for (std::uint32_t f = 0; f < FixtureCount; ++f) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(models[f % modelCount]);
            const std::uint32_t fixtureId = add(fixture);
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(fixtureId, 0);
            Archive::editObject<Fixture>(fixtureId)->setElementIds({add(element)});
            auto drawn = std::make_shared<FixtureInstance>();
            drawn->setFixtureId(fixtureId);
            drawn->setLocation(SpaceLocation{space, QPointF(100 + (f % 50) * 150, 100 + (f / 50) * 150)});
            add(drawn);
        }
        UsageTracker::activateProject();
        staticScene = VeskoOperations::createStaticKindScene(SpaceLocation{space, QPointF(10, 10)}, 0);
        TimelineBuilder::Operations operations;
        TimelineEl preset;
        dynamicScene = VeskoOperations::createDynamicScene(SpaceLocation{space, QPointF(20, 20)}, preset, operations, 0);
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::uint32_t space = 0;
    std::uint32_t staticScene = 0;
    std::uint32_t dynamicScene = 0;

private:
    Archive::DatabaseId m_db = 0;
};

// The live editor over the benchmark's selection: every element selected.
struct LiveEditor
{
    LiveEditor()
        : selection(Editor::ElementCapacity)
    {
        selection.set();
        editor = &Editor::create([this] { return selection; }, [](std::uint32_t) { return 0xFFFFFFFFu; },
                                 std::make_unique<NoOutput>());
        editor->rebuildCaches();
        editor->rebuildSelection();
    }
    void setCyan(std::int32_t fraction)
    {
        IcmySpec wanted;
        wanted.values[0] = ValueSpec{0, 0x10000};
        wanted.values[1] = ValueSpec{0, fraction};
        wanted.values[2] = ValueSpec{0, 0};
        wanted.values[3] = ValueSpec{0, 0};
        editor->setIcmyValues(wanted, true, false);
    }

    Pellin::Bitvector selection;
    Editor* editor = nullptr;
};

void BM_DynamicSceneLookDragChange(benchmark::State& state)
{
    Project project;
    BenchServices services;
    services.openProject();
    LiveEditor live;
    const SceneEditor::Services editing{services.selection, services.machine, services.undo};
    const std::shared_ptr<SceneEditor> scenes = SceneEditor::create(nullptr, live.editor, &editing);
    if (!scenes->activate(project.dynamicScene)) {
        state.SkipWithError("the dynamic scene did not open");
        return;
    }
    std::int32_t fraction = 0;
    for (auto _ : state) {
        // One frame of a drag: a new value, its step, its write and rebuild.
        fraction = (fraction + 997) % 0x10000;
        live.setCyan(fraction);
    }
    state.counters["steps"] = double(scenes->lookUndoStack().count());
    scenes->clearCurrentScene();
}
BENCHMARK(BM_DynamicSceneLookDragChange)->Unit(benchmark::kMillisecond);

void BM_CommitOfAStaticSceneEditOfTwoThousandFixtures(benchmark::State& state)
{
    Project project;
    BenchServices services;
    services.openProject();
    LiveEditor live;
    const SceneEditor::Services editing{services.selection, services.machine, services.undo};
    const std::shared_ptr<SceneEditor> scenes = SceneEditor::create(nullptr, live.editor, &editing);
    std::int32_t fraction = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scenes->activate(project.staticScene);
        fraction = (fraction + 4099) % 0x10000;
        live.setCyan(fraction);
        state.ResumeTiming();
        if (!scenes->commitEdit()) {
            state.SkipWithError("the commit failed");
            break;
        }
    }
    state.counters["steps"] = double(services.undo.baseStack()->count());
}
BENCHMARK(BM_CommitOfAStaticSceneEditOfTwoThousandFixtures)->Unit(benchmark::kMillisecond);

// The card row of the static-scene page rebuilt for a new selection of
// 2,000 fixtures of 20 models: the ICMY and extended-function editors read
// the editable functions and values again, the function cards are rebound
// and refreshed and the cards shown or hidden; target under 50 ms.
void BM_CardRowRebuildForTwoThousandFixturesOfTwentyModels(benchmark::State& state)
{
    Project project(20);
    BenchServices services;
    services.openProject();
    LiveEditor live;
    const SceneEditor::Services editing{services.selection, services.machine, services.undo};
    const std::shared_ptr<SceneEditor> scenes = SceneEditor::create(nullptr, live.editor, &editing);
    ColourPaletteModel palettes;
    StaticSceneContextWidget row(*scenes, live.editor, palettes);
    if (!scenes->activate(project.staticScene)) {
        state.SkipWithError("the static scene did not open");
        return;
    }
    live.setCyan(0x4000);
    for (auto _ : state)
        emit live.editor->rebuildEditorRequest();
    state.counters["cards"] = double(row.extendedFunctions()->cards().size());
    state.counters["functions"] = double(scenes->extendedFunctionEditor()->editableFunctions().count());
    state.counters["icmy"] = double(scenes->icmyEditor()->editable());

    scenes->clearCurrentScene();
}
BENCHMARK(BM_CardRowRebuildForTwoThousandFixturesOfTwentyModels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    findBuiltInLightThemeIcons();
    return runBenchmarks<QApplication>(argc, argv);
}
