// A timeline row's first DALI level at the controller against the time the
// timeline editor shows, in the running program with Live Output on, the
// controller played by the tests' kivorra_fake_controller (a process of its
// own on 127.0.0.1, its own bus holding four ballasts). The ballasts are
// discovered and patched through "Discover DALI Ballasts" and placed in a
// hall; the hall's timeline scene, open in the editor, holds a "White"
// element on the hall's row at 0.6 s, on a group's row (the first two
// ballasts) at 1.6 s and on the third ballast's own row at 2.6 s, each
// 0.5 s long and at a level of its own, nothing lit between them. The
// timeline (3.61 s) plays in the editor, going round from its start at its
// end, with Live Output on throughout.
//
// A sample, one round of the timeline: once the editor shows a time more
// than 300 ms before the row's element's start T, the moment its time passes
// T is that of its first report of a time t >= T, less (t - T): the time
// cursor's reports (timeChanged of the simulation's time) are the editor's
// time as the user sees it. The controller tells the monotonic clock's time
// it received each DALI level (--tell-dali-receipt-times); the sample is the
// receipt of the row's level on the first of the row's short addresses to
// get it, less that moment, in milliseconds (negative: the level came before
// the editor showed T).
//
// Target: every sample within one engine frame (PlaybackEngine::Period,
// 60 ms). Reported per row kind: min, median and max, and whether every
// sample met the target.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/timeline_editor_page.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_dali_site.h"
#include "bench_median.h"
#include "bench_played_controller.h"
#include "bench_running_program.h"
#include "commands/add_direct_connect_address_command.h"
#include "commands/create_group_command.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_fixture_order_command.h"
#include "common/appengine/dali_ballast_model.h"
#include "editors/vesko_timeline_row_model.h"
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/fixture.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "plan/time_cursor.h"
#include "playback/playback_engine.h"
#include "style/vesko_tab_widget.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Helper = DaliDiscoveryHelper;
using Clock = std::chrono::steady_clock;

constexpr int Ballasts = 4;
// Not a multiple of the engine's period nor of the editor's tick: each round
// of the loop meets them 10 ms later, so the rounds sweep their phases
// rather than repeating one.
constexpr std::int32_t Length = 3610;
constexpr std::int32_t ElementLength = 500;
constexpr std::int32_t Lead = 300;
constexpr double FrameMs = PlaybackEngine::Period;
constexpr qint64 StepLimitNs = 10'000'000'000;
const QString Serial = QStringLiteral("K1234");
const NodeKey Unit{NodeKey::TypeVariant(std::in_place_index<0>, BenchDaliSite::PlayedControllerType), Serial};

// The running program and the project file it opens.
struct Program
{
    VeskoApp* application = nullptr;
    QString projectPath;
} program;

VeskoAppEngine& engine()
{
    return *program.application->engine();
}

bool waitFor(const std::function<bool()>& done)
{
    return BenchRunningProgram::processUntil(done, StepLimitNs);
}

