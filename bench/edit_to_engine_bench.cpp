// The largest project the program takes (2,000 fixtures, 8,000 pixtures,
// 40 controllers, 200 timelines) in the real program: its activation when
// the shell opens the file, and one edit's way from the archive into the
// running engine: the commit on the application's thread, its delivery to
// the change handlers, the edit flush that releases the engine, and the
// engine's pass that applies it. The pass is run by the benchmark itself
// (the engine's thread stopped), so the figure is the work of the edit and
// not the wait for the engine's next 60 ms tick.

#include "appengine/app/vesko_app.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_program_project.h"
#include "bench_temporary_home.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/lkel.h"
#include "model/programming/pixture_container.h"
#include "model/programming/timeline.h"
#include "pellin_core/message_handler.h"
#include "pellin_core/progress_handler.h"
#include "playback/group_fader.h"
#include "playback/play_fix_element.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "project_file/project_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fixtures has to stay at 50 per controller: fillProject puts fixture i into universe i / 50 and
// makes one universe per controller. With 2,000 and 40 the last fixture, 1999, lands in universe
// 39, the last one. More fixtures without more controllers would index past the vector of
// universes.
constexpr int Fixtures = 2000;
constexpr int Pixtures = 8000;
constexpr int Controllers = 40;
constexpr int Timelines = 200;
constexpr Archive::ObjectId ModelId = 1;
constexpr Archive::ObjectId GroupId = 900;

// The application gets this one-entry list instead of main's arguments, which stay whole for
// benchmark::Initialize. The name is a writable array because argv is a char**, and the list ends
// in a null pointer as argv does.
char programName[] = "kivorra";
char* arguments[] = {programName, nullptr};

// The program's application, timing its activation hook.
class TimedApp : public VeskoApp
{
public:
    using VeskoApp::VeskoApp;
    // Set by each activation, successful or not, so it is read only after openSite has returned
    // true.
    qint64 lastActivationNs = 0;

protected:
    // Times the base class's activation alone. The benchmark's own time covers the whole
    // openProject call, so the two figures differ by whatever opening does around the activation.
    bool activateProject(Archive::DatabaseId databaseId, ProgressHandler& progress) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool result = VeskoApp::activateProject(databaseId, progress);
        lastActivationNs = timer.nsecsElapsed();
        return result;
    }
};

// These two point at locals of main and own nothing. main sets them before any benchmark runs, and
// projectPath is filled in by makeProjectFile.
TimedApp* program = nullptr;
QTemporaryDir* files = nullptr;
QString projectPath;

// One element with one 8-bit parameter, so a fixture of this model is covered by its first element
// id and a single one-channel patch record.
std::shared_ptr<FixtureModel> dimmerModel()
{
    auto model = std::make_shared<FixtureModel>();
    FixtureModelElement element;
    element.elementIndex = 0;
    element.patchPoints = {{0, 1}};
    Parameter intensity;
    intensity.type = Parameter::Ltp8Bit;
    intensity.patchOffset = 0;
    intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
    element.parameters[FunctionIntensity] = intensity;
    model->addElement(element);
    return model;
}

