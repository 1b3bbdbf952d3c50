// Compiling one element of each look-element preset: the fixture-ordered
// presets over 2,000 colour-mixing fixtures through the element dispatch
// (targets, drivers, skew, model lookups and the look builder), and the
// pixel-matrix presets over every pixel of a 170 x 100 matrix (17,000
// pixels) through their prepare and emit, into a look builder, as the
// pixel-matrix driver calls them. Reports look elements per compile.

#include "bench_main.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"
#include "model/register_project_model_types.h"
#include "programming/element_dispatch.h"
#include "programming/look_builder.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/colour_sequence_2d_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/tiles_preset.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Fixture ids run from 0 to 1999. They are cast to 16 bits when fragmentOf() links them, so the
// count must not exceed 65536.
constexpr std::uint32_t FixtureCount = 2000;
constexpr std::uint32_t Width = 170;
constexpr std::uint32_t Height = 100;

// The last three fields are the same for every colour, so colours in these benchmarks differ in
// red, green and blue only.
RGBData rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return RGBData{r, g, b, 255, 128, RGBData::MaskAll};
}

// Three stops from one end of the 16-bit range to the other, with the middle one off centre: the
// first section is 30000 long, the second 35535.
ColourGradient gradient()
{
    ColourGradient g;
    g.insertStop(0, rgb(255, 0, 0));
    g.insertStop(30000, rgb(0, 80, 255));
    g.insertStop(65535, rgb(250, 250, 40));
    return g;
}

// Shared by the matrix benchmarks except Tiles, so their results do not differ because of the
// contour.
ContourParameters radial()
{
    ContourParameters c;
    c.type = ContourParameters::Radial;
    c.repeatStyle = ContourParameters::RepeatTriangle;
    c.repeatCount = 0x20000;
    return c;
}

Parameter sixteenBit(std::uint16_t offset)
{
    Parameter parameter;
    parameter.type = Parameter::Ltp16Bit;
    parameter.patchOffset = offset;
    parameter.ranges = {{0, 0xFFFF, "", ParamRange::Proportional}};
    return parameter;
}

// Used twice: stored in the project as the model of every fixture, and handed directly to the
// matrix presets, so both groups compile for the same set of parameters.
FixtureModelElement modelElement()
{
    FixtureModelElement element;
    element.flags = FixtureModelElement::CmyMixing | FixtureModelElement::WarmCoolMixing;
    // Each parameter is two bytes wide, so the offsets go up in twos and do not overlap: functions
    // 0 to 4 sit at 0, 2, 4, 6 and 8.
    for (std::uint16_t function = 0; function <= 4; ++function)
        element.parameters[function] = sixteenBit(static_cast<std::uint16_t>(function * 2));
    return element;
}

// Owns the database that the fixture-ordered presets read their fixtures and model from, and
// releases it in the destructor.
class Project
{
public:
    Project()
    {
        // The model types are registered before the database is created from their array
        // definitions.
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        // The edit context and the addObject() calls below name no database, so they rely on the
        // current one and must come after this.
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        model->addElement(modelElement());
        // Must stay equal to the number given to initialiseFromModel() below. The model is added
        // first so that the fixtures can find it.
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        for (std::uint32_t f = 0; f < FixtureCount; ++f) {
            auto fixture = std::make_shared<Fixture>();
            // The fixture's own id, its key in the array and the row key made by fragmentOf() are
            // all the same number.
            fixture->setObjectId(f);
            fixture->initialiseFromModel(1);
            Archive::ObjectId id = f;
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        }
        // One commit covers the model and all fixtures.
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db;
};

// Built on the first call and then kept, since the library may call a benchmark function several
// times while it looks for an iteration count. Being lazy, it also waits until main() has started,
// unlike a namespace-level object.
Project& project()
{
    static Project p;
    return p;
}

// Builds the input for one preset. P must be the parameter type that belongs to type, because the
// pointer from parametersAs() is used without a check.
template <class P>
TimelineFragment fragmentOf(std::int32_t type, const std::function<void(P&)>& set, bool onFixtures)
{
    TimelineEl element;
    // Comes before parametersAs(), which needs the type to be set to find the matching parameters.
    element.setType(type);
    set(*element.parametersAs<P>());
    // The matrix benchmarks pass false and link no rows: runMatrix() walks the pixels itself and
    // gives each preset the coordinates and the model.
    if (onFixtures)
        for (std::uint32_t f = 0; f < FixtureCount; ++f)
            element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(f)));
    // Skew and the fragment numbers below are the same for every preset, so the results differ by
    // preset and its own parameters.
    element.skewType = 2;
    element.value3 = 1;
    return TimelineFragment(element, -1, 0, 60000, 1000, 0);
}

