/*
 * Checks what timeline, scene, rate, position, timecode and pause actions do and what they log.
 * Each case fills in an action record; run stores it with a soft trigger and executes it directly
 * through the trigger manager, so no trigger has to fire. The log line is there as soon as run
 * returns, whereas most playback states are checked after a further engine step. Many tests
 * compare the whole log, so an extra line fails them. In these records a variable index of 0xFFFF
 * means that the stored value is used, and another index picks a captured variable.
 */
#include "model/programming/playback_group.h"
#include "trigger_project.h"

#include <gtest/gtest.h>

namespace TriggerTimelineActionsTestFile {

using namespace TriggerTest;

// The trigger project with a playback group "G" (id 2, which timeline 7 is
// in), a second timeline in it (10, number 5) and two 10 s timelines, one
// looping (11, number 6) and one not (12, number 7).
class TimelineActions : public TriggerProject
{
protected:
    void SetUp() override
    {
        // The base runs first because it opens the database these objects go into. They are
        // committed before startEngine, so the engine starts on the finished project.
        TriggerProject::SetUp();
        Archive::EditContext edit;
        auto group = std::make_shared<PlaybackGroup>();
        group->setUserId(UserObjectId(1, QStringLiteral("G")));
        Archive::ObjectId groupId = 2;
        Archive::addObject(PlaybackGroup::_getArrayId(), groupId, Archive::PointerBase(group));
        addTimeline(10, 5, "Ten", 2);
        addShortTimeline(11, 6, true);
        addShortTimeline(12, 7, false);
        edit.commit();
        // Starting the engine must not log anything here, since several tests compare the whole
        // log without clearing it first.
        startEngine();
    }

    // Sets no group and adds no flags, unlike addTimeline. Like it, this opens no edit and relies
    // on the caller's.
    void addShortTimeline(Archive::ObjectId id, std::uint32_t number, bool loop)
    {
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(number, QStringLiteral("Short"));
        timeline->setLength(10000);
        timeline->setOptionBit2(loop);
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline));
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->insertCueAt(1, 1000);
        Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist));
    }

    // Runs one action of the type through a trigger at time 0.
    void run(TriggerActionType type, const std::function<void(TriggerActionData&)>& setup,
             std::vector<ScriptApi::Variant> variables = {})
    {
        // Each call takes two ids, the action's and then the trigger's, so the first run uses 100
        // and 101. The counter is static and carries on across tests, so repeated runs within one
        // test never reuse an id.
        static Archive::ObjectId next = 100;
        const Archive::ObjectId actionId = next++;
        addAction(actionId, type, setup);
        const Archive::ObjectId triggerId = next++;
        addTrigger(triggerId, static_cast<std::uint32_t>(triggerId), TRIGGER_SOFT,
                   [actionId](Trigger& t) { t.insertActionId(static_cast<std::uint32_t>(actionId), -1); });
        TriggerEvent event;
        event.type = TRIGGER_SOFT;
        event.time = engine->getEngineTime();
        event.variables = std::move(variables);
        triggers.runActions(*trigger(triggerId), event, false);
    }
};

TEST_F(TimelineActions, StartWithReleaseOfItsOwnGroupReleasesTheGroupThenStarts)
{
    PlaybackAPI::startTimeline(*engine, 10, 0);
    PlaybackAPI::startTimeline(*engine, 8, 0);
    PlaybackAPI::startTimeline(*engine, 7, 0);
    engine->step(10);
    run(ACTION_START_TIMELINE, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::StartTimelineAction>();
        record->timelineId = 7;
        record->timelineVar = 0xFFFF;
        record->release.releaseFirst = true;
        // The group is not given: SameGroup takes it from timeline 7, the one being started, which
        // is in group 2. Timeline 10 is in that group and goes, 8 is not and stays, and 7 is
        // active afterwards because the start follows the release.
        record->release.releaseFlags = ReleaseOptions::Timelines | ReleaseOptions::SameGroup;
        record->release.releaseGroup = 0xFFFFFFFFu;
    });
    engine->step(10);
    EXPECT_EQ(lines(), (std::vector<std::string>{"ACTION Release All Timelines in group G",
                                                 "ACTION Start Timeline 50%% %%s %%n"}));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(*engine, 10));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 8));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 7));
}

