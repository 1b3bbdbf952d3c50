// A previewed station's link to the desktop project: lighting requests act
// only while the project simulation runs and reach the engine as its 16.16
// words; the simulation's start and end are pushed to the panel; tags act at
// any time; the schedule answers are bounded and never edit the project.

#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/simulated_station_comms_interface.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "touch/fixture_container.h"
#include "model/programming/scene.h"
#include "pellin_widgets/pellin_state.h"
#include "touch/new_event_request.h"

#include <QColor>
#include <QSignalSpy>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace StationSimulationCommsTestFile {

using AppTest::OpenProject;
using Vesko::SchedulingEvent;
using Kind = SimulatedStationCommsInterface::OverrideKind;

// What the panel asked of the engine, and what the engine answers.
struct RecordingEngine
{
    // Every callback captures this, so the link writes straight into this object. The engine must
    // stay in place and outlive the interface that holds the link; the fixture's TearDown resets
    // comms while engine is still alive.
    SimulatedStationCommsInterface::EngineLink link()
    {
        SimulatedStationCommsInterface::EngineLink l;
        l.setOverride = [this](std::uint32_t target, const OverrideParams& v) { overrides.push_back({target, v}); };
        l.clearSpaceOverride = [this](std::uint32_t space, std::int32_t fade) { cleared.push_back({space, fade}); };
        l.startScene = [this](std::uint32_t scene) { scenes.push_back(scene); };
        // Levels sent arrive as 16.16 words and are kept apart from percent, which the tests fill
        // by hand. Setting a master here therefore does not change what masterLevel answers
        // afterwards.
        l.setMasterLevel = [this](std::uint32_t key, std::int32_t level) { masters[key] = level; };
        // The engine answers masters in whole percent, not in the words it is sent. A key without
        // an entry reads as 100, a master that dims nothing.
        l.masterLevel = [this](std::uint32_t key) { return percent.count(key) ? percent.at(key) : 100; };
        // The answer is packed: the scene id sits in the upper 32 bits and the flags go out
        // through the reference. Scene 10 in space 3 gives 10 << 32. The lower half stays zero.
        l.spaceSceneState = [this](std::uint32_t space, std::uint16_t& flags) -> std::uint64_t {
            flags = 0;
            // No entry means no current scene, told by all ones in the upper half. Zero could not
            // serve as the mark, since it would read as a scene id.
            if (!current.count(space))
                return 0xFFFFFFFF00000000ull;
            flags = current.at(space).second;
            return std::uint64_t(current.at(space).first) << 32;
        };
        l.activateTag = [this](std::uint32_t tag) { tags.push_back(tag); };
        l.activeTags = [this] { return active; };
        // Fixed at true and not tied to setScheduleSuppressed, so the start of the simulation has
        // a suppressed schedule to report whatever a test sent before.
        l.scheduleSuppressed = [] { return true; };
        l.setScheduleSuppressed = [this](bool on) { suppressed.push_back(on); };
        return l;
    }
    std::vector<std::pair<std::uint32_t, OverrideParams>> overrides;
    std::vector<std::pair<std::uint32_t, std::int32_t>> cleared;
    std::vector<std::uint32_t> scenes;
    std::map<std::uint32_t, std::int32_t> masters;
    std::map<std::uint32_t, std::int32_t> percent;
    // Space id to its current scene id and flag word.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint16_t>> current;
    std::vector<std::uint32_t> tags;
    std::vector<bool> suppressed;
    Pellin::Bitvector active{64};
};