// Times the whole path from a finished fragment to a built look. The fragment is made by the
// caller, so filling in parameters is not timed.
void runOrdered(benchmark::State& state, const TimelineFragment& fragment)
{
    // Called before the loop so that creating the database is not timed. The element dispatch
    // needs the fixtures to be there.
    project();
    std::size_t elements = 0;
    for (auto _ : state) {
        // A new builder and a new look for each iteration, so nothing piles up from one compile to
        // the next. Creating and destroying them is part of the measured time.
        LookBuilder builder;
        renderTimelineElement(fragment, builder);
        Look look;
        builder.build(look, 0);
        // Kept outside the loop for the counter. Each iteration compiles the same fragment, so the
        // last count stands for them all.
        elements = look.elements.size();
        benchmark::DoNotOptimize(look.elements.data());
    }
    state.counters["look_elements"] = static_cast<double>(elements);
}

// Calls a matrix preset directly, without the element dispatch or the project. The prepare
// callable evens out the presets' differing signatures: some take the builder, others do not, and
// it must return false on failure.
template <class Preset, class Prepare>
void runMatrix(benchmark::State& state, const TimelineFragment& fragment, Prepare&& prepare)
{
    // Made once per preset, before the loop, so building the model is not timed.
    static const FixtureModelElement model = modelElement();
    std::size_t elements = 0;
    for (auto _ : state) {
        LookBuilder builder;
        // Fresh state for every compile, so prepare() does its full work each time and cannot
        // reuse earlier results. The allocation is timed too.
        auto presetState = std::make_unique<typename Preset::State>();
        if (!prepare(*presetState, fragment, builder))
            state.SkipWithError("prepare failed");
        // Goes row by row and numbers the pixels to match: x = 5, y = 2 gives 2 * 170 + 5 = 345,
        // and the last pixel is 16999.
        for (std::uint32_t y = 0; y < Height; ++y)
            for (std::uint32_t x = 0; x < Width; ++x)
                Preset::emitElement(*presetState, x, y, y * Width + x, model, 1633, fragment.getDuration(), 100, 0,
                                    builder);
        // The look is built once, after all pixels have been emitted into the same builder.
        Look look;
        builder.build(look, 0);
        elements = look.elements.size();
        benchmark::DoNotOptimize(look.elements.data());
    }
    state.counters["look_elements"] = static_cast<double>(elements);
}

// ---- fixture-ordered ----

void BM_Burst(benchmark::State& state)
{
    // fragmentOf() has returned before runOrdered() starts, so the lambda runs once per call and
    // not once per iteration. The same goes for the benchmarks below.
    runOrdered(state, fragmentOf<BurstParameters>(TimelineElBurst, [](BurstParameters& p) {
        p.colourA = rgb(255, 0, 0);
        p.colourB = rgb(0, 0, 255);
        p.timingFlag = true;
        p.timing = 5000;
        p.style = 1;
        p.density = 50;
        p.value4 = 100;
    }, true));
}
// The unit changes how the time is printed, not how it is measured.
BENCHMARK(BM_Burst)->Unit(benchmark::kMillisecond);

void BM_Chase(benchmark::State& state)
{
    // Takes a list of four colours, where Burst and Wave take a fixed pair.
    runOrdered(state, fragmentOf<ChaseParameters>(TimelineElChase, [](ChaseParameters& p) {
        p.colours = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0)};
        p.timingFlag = true;
        p.timing = 8000;
        p.stepTime = 500;
        p.value1 = 2;
        p.mode = 2;
    }, true));
}
BENCHMARK(BM_Chase)->Unit(benchmark::kMillisecond);

