// Lunar triggers in a project simulation, on a real engine with a moon
// event cache of the test's own at London: the simulated wall time (the
// project's zone is an hour ahead of UTC) passing moonrise plus the
// trigger's offset fires the trigger once, and without a place nothing
// fires and the missing place is said once.

#include "model/core/project_properties.h"
#include "playback/playback_command.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/lunar_event_cache.h"
#include "trigger_project.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace LunarTriggerEngineTestFile {

using namespace TriggerTest;

const GeoCoord Latitude{0, 51, 30, 0};
const GeoCoord Longitude{1, 0, 8, 0};
const QDateTime June1st(QDate(2023, 6, 1), QTime(0, 0), QTimeZone::utc());

class LunarTriggers : public TriggerProject
{
protected:
    void SetUp() override
    {
        TriggerProject::SetUp();
        Archive::EditContext edit;
        LocationData location;
        location.latitude = Latitude;
        location.longitude = Longitude;
        location.gmtOffset = 60;
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
        if (properties) {
            properties->setLocationData(location);
        } else {
            auto added = std::make_shared<ProjectProperties>();
            added->setLocationData(location);
            Archive::ObjectId id = ProjectProperties::SingletonId;
            Archive::addObject(ProjectProperties::_getArrayId(), id, Archive::PointerBase(added));
        }
        edit.commit();
    }

    // Moonrise + 5 logging "moon up", and a full-moon trigger that is off.
    void addTriggers()
    {
        addAction(1, ACTION_LOG_MESSAGE, [](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::LogMessageAction>();
            const char* text = "moon up";
            record->pattern.bytes.assign(text, text + std::strlen(text));
            record->messageVar = TriggerManager::NoVariable;
            record->logLevel = 2;
        });
        auto lunar = [](std::uint8_t phase, std::int16_t offset, bool enabled) {
            return [=](Trigger& trigger) {
                auto* record = trigger.editData().as<TriggerEvents::LunarEvent>();
                record->phase = phase;
                record->offsetMinutes = offset;
                trigger.enabled = enabled;
                trigger.insertActionId(1, 0);
            };
        };
        addTrigger(5, 50, TRIGGER_LUNAR, lunar(4, 5, true), 1);
        addTrigger(6, 60, TRIGGER_LUNAR, lunar(2, 0, false), 2);
    }

    void start()
    {
        PlaybackEngine::Context context{&clock, nullptr, &triggers, {}, {}, &lunar};
        engine = std::make_unique<PlaybackEngine>(context);
        triggers.activate();
        engine->activateProject(-1, folder.path(), false);
    }

    // The simulation's minute: the wall time reaches the engine, then the
    // next tick's trigger handling.
    void simulateTo(const QDateTime& wall)
    {
        PlaybackAPI::Command command(PlaybackAPI::SetScheduleDateTime);
        command.set<std::int32_t>(0, static_cast<std::int32_t>(wall.date().toJulianDay()))
            .set<std::int32_t>(4, wall.time().msecsSinceStartOfDay());
        engine->perform(command);
        triggers.processEvents(false);
    }

    Lunar::EventCache lunar{
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(June1st.toSecsSinceEpoch())); }};
};

TEST_F(LunarTriggers, AMoonriseTriggerFiresAtTheEphemerisTimeOfThePlaceInTheProjectsWallTime)
{
    lunar.setObserverLocation(Latitude, Longitude);
    addTriggers();
    start();
    const DateTime rise =
        Lunar::calculateEventTimes(June1st.toMSecsSinceEpoch(), Lunar::observerAt(Latitude, Longitude))
            .at(Lunar::Moonrise);
    ASSERT_TRUE(rise.isValid());
    const QDateTime riseUtc = QDateTime::fromSecsSinceEpoch(rise.toUTC(), QTimeZone::utc());
    // An hour ahead of UTC, five minutes after the rise.
    const QDateTime moment = riseUtc.addSecs(3600 + 300);

    simulateTo(moment.addSecs(-180));
    EXPECT_EQ(engine->getLunarTriggerClock().nextMoment(5), moment);
    EXPECT_FALSE(engine->getLunarTriggerClock().nextMoment(6).isValid()); // off: not timed
    simulateTo(moment.addSecs(-60));
    EXPECT_EQ(count("moon up"), 0u);
    simulateTo(moment);
    EXPECT_EQ(count("moon up"), 1u);
    EXPECT_TRUE(logged(LogLevel::Verbose, "Trigger 50 (Lunar): Moonrise +5 min"));
    simulateTo(moment.addSecs(60));
    simulateTo(moment.addSecs(3600));
    EXPECT_EQ(count("moon up"), 1u);
    // The next one is the next day's rise.
    EXPECT_GT(engine->getLunarTriggerClock().nextMoment(5), moment.addSecs(20 * 3600));

    // The simulation starts afresh at the earlier time: the rise fires again.
    PlaybackAPI::Command restart(PlaybackAPI::Restart);
    engine->perform(restart);
    triggers.processEvents(false);
    simulateTo(moment.addSecs(-60));
    simulateTo(moment);
    EXPECT_EQ(count("moon up"), 2u);
}

TEST_F(LunarTriggers, WithoutAPlaceNothingFiresAndTheMissingPlaceIsSaidOnce)
{
    lunar.clearObserver();
    addTriggers();
    start();
    for (int minute = 0; minute < 48 * 60; minute += 7)
        simulateTo(June1st.addSecs(minute * 60));
    EXPECT_FALSE(engine->getLunarTriggerClock().nextMoment(5).isValid());
    EXPECT_EQ(count("moon up"), 0u);
    std::size_t said = 0;
    for (const std::string& line : lines())
        said += line.find("[lunar] Moonrise and moonset are unknown") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1u);
}

} // namespace LunarTriggerEngineTestFile