// The controller's bus discovered from the patch page and every ballast
// given the single type, as the user goes through the helper.
bool discoverAndPatch()
{
    PatchWidget& page = *engine().gui().selectionContext()->pages().patch;
    engine().gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
    engine().services().selectionManager().selectUniverse(std::uint32_t(BenchDaliSite::daliUniverse()),
                                               SelectionManager::ClearAndSelect);
    BenchRunningProgram::settle();
    bool patched = false;
    QTimer::singleShot(0, [&] {
        Helper* helper = BenchDaliSite::shownHelper();
        if (!helper || !waitFor([&] { return helper->nextButton()->isEnabled(); }))
            return;
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        if (!waitFor([&] {
                return helper->pageHistory().last().id == Helper::BallastsPage && helper->engine().ballastModel()
                       && helper->engine().ballastModel()->rowCount() == Ballasts;
            }))
            return;
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        if (helper->pageHistory().last().id != Helper::AutoAssignPage)
            return;
        helper->autoAssignPage()->itemWidget(true)->click();
        patched = helper->pageHistory().last().id == Helper::SummaryPage;
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    page.discoverAction()->trigger();
    for (int tries = 0; tries < 3 && BenchDaliSite::shownHelper(); ++tries) {
        BenchDaliSite::shownHelper()->reject();
        QCoreApplication::processEvents();
    }
    BenchRunningProgram::settle();
    return patched;
}

// Each patched ballast's fixture and its short address (0 to 63).
std::map<std::uint32_t, int> patchedBallasts()
{
    std::map<std::uint32_t, int> addressOf;
    for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(BenchDaliSite::daliUniverse()))
        addressOf[std::uint32_t(entry.objectId)] = int(entry.address);
    return addressOf;
}

// The project space, a hall in it holding every ballast and the hall's
// timeline scene; the scene. The scene is made once the hall is committed:
// it takes its place from the committed spaces.
std::uint32_t hallWithItsTimeline(const std::map<std::uint32_t, int>& ballasts, std::uint32_t& hall,
                                  std::uint32_t& timeline)
{
    {
        Archive::EditContext edit;
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), Pellin::NoId);
        hall = TarnelOperations::createSpace(QPointF(100, 50), QPolygonF(QRectF(0, 0, 1200, 1200)), 0);
        TarnelOperations::FixtureInstanceSettings placement;
        placement.spaceId = hall;
        double x = 200;
        for (const auto& ballast : ballasts) {
            TarnelOperations::createFixtureInstance(ballast.first, QPointF(x, 600), placement);
            x += 200;
        }
        edit.commit();
    }
    engine().onArchiveEdit();
    BenchRunningProgram::settle();
    Archive::EditContext edit;
    const std::uint32_t scene = VeskoOperations::createTimelineScene(SpaceLocation{hall, QPointF(40, 40)});
    const Archive::ConstObjectPtr<Scene> made(Archive::getFromContext(Scene::_getArrayId(), scene));
    if (!made)
        return Pellin::NoId;
    timeline = made->getContentId();
    Archive::editObject<Timeline>(timeline)->setLength(Length);
    edit.commit();
    engine().onArchiveEdit();
    BenchRunningProgram::settle();
    return scene;
}

// One kind of row: its element's start, its level and the short addresses
// it reaches.
struct Row
{
    const char* name;
    FixOrGroupKey key;
    std::int32_t start;
    std::uint8_t level;
    std::set<int> addresses;
};

CreateTimelineElementsCommand::Element whiteElement(const Row& row)
{
    CreateTimelineElementsCommand::Element element;
    element.element.setType(TimelineElWhite);
    element.element.linkedRows.insert(row.key);
    if (ColourParameters* white = element.element.parametersAs<ColourParameters>()) {
        white->colour.red = white->colour.green = white->colour.blue = row.level;
        white->colour.alpha = 255;
        white->colour.mask = RGBData::MaskAll;
        white->count1 = 1;
    }
    element.start = row.start;
    element.end = row.start + ElementLength;
    element.fade = 0;
    return element;
}

// The time (monotonic clock) the controller received the level for one of
// the addresses first, among its lines from `from` on.
std::optional<Clock::duration> firstReceipt(const QByteArray& output, qsizetype from, const std::set<int>& addresses,
                                            int level, Clock::duration notBefore)
{
    const QByteArray prefix = "DALI output to address ";
    for (qsizetype at = output.indexOf(prefix, from); at >= 0; at = output.indexOf(prefix, at + 1)) {
        const qsizetype end = output.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        const QByteArray line = output.mid(at + prefix.size(), end - at - prefix.size());
        // "N: level L received at NS ns"
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 6 || words[1] != "level")
            continue;
        const int address = words[0].chopped(1).toInt() - 1;
        if (!addresses.count(address) || words[2].toInt() != level)
            continue;
        const Clock::duration receivedAt = std::chrono::nanoseconds(words[5].toLongLong());
        if (receivedAt >= notBefore)
            return receivedAt;
    }
    return std::nullopt;
}

// The site made once: the played controller reached, its ballasts patched
// and placed, the group and the timeline made, the editor open on it and
// Live Output on. Null with the reason when a step failed.
struct Site
{
    BenchPlayedController played{{}};
    std::vector<Row> rows;
    std::uint32_t timeline = Pellin::NoId;
};