// Holds a project with spaces 0 and 3 and scenes 10 and 11, a state machine that has opened it,
// and an interface linked to the recording engine. Each test starts with the simulation stopped
// and calls setSimulation when it needs it running.
class StationSimulationComms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // project that was not created. TearDown still runs and copes with the pointers that are
        // null by then.
        ASSERT_TRUE(open->created);
        Archive::EditContext context(open->db());
        for (Archive::ObjectId id : {0u, 3u}) {
            // The new project may already hold one of these spaces, so an id is added only when
            // nothing is stored under it.
            if (!Archive::get(45, id, open->db()).holdsObject())
                Archive::addObject(45, id, Archive::PointerBase(std::make_shared<Space>()), open->db());
        }
        for (Archive::ObjectId id : {10u, 11u}) {
            auto scene = std::make_shared<Scene>();
            // Both scenes lie in space 3. The engine's answers do not depend on this, and a test
            // may name scene 11 as the current one of space 0.
            scene->setLocation(SpaceLocation{3, QPointF()});
            Archive::addObject(48, id, Archive::PointerBase(scene), open->db());
        }
        // The objects are committed before the state machine opens the project and before the
        // interface is built, so both start from the finished project.
        context.commit();
        services.stateMachine().openProject();
        flushStateMachineEvents(&services.stateMachine());
        comms = std::make_unique<SimulatedStationCommsInterface>(services.stateMachine(), engine.link());
    }
    void TearDown() override
    {
        // The interface goes before the project, the reverse of the order in which SetUp made
        // them.
        comms.reset();
        open.reset();
    }
    void setSimulation(bool on)
    {
        if (on)
            services.stateMachine().postEvent(new ActivateProjectSimulationEvent);
        else
            services.stateMachine().postEvent(new DeactivateProjectSimulationEvent);
        // The event is only posted above, so it has to be flushed before the new state can be
        // checked.
        flushStateMachineEvents(&services.stateMachine());
        // A fatal assertion leaves just this helper, not the test that called it. After a failure
        // here the test goes on in the wrong state, and its later failures follow from this one.
        ASSERT_EQ(comms->simulationRunning(), on);
    }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    RecordingEngine engine;
    std::unique_ptr<SimulatedStationCommsInterface> comms;
};

