// The moon of the open project's place, through the program as it runs:
// activation locates the moon event cache at the project's location, a
// moonrise trigger fires in the project simulation when the simulated wall
// time reaches the rise the ephemeris gives for that place, a changed
// location re-locates it, and a project without a usable location answers
// no moon times and says so once, without failing.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "io/trigger_manager.h"
#include "model/core/project_properties.h"
#include "model/core/triggers.h"
#include "pellin_core/logging.h"
#include "pellin_core/progress_handler.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/lunar_event_cache.h"
#include "scheduling/astro/lunar_locator.h"

#include <QTimeZone>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace LunarEventsTestFile {

using AppTest::OpenProject;

// The first number gives the hemisphere: 0 is north or east, 1 is south or west. Degrees and
// minutes follow. London's longitude {1, 0, 8, 0} is thus 0 degrees 8 minutes west.
const GeoCoord LondonLatitude{0, 51, 30, 0};
const GeoCoord LondonLongitude{1, 0, 8, 0};
const GeoCoord SydneyLatitude{1, 33, 52, 0};
const GeoCoord SydneyLongitude{0, 151, 12, 0};
const QDateTime June1st(QDate(2023, 6, 1), QTime(0, 0), QTimeZone::utc());
// The id the trigger is stored under, which nextMoment() looks it up by. It is not the user number
// 50 that appears in the log.
constexpr Archive::ObjectId TriggerId = 5;

// The log as it reaches a viewer; lines come from the engine thread too.
class LogLines
{
public:
    // Registered in the body, when the mutex and the vector already exist, as a line may arrive at
    // once from another thread. The destructor removes the same function and pointer pair before
    // those members go.
    LogLines() { Logging::installLogCallback(&LogLines::capture, this); }
    ~LogLines() { Logging::removeLogCallback(&LogLines::capture, this); }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    std::size_t count(const std::string& part) const
    {
        std::lock_guard lock(m_mutex);
        std::size_t n = 0;
        for (const std::string& line : m_lines)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static void capture(std::uint32_t, std::int64_t, const char* text, void* self)
    {
        // The callback is a plain function, so the object comes back through the pointer given at
        // installation.
        auto* lines = static_cast<LogLines*>(self);
        std::lock_guard lock(lines->m_mutex);
        lines->m_lines.emplace_back(text);
    }
    // Mutable so that the const count() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class LunarEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<OpenProject>(engine->services().flavour());
        ASSERT_TRUE(open->created);
        // Lets a test end with its project still active, as the moonrise test does. The
        // isProjectActive() check keeps a test that has already deactivated from doing it twice.
        open->beforeClose = [this] {
            if (engine->isProjectActive())
                deactivate();
        };
    }
    // Closed here and not left to the destructors: members go in reverse order, so hookup would be
    // gone before open, while the beforeClose hook calls deactivate(), which uses it.
    void TearDown() override { open.reset(); }

