// The engine's change pass on a real project: the pass that follows one
// commit adding 2,000 fixtures (one element of four channels each) with
// their patch on 16 Art-Net universes, and the pass that follows moving a
// universe of 512 patched channels to another controller. Only the pass is
// timed; the commits that record the changes are not.

#include "bench_main.h"
#include "bench_project_database.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "io_modules/io_modules_api.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "playback/engine_change_feed.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr std::uint32_t Channels = 4;
// A universe takes 128 fixtures, so 2,000 fixtures fill universes 0 to 14 and leave 80 for
// universe 15.
constexpr std::uint32_t FixturesPerUniverse = 512 / Channels;

// A project in a temporary folder (BenchProjectDatabase): one model of four 8-bit functions, two
// controllers and 16 Art-Net universes on the first.
class BenchProject
{
public:
    BenchProject()
    {
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.patchPoints = {{0, Channels}};
        for (std::uint32_t func = 0; func < Channels; ++func) {
            Parameter p;
            p.type = Parameter::Ltp8Bit;
            // Each function sits at the offset of its own index, so the four cover offsets 0 to 3
            // of the patch point without overlap.
            p.patchOffset = static_cast<std::uint16_t>(func);
            p.ranges = {{0, 255, "", ParamRange::Proportional}};
            element.parameters[func] = p;
        }
        model->addElement(element);
        // addFixtures builds its fixtures from model id 1, so the two numbers must change
        // together.
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        for (Archive::ObjectId id : {0u, 1u}) {
            Archive::ObjectId controller = id;
            Archive::addObject(Controller::_getArrayId(), controller, Archive::PointerBase(std::make_shared<Controller>()));
        }
        // The ids must run from 0 without gaps, since addFixtures finds a fixture's universe by
        // division.
        for (Archive::ObjectId id = 0; id < 16; ++id) {
            Archive::ObjectId universe = id;
            Archive::addObject(Universe::_getArrayId(), universe,
                               Archive::PointerBase(std::make_shared<Universe>(
                                   0, Universe::Address(OutputProtocol::ArtNet, static_cast<std::uint32_t>(id)))));
        }
        edit.commit();
        IoM::initialise({m_database.folder() + QStringLiteral("/io_modules"), {}, {}});
    }
    // This body runs before m_database is destroyed, so the runtime shuts down while the database
    // object still exists.
    ~BenchProject() { IoM::shutdown(); }

    // One commit: the fixtures with their elements, patched universe by universe.
    void addFixtures(std::uint32_t count)
    {
        // Ids start at 0 on each call, so a second call on the same project would ask for the same
        // ids again. The count must stay within 2,048 (16 universes of 128), or the division below
        // names a universe that the constructor did not add.
        Archive::EditContext edit;
        for (Archive::ObjectId id = 0; id < count; ++id) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setObjectId(id);
            fixture->initialiseFromModel(1);
            fixture->setUserNumber(static_cast<std::uint32_t>(id) + 1);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
            PatchRecord record;
            record.objectId = fixture->getElementIds().at(0);
            record.value = 0;
            // Fixture 130, for example, lands in universe 130 / 128 = 1 at channel 2 * 4 = 8, and
            // fixture 127 takes the last channels of universe 0, 508 to 511.
            record.startChannel = static_cast<std::uint16_t>((id % FixturesPerUniverse) * Channels);
            record.channelCount = Channels;
            Archive::editObject<Universe>(id / FixturesPerUniverse)->addPatchRecord(record);
        }
        edit.commit();
    }
    // The controller has to be 0 or 1, the two ids the constructor adds.
    void moveUniverse(Archive::ObjectId universe, std::uint32_t controller)
    {
        Archive::EditContext edit;
        Archive::editObject<Universe>(universe)->setControllerId(controller);
        edit.commit();
    }

    Archive::DatabaseId database() const { return m_database.id(); }
    QString folder() const { return m_database.folder(); }

private:
    BenchProjectDatabase m_database;
};

void BM_PassAdding2000FixturesWithTheirPatch(benchmark::State& state)
{
    std::size_t elements = 0;
    for (auto _ : state) {
        // A new project and engine each round keep the pass an adding one; with a reused project
        // the fixtures would already be there.
        BenchProject project;
        PlaybackEngine engine;
        engine.activateProject(-1, project.folder(), false);
        // The feed has to exist before addFixtures commits, so that this commit is what the timed
        // pass works through.
        EngineChangeFeed feed(engine, project.database());
        project.addFixtures(2000);
        const auto begin = std::chrono::steady_clock::now();
        engine.processArchiveChanges();
        // Manual timing takes seconds as a double, hence the conversion from the clock's own
        // ticks.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        elements = engine.getPlayFixElementCount();
        engine.unload();
    }
    // Each fixture has one element, so the counts must match. Only the last round's count is
    // checked, as each round overwrites it.
    if (elements != 2000)
        state.SkipWithError("the pass did not make the 2,000 play elements");
    state.counters["elements"] = static_cast<double>(elements);
}
// The count is fixed because the library would otherwise choose it from the manual time alone,
// blind to the far larger untimed setup of each round.
BENCHMARK(BM_PassAdding2000FixturesWithTheirPatch)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PassMovingAUniverseOf512PatchedChannels(benchmark::State& state)
{
    BenchProject project;
    // These 128 fixtures fill universe 0 and are committed before the feed exists, so the timed
    // passes concern the moves.
    project.addFixtures(FixturesPerUniverse);
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    EngineChangeFeed feed(engine, project.database());
    std::uint32_t controller = 0;
    for (auto _ : state) {
        // The universe starts on controller 0, so the rounds move it to 1, 0, 1 and so on, and no
        // round sets the controller it already has.
        controller = 1 - controller;
        project.moveUniverse(0, controller);
        const auto begin = std::chrono::steady_clock::now();
        engine.processArchiveChanges();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    std::vector<std::uint8_t> values;
    if (!engine.getChannelValues(0, values) || values.size() != 512)
        state.SkipWithError("the universe did not arrive at its controller");
    engine.unload();
}
BENCHMARK(BM_PassMovingAUniverseOf512PatchedChannels)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// The IO-module runtime runs Qt event loops.
int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