TEST(StationSimulationCommsWords, OverridesBecomeTheEnginesWords)
{
    constexpr std::int32_t Leave = OverrideParams::Leave;
    struct Case
    {
        Kind kind;
        bool group;
        std::uint32_t id;
        double intensity;
        QColor colour;
        double temperature;
        std::uint32_t target;
        std::int32_t words[5];
    };
    // In the expected targets bit 31 marks a group and bits 29 and 30 hold the kind: 1 intensity,
    // 2 colour, 3 colour temperature. Group 6 with intensity is 0x80000000 + 0x20000000 + 6 =
    // 0xA0000006. The words fit 65535 times the value, cut to an integer, plus one from 0x8000 up:
    // 0.5 gives 0x7FFF, 128 of 255 gives 0x8080 and so 0x8081, and 1.0 gives exactly 0x10000. Out
    // of range intensities are clamped.
    const Case cases[] = {
        {Kind::Intensity, true, 6, 0.5, QColor(), 0.0, 0xA0000006u, {0x7FFF, Leave, Leave, Leave, Leave}},
        {Kind::Intensity, true, 6, 1.0, QColor(), 0.0, 0xA0000006u, {0x10000, Leave, Leave, Leave, Leave}},
        {Kind::Intensity, false, 4, -2.0, QColor(), 0.0, 0x20000004u, {0, Leave, Leave, Leave, Leave}},
        {Kind::Intensity, false, 4, 7.0, QColor(), 0.0, 0x20000004u, {0x10000, Leave, Leave, Leave, Leave}},
        {Kind::Colour, false, 2, 1.0, QColor(255, 0, 0), 0.0, 0x40000002u, {0x10000, 0x10000, 0, 0, Leave}},
        {Kind::Colour, true, 9, 0.0, QColor(0, 128, 255), 0.0, 0xC0000009u, {0, 0, 0x8081, 0x10000, Leave}},
        {Kind::ColourTemperature, false, 1, 1.0, QColor(), 0.5, 0x60000001u, {0x10000, Leave, Leave, Leave, 0x7FFF}},
        {Kind::ColourTemperature, true, 0x3FFFFFFF, 0.0, QColor(), 1.0, 0xFFFFFFFFu,
         {0, Leave, Leave, Leave, 0x10000}},
        // A temperature alone leaves the intensity.
        {Kind::ColourTemperature, false, 1, Touch::FixtureContainer::KeepIntensity, QColor(), 0.25, 0x60000001u,
         {Leave, Leave, Leave, Leave, 0x3FFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(SimulatedStationCommsInterface::overrideTarget(c.kind, c.group, c.id), c.target);
        const OverrideParams v = SimulatedStationCommsInterface::overrideValues(c.kind, c.intensity, c.colour,
                                                                                c.temperature);
        // The order must match the words column of the table: intensity, red, green, blue,
        // temperature.
        const std::int32_t words[] = {v.intensity, v.red, v.green, v.blue, v.colourTemperature};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(words[i], c.words[i]) << "word " << i;
        EXPECT_EQ(v.fade, 0);
        EXPECT_EQ(v.crossfadePath, 0);
    }
    // A space's intensity master: its key and its level of 0 to 0x10000.
    struct Master
    {
        std::uint32_t space;
        double level;
        std::uint32_t key;
        std::int32_t engineLevel;
    };
    // The key is the low byte of the space shifted up by eight, plus 3: space 3 gives 0x303, and
    // 0x1FF keeps only 0xFF and gives 0xFF03. Levels are the clamped value times 65536, so 0.5 is
    // 32768 here but 0x7FFF as an override.
    const Master masters[] = {
        {3, 0.5, 0x303u, 32768}, {3, 1.0, 0x303u, 65536}, {0, 0.0, 0x3u, 0},
        {7, -0.5, 0x703u, 0},    {7, 4.0, 0x703u, 65536}, {0x1FF, 0.25, 0xFF03u, 16384},
    };
    for (const Master& m : masters) {
        SCOPED_TRACE(m.level);
        EXPECT_EQ(SimulatedStationCommsInterface::masterKey(m.space), m.key);
        EXPECT_EQ(SimulatedStationCommsInterface::masterLevel(m.level), m.engineLevel);
    }
}

TEST_F(StationSimulationComms, LightingActsOnlyWhileTheProjectSimulationRuns)
{
    // The simulation has not been started yet, so these three requests must leave no trace in the
    // engine.
    comms->activateScene(10);
    comms->setGroupIntensityOverride(6, 0.5);
    comms->setSpaceIntensityMaster(3, 0.5);
    EXPECT_TRUE(engine.scenes.empty());
    EXPECT_TRUE(engine.overrides.empty());
    EXPECT_TRUE(engine.masters.empty());
    // Tags and schedule suppression act at any time.
    comms->activateTag(5);
    comms->setScheduleSuppressed(true);
    EXPECT_EQ(engine.tags, std::vector<std::uint32_t>{5});
    EXPECT_EQ(engine.suppressed, std::vector<bool>{true});

    setSimulation(true);
    comms->activateScene(10);
    comms->setGroupIntensityOverride(6, 0.5);
    comms->setSpaceColourOverride(2, 1.0, QColor(255, 0, 0));
    comms->setSpaceIntensityMaster(3, 0.5);
    // Exactly one scene, although activateScene was called twice: a request made while stopped is
    // dropped, not kept and replayed at the start.
    EXPECT_EQ(engine.scenes, std::vector<std::uint32_t>{10});
    ASSERT_EQ(engine.overrides.size(), 2u);
    // A group's intensity override reaches every element of the group.
    EXPECT_EQ(engine.overrides[0].first, 0x80000006u);
    // The target above has bits 29 and 30 clear, unlike the 0xA0000006 of the table for the same
    // group, while the intensity word is the same.
    EXPECT_EQ(engine.overrides[0].second.intensity, 0x7FFF);
    EXPECT_EQ(engine.overrides[1].first, 0x40000002u);
    EXPECT_EQ(engine.overrides[1].second.red, 0x10000);
    EXPECT_EQ(engine.masters.at((3u << 8) | 3u), 32768);
}

// Release on a panel sends an override without an intensity: the space's
// override is let go at once (whichever kind was released) and the panel
// forgets what it showed of the space's overrides; a space that is gone
// and a stopped simulation are told in words, and nothing is sent.
TEST_F(StationSimulationComms, ReleaseLetsGoOfTheSpacesOverrideAndMissingTargetsAreTold)
{
    std::vector<QString> told;
    comms->setNotice([&told](const QString& text) { told.push_back(text); });
    // A negative intensity is the release. While the simulation is stopped it is answered with a
    // notice alone.
    comms->setSpaceIntensityOverride(3, -1.0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.back().contains(QStringLiteral("simulation is stopped"))) << told.back().toStdString();
    EXPECT_TRUE(engine.cleared.empty());

    setSimulation(true);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back().isEmpty()) << "playing takes the notice away";
    // Created after the start on purpose: starting sends this signal for space 3 too, and that one
    // would spoil the count of three below.
    QSignalSpy invalidated(comms.get(), &Touch::AbstractCommsInterface::spaceOverridesInvalidated);
    comms->setSpaceIntensityOverride(3, -1.0);
    comms->setSpaceColourOverride(3, -1.0, QColor(255, 0, 0));
    comms->setSpaceColourTemperatureOverride(3, -1.0, 0.5);
    // The second number is the fade, 0 for at once. Intensity, colour and temperature each lead to
    // the same clear of the whole space.
    const std::vector<std::pair<std::uint32_t, std::int32_t>> threeTimes{{3, 0}, {3, 0}, {3, 0}};
    EXPECT_EQ(engine.cleared, threeTimes);
    ASSERT_EQ(invalidated.count(), 3);
    EXPECT_EQ(invalidated.first().at(0).toUInt(), 3u);
    EXPECT_TRUE(engine.overrides.empty()) << "a release sets nothing";

    // Space 7 is not in the project.
    told.clear();
    comms->setSpaceIntensityOverride(7, -1.0);
    // An ordinary override, not a release, gets the same notice when its space is missing. Hence
    // two notices below and still three clears.
    comms->setSpaceColourOverride(7, 0.5, QColor(255, 0, 0));
    EXPECT_EQ(engine.cleared.size(), 3u);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told.front().contains(QStringLiteral("no longer exists"))) << told.front().toStdString();
    // A group that is in no space (here: none at all) is told likewise.
    comms->setGroupColourOverride(4, -1.0, QColor(255, 0, 0));
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(told.back().contains(QStringLiteral("group"))) << told.back().toStdString();
    EXPECT_EQ(engine.cleared.size(), 3u);
}

