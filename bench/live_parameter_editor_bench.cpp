// One slider step of the live parameter editor with 2,000 selected fixture
// elements (200 fixtures of ten elements, each with intensity, colour,
// position and gobo): the set operation, the copy of the changed look the
// engine queue takes, the look provider's refill of its look from the editor
// and the undo step's merge. Beside it, what the GUI thread waits in
// waitForCommands on the running engine at its 60 ms period after a step.

#include "bench_main.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_project_database.h"
#include "editor/editor.h"
#include "editor/engine_live_look_output.h"
#include "editor/live_look_output.h"
#include "editor/look_provider.h"
#include "io/trigger_manager.h"
#include "model/programming/built_in_function.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "pellin_core/id_change_set.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t Fixtures = 200;
constexpr std::uint32_t ElementsPerFixture = 10;

// Takes a copy of every look, as the engine's command queue does.
class CopyingOutput : public LiveLookOutput
{
public:
    void releaseLiveLook() override {}
    void setLiveSpace(std::int32_t) override {}
    void setLiveLook(const Look& look, bool) override { last = std::make_unique<Look>(look); }
    void waitForCommands() override {}
    void getElementValue(std::uint32_t, std::uint32_t, FunctionValue&) override {}
    std::uint64_t getOutputValue(std::uint32_t, std::uint32_t) override { return 0; }
    std::unique_ptr<Look> last;
};

class BenchLookProvider : public LookProvider
{
public:
    LookReference getLook() const override { return LookReference(look, look.get()); }
    int getSpaceId() const override { return -1; }
    std::shared_ptr<Look> look = std::make_shared<Look>();
};

// The scene editor's side of a step: refill its look from the editor and
// merge the undo step with the previous one of the same sequence number.
struct UndoSide
{
    void onModified(Editor& editor, int sequence)
    {
        if (sequence != lastSequence) {
            before = *provider->look; // a new undo step keeps the look as it was
            lastSequence = sequence;
        }
        editor.fillLook(*provider->look);
    }
    std::shared_ptr<BenchLookProvider> provider = std::make_shared<BenchLookProvider>();
    Look before;
    int lastSequence = -1;
};

void buildProject()
{
    Archive::EditContext edit;
    for (const BuiltInFunction& f : builtInFunctionTable()) {
        Archive::ObjectId id = static_cast<Archive::ObjectId>(f.id);
        Archive::addObject(Function::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<Function>(f.name, 1 << f.family)));
    }
    auto model = std::make_shared<FixtureModel>();
    for (std::uint16_t i = 0; i < ElementsPerFixture; ++i) {
        FixtureModelElement element;
        element.elementIndex = i;
        element.flags = FixtureModelElement::CmyMixing;
        for (std::uint32_t f : {FunctionIntensity, FunctionCyan, FunctionMagenta, FunctionYellow, FunctionPan,
                                FunctionTilt, FunctionGobo}) {
            Parameter p;
            p.type = Parameter::Ltp8Bit;
            p.ranges = {{0, 255, "Full", ParamRange::Proportional}};
            element.parameters[f] = p;
        }
        model->addElement(element);
    }
    Archive::ObjectId modelId = 1;
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
    for (std::uint32_t f = 0; f < Fixtures; ++f) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(modelId);
        fixture->setFixtureOrder(f);
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < ElementsPerFixture; ++i) {
            Archive::ObjectId elementId = f * ElementsPerFixture + i;
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(f, static_cast<std::uint16_t>(i));
            Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(element));
            ids.push_back(static_cast<std::uint32_t>(elementId));
        }
        fixture->setElementIds(ids);
        Archive::ObjectId fixtureId = f;
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
    }
    edit.commit();
}

Pellin::Bitvector everyElement()
{
    Pellin::Bitvector all(Editor::ElementCapacity);
    for (std::uint32_t e = 0; e < Fixtures * ElementsPerFixture; ++e)
        all.set(e);
    return all;
}

// The editor over the project with every element selected and a look bound.
std::unique_ptr<Editor> boundEditor(std::unique_ptr<LiveLookOutput> output, UndoSide& undo)
{
    auto editor = std::make_unique<Editor>([] { return everyElement(); },
                                           [](std::uint32_t e) { return e / ElementsPerFixture; }, std::move(output));
    editor->rebuildCaches();
    editor->setLookProvider(undo.provider);
    IdChangeSet selected;
    selected.entry(3) = everyElement();
    editor->selectionChanged(IdChangeSet(), selected);
    QObject::connect(editor.get(), &Editor::lookModified, editor.get(),
                     [&undo, e = editor.get()](int sequence) { undo.onModified(*e, sequence); });
    return editor;
}

void BM_SliderStepTwoThousandElements(benchmark::State& state)
{
    BenchProjectDatabase db;
    buildProject();
    UndoSide undo;
    auto editor = boundEditor(std::make_unique<CopyingOutput>(), undo);
    ValueSpec wanted;
    wanted.rangeIndex = 0;
    std::int32_t fraction = 0;
    for (auto _ : state) {
        fraction = (fraction + 331) & 0xFFFF;
        wanted.fraction = fraction;
        benchmark::DoNotOptimize(editor->setValue(FunctionIntensity, wanted));
    }
    state.counters["elements"] = static_cast<double>(undo.provider->look->elements.size());
    state.SetItemsProcessed(state.iterations() * Fixtures * ElementsPerFixture);
}
BENCHMARK(BM_SliderStepTwoThousandElements)->Unit(benchmark::kMillisecond);

// The step against the running engine (real clock, 60 ms period), then the
// GUI thread's wait until the engine has taken the look.
void BM_SliderStepThenWaitForCommandsAtTheEnginePeriod(benchmark::State& state)
{
    BenchProjectDatabase db;
    buildProject();
    TriggerManager::get().activate(0);
    PlaybackEngine& playback = PlaybackEngine::get();
    playback.activateProject(0, db.folder(), false);
    playback.buildInteractionBindings();
    playback.startThread();
    PlaybackAPI::resumeTicks(playback);
    PlaybackAPI::setClockPaused(playback, false);
    {
        UndoSide undo;
        auto editor = boundEditor(std::make_unique<EngineLiveLookOutput>(PlaybackEngine::get()), undo);
        ValueSpec wanted;
        wanted.rangeIndex = 0;
        std::int32_t fraction = 0;
        for (auto _ : state) {
            fraction = (fraction + 331) & 0xFFFF;
            wanted.fraction = fraction;
            editor->setValue(FunctionIntensity, wanted);
            PlaybackAPI::waitForCommands(playback);
        }
        editor->clear();
        PlaybackAPI::waitForCommands(playback);
    }
    playback.stop();
    playback.stopSpaceAndSceneSupport();
    playback.unload();
    TriggerManager::get().deactivate();
}
BENCHMARK(BM_SliderStepThenWaitForCommandsAtTheEnginePeriod)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