// The site through the project's own API, saved to a file once.
void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    // addObject takes the id by reference and can write to it, so the constant is copied into a
    // variable first. The same holds for the group's and the container's ids below.
    Archive::ObjectId modelId = ModelId;
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(dimmerModel()), db);
    // 40 controllers, each with one DMX universe of 50 fixtures.
    std::vector<Archive::ObjectId> controllers;
    // Controllers the new database already holds count towards the 40. With one present, the loop
    // below adds 39, numbered from 2.
    for (auto it = Archive::getIteratorFromContext(Controller::_getArrayId(), db); it.next();)
        controllers.push_back(it.getObjectId());
    while (static_cast<int>(controllers.size()) < Controllers) {
        auto controller = std::make_shared<Controller>();
        controller->setModelType(7);
        controller->setUserNumber(static_cast<std::uint32_t>(controllers.size() + 1));
        // An invalid id lets the archive choose the slot; addObject writes the chosen id back, and
        // the universe is later tied to it.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(controller), db);
        controllers.push_back(id);
    }
    std::vector<std::shared_ptr<Universe>> universes;
    for (Archive::ObjectId controller : controllers)
        universes.push_back(std::make_shared<Universe>(static_cast<std::uint32_t>(controller),
                                                       Universe::Address(OutputProtocol::ArtNet, 9)));
    std::vector<std::uint32_t> elements;
    // The loop index is also the object id, which lets the edit benchmarks address fixtures 7 and
    // 40 directly. User numbers are one higher: fixture 40 carries number 41.
    for (int i = 0; i < Fixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(static_cast<Archive::ObjectId>(i));
        fixture->initialiseFromModel(ModelId);
        fixture->setUserNumber(static_cast<std::uint32_t>(i + 1));
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        PatchRecord record;
        record.objectId = fixture->getElementIds().at(0);
        record.value = 0;
        // Each fixture takes one channel and leaves the next one free. Fixture 137 goes to
        // universe 2 (137 / 50) at channel 74 (37 * 2); the highest start channel is 98.
        record.startChannel = static_cast<std::uint16_t>((i % 50) * 2);
        record.channelCount = 1;
        universes[static_cast<std::size_t>(i / 50)]->addPatchRecord(record);
        elements.push_back(record.objectId);
    }
    // The universes enter the archive only after the loop above has given them their patch
    // records.
    for (const auto& universe : universes) {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe), db);
    }
    auto container = std::make_shared<PixtureContainer>(PixtureContainer::MaxPixtures);
    for (int i = 0; i < Pixtures; ++i) {
        Pixture pixture;
        // Numbering continues after the fixtures, from 2001 to 10000.
        pixture.userNumber = static_cast<std::uint32_t>(Fixtures + i + 1);
        pixture.modelId = static_cast<std::int32_t>(ModelId);
        container->add(-1, pixture, nullptr);
    }
    // The slot is fixed at 0 because the activation benchmark looks the container up there.
    Archive::ObjectId containerId = 0;
    Archive::addObject(PixtureContainer::_getArrayId(), containerId, Archive::PointerBase(container), db);
    // 200 timelines, each setting ten fixtures from its start.
    for (int t = 0; t < Timelines; ++t) {
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId.userNumber = static_cast<std::uint32_t>(t + 1);
        timeline->setLength(60000);
        for (int k = 0; k < 10; ++k) {
            Lkel level;
            // Timeline t takes the ten elements from t * 10 on: timeline 0 has 0 to 9, timeline
            // 199 has 1990 to 1999. With these sizes each element is used exactly once and the
            // modulo never wraps. Element ids must fit in 16 bits here.
            level.setElementId(static_cast<std::uint16_t>(elements[static_cast<std::size_t>((t * 10 + k) % Fixtures)]));
            level.setParameterId(static_cast<std::uint8_t>(FunctionIntensity));
            level.setType(LKEL_VALUE);
            level.setValue(200);
            timeline->baseLook.addElement(level);
        }
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), db);
    }
    // The group whose membership the edit changes, with half of the first universe.
    auto group = std::make_shared<Group>();
    // Fixtures 0 to 24 are members. Fixture 40 must stay out, since the group edit benchmark
    // starts by adding it.
    for (std::uint16_t f = 0; f < 25; ++f)
        group->insertKey(FixOrGroupKey::makeFixture(f));
    Archive::ObjectId groupId = GroupId;
    Archive::addObject(Group::_getArrayId(), groupId, Archive::PointerBase(group), db);
    edit.commit();
}

bool makeProjectFile()
{
    projectPath = files->filePath(QStringLiteral("site.kvproj"));
    return BenchSupport::writeProgramProject(*program->engine(), projectPath, fillProject);
}

// Every benchmark opens the same saved file and closes it without saving, so one benchmark's edits
// do not reach the next.
bool openSite()
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    return program->openProject(projectPath, nullptr, progress);
}