TEST_F(StationSimulationComms, StartingAndEndingTheSimulationUpdatesThePanel)
{
    engine.current[3] = {10, 0};      // on, neither overridden nor held
    engine.current[0] = {11, 0x0100}; // held by an enclosing space
    // Only space 3 gets a percentage; space 0 falls back to 100. The panel should see 0.5 and 1.0.
    engine.percent[(3u << 8) | 3u] = 50;
    QSignalSpy states(comms.get(), &Touch::AbstractCommsInterface::sceneStateChanged);
    QSignalSpy masters(comms.get(), &Touch::AbstractCommsInterface::spaceIntensityMasterChanged);
    QSignalSpy invalidated(comms.get(), &Touch::AbstractCommsInterface::spaceOverridesInvalidated);
    QSignalSpy suppressed(comms.get(), &Touch::AbstractCommsInterface::scheduleSuppressedChanged);

    setSimulation(true);
    ASSERT_EQ(states.count(), 2);
    // Space 0 is reported before space 3, so its scene 11 comes first. Its flag 0x0100 shows as
    // Overridden, while scene 10 with no flags shows as Active.
    EXPECT_EQ(states.at(0).at(0).toUInt(), 11u);
    EXPECT_EQ(states.at(0).at(1).value<Touch::SceneState>(), Touch::SceneState::Overridden);
    EXPECT_EQ(states.at(1).at(0).toUInt(), 10u);
    EXPECT_EQ(states.at(1).at(1).value<Touch::SceneState>(), Touch::SceneState::Active);
    ASSERT_EQ(invalidated.count(), 1);
    EXPECT_EQ(invalidated.first().at(0).toUInt(), 3u);
    ASSERT_EQ(masters.count(), 2);
    EXPECT_DOUBLE_EQ(masters.at(0).at(1).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(masters.at(1).at(1).toDouble(), 0.5);
    EXPECT_EQ(suppressed.count(), 1);

    // The engine's news pass while it runs.
    states.clear();
    // Space 3, scene 10, state 2, which the panel sees as Modified.
    comms->takeSceneState(3, 10, 2);
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.first().at(1).value<Touch::SceneState>(), Touch::SceneState::Modified);

    states.clear();
    masters.clear();
    setSimulation(false);
    ASSERT_EQ(states.count(), 2);
    for (const auto& state : states)
        EXPECT_EQ(state.at(1).value<Touch::SceneState>(), Touch::SceneState::Inactive);
    ASSERT_EQ(masters.count(), 2);
    // The engine still answers 50 percent for space 3, yet the panel is told 1.0: the end of the
    // simulation resets what is shown and does not ask the engine.
    EXPECT_DOUBLE_EQ(masters.at(1).at(1).toDouble(), 1.0);
    // Stopped: the engine's news are not shown.
    states.clear();
    comms->takeSceneState(3, 10, 1);
    EXPECT_EQ(states.count(), 0);
}