Site* prepare(const char*& error)
{
    static Site site;
    static bool prepared = false;
    static const char* failure = nullptr;
    if (prepared) {
        error = failure;
        return failure ? nullptr : &site;
    }
    prepared = true;
    const auto fail = [&](const char* why) -> Site* {
        failure = error = why;
        return nullptr;
    };
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program.application->openProject(program.projectPath, nullptr, progress))
        return fail("the project did not open");
    BenchRunningProgram::settle();
    site.played.setArguments(
        {playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::Open), playedArgument(PlayedOption::DaliBallasts),
         QString::number(Ballasts), playedArgument(PlayedOption::NewDaliBallasts), QStringLiteral("0"),
         playedArgument(PlayedOption::RunsProject), program.projectPath, playedArgument(PlayedOption::TellDaliReceiptTimes)});
    if (!site.played.start())
        return fail("the played controller did not start");
    if (!engine().services().undoFramework().push(new AddDirectConnectAddressCommand(site.played.address()))
        || !waitFor([] { return engine().services().nodeController().isAuthenticated(Unit); }))
        return fail("the played controller was not reached");
    if (!discoverAndPatch())
        return fail("the helper did not patch the ballasts");
    const std::map<std::uint32_t, int> ballasts = patchedBallasts();
    if (int(ballasts.size()) != Ballasts)
        return fail("the helper did not patch four ballasts");
    // The ballasts in order, as the fixture order editor commits it: an
    // element on a row of several plays over them in that order.
    std::map<std::uint32_t, std::int32_t> orders;
    for (const auto& ballast : ballasts)
        orders[ballast.first] = std::int32_t(orders.size()) + 1;
    if (!engine().services().undoFramework().push(new SetFixtureOrderCommand(engine().services().commandServices(), orders)))
        return fail("the ballasts' order was not set");
    std::uint32_t hall = Pellin::NoId;
    const std::uint32_t scene = hallWithItsTimeline(ballasts, hall, site.timeline);
    if (scene == Pellin::NoId)
        return fail("the hall's timeline scene was not made");
    for (const auto& ballast : ballasts)
        if (UsageTracker::getInstancesOfFixture(ballast.first).size() != 1)
            return fail("a ballast was not placed in the hall");

    std::vector<std::uint32_t> fixtures;
    std::set<int> all;
    for (const auto& ballast : ballasts) {
        fixtures.push_back(ballast.first);
        all.insert(ballast.second);
    }
    Pellin::Bitvector grouped(Archive::getArrayCapacity(Fixture::_getArrayId()));
    grouped.set(fixtures[0]);
    grouped.set(fixtures[1]);
    auto create = std::make_unique<CreateGroupCommand>(grouped, engine().services().commandServices());
    const CreateGroupCommand* group = create.get();
    if (!engine().services().undoFramework().push(create.release()))
        return fail("the group was not made");
    site.rows = {
        {"space", FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)), 600, 200, all},
        {"group",
         FixOrGroupKey::makeGroup(std::uint16_t(group->groupId())),
         1600,
         150,
         {ballasts.at(fixtures[0]), ballasts.at(fixtures[1])}},
        {"fixture",
         Archive::findCommittedObject<Fixture>(fixtures[2])->getFixOrGroupKey(),
         2600,
         100,
         {ballasts.at(fixtures[2])}},
    };
    std::vector<CreateTimelineElementsCommand::Element> elements;
    for (const Row& row : site.rows)
        elements.push_back(whiteElement(row));
    if (!engine().services().undoFramework().push(new CreateTimelineElementsCommand(site.timeline, elements)))
        return fail("the timeline's elements were not added");
    BenchRunningProgram::settle();

    if (!AppTest::openTimelineEditor(engine(), scene))
        return fail("the timeline editor did not open");
    LiveOutputManager& live = engine().liveOutputManager();
    if (!waitFor([&] { return live.controllerStatus() == LiveOutputManager::Usable; }))
        return fail("the played controller was not usable for live output");
    live.liveOutputAction()->setChecked(true);
    if (live.mode() != LiveOutputManager::LiveOutput)
        return fail("Live Output did not come on");
    return &site;
}