void ActivationOfTheLargestProject(benchmark::State& state)
{
    double activation = 0;
    for (auto _ : state) {
        if (!openSite()) {
            state.SkipWithError("the project did not open");
            return;
        }
        // Nanoseconds to milliseconds, summed over the rounds and averaged by the counter at the
        // end.
        activation += double(program->lastActivationNs) / 1e6;
        state.PauseTiming();
        // The builds that opening queued, then the next round opens afresh.
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        // What was activated: the site as made, in the archive and the engine.
        const PlaybackEngine& playback = PlaybackEngine::get();
        // Read before the project closes and with the timer paused. Each round overwrites the
        // counters, so the report shows the last round's counts.
        state.counters["fixtures"] = Archive::getArrayObjectCount(Fixture::_getArrayId());
        state.counters["controllers"] = Archive::getArrayObjectCount(Controller::_getArrayId());
        state.counters["timelines"] = Archive::getArrayObjectCount(Timeline::_getArrayId());
        const auto container = Archive::findObject<PixtureContainer>(0);
        state.counters["pixtures"] = container ? double(container->usedCount()) : 0;
        state.counters["engine_elements"] = double(playback.getPlayFixElementCount());
        state.counters["engine_outputs"] = double(playback.getControllerOutputDriversCount());
        state.counters["engine_timelines"] = double(playback.getTimelinePlaybackCount());
        // The modified flag is cleared first, so that closing finds no unsaved changes.
        program->setProjectModified(false);
        program->closeProject();
        state.ResumeTiming();
    }
    // kAvgIterations divides the sum by the number of rounds: 400 ms over five rounds is reported
    // as 80.
    state.counters["activate_ms"] = benchmark::Counter(activation, benchmark::Counter::kAvgIterations);
    // The target is only printed beside the result; nothing compares the two.
    state.counters["target_ms"] = 100;
}
BENCHMARK(ActivationOfTheLargestProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// One fixture joins or leaves the group whose master is set, in turn: the
// commit, its delivery and flush, and the engine's pass re-attaching the master.
void OneGroupEditIntoTheRunningEngine(benchmark::State& state)
{
    if (!openSite()) {
        state.SkipWithError("the project did not open");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
    PlaybackEngine& playback = PlaybackEngine::get();
    // Without a master set on the group, a change of membership would leave no master on the
    // element to check. The command needs the engine's thread to execute it, so it is posted and
    // awaited before the thread stops.
    PlaybackAPI::setMasterLevel(playback, GroupFader::groupKey(GroupId), PlaybackAPI::getEngineTime(playback), 0x8000,
                                0, 0);
    PlaybackAPI::waitForCommands(playback);
    // The engine's thread stops: the benchmark runs the engine's passes.
    playback.stop();
    // Takes in the changes still pending from opening, so that the first timed pass holds just its
    // own edit.
    playback.processArchiveChanges();
    const auto joining = FixOrGroupKey::makeFixture(40);
    PlayFixElement* element = playback.getPlayFixElement(Archive::findObject<Fixture>(40)->getElementIds().at(0));
    bool inside = false;
    for (auto _ : state) {
        {
            // The inner block ends the edit context before the engine's pass runs.
            Archive::EditContext edit;
            auto group = Archive::editObject<Group>(GroupId);
            if (inside)
                group->removeKey(joining);
            else
                group->insertKey(joining);
            edit.commit();
        }
        playback.processArchiveChanges();
        inside = !inside;
        // Fixture 40 must have one master after joining and none after leaving. This keeps an edit
        // that never arrived from being reported as a fast one.
        if (!element || element->getMasters().size() != (inside ? 1u : 0u)) {
            // The loop is left with break, not return, so the engine's thread is restarted and the
            // project closed below.
            state.SkipWithError("the edit did not reach the engine");
            break;
        }
    }
    state.counters["target_ms"] = 1;
    // stop() above is undone before closing, so the project closes with the engine's thread
    // running, as it was opened.
    playback.startThread();
    program->setProjectModified(false);
    program->closeProject();
}
// An even number of rounds weighs joining and leaving equally, 100 of each.
BENCHMARK(OneGroupEditIntoTheRunningEngine)->Unit(benchmark::kMillisecond)->Iterations(200);

// A fixture renamed: the commit through every row of the fixture array and
// the engine's pass over one fixture.
void OneFixtureEditIntoTheRunningEngine(benchmark::State& state)
{
    if (!openSite()) {
        state.SkipWithError("the project did not open");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
    PlaybackEngine& playback = PlaybackEngine::get();
    playback.stop();
    playback.processArchiveChanges();
    std::uint32_t number = 5000;
    for (auto _ : state) {
        {
            Archive::EditContext edit;
            // Each round uses a new number, from 5001 up. With a repeated number the check below
            // could pass on the previous round's result.
            Archive::editObject<Fixture>(7)->setUserNumber(++number);
            edit.commit();
        }
        playback.processArchiveChanges();
        // The engine's own lookup must lead from the new number back to object id 7, which shows
        // that the pass applied the edit.
        if (PlaybackAPI::getFixtureIdFromNumber(playback, number) != 7) {
            state.SkipWithError("the edit did not reach the engine");
            break;
        }
    }
    state.counters["target_ms"] = 1;
    playback.startThread();
    program->setProjectModified(false);
    program->closeProject();
}
BENCHMARK(OneFixtureEditIntoTheRunningEngine)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    // The temporary home is in place before the application is constructed. Being declared first,
    // both folders also outlive the application, as locals are destroyed in reverse order.
    QTemporaryDir home;
    useTemporaryHome(home);
    QTemporaryDir folder;
    files = &folder;
    // Qt keeps a reference to the argument count, so it is a variable that lives as long as the
    // application.
    int count = 1;
    TimedApp application(count, arguments);
    // There is no exec() here, so events are pumped by hand until the engine exists and its window
    // is visible. Making the project file needs that engine.
    while (!application.engine() || !application.engine()->gui().isVisible())
        QCoreApplication::processEvents();
    program = &application;
    if (!makeProjectFile())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