TEST_F(StationSimulationComms, TheInitialStateNamesTheActiveTagsAtAnyTime)
{
    engine.active.set(4);
    engine.active.set(9);
    QSignalSpy tags(comms.get(), &Touch::AbstractCommsInterface::tagActivated);
    QSignalSpy masters(comms.get(), &Touch::AbstractCommsInterface::spaceIntensityMasterChanged);
    // The simulation is never started here. Tags are still reported, in rising order, but no
    // masters are.
    comms->requestState();
    ASSERT_EQ(tags.count(), 2);
    EXPECT_EQ(tags.at(1).at(0).toUInt(), 9u);
    EXPECT_EQ(masters.count(), 0);
}

TEST_F(StationSimulationComms, TheScheduleIsBoundedAndCannotBeEdited)
{
    {
        // The inner block closes the edit context before the schedule is queried.
        Archive::EditContext context(open->db());
        auto event = std::make_shared<SchedulingEvent>();
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2026, 3, 2));
        extent.setStartTime(QTime(8, 0));
        extent.setEndDate(QDate(2026, 3, 2));
        extent.setEndTime(QTime(9, 0));
        event->setFirstExtent(extent);
        Scheduling::RecurrenceRule daily;
        daily.setDaily(1);
        event->setRule(daily);
        Archive::ObjectId id = 1;
        Archive::addObject(52, id, Archive::PointerBase(event), open->db());
        context.commit();
    }
    // Schedule answers come from this separate object, not from comms itself, so the spies must
    // watch it.
    Touch::ScheduleCommsSignals& answers = comms->commsSignals();
    QSignalSpy instances(&answers, &Touch::ScheduleCommsSignals::eventInstanceDataReceived);
    QSignalSpy finished(&answers, &Touch::ScheduleCommsSignals::finishedReceivingEventData);
    const qint64 from = QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    EXPECT_TRUE(comms->requestEventInstanceData(from, from + 7 * 86400));
    ASSERT_EQ(instances.count(), 1);
    auto week = instances.first().at(0).value<Touch::EventInstanceDataContainer>();
    // The window covers 1 March to the end of 7 March, and the daily event begins on the 2nd,
    // which leaves six occurrences of one hour each.
    ASSERT_EQ(week.size(), 6u); // from the 2nd to the 7th
    EXPECT_EQ(week.front().duration, 3600);
    EXPECT_EQ(week.front().eventId, 1);
    EXPECT_EQ(finished.count(), 1);

    // A theme asking for centuries gets the bounded span.
    EXPECT_TRUE(comms->requestEventInstanceData(from, INT64_MAX));
    auto capped = instances.last().at(0).value<Touch::EventInstanceDataContainer>();
    // One occurrence a day, plus one because a span of whole days can touch one more start. The
    // lower limit below makes sure the cap still leaves most of a year.
    EXPECT_LE(capped.size(), std::size_t(SimulatedStationCommsInterface::MaxScheduleSpanSeconds / 86400) + 1);
    EXPECT_GT(capped.size(), 300u);
    // The distance between these two ends does not fit a signed 64-bit number, so the span cannot
    // be found by plain subtraction.
    EXPECT_TRUE(comms->requestEventInstanceData(INT64_MIN, INT64_MAX));

    // A date without an occurrence: the series, then "invalid".
    QSignalSpy series(&answers, &Touch::ScheduleCommsSignals::eventSeriesDetailsReceived);
    QSignalSpy invalid(&answers, &Touch::ScheduleCommsSignals::invalidEventRequested);
    // The request counts as answered because event 1 exists, even though 1 February lies before
    // its first day. An unknown event, or a single instance on such a date, returns false.
    EXPECT_TRUE(comms->requestEventSeriesDetails(1, QDate(2026, 2, 1)));
    EXPECT_EQ(series.count(), 1);
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_FALSE(comms->requestEventSeriesDetails(7, QDate(2026, 3, 3)));
    EXPECT_FALSE(comms->requestEventInstanceDetails(1, QDate(2026, 2, 1)));
    EXPECT_TRUE(comms->requestEventInstanceDetails(1, QDate(2026, 3, 3)));

    EXPECT_FALSE(comms->deleteEventSeries(1));
    EXPECT_FALSE(comms->createEvent(Touch::NewEventRequest()));
    // The refused deletion must also leave the stored event in place.
    EXPECT_TRUE(Archive::findObject<SchedulingEvent>(Archive::ObjectId(1)));
}

} // namespace StationSimulationCommsTestFile