    void activate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
        // Attached once the project is active and cleared before it is deactivated, so the two
        // steps nest.
        hookup.attach(engine, open->db());
    }
    void deactivate()
    {
        hookup.clear();
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }
    void setLocation(GeoCoord latitude, GeoCoord longitude, std::int16_t offsetMinutes)
    {
        Archive::EditContext edit(open->db());
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open->db());
        ASSERT_TRUE(properties);
        // Starts from the stored location and replaces three fields, so that others, such as the
        // time zone's name, keep their values.
        LocationData location = properties->getLocationData();
        location.latitude = latitude;
        location.longitude = longitude;
        // Minutes ahead of UTC: 60 puts the project's wall time one hour ahead, 600 ten hours.
        location.gmtOffset = offsetMinutes;
        properties->setLocationData(location);
        edit.commit();
    }
    // Trigger 50 at moonrise + 5 minutes, whose action logs "moon up".
    void addMoonriseTrigger()
    {
        Archive::EditContext edit(open->db());
        auto action = std::make_shared<TriggerAction>();
        // The type is set before as<>() asks for the data in that type's form; the trigger below
        // follows the same order.
        action->editData().setType(ACTION_LOG_MESSAGE);
        auto* message = action->editData().as<TriggerActions::LogMessageAction>();
        const char* text = "moon up";
        // Copies the seven characters without the terminating zero.
        message->pattern.bytes.assign(text, text + std::strlen(text));
        message->messageVar = TriggerManager::NoVariable;
        message->logLevel = 2;
        Archive::ObjectId actionId = 1;
        Archive::addObject(TriggerAction::_getArrayId(), actionId, Archive::PointerBase(action), open->db());

        auto trigger = std::make_shared<Trigger>();
        trigger->setUserNumber(50);
        trigger->editData().setType(TRIGGER_LUNAR);
        auto* lunar = trigger->editData().as<TriggerEvents::LunarEvent>();
        lunar->phase = Lunar::Moonrise;
        lunar->offsetMinutes = 5;
        // The trigger refers to its action by id, so the action is added first.
        trigger->insertActionId(static_cast<std::uint32_t>(actionId), 0);
        Archive::ObjectId triggerId = TriggerId;
        Archive::addObject(Trigger::_getArrayId(), triggerId, Archive::PointerBase(trigger), open->db());
        Archive::ObjectPtr<TriggerDirectory>(Archive::getMod(0, 7, open->db()))->assignNumber(1, triggerId);
        // Action, trigger and directory entry are committed as one edit.
        edit.commit();
    }
    // The simulation's clock set to the wall time: the engine hears of it and
    // runs two passes, the second handling what the first fired.
    void simulateTo(const QDateTime& wall)
    {
        simulation().clock().setDateTime(wall);
        PlaybackAPI::waitForCommands(playback());
        PlaybackAPI::waitForCommands(playback());
    }
    void startSimulationAt(const QDateTime& wall)
    {
        // Set before the start, so the simulation begins at the wanted moment and does not jump to
        // it from another time, passing events on the way.
        simulation().clock().setDateTime(wall);
        simulation().startProjectSimulation();
        PlaybackAPI::waitForCommands(playback());
    }
    // Invalid when the clock knows no coming moment for the trigger, as in a project without a
    // usable location.
    QDateTime nextMoment() const { return playback().getLunarTriggerClock().nextMoment(TriggerId); }
    SimulationController& simulation() { return engine->simulationController(); }
    static PlaybackEngine& playback() { return PlaybackEngine::get(); }
    // One cache for the whole process, so what a project leaves in it would be seen by the next
    // test. Deactivation takes the observer away.
    static Lunar::EventCache& moon() { return Lunar::EventCache::instance(); }

    // Declared first and so destroyed last; engine is a plain pointer to what the fixture made.
    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<OpenProject> open;
    AppTest::ChangeHandlerHookup hookup;
};

TEST_F(LunarEvents, AMoonriseTriggerFiresInTheSimulationAtTheRiseOfTheProjectsPlace)
{
    setLocation(LondonLatitude, LondonLongitude, 60);
    addMoonriseTrigger();
    // Listens before the activation, because the altitude line is logged during it.
    LogLines log;
    activate();
    ASSERT_TRUE(moon().hasObserver());
    EXPECT_DOUBLE_EQ(moon().observer().latitude, 51.5);
    // Longitude counts positive to the west, so London's 8 minutes west give 8 / 60, about 0.133.
    EXPECT_DOUBLE_EQ(moon().observer().longitudeWest, 8 / 60.0);
    EXPECT_EQ(log.count("Current moon altitude"), 1u);

    const DateTime rise =
        Lunar::calculateEventTimes(June1st.toMSecsSinceEpoch(), Lunar::observerAt(LondonLatitude, LondonLongitude))
            .at(Lunar::Moonrise);
    ASSERT_TRUE(rise.isValid());
    // The project's wall time is an hour ahead of UTC; the trigger five minutes after the rise.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(rise.toUTC(), QTimeZone::utc()).addSecs(3600 + 300);

    // Starts three minutes early, so the moment is still ahead and the trigger has to wait for it.
    startSimulationAt(moment.addSecs(-180));
    EXPECT_EQ(nextMoment(), moment);
    simulateTo(moment.addSecs(-60));
    EXPECT_EQ(log.count("moon up"), 0u);
    simulateTo(moment);
    EXPECT_EQ(log.count("moon up"), 1u);
    EXPECT_EQ(log.count("Trigger 50 (Lunar): Moonrise +5 min"), 1u);
    // An hour later the count must still be one: a moment passed does not fire again.
    simulateTo(moment.addSecs(3600));
    EXPECT_EQ(log.count("moon up"), 1u);
    // The moon rises on average some 50 minutes later each day, so the next moment is about 25
    // hours away. The bound of 20 hours shows that the clock moved on to another rise without
    // fixing its minute.
    EXPECT_GT(nextMoment(), moment.addSecs(20 * 3600));
    simulation().stop(true);
}