TEST_F(TimelineActions, ReleaseAllByFlagsAndGroup)
{
    struct Case
    {
        std::uint8_t flags;
        std::uint32_t group;
        const char* line;
        bool tenActive;
        bool eightActive;
    };
    // The expected lines show how the flags combine: 0x01 selects timelines, 0x02 scenes, 0x04
    // limits the release to the given group and 0x08 to what is outside it. So 0x09 with group 2
    // stops 8 and spares 10, and 0x05 does the reverse. With no flags the line is still logged,
    // ending after "All ", but nothing stops.
    const Case cases[] = {
        {0x00, 0xFFFFFFFFu, "ACTION Release All ", true, true},
        {0x09, 2, "ACTION Release All Timelines not in group G", true, false},
        {0x05, 2, "ACTION Release All Timelines in group G", false, true},
        {0x03, 0xFFFFFFFFu, "ACTION Release All Timelines and Scenes", false, false},
        // Its own group without an item to start from: nothing at all.
        {0x11, 0xFFFFFFFFu, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "nothing");
        // Both are started again in each round because the case before may have released them. The
        // log is cleared after that so that it holds this case alone.
        PlaybackAPI::startTimeline(*engine, 10, engine->getEngineTime());
        PlaybackAPI::startTimeline(*engine, 8, engine->getEngineTime());
        engine->step(10);
        log.clear();
        run(ACTION_RELEASE_ALL, [&c](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::ReleaseAllAction>();
            record->release.releaseFlags = c.flags;
            record->release.releaseGroup = c.group;
        });
        engine->step(10);
        if (c.line)
            EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(lines().empty());
        EXPECT_EQ(PlaybackAPI::isTimelineActive(*engine, 10), c.tenActive);
        EXPECT_EQ(PlaybackAPI::isTimelineActive(*engine, 8), c.eightActive);
    }
}

TEST_F(TimelineActions, CapturedSelectionsFailWithTheirLinesOrPickByNumber)
{
    auto startByVariable = [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::StartTimelineAction>();
        // Id 7 is a decoy: timelineVar names variable 0, so the stored id is not used even when
        // the lookup fails, and timeline 7 must still be inactive at the end.
        record->timelineId = 7;
        record->timelineVar = 0;
    };
    run(ACTION_START_TIMELINE, startByVariable);
    run(ACTION_START_TIMELINE, startByVariable, {text("x")});
    run(ACTION_START_TIMELINE, startByVariable, {integer(99)});
    // Captured integers match user numbers, not object ids: 4 starts the timeline stored as object
    // 8.
    run(ACTION_START_TIMELINE, startByVariable, {integer(4)});
    run(ACTION_RELEASE_SCENE, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::SceneFadeAction>();
        // Index 1 is the second variable, so 5 is looked up and the 1 before it ignored; the
        // project's one scene has number 21.
        record->sceneVar = 1;
    }, {integer(1), integer(5)});
    const std::vector<std::string> texts = lines();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "ACTION Start Timeline: Couldn't select timeline - insufficient captured variables");
    EXPECT_EQ(texts[1].rfind("ACTION Start Timeline: Variable type unsuitable for timeline selection (", 0), 0u);
    EXPECT_EQ(texts[2], "ACTION Start Timeline: Captured variable (99) does not correspond to a timeline number");
    EXPECT_EQ(texts[3], "ACTION Start Timeline Timeline 4");
    EXPECT_EQ(texts[4], "ACTION Release Scene: Captured variable (5) does not correspond to a scene number");
    engine->step(10);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 8));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(*engine, 7));
}

TEST_F(TimelineActions, ScenesStartToggleAndRelease)
{
    // One setup serves both the start and the toggle actions, so it tries two record types; as<>
    // gives null for the one that does not apply.
    auto scene = [](TriggerActionData& d) {
        if (auto* record = d.as<TriggerActions::StartSceneAction>()) {
            record->sceneId = 9;
            record->sceneVar = 0xFFFF;
        } else if (auto* fade = d.as<TriggerActions::SceneFadeAction>()) {
            fade->sceneId = 9;
            fade->sceneVar = 0xFFFF;
        }
    };
    run(ACTION_START_SCENE, scene);
    engine->step(10);
    EXPECT_TRUE(PlaybackAPI::isStaticSceneActive(*engine, 9));
    run(ACTION_TOGGLE_SCENE, scene);
    engine->step(10);
    EXPECT_FALSE(PlaybackAPI::isStaticSceneOnstage(*engine, 9));
    // The first toggle found the scene active and released it; this one finds it off and starts
    // it. It is checked by its log line alone, with no step to follow.
    run(ACTION_TOGGLE_SCENE, scene);
    EXPECT_EQ(lines(), (std::vector<std::string>{"ACTION Start Scene Scene 21", "ACTION Release Scene Scene 21",
                                                 "ACTION Start Scene Scene 21"}));
}

