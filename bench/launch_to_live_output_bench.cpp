// Launch to the first live-output frame: the program started with a project
// whose controller is on the network, until the first live-output frame of
// the engine reaches that controller. The controller is played on
// 127.0.0.1 as the live-output tests play it (the desktop's controller
// session over TCP; the DMX it carries is what the controller would put on
// its ports), at the address the project names for a direct connection, so
// that the program finds it as it opens the project, without the 2.5 s
// discovery period. Each start builds the application object afresh with
// the project file as its argument, in a home of its own; the controller
// opens an administrator's session, names itself and reports that it runs
// the project; the user turns live output on (the tool bar's action) and
// presses Play; the time stops at the first live-output frame the
// controller receives. The counters split it: the project shown, the
// controller usable, live output on, Play pressed (each when the click's
// handling returned), the first frame, as medians over the starts. The Play
// click is also timed on its own: how long its handling holds the main
// thread (wall time and that thread's processor time) and how long from the
// click to the first frame at the controller.
//
// Target: the first frame within 500 ms of the start (no goal of its own is
// set for this wait; the project shown has 200 ms of it). The loading of
// the shared libraries before main is not in these figures, nor the user's
// own time between the clicks: the program's start-up benchmark measures
// the loading, which a start from the shell adds.
//
// Target for the Play click alone: its handling returns within one frame of
// the interface (16 ms), nothing of it spent waiting for the engine's pass;
// the first frame follows within two engine passes (120 ms) of the click:
// the first tick after the project's activation sends nothing, the next one
// sends at its start what the first computed.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/live_output_manager.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_direct_controller.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "bench_temporary_home.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/identity_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "node_network/fake_controller.h"
#include "node_network/node_info.h"
#include "pellin_core/progress_handler.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr double TargetMs = 500;
constexpr double PlayClickTargetMs = 16;
constexpr double ClickToFrameTargetMs = 120;
constexpr int StepTimeoutMs = 30000;
constexpr std::uint8_t ControllerType = 7;
const QString Serial = QStringLiteral("LAUNCH-1");
constexpr std::uint16_t Port = 2;
constexpr std::uint16_t StartChannel = 10;
constexpr std::uint16_t ChannelCount = 5;
constexpr int ConstantChannel = 3;
constexpr std::uint8_t ConstantLevel = 77;
constexpr Archive::ObjectId ModelId = 1;
constexpr Archive::ObjectId FixtureId = 1;
constexpr Archive::ObjectId UniverseId = 1;
const auto LiveOutputType = static_cast<std::uint16_t>(MessageType::LIVE_OUTPUT);
const auto IdentityRequestType = static_cast<std::uint16_t>(MessageType::IDENTITY_REQUEST);
const auto StatusRequestType = static_cast<std::uint16_t>(MessageType::STATUS_REQUEST);

// The new project's controller 0 given its serial number and its address,
// and a fixture
// whose element holds a constant level, patched from channel 10 of a DMX
// universe: every engine pass has a level to send.
void fillProject(Archive::DatabaseId db, std::uint16_t controllerPort)
{
    Archive::EditContext edit(db);
    assignDirectController(db, ControllerType, Serial, controllerPort);

    FixtureModelElement element;
    element.patchPoints = {{0, 5}};
    element.constantChannels = {{ConstantChannel, ConstantLevel}};
    auto model = std::make_shared<FixtureModel>();
    model->addElement(element);
    Archive::ObjectId modelId = ModelId;
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model), db);

    auto fixture = std::make_shared<Fixture>();
    Archive::ObjectId fixtureId = FixtureId;
    fixture->setObjectId(fixtureId);
    if (!fixture->initialiseFromModel(modelId))
        return;
    const std::uint32_t elementId = fixture->getElementIds().at(0);
    Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture), db);

    PatchRecord record;
    record.objectId = elementId;
    record.value = 0;
    record.startChannel = StartChannel;
    record.channelCount = ChannelCount;
    // The new project's first DMX universe, or one of its own.
    Archive::ObjectId universeId = Archive::NO_ID;
    auto each = Archive::ObjectIterator<Universe>::begin(db);
    while (universeId == Archive::NO_ID && each.next())
        if (each->getAddress().getProtocol() == OutputProtocol::Dmx)
            universeId = each.getObjectId();
    Archive::ObjectPtr<Universe> universe;
    if (universeId != Archive::NO_ID)
        universe = Archive::editObject<Universe>(universeId, db);
    if (universe) {
        universe->addPatchRecord(record);
    } else {
        auto added = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, Port));
        added->addPatchRecord(record);
        universeId = UniverseId;
        added->setObjectId(universeId);
        Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(added), db);
    }
    edit.commit();
}

