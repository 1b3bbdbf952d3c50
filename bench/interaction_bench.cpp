// The interaction runtime's tick: propagation over 200 links of two targets
// each, with 10 sources changing per tick (every delivery builds its message
// list and writes its log line), and the same links without any change, which
// should cost one hasChanged per link. And the endpoint catalogue's rebuild
// at activation over a project of 30 spaces, 40 tag sets (one of them the
// emergency set) and 16 DALI interfaces with controller 0.

#include "bench_project_database.h"

#include "archive/typed_access.h"
#include "interactions/cached_value_interaction_source.h"
#include "interactions/interaction_binding_runtime.h"
#include "interactions/interaction_messages.h"
#include "interactions/interaction_property_library.h"
#include "interactions/interaction_sink.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <vector>

namespace {

// Times the runtime's propagate() and the property library's rebuild() on data made before the
// clock starts. The two propagation benchmarks build the same Setup, in which sources and sinks
// are registered with a runtime and joined by bindings. One then writes values straight into some
// sources before each propagate(), the other calls propagate() alone. The catalogue benchmark uses
// no runtime: it commits objects to a bench database and has a new library read them on every
// pass.
constexpr std::uint32_t Links = 200;
// Keep this at or below Links: a larger count would wrap round and write the same source twice in
// one tick.
constexpr std::uint32_t ChangingPerTick = 10;

class LevelSource : public CachedValueInteractionSource<unsigned int>
{
public:
    using CachedValueInteractionSource::CachedValueInteractionSource;

protected:
    // A new string is formatted on each call, so the cost of the text is part of the timed tick.
    void describe(unsigned int value, QStringList& messages) override
    {
        appendInteractionMessage(messages, QStringLiteral("Input at %1").arg(value));
    }
    InteractionValue toValue(unsigned int value) const override { return InteractionValue::number(value); }
};

class CountingSink : public InteractionSink
{
public:
    using InteractionSink::InteractionSink;
    void deliver(const InteractionValue& value, QStringList& messages) override
    {
        // A value that holds no number adds 0.
        sum += value.toNumber().value_or(0);
        appendInteractionMessage(messages, QStringLiteral("Output set"));
    }
    std::uint64_t sum = 0;
};

// The sources are kept here as well as registered, because the benchmark calls updateValue() on
// them directly. The sinks are handed to the runtime and not kept.
struct Setup
{
    InteractionBindingRuntime runtime;
    std::vector<std::shared_ptr<LevelSource>> sources;

    Setup()
    {
        namespace P = InteractionProperties;
        for (std::uint32_t i = 0; i < Links; ++i) {
            const InteractionPropertyKey sourceKey(P::PushButton, P::ControllerArray, 0, i);
            auto source = std::make_shared<LevelSource>(sourceKey);
            runtime.registerSource(source);
            sources.push_back(source);
            for (std::uint32_t t = 0; t < 2; ++t) {
                // Source i gets the sinks 2i and 2i + 1, so no two sources share one: source 7
                // drives outputs 14 and 15, and the last, 199, drives 398 and 399.
                const InteractionPropertyKey sinkKey(P::DigitalOutput, P::ControllerArray, 0, i * 2 + t);
                runtime.registerSink(std::make_shared<CountingSink>(sinkKey));
                InteractionBinding binding;
                // The sink's number serves as the binding's id too, which keeps the 400 ids, 0 to
                // 399, distinct.
                binding.setObjectId(i * 2 + t);
                binding.setSource(sourceKey);
                binding.setSink(sinkKey);
                runtime.addBinding(binding);
            }
        }
    }
};

void BM_PropagateTenChangedSources(benchmark::State& state)
{
    Setup setup;
    std::uint32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        // The window of ten moves on by ten each tick: tick 1 writes sources 10 to 19, tick 19
        // writes 190 to 199, tick 20 starts again at 0. A source is written every 20th tick, with
        // a value 20 higher than its last, so a repeated write is still a change.
        for (std::uint32_t i = 0; i < ChangingPerTick; ++i)
            setup.sources[(tick * ChangingPerTick + i) % Links]->updateValue(tick);
        setup.runtime.propagate();
    }
    state.counters["links"] = static_cast<double>(setup.runtime.getLinkCount());
    // Ten changed sources with two sinks each give 20.
    state.counters["deliveries/tick"] = ChangingPerTick * 2;
}
BENCHMARK(BM_PropagateTenChangedSources)->Unit(benchmark::kMicrosecond);

void BM_PropagateWithoutChanges(benchmark::State& state)
{
    Setup setup;
    // No source is written in this loop, so the passes meet the sources as Setup left them.
    for (auto _ : state)
        setup.runtime.propagate();
    state.counters["links"] = static_cast<double>(setup.runtime.getLinkCount());
}
BENCHMARK(BM_PropagateWithoutChanges)->Unit(benchmark::kMicrosecond);

// Adds default-made objects to the array of T. The caller must have an EditContext open and commit
// it afterwards. The id starts as INVALID_OBJECT for each object, so no number is carried over
// from the one before.
template <class T>
void addObjects(std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        auto object = std::make_shared<T>();
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
    }
}

void BM_CatalogueRebuild(benchmark::State& state)
{
    BenchProjectDatabase project;
    {
        // The inner scope ends the edit before the timing, so the rebuilds read committed objects.
        Archive::EditContext edit;
        auto controller = std::make_shared<Controller>();
        controller->setGpioInputType(0, 1);
        // The controller asks for number 0 by name, while the other objects leave their number
        // open.
        Archive::ObjectId controllerId = 0;
        Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));
        addObjects<Space>(30);
        for (std::uint32_t i = 0; i < 40; ++i) {
            Archive::ObjectId setId = Archive::INVALID_OBJECT;
            // Set 0 is the emergency set, the other 39 are occupancy sets.
            std::shared_ptr<TagSet> set = TagSetBuilder::makeTagSet(i == 0 ? TagSet::Emergency : TagSet::Occupancy);
            Archive::addObject(TagSet::_getArrayId(), setId, Archive::PointerBase(std::move(set)));
        }
        addObjects<DaliInterface>(16);
        edit.commit();
    }
    for (auto _ : state) {
        // Each pass starts from an empty library, so none gains from lists filled earlier. Making
        // and destroying it is timed as well.
        InteractionPropertyLibrary library;
        library.rebuild();
        benchmark::DoNotOptimize(library.propertyList(InteractionPropertyLibrary::Sources).data());
    }
    // The timed libraries are gone by now, so one more is rebuilt, outside the timing, to count
    // its keys.
    InteractionPropertyLibrary library;
    library.rebuild();
    std::size_t keys = 0;
    // Both directions are summed. An object counts once per index: 30 objects with one index each
    // would add 30 keys.
    for (const std::uint32_t direction : {0u, 1u})
        for (const auto& kind : library.propertyList(direction))
            for (const auto& object : kind.objects)
                keys += object.indices.size();
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_CatalogueRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

// The main made here creates no Qt application object; these benchmarks show no widget and process
// no events.
BENCHMARK_MAIN();