TEST_F(LunarEvents, ChangingTheLocationRelocatesTheMoonAndOtherPropertiesLeaveIt)
{
    setLocation(LondonLatitude, LondonLongitude, 0);
    activate();
    ASSERT_TRUE(moon().hasObserver());
    // Compared for equality alone: a different value means that the moon was located anew.
    const std::uint64_t atLondon = moon().placeGeneration();

    // The commit is the sole notice of the change; the test neither reactivates the project nor
    // calls the cache.
    setLocation(SydneyLatitude, SydneyLongitude, 600);
    EXPECT_DOUBLE_EQ(moon().observer().latitude, -(33 + 52 / 60.0));
    // East is negative here: 151 degrees 12 minutes east become -151.2.
    EXPECT_DOUBLE_EQ(moon().observer().longitudeWest, -(151 + 12 / 60.0));
    const std::uint64_t atSydney = moon().placeGeneration();
    EXPECT_NE(atSydney, atLondon);
    EXPECT_TRUE(moon().cachedEvent(Lunar::Moonrise).second.isValid());

    {
        // Another property of the location: the zone's name, not the place.
        Archive::EditContext edit(open->db());
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open->db());
        LocationData location = properties->getLocationData();
        location.timeZoneName = QStringLiteral("Australia/Sydney");
        properties->setLocationData(location);
        edit.commit();
    }
    EXPECT_EQ(moon().placeGeneration(), atSydney); // the same place: no new search

    deactivate();
    EXPECT_FALSE(moon().hasObserver());
}

struct UnusableCase
{
    const char* name;
    GeoCoord latitude;
    GeoCoord longitude;
    std::size_t reported; // "out of range" lines
};

TEST_F(LunarEvents, WithoutAUsableLocationMoonTimesAreInvalidSaidOnceAndNothingFails)
{
    addMoonriseTrigger();
    // The first row has 255 where the others have a hemisphere, which counts as no location set
    // and is not reported. Latitude 91 exceeds 90 and longitude 200 exceeds 180, so each of those
    // rows gives one line.
    const UnusableCase cases[] = {
        {"no location", {255, 0, 0, 0}, {255, 0, 0, 0}, 0},
        {"latitude out of range", {0, 91, 0, 0}, {0, 10, 0, 0}, 1},
        {"longitude out of range", {0, 10, 0, 0}, {1, 200, 0, 0}, 1},
    };
    for (const UnusableCase& c : cases) {
        setLocation(c.latitude, c.longitude, 0);
        // A new listener for each case, so the counts start at zero and "once" means once per
        // activation.
        LogLines log;
        activate();
        EXPECT_EQ(log.count("out of range"), c.reported) << c.name;
        EXPECT_FALSE(moon().hasObserver()) << c.name;
        EXPECT_FALSE(engine->lunarLocator().place().has_value()) << c.name;

        startSimulationAt(June1st);
        // 288 steps of ten minutes cover two days, longer than the usual gap between moonrises, so
        // a working trigger would have had a rise to fire at.
        for (int minutes = 10; minutes <= 2 * 24 * 60; minutes += 10)
            simulation().clock().setDateTime(June1st.addSecs(minutes * 60));
        PlaybackAPI::waitForCommands(playback());
        PlaybackAPI::waitForCommands(playback());
        EXPECT_FALSE(nextMoment().isValid()) << c.name;
        EXPECT_EQ(log.count("moon up"), 0u) << c.name;
        EXPECT_FALSE(moon().cachedEvent(Lunar::Moonrise).second.isValid()) << c.name;
        EXPECT_FALSE(moon().nextEvent(Lunar::Moonset, DateTime::localFromUTC(June1st.toSecsSinceEpoch())).isValid())
            << c.name;
        // One line in spite of the 288 time changes and the direct questions to the cache above.
        EXPECT_EQ(log.count("[lunar] Moonrise and moonset are unknown"), 1u) << c.name;
        // Counted again after the simulation: running it must not repeat the report made at
        // activation.
        EXPECT_EQ(log.count("out of range"), c.reported) << c.name;
        // The phases need no place.
        EXPECT_TRUE(moon().nextEvent(Lunar::FullMoon, DateTime::localFromUTC(June1st.toSecsSinceEpoch())).isValid())
            << c.name;
        simulation().stop(true);
        // Each case has to activate afresh, since the location is set while no project is active.
        deactivate();
    }
}

} // namespace LunarEventsTestFile