// The project's controller, played on loopback at the port the project
// names: it opens an administrator's session, names itself when asked and
// reports that it runs the project. One for each start: its sockets need
// the start's application object.
class PlayedController
{
public:
    PlayedController(std::uint16_t port, const QUuid& project)
        : m_project(project)
        , m_controller(QHostAddress::LocalHost, port)
    {
        m_controller.greeting = [] {
            NetMessage message;
            buildAuthentication(message, SecurityGroup::Administration, 1);
            return message.toByteArray();
        }();
        m_controller.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            const std::uint16_t type = NetMessageView(frame).type();
            if (type == IdentityRequestType) {
                DeviceIdentity identity;
                identity.model = ControllerType;
                identity.serialNumber = Serial;
                identity.initialised = true;
                identity.projectUuid = m_project;
                NetMessage reply;
                buildIdentity(reply, 1, identity, FirmwareBytes);
                peer.send(reply);
            }
            if (type == IdentityRequestType || type == StatusRequestType) {
                ControllerStatus status;
                status.statusValue1 = NodeInfo::ProjectRunningBit;
                status.projectUuid = m_project;
                NetMessage message;
                buildStatus(message, status);
                peer.send(message);
            }
        };
    }
    bool isListening() const { return m_controller.isListening(); }
    bool hasLiveOutputRecord() const
    {
        const std::vector<QByteArray> frames = m_controller.ofType(LiveOutputType);
        return std::any_of(frames.begin(), frames.end(), [](const QByteArray& frame) {
            return readLiveOutputRecord(NetMessageView(frame)) != nullptr;
        });
    }

private:
    static constexpr std::uint8_t FirmwareBytes[4] = {ControllerFirmware[0], ControllerFirmware[1],
                                                      ControllerFirmware[2], ControllerFirmware[3]};
    QUuid m_project;
    FakeController m_controller;
};

// The times of one start after the application object's construction began,
// in milliseconds.
struct Start
{
    double projectShown = 0;
    double controllerUsable = 0;
    double liveOutputOn = 0;
    double playPressed = 0;
    double firstFrame = 0;
    // The Play click alone.
    double playClick = 0;
    double playClickCpu = 0;
    double clickToFrame = 0;
};

// The processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

std::optional<Start> failed(const char* why)
{
    // Why, for whoever runs the benchmark.
    std::fprintf(stderr, "launch to live output: %s\n", why);
    return std::nullopt;
}

// The project file, the port of its controller and the project's id, which
// the controller reports as the project it runs.
struct Project
{
    QString path;
    std::uint16_t port = 0;
    QUuid id;
};