// The editor's time as it reports it: when (on the monotonic clock) the
// simulation's time it shows first passed `start`.
class EditorCrossing
{
public:
    explicit EditorCrossing(std::int64_t start)
        : m_start(start)
    {
        TimeCursor& cursor = engine().timeCursor();
        m_connection = QObject::connect(&cursor, &TimeCursor::timeChanged, [this, &cursor](auto time) {
            if (!m_before && time && cursor.timeType() == TimeCursor::Simulation && time->count() < m_start - Lead)
                m_before = Clock::now().time_since_epoch();
            if (m_passed || !m_before || !time || cursor.timeType() != TimeCursor::Simulation
                || time->count() < m_start)
                return;
            m_passed = Clock::now().time_since_epoch() - std::chrono::milliseconds(time->count() - m_start);
        });
    }
    ~EditorCrossing() { QObject::disconnect(m_connection); }
    EditorCrossing(const EditorCrossing&) = delete;
    EditorCrossing& operator=(const EditorCrossing&) = delete;
    const std::optional<Clock::duration>& passed() const { return m_passed; }
    // When it first showed a time well before the start (this round of
    // the timeline's loop began).
    const std::optional<Clock::duration>& before() const { return m_before; }

private:
    std::int64_t m_start;
    std::optional<Clock::duration> m_passed;
    std::optional<Clock::duration> m_before;
    QMetaObject::Connection m_connection;
};

QAction& transport(int kind)
{
    return *engine().simulationController().actions().action(kind);
}

// One sample of the row in the next round of the timeline, which plays on;
// the gap in milliseconds, or nothing with the reason.
std::optional<double> sample(Site& site, const Row& row, const char*& error)
{
    // What the controller received before is not this sample's.
    site.played.heard({});
    const qsizetype from = site.played.output().size();
    EditorCrossing crossing(row.start);
    if (engine().simulationController().state() != SimulationController::State::Playing)
        transport(SimulatorActions::Play).trigger();
    std::optional<Clock::duration> received;
    if (!waitFor([&] {
            site.played.heard({});
            if (!crossing.before())
                return false;
            received = firstReceipt(site.played.output(), from, row.addresses, row.level, *crossing.before());
            return received && crossing.passed();
        })) {
        error = received ? "the editor's time did not pass the element's start"
                         : "the row's level did not reach the played controller";
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(*received - *crossing.passed()).count();
}

void RowsFirstLevelAfterTheEditorsTime(benchmark::State& state)
{
    const char* error = nullptr;
    Site* site = prepare(error);
    if (!site) {
        state.SkipWithError(error);
        return;
    }
    const Row& row = site->rows[std::size_t(state.range(0))];
    state.SetLabel(row.name);
    std::vector<double> gaps;
    for (auto _ : state) {
        const std::optional<double> gap = sample(*site, row, error);
        if (!gap) {
            state.SkipWithError(error);
            return;
        }
        gaps.push_back(*gap);
        state.SetIterationTime(std::max(0.0, *gap) / 1000.0);
    }
    state.counters["gap_min_ms"] = *std::min_element(gaps.begin(), gaps.end());
    state.counters["gap_median_ms"] = BenchSupport::median(gaps);
    state.counters["gap_max_ms"] = *std::max_element(gaps.begin(), gaps.end());
    state.counters["frame_ms"] = FrameMs;
    state.counters["all_within_one_frame"] =
        std::all_of(gaps.begin(), gaps.end(), [](double gap) { return gap <= FrameMs; }) ? 1 : 0;
}
// 0: the hall's row, 1: the group's, 2: the fixture's.
BENCHMARK(RowsFirstLevelAfterTheEditorsTime)
    ->ArgName("row")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    const auto fill = [](Archive::DatabaseId db) { BenchDaliSite::makeControllerPlayed(db, Serial); };
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("DaliTimeline.kvproj"), fill,
                                                   program.application, program.projectPath);
}
