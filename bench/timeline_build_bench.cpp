// Compiling a timeline cue: 200 "Colour" elements that start together over
// 2,000 colour-mixing fixtures (ten fixtures each) give 10,000 look elements;
// then the cue is filtered for 40 controllers of 50 fixtures each.

#include "bench_main.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/timeline_fragment.h"
#include "model/register_project_model_types.h"
#include "programming/cue_filter.h"
#include "programming/element_dispatch.h"
#include "programming/look_builder.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t FixtureCount = 2000;
constexpr std::uint32_t ElementCount = 200;
constexpr std::uint32_t ControllerCount = 40;

// The single range spans the whole 16-bit span, so no value of the parameter falls outside it.
Parameter sixteenBit(std::uint16_t offset)
{
    Parameter parameter;
    parameter.type = Parameter::Ltp16Bit;
    parameter.patchOffset = offset;
    parameter.ranges = {{0, 0xFFFF, "", ParamRange::Proportional}};
    return parameter;
}

// Holds the database and the inputs of both benchmarks. The constructor's order matters: the
// database is made current before objects are added, and the model is stored under id 1 before the
// fixtures initialise from that id.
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
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.flags = FixtureModelElement::CmyMixing | FixtureModelElement::WarmCoolMixing;
        // Offsets 0, 2, 4, 6 and 8: each 16-bit parameter takes two bytes, so none overlap.
        for (std::uint16_t function = 0; function <= 4; ++function)
            element.parameters[function] = sixteenBit(static_cast<std::uint16_t>(function * 2));
        model->addElement(element);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        for (std::uint32_t f = 0; f < FixtureCount; ++f) {
            auto fixture = std::make_shared<Fixture>();
            // The same number f serves as object id, as row key in the elements and as bit in the
            // controllers' outputs, so the three must stay in step.
            fixture->setObjectId(f);
            fixture->initialiseFromModel(1);
            Archive::ObjectId id = f;
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        }
        edit.commit();

        for (std::uint32_t e = 0; e < ElementCount; ++e) {
            TimelineEl el;
            el.setType(TimelineElColour);
            auto* parameters = el.parametersAs<ColourParameters>();
            // The element count stays below 256, so the cast loses nothing and each element has a
            // red of its own.
            parameters->colour.red = static_cast<std::uint8_t>(e);
            parameters->colour.green = 40;
            parameters->colour.blue = 200;
            parameters->colour.mask = RGBData::MaskAll;
            parameters->count1 = 2;
            el.skewType = 2;
            el.value3 = 1;
            // Element e covers fixtures e * 10 to e * 10 + 9. Element 199 ends at 1999, so each
            // fixture belongs to exactly one element; changing either count alone breaks this.
            for (std::uint32_t f = e * 10; f < e * 10 + 10; ++f)
                el.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(f)));
            fragments.emplace_back(el, -1, 0, 10000, 500, 0);
        }
        for (std::uint32_t c = 0; c < ControllerCount; ++c) {
            // Controller 1 gets bits 50 to 99, which are the fixtures of elements 5 to 9. The 40
            // blocks of 50 cover all 2,000 fixtures without overlap.
            Pellin::Bitvector outputs(FixtureCount);
            for (std::uint32_t f = c * 50; f < c * 50 + 50; ++f)
                outputs.set(f);
            controllers.push_back(outputs);
        }
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::vector<TimelineFragment> fragments;
    std::vector<Pellin::Bitvector> controllers;

private:
    Archive::DatabaseId m_db;
};

// Built on the first call and then shared by both benchmarks, so the database is set up once and
// not before main() runs.
Project& project()
{
    static Project p;
    return p;
}

// Renders every fragment into one builder, which then writes the finished look. The builder is new
// on each call, so nothing carries over between rounds.
Look compile()
{
    LookBuilder builder;
    for (const TimelineFragment& fragment : project().fragments)
        renderTimelineElement(fragment, builder);
    Look look;
    builder.build(look, 0);
    return look;
}

void BM_CompileCue(benchmark::State& state)
{
    // Forces the setup here; otherwise the first compile() would build the project inside the
    // timed loop.
    project();
    std::size_t elements = 0;
    for (auto _ : state) {
        const Look look = compile();
        elements = look.elements.size();
        benchmark::DoNotOptimize(look.elements.data());
    }
    state.counters["look_elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_CompileCue)->Unit(benchmark::kMillisecond);

void BM_FilterFor40Controllers(benchmark::State& state)
{
    const Look look = compile();
    for (auto _ : state) {
        // One round filters for all 40 controllers, so the time per controller is a fortieth of
        // the reported figure. Each filtered look starts empty, and its allocation and release are
        // timed too.
        for (const Pellin::Bitvector& outputs : project().controllers) {
            Look filtered;
            filterLookForElements(outputs, look, filtered);
            benchmark::DoNotOptimize(filtered.elements.data());
        }
    }
}
BENCHMARK(BM_FilterFor40Controllers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