// One start with the project in a home of its own; none when a step did not
// come within its time.
std::optional<Start> startOnce(const Project& project)
{
    QTemporaryDir home;
    useTemporaryHome(home);
    const KeepCurrentFolder current;
    char programName[] = "kivorra";
    QByteArray path = project.path.toLocal8Bit();
    char* arguments[] = {programName, path.data(), nullptr};
    int argumentCount = 2;
    QElapsedTimer clock;
    clock.start();
    VeskoApp application(argumentCount, arguments);
    // The application opens the project from its event loop: the controller
    // listens before that.
    const PlayedController controller(project.port, project.id);
    if (!controller.isListening())
        return failed("the controller's port was taken");
    Start start;
    const auto reached = [&](const std::function<bool()>& condition, double& at) {
        if (!waitUntil(condition, StepTimeoutMs))
            return false;
        at = double(clock.nsecsElapsed()) / 1e6;
        return true;
    };
    VeskoAppEngine* engine = nullptr;
    const auto shown = [&] {
        engine = application.engine();
        return engine && engine->isProjectActive() && engine->gui().isVisible();
    };
    if (!reached(shown, start.projectShown))
        return failed("the project was not shown");
    LiveOutputManager& manager = engine->liveOutputManager();
    if (!reached([&] { return manager.controllerStatus() == LiveOutputManager::Usable; }, start.controllerUsable))
        return failed("the controller did not become usable");
    // The user turns live output on and plays the project (the tool bar's
    // Play button): the engine's frames go to the controller.
    manager.liveOutputAction()->trigger();
    start.liveOutputOn = double(clock.nsecsElapsed()) / 1e6;
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    if (!play)
        return failed("the tool bar has no Play button");
    const double cpuBefore = threadCpuMs();
    const double clickAt = double(clock.nsecsElapsed()) / 1e6;
    play->click();
    start.playPressed = double(clock.nsecsElapsed()) / 1e6;
    start.playClickCpu = threadCpuMs() - cpuBefore;
    start.playClick = start.playPressed - clickAt;
    const bool framed = reached([&] { return controller.hasLiveOutputRecord(); }, start.firstFrame);
    start.clickToFrame = start.firstFrame - clickAt;
    manager.liveOutputAction()->setChecked(false);
    application.setProjectModified(false);
    application.closeProject();
    if (!framed)
        return failed("no live-output frame reached the controller");
    return start;
}

// The project file, written once by an application object of its own that
// is gone before the first start.
Project projectFile(const QTemporaryDir& folder)
{
    BenchRunningProgram running;
    VeskoApp& application = running.application();
    Project project;
    // A port free on loopback, for the controller of every start.
    project.port = FakeController().port();
    const QString path = folder.filePath(QStringLiteral("Live.kvproj"));
    const std::uint16_t port = project.port;
    if (!BenchSupport::writeProgramProject(*application.engine(), path,
                                           [port](Archive::DatabaseId db) { fillProject(db, port); }))
        return Project();
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!application.openProject(path, nullptr, progress))
        return Project();
    project.id = Archive::getDatabaseUniqueId();
    application.setProjectModified(false);
    application.closeProject();
    project.path = path;
    return project;
}

void LaunchToFirstLiveOutputFrame(benchmark::State& state)
{
    const QTemporaryDir folder;
    const Project project = projectFile(folder);
    // One start first warms the file cache.
    if (project.path.isEmpty() || !startOnce(project)) {
        state.SkipWithError("the project could not be made, or no live-output frame came");
        return;
    }
    std::vector<double> shown;
    std::vector<double> usable;
    std::vector<double> on;
    std::vector<double> played;
    std::vector<double> first;
    std::vector<double> click;
    std::vector<double> clickCpu;
    std::vector<double> toFrame;
    for (auto _ : state) {
        const std::optional<Start> start = startOnce(project);
        if (!start) {
            state.SkipWithError("no live-output frame reached the controller");
            return;
        }
        shown.push_back(start->projectShown);
        usable.push_back(start->controllerUsable);
        on.push_back(start->liveOutputOn);
        played.push_back(start->playPressed);
        first.push_back(start->firstFrame);
        click.push_back(start->playClick);
        clickCpu.push_back(start->playClickCpu);
        toFrame.push_back(start->clickToFrame);
        state.SetIterationTime(start->firstFrame / 1000.0);
    }
    state.counters["project_shown_ms"] = BenchSupport::median(shown);
    state.counters["controller_usable_ms"] = BenchSupport::median(usable);
    state.counters["live_output_on_ms"] = BenchSupport::median(on);
    state.counters["play_pressed_ms"] = BenchSupport::median(played);
    state.counters["first_frame_ms"] = BenchSupport::median(first);
    state.counters["slowest_first_frame_ms"] = *std::max_element(first.begin(), first.end());
    state.counters["target_ms"] = TargetMs;
    state.counters["play_click_ms"] = BenchSupport::median(click);
    state.counters["play_click_cpu_ms"] = BenchSupport::median(clickCpu);
    state.counters["play_click_target_ms"] = PlayClickTargetMs;
    state.counters["click_to_frame_ms"] = BenchSupport::median(toFrame);
    state.counters["click_to_frame_target_ms"] = ClickToFrameTargetMs;
}
BENCHMARK(LaunchToFirstLiveOutputFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

BENCHMARK_MAIN();