void BM_Wave(benchmark::State& state)
{
    // Uses the same density as Burst, with another pair of colours and a shorter timing.
    runOrdered(state, fragmentOf<WaveParameters>(TimelineElWave, [](WaveParameters& p) {
        p.colourA = rgb(255, 255, 255);
        p.colourB = rgb(0, 0, 80);
        p.timingFlag = true;
        p.timing = 4000;
        p.value2 = 3;
        p.value3 = 1;
        p.value4 = 1;
        p.density = 50;
    }, true));
}
BENCHMARK(BM_Wave)->Unit(benchmark::kMillisecond);

void BM_Gradient(benchmark::State& state)
{
    // Sets the gradient alone; the other parameters keep their defaults.
    runOrdered(state, fragmentOf<GradientParameters>(TimelineElGradient,
                                                     [](GradientParameters& p) { p.gradient = gradient(); }, true));
}
BENCHMARK(BM_Gradient)->Unit(benchmark::kMillisecond);

void BM_Flicker(benchmark::State& state)
{
    runOrdered(state, fragmentOf<FlickerParameters>(TimelineElFlicker, [](FlickerParameters& p) {
        // The same gradient as in BM_Gradient, so the difference between the two comes from the
        // preset and the settings below.
        p.gradient = gradient();
        p.interval = 30000;
        p.value1 = 42911;
        p.value3 = 128;
        p.value4 = 106;
        p.value5 = 51;
    }, true));
}
BENCHMARK(BM_Flicker)->Unit(benchmark::kMillisecond);

void BM_Rainbow(benchmark::State& state)
{
    runOrdered(state, fragmentOf<RainbowParameters>(TimelineElRainbow, [](RainbowParameters& p) {
        p.colour = rgb(255, 0, 0);
        p.timingFlag = true;
        p.timing = 10000;
        p.value1 = 1;
        p.fraction = 0x10000;
        p.value2 = 1;
        p.value3 = 1;
    }, true));
}
BENCHMARK(BM_Rainbow)->Unit(benchmark::kMillisecond);

void BM_Random(benchmark::State& state)
{
    runOrdered(state, fragmentOf<RandomParameters>(TimelineElRandom, [](RandomParameters& p) {
        p.colours = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0), rgb(0, 255, 255)};
        // Equal to the number of colours listed above; Chase, which also takes a list, sets no
        // count.
        p.count = 5;
        p.timingFlag = true;
        p.timing = 5000;
        p.stepTime = 200;
        p.value1 = 1;
    }, true));
}
BENCHMARK(BM_Random)->Unit(benchmark::kMillisecond);

void BM_Sparkle(benchmark::State& state)
{
    // Sets no timing flag, unlike Burst, Chase, Wave, Rainbow and Random.
    runOrdered(state, fragmentOf<SparkleParameters>(TimelineElSparkle, [](SparkleParameters& p) {
        p.colourA = rgb(0, 0, 0);
        p.colourB = rgb(255, 235, 185);
        p.value1 = 10000;
        p.density = 19660;
    }, true));
}
BENCHMARK(BM_Sparkle)->Unit(benchmark::kMillisecond);

void BM_Strobe(benchmark::State& state)
{
    runOrdered(state, fragmentOf<StrobeParameters>(TimelineElStrobe, [](StrobeParameters& p) {
        p.colour = rgb(255, 255, 255);
        p.timing = 1000;
        p.value1 = 100;
    }, true));
}
BENCHMARK(BM_Strobe)->Unit(benchmark::kMillisecond);

// ---- pixel matrix, 170 x 100 ----

void BM_Burst2D(benchmark::State& state)
{
    // Preset, parameter type and element type are named separately here and must belong together,
    // as the compiler does not check the element type against the other two.
    runMatrix<Burst2DPreset>(
        state,
        fragmentOf<Burst2DParameters>(TimelineElBurst2D, [](Burst2DParameters& p) {
            p.colourA = rgb(255, 0, 0);
            p.colourB = rgb(0, 0, 255);
            p.timingFlag = true;
            p.timing = 5000;
            p.contour = radial();
            p.style = 1;
            p.value2 = 50;
            p.value3 = 100;
        }, false),
        [](auto& s, const TimelineFragment& f, LookBuilder&) { return Burst2DPreset::prepare(s, f, Width, Height); });
}
BENCHMARK(BM_Burst2D)->Unit(benchmark::kMillisecond);