TEST_F(TimelineActions, RatesFromCapturedRealsStopAtZero)
{
    PlaybackAPI::startTimeline(*engine, 8, 0);
    engine->step(10);
    auto rate = [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::TimelineRateAction>();
        record->timelineId = 8;
        record->timelineVar = 0xFFFF;
        record->rateVar = 0;
    };
    // A negative rate is raised to 0 instead of running backwards, and 2.0 means 200%. The third
    // run has no variable, so it logs at Normal level and leaves the 200% in force for the
    // measurement below.
    run(ACTION_SET_TIMELINE_RATE, rate, {real(-0.5)});
    run(ACTION_SET_TIMELINE_RATE, rate, {real(2.0)});
    run(ACTION_SET_TIMELINE_RATE, rate);
    EXPECT_TRUE(logged(LogLevel::Extended, "ACTION Set Timeline Rate: Timeline 4 to 0%"));
    EXPECT_TRUE(logged(LogLevel::Extended, "ACTION Set Timeline Rate: Timeline 4 to 200%"));
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION Set Timeline Rate: Insufficient captured variables to set rate"));
    // At 200 % a second of engine time moves it about two (the first tick
    // still runs at the rate it had).
    const std::int32_t before = PlaybackAPI::getTimelinePosition(*engine, 8);
    engine->step(100);
    const std::int32_t moved = PlaybackAPI::getTimelinePosition(*engine, 8) - before;
    EXPECT_GE(moved, 1700);
    EXPECT_LE(moved, 2000);
}

TEST_F(TimelineActions, PositionsByTimeWrapOnLoopingTimelinesAndStopAtTheEndOtherwise)
{
    struct Case
    {
        Archive::ObjectId timeline;
        std::uint8_t mode;
        std::uint16_t variable;
        std::uint32_t value;
        std::vector<ScriptApi::Variant> variables;
        const char* line;
    };
    // Stored times are in hundredths of a second, captured ones in seconds: 1500 is 15 s, which
    // the 10 s loop wraps to 5 s and the other timeline cuts to 10 s, while a captured 2.5 is 2.5
    // s. Stored fractions are in 65536ths, so 0x4000 is 16384/65536, or 25%, and a captured 1.5
    // stops at 100%. Kind 3 matches none of the named kinds: it logs a line with a stored value
    // and nothing with a captured one.
    const Case cases[] = {
        {11, TimelinePosition::Time, 0xFFFF, 1500, {}, "ACTION Set Timeline Position: Short to 00:00:05.00"},
        {12, TimelinePosition::Time, 0xFFFF, 1500, {}, "ACTION Set Timeline Position: Short to 00:00:10.00"},
        {12, TimelinePosition::Time, 0, 0, {real(2.5)}, "ACTION Set Timeline Position: Short to 00:00:02.50"},
        {12, TimelinePosition::Relative, 0, 0, {real(1.5)}, "ACTION Set Timeline Position: Short to 100%"},
        {12, TimelinePosition::Relative, 0xFFFF, 0x4000, {}, "ACTION Set Timeline Position: Short to 25%"},
        {7, TimelinePosition::Flag, 0, 0, {integer(12)}, "ACTION Set Timeline Position: 50%% %%s %%n to 00:00:01.50"},
        {7, TimelinePosition::Flag, 0, 0, {integer(13)},
         "ACTION Set Timeline Position: Captured variable (13) does not correspond to a flag number"},
        {7, TimelinePosition::Flag, 0xFFFF, 99, {},
         "ACTION Set Timeline Position: Flag does not exist for timeline (3: 50%% %%s %%n)"},
        {7, 3, 0xFFFF, 0, {}, "ACTION Set Timeline Position: No suitable position for to set timeline position"},
        {7, 3, 0, 0, {integer(1)}, nullptr},
        {7, TimelinePosition::Time, 2, 0, {integer(1)},
         "ACTION Set Timeline Position: Insufficient captured variables to set position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "nothing");
        log.clear();
        run(ACTION_SET_TIMELINE_POSITION, [&c](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::TimelinePositionAction>();
            record->timelineId = static_cast<std::uint32_t>(c.timeline);
            record->timelineVar = 0xFFFF;
            record->position.positionKind = c.mode;
            record->position.positionVar = c.variable;
            record->position.positionValue = c.value;
        }, c.variables);
        if (c.line)
            EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(lines().empty());
    }
}

TEST_F(TimelineActions, PositionByTimeReachesThePlaybackAndWrapsALoop)
{
    // Unlike in the table of positions above, both timelines are running here, so the new position
    // has to arrive at the playback. It is read back without another step, so the action must take
    // effect within run.
    PlaybackAPI::startTimeline(*engine, 11, engine->getEngineTime());
    PlaybackAPI::startTimeline(*engine, 12, engine->getEngineTime());
    engine->step(10);
    for (Archive::ObjectId id : {11, 12})
        run(ACTION_SET_TIMELINE_POSITION, [id](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::TimelinePositionAction>();
            record->timelineId = static_cast<std::uint32_t>(id);
            record->timelineVar = 0xFFFF;
            record->position = TimelinePosition::fromTime(1500);
        });
    // 15 s into a 10 s loop is 5 s in; the other one ran to its end.
    EXPECT_NEAR(PlaybackAPI::getTimelinePosition(*engine, 11), 5000, 20);
    EXPECT_FALSE(PlaybackAPI::isTimelineRunning(*engine, 12));
}

TEST_F(TimelineActions, SetTimecodeOnlyReportsWithCeilingFrames)
{
    struct Case
    {
        std::uint32_t bus;
        std::int32_t format;
        std::int32_t time;
        const char* line;
    };
    // Bus ids start at 100 and are logged from 1, so 103 is bus 4 and 111 is bus 12, while 112
    // logs nothing. Frames round up: 3723960 ms leaves 960 ms, exactly 24 frames at 25 per second,
    // but 999 ms is 24.975 frames, which becomes 25 and carries over to 00:00:01.00.
    const Case cases[] = {
        {103, 1, 3723960, "ACTION Set Timecode set bus 4 to 01:02:03.24 (EBU25)"},
        {100, 1, 999, "ACTION Set Timecode set bus 1 to 00:00:01.00 (EBU25)"},
        {111, 0, 500, "ACTION Set Timecode set bus 12 to 00:00:00.12 (Film24)"},
        {101, 7, 10, "ACTION Set Timecode set bus 2 to 00:00:00.01 (Unknown)"},
        {112, 2, 10, nullptr},
    };
    for (const Case& c : cases) {
        log.clear();
        run(ACTION_SET_TIMECODE, [&c](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::TimecodeAction>();
            record->bus = c.bus;
            record->format = c.format;
            record->time = c.time;
        });
        if (c.line)
            EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(lines().empty());
    }
}

TEST_F(TimelineActions, PauseResumeAndTheAllForms)
{
    PlaybackAPI::startTimeline(*engine, 8, 0);
    engine->step(10);
    auto timeline = [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::TimelineAction>();
        record->timelineId = 8;
        record->timelineVar = 0xFFFF;
    };
    run(ACTION_PAUSE_TIMELINE, timeline);
    engine->step(10);
    EXPECT_TRUE(PlaybackAPI::isTimelineHalted(*engine, 8));
    run(ACTION_RESUME_TIMELINE, timeline);
    engine->step(10);
    EXPECT_FALSE(PlaybackAPI::isTimelineHalted(*engine, 8));
    // The forms for all timelines need no record filled in, so the empty setup makes addAction
    // leave the data alone.
    run(ACTION_PAUSE_ALL, {});
    engine->step(10);
    EXPECT_TRUE(PlaybackAPI::isTimelineHalted(*engine, 8));
    run(ACTION_RESUME_ALL, {});
    EXPECT_EQ(lines(), (std::vector<std::string>{"ACTION Pause Timeline Timeline 4", "ACTION Resume Timeline Timeline 4",
                                                 "ACTION Pause All", "ACTION Resume All"}));
}

} // namespace TriggerTimelineActionsTestFile