void BM_Chase2D(benchmark::State& state)
{
    // The chase parameters are compiled by the colour sequence preset; the names differ, but the
    // two belong together.
    runMatrix<ColourSequence2DPreset>(
        state,
        fragmentOf<Chase2DParameters>(TimelineElChase2D, [](Chase2DParameters& p) {
            p.colours = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)};
            p.timingFlag = true;
            p.timing = 6000;
            p.contour = radial();
        }, false),
        [](auto& s, const TimelineFragment& f, LookBuilder& b) {
            // This preset's prepare() also takes the builder, the same one that the pixels are
            // emitted into afterwards.
            return ColourSequence2DPreset::prepare(s, f, Width, Height, b);
        });
}
BENCHMARK(BM_Chase2D)->Unit(benchmark::kMillisecond);

void BM_Wave2D(benchmark::State& state)
{
    // The wave parameters go to the colour-on-colour preset. Colours and timing are those of
    // BM_Wave, so the two can be set side by side.
    runMatrix<ColourOnColour2DPreset>(
        state,
        fragmentOf<Wave2DParameters>(TimelineElWave2D, [](Wave2DParameters& p) {
            p.colourA = rgb(255, 255, 255);
            p.colourB = rgb(0, 0, 80);
            p.timingFlag = true;
            p.timing = 4000;
            p.contour = radial();
            p.style = 1;
            p.density = 50;
        }, false),
        [](auto& s, const TimelineFragment& f, LookBuilder&) {
            return ColourOnColour2DPreset::prepare(s, f, Width, Height);
        });
}
BENCHMARK(BM_Wave2D)->Unit(benchmark::kMillisecond);

void BM_Gradient2D(benchmark::State& state)
{
    runMatrix<Gradient2DPreset>(
        state,
        fragmentOf<Gradient2DParameters>(TimelineElGradient2D, [](Gradient2DParameters& p) {
            // The gradient of BM_Gradient, here laid out over the matrix by the radial contour.
            p.gradient = gradient();
            p.contour = radial();
        }, false),
        [](auto& s, const TimelineFragment& f, LookBuilder&) {
            return Gradient2DPreset::prepare(s, f, Width, Height);
        });
}
BENCHMARK(BM_Gradient2D)->Unit(benchmark::kMillisecond);

void BM_Rainbow2D(benchmark::State& state)
{
    // Colour and timing match BM_Rainbow; the contour takes the place of its numbered values.
    runMatrix<Rainbow2DPreset>(
        state,
        fragmentOf<Rainbow2DParameters>(TimelineElRainbow2D, [](Rainbow2DParameters& p) {
            p.colour = rgb(255, 0, 0);
            p.timingFlag = true;
            p.timing = 10000;
            p.contour = radial();
        }, false),
        [](auto& s, const TimelineFragment& f, LookBuilder&) { return Rainbow2DPreset::prepare(s, f, Width, Height); });
}
BENCHMARK(BM_Rainbow2D)->Unit(benchmark::kMillisecond);

void BM_Tiles(benchmark::State& state)
{
    // The one matrix benchmark without a contour. Like Chase2D, it hands the builder to prepare().
    runMatrix<TilesPreset>(
        state,
        fragmentOf<TilesParameters>(TimelineElTiles, [](TilesParameters& p) {
            p.gradient = gradient();
            p.timingFlag = true;
            p.timing = 8000;
            p.value1 = 300;
            p.value2 = 4;
            p.value3 = 4;
            p.width = 5;
            p.height = 5;
            p.value4 = 2;
            p.value5 = 7;
        }, false),
        [](auto& s, const TimelineFragment& f, LookBuilder& b) {
            return TilesPreset::prepare(s, f, Width, Height, b);
        });
}
BENCHMARK(BM_Tiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A core application is enough, as nothing here opens a window or paints.
    return runBenchmarks<QCoreApplication>(argc, argv);
}
