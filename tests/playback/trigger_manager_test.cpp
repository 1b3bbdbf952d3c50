/*
 * Drives a trigger manager through its whole path: events are queued, taken out by processEvents,
 * matched against stored triggers, held to their conditions and turned into actions, which may
 * queue further events. Results are read from the queue, the lookup tables, the playback state
 * and, above all, the captured log, so the exact wording and level of log lines are part of what
 * is tested. Tests based on the project fixture store triggers, conditions and actions first, then
 * call activate to fill the tables; those that touch timelines also start an engine and step it by
 * hand. Some call matchTrigger, testConditions or runActions directly to look at one stage alone.
 * The captured-variable tests need no manager, since they call its static helpers.
 */
#include "trigger_project.h"

#include "model/core/project_arrays.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TriggerManagerTestFile {

using namespace TriggerTest;

TEST(TriggerEventRecord, AFreshEventHasNoTypeNoTimeAndTheUndirectedFlags)
{
    TriggerEvent event;
    EXPECT_EQ(event.type, 43);
    // The default time is the largest 64-bit value, later than any time an engine reaches. Code
    // that builds an event by hand sets its own time if the time matters.
    EXPECT_EQ(event.time, 9223372036854775807);
    EXPECT_EQ(event.id, -1);
    // Every flag bit is set except 0x2000, so a fresh event is propagated but not directed at a
    // single trigger.
    EXPECT_EQ(event.flags, 0xDFFF);
    EXPECT_EQ(event.reserved[0], 100);
    EXPECT_EQ(event.reserved[1], 1);
    EXPECT_TRUE(event.variables.empty());
    EXPECT_TRUE(event.texts.empty());
    EXPECT_FALSE(event.isDirected());
    EXPECT_TRUE(event.isPropagated());
}

// Negative ids select special events: -2 posts type 29 and -3 a directed IO-module event. A
// positive id has to name a stored trigger, whose type the event takes. Four calls are made but
// three events queued, because id 99 names nothing.
TEST_F(TriggerProject, EnqueueTriggerTakesTheStoredTypeAndPostsNothingForAnUnknownId)
{
    addTrigger(3, 30, TRIGGER_SOFT);
    triggers.activate();
    triggers.enqueueTrigger(-2, true, true);
    triggers.enqueueTrigger(-3, integer(5), false, true);
    triggers.enqueueTrigger(99, true, true);
    // 0x2005 has bit 13 set above the 13-bit tag. Masking leaves 5, so an oversized tag can't
    // spill into the flag bits. The last two arguments ask for conditions to be tested and for no
    // propagation.
    triggers.enqueueTrigger(3, 0x2005, {integer(1), text("a")}, true, false);
    const std::vector<TriggerEvent> queued = triggers.getQueuedEvents();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].type, 29);
    EXPECT_EQ(queued[1].type, TRIGGER_IO_MODULE);
    EXPECT_TRUE(queued[1].isDirected());
    EXPECT_EQ(queued[1].id, TriggerEvent::IoModuleDirected);
    ASSERT_EQ(queued[1].variables.size(), 1u);
    EXPECT_EQ(queued[2].type, TRIGGER_SOFT);
    EXPECT_EQ(queued[2].id, 3);
    EXPECT_EQ(queued[2].getTag(), 5); // the low 13 bits
    EXPECT_TRUE(queued[2].isDirected());
    EXPECT_TRUE(queued[2].testsConditions());
    EXPECT_FALSE(queued[2].isPropagated());
    EXPECT_EQ(stringOf(queued[2].variables[1]), "a");
    // Type 29 is dropped unhandled.
    triggers.processEvents(false);
    // The soft trigger's event is not propagated yet still counts as handled, because it is
    // directed. An event with neither flag is refused.
    EXPECT_EQ(triggers.getHandledCount(), 2u);
}

// The last argument of addTrigger is the position in the directory. Type lists are kept in that
// order, not by id or by the order of adding.
TEST_F(TriggerProject, TablesFollowTheDirectoryAndFileTimeTriggersAsRealTime)
{
    addTrigger(1, 10, TRIGGER_ASTRONOMICAL, {}, 5);
    addTrigger(2, 11, TRIGGER_LUNAR, {}, 2);
    addTrigger(3, 12, TRIGGER_REAL_TIME, {}, 9);
    // Neither is numbered: both sit at infinity, and only the first is filed.
    addTrigger(4, 13, TRIGGER_SOFT);
    addTrigger(5, 14, TRIGGER_SOFT);
    triggers.activate();
    // Astronomical and lunar triggers share the real-time list, so positions 2, 5 and 9 give ids
    // 2, 1 and 3, and the astronomical list stays empty.
    EXPECT_EQ(triggers.getTypeList(TRIGGER_REAL_TIME), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_TRUE(triggers.getTypeList(TRIGGER_ASTRONOMICAL).empty());
    EXPECT_EQ(triggers.getTypeList(TRIGGER_SOFT), (std::vector<std::int32_t>{4}));
    // The number index is separate from the type lists: trigger 5 lost its place in the soft list
    // to trigger 4 but is still found by its number.
    EXPECT_EQ(triggers.getTriggerIdFromNumber(14), 5);
    EXPECT_EQ(triggers.getTriggerIdFromName(QStringLiteral("Trigger 12")), 3);
    EXPECT_EQ(triggers.getTriggerIdFromNumber(99), -1);

    // The startup event is queued but not processed, so the empty queue afterwards shows that
    // deactivate discards waiting events as well as the tables.
    triggers.postStartup();
    triggers.deactivate();
    EXPECT_EQ(triggers.getQueuedCount(), 0u);
    EXPECT_TRUE(triggers.getTypeList(TRIGGER_REAL_TIME).empty());
    EXPECT_EQ(triggers.getTriggerIdFromNumber(14), -1);
}

TEST_F(TriggerProject, TableChangesMoveATriggerThatChangedTypeAndRenumberTheIndex)
{
    addTrigger(1, 10, TRIGGER_SOFT, {}, 1);
    triggers.activate();
    auto before = trigger(1);
    // The edit is made on a copy because the manager needs both states: the old object tells it
    // which type list and number to remove, the new one where to file the trigger.
    auto after = std::make_shared<Trigger>(*before);
    after->editData().setType(TRIGGER_STARTUP);
    after->setUserNumber(77);
    Archive::ArrayChangeSet changes;
    // Each entry holds the id, the new object and the old one, in that order. A null new object
    // means a removal, a null old one an addition.
    changes.insert({1, Archive::PointerBase(after), Archive::PointerBase(before)});
    triggers.onTriggersChanged(changes);
    EXPECT_TRUE(triggers.getTypeList(TRIGGER_SOFT).empty());
    EXPECT_EQ(triggers.getTypeList(TRIGGER_STARTUP), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(triggers.getTriggerIdFromNumber(77), 1);
    EXPECT_EQ(triggers.getTriggerIdFromNumber(10), -1);
    Archive::ArrayChangeSet removal;
    removal.insert({1, Archive::PointerBase(), Archive::PointerBase(after)});
    triggers.onTriggersChanged(removal);
    EXPECT_TRUE(triggers.getTypeList(TRIGGER_STARTUP).empty());
    EXPECT_EQ(triggers.getTriggerIdFromNumber(77), -1);
}

TEST_F(TriggerProject, TheEngineHandsTriggerEditsToTheTables)
{
    startEngine();
    triggers.activate();
    addTrigger(4, 40, TRIGGER_SCENE_STARTED, {}, 3);
    Archive::ArrayChangeSet changes;
    const Archive::PointerBase added = trigger(4);
    changes.insert({4, added, Archive::PointerBase()});
    // The trigger was added after activate had filled the tables, so it gets there through the
    // engine's change notice. An empty old object marks it as an addition.
    engine->notifyArrayChanged(Trigger::_getArrayId(), changes);
    EXPECT_EQ(triggers.getTypeList(TRIGGER_SCENE_STARTED), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(triggers.getTriggerIdFromNumber(40), 4);
}

// The pending event is fixed at id 1 and time 10 and the incoming one has id 2, so the id and time
// found afterwards tell which of the two survived a merge.
struct CoalesceCase
{
    const char* name;
    std::int32_t pendingType;
    std::string pendingText;
    std::int32_t newType;
    std::string newText;
    std::int64_t newTime;
    std::size_t queued;       // after the new event
    std::int32_t pendingId;   // the pending event's id afterwards
    std::int64_t pendingTime; // and its time
};

TEST(TriggerCoalescing, MergesOnlyWhereTheTypeAllows)
{
    // Three outcomes appear. Real time keeps the pending event and drops the new one. Slider and
    // colour events merge when their first text, the source, is equal, and the later time wins: 50
    // replaces 10, but 5 does not. The other types shown append even when both events are alike,
    // since each of them counts.
    const CoalesceCase cases[] = {
        {"real time absorbs", 6, "", 6, "", 50, 1, 1, 10},
        {"slider of another source", 23, "A", 23, "B", 50, 2, 1, 10},
        {"slider of the same source takes the newer value", 23, "A", 23, "A", 50, 1, 2, 50},
        {"an older slider value leaves the pending one", 23, "A", 23, "A", 5, 1, 1, 10},
        {"colour of the same source", 24, "A", 24, "A", 50, 1, 2, 50},
        {"page changes always append", 25, "", 25, "", 50, 2, 1, 10},
        {"IO-module events always append", 33, "", 33, "", 50, 2, 1, 10},
        {"different types", 6, "", 13, "", 50, 2, 1, 10},
        {"startup never merges", 0, "", 0, "", 50, 2, 1, 10},
    };
    for (const CoalesceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager per case starts with an empty queue, so the first event is simply appended
        // and the second is the one that may merge.
        TriggerManager manager;
        auto pending = std::make_unique<TriggerEvent>();
        pending->type = c.pendingType;
        pending->id = 1;
        pending->time = 10;
        if (!c.pendingText.empty())
            pending->texts.push_back(c.pendingText);
        manager.enqueueEventCoalesced(std::move(pending));
        auto incoming = std::make_unique<TriggerEvent>();
        incoming->type = c.newType;
        incoming->id = 2;
        incoming->time = c.newTime;
        if (!c.newText.empty())
            incoming->texts.push_back(c.newText);
        manager.enqueueEventCoalesced(std::move(incoming));
        const auto queued = manager.getQueuedEvents();
        ASSERT_EQ(queued.size(), c.queued);
        EXPECT_EQ(queued[0].id, c.pendingId);
        EXPECT_EQ(queued[0].time, c.pendingTime);
    }
}

// The search for an event to merge with runs from the newest backwards and stops at one that is
// not propagated. Merging past it would move the new event ahead of something queued before it.
TEST(TriggerCoalescing, AnEventWithoutPropagationEndsTheSearch)
{
    TriggerManager manager;
    auto first = std::make_unique<TriggerEvent>();
    first->type = 6;
    manager.enqueueEvent(std::move(first));
    auto barrier = std::make_unique<TriggerEvent>();
    barrier->type = 1;
    // Assigning Directed alone clears the propagate bit that a fresh event has.
    barrier->flags = TriggerEvent::Directed;
    manager.enqueueEvent(std::move(barrier));
    auto incoming = std::make_unique<TriggerEvent>();
    incoming->type = 6;
    manager.enqueueEventCoalesced(std::move(incoming));
    // Without the middle event the two of type 6 would merge and the count would be 2.
    EXPECT_EQ(manager.getQueuedCount(), 3u);
}

TEST(TriggerQueue, AFloodIsRefusedBeyondTheCapWithOneLinePerBurst)
{
    std::vector<LogLine> log;
    // The callback writes to the local vector through this pointer, so it has to be removed before
    // the vector goes out of scope, with the same two arguments.
    Logging::installLogCallback(&captureLog, &log);
    TriggerManager manager;
    for (std::size_t i = 0; i < TriggerManager::MaxQueuedEvents + 10; ++i) {
        auto event = std::make_unique<TriggerEvent>();
        // IO-module events are not merged, so each one takes a place and the ten beyond the cap
        // are refused and counted.
        event->type = TRIGGER_IO_MODULE;
        manager.enqueueEventCoalesced(std::move(event));
    }
    EXPECT_EQ(manager.getQueuedCount(), TriggerManager::MaxQueuedEvents);
    EXPECT_EQ(manager.getRefusedCount(), 10u);
    // Deactivating empties the full queue, after which a new event is accepted again.
    manager.deactivate();
    manager.postStartup();
    EXPECT_EQ(manager.getQueuedCount(), 1u);
    Logging::removeLogCallback(&captureLog, &log);
    std::size_t full = 0;
    for (const LogLine& line : log)
        full += line.text.rfind("Trigger queue full", 0) == 0 ? 1 : 0;
    EXPECT_EQ(full, 1u);
}

TEST_F(TriggerProject, UnknownTypesAndUnpropagatedEventsAreRefusedUnhandled)
{
    triggers.activate();
    auto bad = std::make_unique<TriggerEvent>();
    // This type lies beyond the known ones and would be out of range for tables indexed by type,
    // so it is reported and dropped before any lookup.
    bad->type = 4000;
    triggers.enqueueEvent(std::move(bad));
    auto stray = std::make_unique<TriggerEvent>();
    stray->type = TRIGGER_STARTUP;
    // With no flags the event is neither directed nor propagated, so there is no trigger it could
    // go to. It is reported and not counted as handled.
    stray->flags = 0;
    triggers.enqueueEvent(std::move(stray));
    triggers.processEvents(false);
    EXPECT_EQ(triggers.getHandledCount(), 0u);
    EXPECT_TRUE(logged(LogLevel::Normal, "Trap: 'ev.type >= TRIGGER_NUM_TYPES' is TRUE"));
    EXPECT_TRUE(logged(LogLevel::Normal, "Assert: 'ev.propagate' is FALSE"));
}

TEST_F(TriggerProject, ATimelineStartTriggerIgnoringLoopsFiresOnTheFirstStartOnly)
{
    addTrigger(1, 5, TRIGGER_TIMELINE_STARTED,
               [](Trigger& t) { t.editData().as<TriggerEvents::TimelineEvent>()->ignoreLoops = true; }, 1);
    addTrigger(2, 6, TRIGGER_TIMELINE_STARTED, {}, 2);
    triggers.activate();
    triggers.postTimelineStarted(7, 0, false);
    // The last argument marks a start caused by looping. Trigger 5 ignores it and matches once;
    // trigger 6 matches both starts.
    triggers.postTimelineStarted(7, 0, true);
    triggers.processEvents(false);
    EXPECT_EQ(count("Trigger 5 (Timeline Start): Matched"), 1u);
    EXPECT_EQ(count("Trigger 6 (Timeline Start): Matched"), 2u);
    EXPECT_TRUE(logged(LogLevel::Verbose, "Trigger 6 (Timeline Start): Matched"));

    // Any timeline captures the timeline's number.
    TriggerEvent event;
    event.type = TRIGGER_TIMELINE_RELEASED;
    event.id = 8;
    // The trigger is stored as a start trigger but is given a release event. The match compares
    // the timeline and not the type, which the type lists have already settled, and the logged
    // kind comes from the event. Timeline id 8 has user number 4, and the number is what is
    // captured.
    ASSERT_TRUE(triggers.matchTrigger(event, *trigger(2), true));
    EXPECT_TRUE(logged(LogLevel::Verbose, "Trigger 6 (Timeline Release): Matched"));
    ASSERT_EQ(event.variables.size(), 1u);
    EXPECT_EQ(stringOf(event.variables[0]), "4");
}

struct MatchCase
{
    const char* name;
    std::uint32_t timeline;
    std::uint32_t group;
    std::int32_t eventTimeline;
    bool matches;
};

// 0xFFFFFFFF selects any timeline or any group. Timeline 7 belongs to group 2, so a group of 2
// accepts it and 5 rejects it. For id 70, which is not stored, there is no group to compare and
// the any-selector matches even with group 5 set.
TEST_F(TriggerProject, TimelineSelectorsAndGroupsMatchByTable)
{
    const MatchCase cases[] = {
        {"any timeline", 0xFFFFFFFFu, 0xFFFFFFFFu, 7, true},
        {"that timeline", 7, 0xFFFFFFFFu, 7, true},
        {"another timeline", 8, 0xFFFFFFFFu, 7, false},
        {"any timeline of its group", 0xFFFFFFFFu, 2, 7, true},
        {"any timeline of another group", 0xFFFFFFFFu, 5, 7, false},
        {"a missing timeline matches the any-selector", 0xFFFFFFFFu, 5, 70, true},
    };
    Archive::ObjectId id = 1;
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        addTrigger(id, id, TRIGGER_TIMELINE_ENDED, [&](Trigger& t) {
            auto* record = t.editData().as<TriggerEvents::TimelineEvent>();
            record->timelineId = c.timeline;
            record->playbackGroupId = c.group;
        });
        TriggerEvent event;
        event.type = TRIGGER_TIMELINE_ENDED;
        event.id = c.eventTimeline;
        EXPECT_EQ(triggers.matchTrigger(event, *trigger(id), true), c.matches);
        // Each case stores its trigger under a new id, which also serves as its user number.
        ++id;
    }
}

TEST_F(TriggerProject, AFlagTriggerForAnyFlagCapturesTimelineAndFlag)
{
    addTrigger(1, 5, TRIGGER_TIMELINE_FLAG);
    TriggerEvent event;
    event.type = TRIGGER_TIMELINE_FLAG;
    event.id = 7;
    // The event's id carries the timeline and the first payload entry the flag.
    event.payload[0] = 4;
    ASSERT_TRUE(triggers.matchTrigger(event, *trigger(1), true));
    // The order of the four captures matters, because actions refer to captured variables by
    // index.
    ASSERT_EQ(event.variables.size(), 4u);
    EXPECT_EQ(stringOf(event.variables[0]), "3");
    EXPECT_EQ(stringOf(event.variables[1]), "1500");
    EXPECT_EQ(stringOf(event.variables[2]), "Go");
    EXPECT_EQ(stringOf(event.variables[3]), "12");
    EXPECT_TRUE(logged(LogLevel::Verbose, "Trigger 5 (Flag): Matched"));
    // A chosen flag of a chosen timeline: no captures, other flags do not match.
    addTrigger(2, 6, TRIGGER_TIMELINE_FLAG, [](Trigger& t) {
        auto* record = t.editData().as<TriggerEvents::TimelineEvent>();
        record->timelineId = 7;
        record->flagId = 9;
    });
    EXPECT_FALSE(triggers.matchTrigger(event, *trigger(2), true));
    event.payload[0] = 9;
    EXPECT_TRUE(triggers.matchTrigger(event, *trigger(2), true));
    // The same event object held four captures from the earlier match. Finding none shows that
    // matching replaces the captures instead of adding to them.
    EXPECT_TRUE(event.variables.empty());
}

// A trigger for any scene captures the scene's user number, here 21 for id 9, so its actions can
// tell which scene it was. A trigger for a chosen scene compares ids, and id 10 is turned away.
TEST_F(TriggerProject, SceneTriggersMatchAndLogTheirKind)
{
    addTrigger(1, 5, TRIGGER_SCENE_STARTED,
               [](Trigger& t) { t.editData().as<TriggerEvents::SceneEvent>()->sceneId = 0xFFFFFFFFu; });
    addTrigger(2, 6, TRIGGER_SCENE_RELEASED,
               [](Trigger& t) { t.editData().as<TriggerEvents::SceneEvent>()->sceneId = 9; });
    TriggerEvent started;
    started.type = TRIGGER_SCENE_STARTED;
    started.id = 9;
    ASSERT_TRUE(triggers.matchTrigger(started, *trigger(1), true));
    ASSERT_EQ(started.variables.size(), 1u);
    EXPECT_EQ(stringOf(started.variables[0]), "21");
    EXPECT_TRUE(logged(LogLevel::Verbose, "Trigger 5 (Scene Started): Matched"));
    TriggerEvent released;
    released.type = TRIGGER_SCENE_RELEASED;
    released.id = 9;
    EXPECT_TRUE(triggers.matchTrigger(released, *trigger(2), true));
    EXPECT_TRUE(logged(LogLevel::Verbose, "Trigger 6 (Scene Release): Matched"));
    released.id = 10;
    EXPECT_FALSE(triggers.matchTrigger(released, *trigger(2), true));
}

TEST_F(TriggerProject, TwoTriggersFireInListOrderUnlessTheFirstIsExclusiveOnTheLocalController)
{
    // By position the order is trigger 7 at 0.5, trigger 6 at 1 and trigger 5 at 2. Trigger 7 is
    // disabled and is passed over without a log line, so it doesn't stop those behind it.
    addTrigger(1, 5, TRIGGER_STARTUP, {}, 2);
    addTrigger(2, 6, TRIGGER_STARTUP, [](Trigger& t) { t.stopAfterFire = true; }, 1);
    addTrigger(3, 7, TRIGGER_STARTUP, [](Trigger& t) { t.enabled = false; }, 0.5);
    triggers.activate();
    triggers.postStartup();
    triggers.processEvents(false);
    // Trigger 6 comes first in the directory and is exclusive on the local controller.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Trigger 6 (Startup): Matched"}));

    // Exclusive on any controller: the walk goes on.
    log.clear();
    {
        Archive::EditContext edit;
        // Stopping after a fire depends on the controller choice as well: set to any controller,
        // the trigger no longer ends the walk. The edit touches neither type, number nor position,
        // so the tables stay right.
        Archive::ObjectPtr<Trigger>(Archive::getMod(Trigger::_getArrayId(), 2))->editData().targetController =
            ControllerSelector::Any;
        edit.commit();
    }
    triggers.postStartup();
    triggers.processEvents(false);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Trigger 6 (Startup): Matched", "Trigger 5 (Startup): Matched"}));
}

// An empty setup leaves the condition as created. A null line means that no line of the
// condition's own is checked; the general rejection line is checked in every case.
struct ConditionCase
{
    const char* name;
    std::function<void(TriggerCondition&)> setup;
    TriggerConditionType type;
    bool passes;
    const char* line; // the condition's own line when it fails
};

TEST_F(TriggerProject, ConditionsHoldOrRejectByTable)
{
    startEngine();
    // Timeline 8 is started and stepped so that it is running, while timeline 7 stays stopped. The
    // cases rely on this difference.
    PlaybackAPI::startTimeline(*engine, 8, 0);
    engine->step(10);
    engine->step(20);
    // This value stands for no selection: no script where a script is meant, no restriction where
    // a group is meant.
    const std::uint32_t none = 0xFFFFFFFFu;
    // A condition with nothing to test holds, so an incomplete one doesn't block its trigger. An
    // IO-module condition is the reverse: with no runtime to ask, it fails. Percent signs in a
    // timeline's name come out doubled in the log line, which keeps them from acting as format
    // directives.
    const ConditionCase cases[] = {
        {"a script condition without script or Quick Script",
         [&](TriggerCondition& c) { c.editData().scriptId = none; }, CONDITION_SCRIPT, true, nullptr},
        {"real time never blocks", {}, CONDITION_REAL_TIME, true, nullptr},
        {"an empty condition record holds", {}, CONDITION_NUM_TYPES, true, nullptr},
        {"a stopped timeline whose name holds percent signs",
         [&](TriggerCondition& c) {
             c.editData().timelineId = 7;
             c.editData().playbackGroupId = none;
             c.editData().includeHolding = true;
         },
         CONDITION_TIMELINE_RUNNING, false,
         "CONDITION Timeline Running: 50%% %%s %%n is not running or holding at end"},
        {"a running timeline", [&](TriggerCondition& c) {
             c.editData().timelineId = 8;
             c.editData().playbackGroupId = none;
         }, CONDITION_TIMELINE_RUNNING, true, nullptr},
        {"a running timeline, negated",
         [&](TriggerCondition& c) {
             c.editData().timelineId = 8;
             c.editData().playbackGroupId = none;
             c.negated = true;
         },
         CONDITION_TIMELINE_RUNNING, false, "CONDITION Timeline Running: Timeline 4 is running"},
        {"a scene that is not onstage",
         [&](TriggerCondition& c) {
             c.editData().sceneId = 9;
             c.editData().playbackGroupId = none;
         },
         CONDITION_SCENE_ONSTAGE, false, "CONDITION Scene Onstage: Scene 21 is not onstage"},
        {"a Quick Script returning false",
         [&](TriggerCondition& c) {
             c.editData().scriptId = none;
             c.editData().text = QStringLiteral("return false");
         },
         CONDITION_SCRIPT, false, "CONDITION Script: script returned false"},
        {"an IO-module condition without a runtime", {}, CONDITION_IO_MODULE, false, nullptr},
    };
    Archive::ObjectId id = 1;
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        addCondition(id, c.type, c.setup);
        const auto condition = Archive::findObject<TriggerCondition>(id);
        // A Quick Script is compiled under the condition's array and id, which is how the runner
        // finds it later. Conditions without text have nothing to compile.
        if (!condition->getData().text.isEmpty())
            runner.compileScript(ProjectArrays::Condition, id, condition->getData().text);
        // The offsets keep the ids apart: case 1 uses condition 1 and trigger 101, whose user
        // number 41 appears in the rejection line.
        addTrigger(100 + id, 40 + id, TRIGGER_SOFT, [&](Trigger& t) { t.insertConditionId(id, -1); });
        TriggerEvent event;
        event.type = TRIGGER_SOFT;
        EXPECT_EQ(triggers.testConditions(*trigger(100 + id), event), c.passes);
        const std::string rejected =
            "Trigger " + std::to_string(40 + id) + " rejected - conditions were not satisfied";
        // The comparison works both ways: the rejection must be logged when the condition fails
        // and must be absent when it holds.
        EXPECT_EQ(logged(LogLevel::Normal, rejected), !c.passes);
        if (c.line) {
            EXPECT_TRUE(logged(LogLevel::Normal, c.line)) << (log.empty() ? "" : log.front().text);
        }
        ++id;
    }
}

TEST_F(TriggerProject, ActionsRunInOrderAndAValueWithoutEffectIsPassedOver)
{
    startEngine();
    PlaybackAPI::startTimeline(*engine, 8, 0);
    engine->step(10);
    addAction(1, ACTION_START_TIMELINE, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::StartTimelineAction>();
        record->timelineId = 7;
        // 0xFFFF as the variable index means that the stored timeline is used and no captured
        // variable is read.
        record->timelineVar = 0xFFFF;
    });
    addAction(2, ACTION_ENABLE_WJX);
    addAction(3, ACTION_RELEASE_TIMELINE, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::TimelineFadeAction>();
        record->timelineId = 8;
        record->timelineVar = 0xFFFF;
    });
    addTrigger(1, 5, TRIGGER_SOFT, [](Trigger& t) {
        // Inserting at -1 appends, so the actions run in the order given here. Id 99 names no
        // stored action; like the action without effect, it is passed over and doesn't end the
        // run.
        for (std::uint32_t action : {1u, 2u, 3u, 99u})
            t.insertActionId(action, -1);
    });
    triggers.activate();
    triggers.enqueueTrigger(1, false, true);
    triggers.processEvents(false);
    // The actions ask the engine to start and release timelines, and the step carries that out
    // before the checks.
    engine->step(20);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 7));
    EXPECT_FALSE(PlaybackAPI::isTimelineRunning(*engine, 8));
}

TEST_F(TriggerProject, AtStartupRunScriptOnlyReportsWhileStartTimelineStillStarts)
{
    startEngine();
    addAction(1, ACTION_RUN_SCRIPT, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RunScriptAction>();
        record->scriptId = 0xFFFFFFFFu;
        record->text = QStringLiteral("return true");
    });
    addAction(2, ACTION_START_TIMELINE, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::StartTimelineAction>();
        record->timelineId = 7;
        record->timelineVar = 0xFFFF;
    });
    // The script is compiled, so the missing run in the blocked case is due to the block and not
    // to a script that can't be found.
    runner.compileScript(ProjectArrays::Action, 1, QStringLiteral("return true"));
    addTrigger(1, 5, TRIGGER_SOFT, [](Trigger& t) {
        t.insertActionId(1, -1);
        t.insertActionId(2, -1);
    });
    TriggerEvent event;
    event.type = TRIGGER_SOFT;
    event.time = 0;
    // The last argument says that the actions run while time triggers are caught up at startup.
    // Scripts are then reported at debug level and not run, while a timeline start still goes
    // ahead.
    triggers.runActions(*trigger(1), event, true);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "ACTION Run Script: Script execution is blocked when running time triggers at startup",
                           "ACTION Start Timeline 50%% %%s %%n"}));
    EXPECT_TRUE(logged(LogLevel::Debug,
                       "ACTION Run Script: Script execution is blocked when running time triggers at startup"));
    engine->step(10);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 7));

    // Not blocked: the Quick Script runs.
    log.clear();
    triggers.runActions(*trigger(1), event, false);
    // The same action with the block lifted logs at the extended level that it runs its script.
    EXPECT_TRUE(logged(LogLevel::Extended, "ACTION Run Script: Running quick script"));
}

TEST_F(TriggerProject, OutputActionsOnlyReportWhenBlockedAndScriptsRunByName)
{
    addAction(1, ACTION_MIDI_OUTPUT, [](TriggerActionData& d) {
        // The first part of the device key decides how the output is named in the log: 7 gives
        // "QVN MIDI Output" and 100 plain "MIDI Output".
        d.as<TriggerActions::MidiOutputAction>()->remoteDevice = RDKey(7, 1);
    });
    addAction(2, ACTION_MIDI_OUTPUT, [](TriggerActionData& d) {
        d.as<TriggerActions::MidiOutputAction>()->remoteDevice = RDKey(100, 0);
    });
    addAction(3, ACTION_DALI2_SET_FEEDBACK);
    addAction(4, ACTION_RUN_SCRIPT, [](TriggerActionData& d) {
        d.as<TriggerActions::RunScriptAction>()->scriptId = 0xFFFFFFFFu; // and no Quick Script
    });
    {
        Archive::EditContext edit;
        auto script = std::make_shared<TriggerScript>();
        script->setUserName(QStringLiteral("Fade 50%"));
        Archive::ObjectId scriptId = 6;
        Archive::addObject(TriggerScript::_getArrayId(), scriptId, Archive::PointerBase(script));
        edit.commit();
    }
    addAction(5, ACTION_RUN_SCRIPT, [](TriggerActionData& d) {
        d.as<TriggerActions::RunScriptAction>()->scriptId = 6;
    });
    // The script is compiled under the script array with id 6, the id that action 5 stores. An
    // action's own Quick Script is filed under the action array instead.
    runner.compileScript(ProjectArrays::TriggerScript, 6, QStringLiteral("return true"), QStringLiteral("Fade 50%"));
    addTrigger(1, 5, TRIGGER_SOFT, [](Trigger& t) {
        for (std::uint32_t action : {1u, 2u, 3u})
            t.insertActionId(action, -1);
    });
    addTrigger(2, 6, TRIGGER_SOFT, [](Trigger& t) {
        for (std::uint32_t action : {1u, 2u, 3u, 4u, 5u})
            t.insertActionId(action, -1);
    });
    TriggerEvent event;
    event.type = TRIGGER_SOFT;
    triggers.runActions(*trigger(1), event, true);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "ACTION QVN MIDI Output: Output is blocked when running time triggers at startup",
                           "ACTION MIDI Output: Output is blocked when running time triggers at startup",
                           "ACTION DALI Dali2 Set Feedback: Output is blocked when running time triggers at startup"}));
    log.clear();
    triggers.runActions(*trigger(2), event, false);
    ASSERT_FALSE(log.empty());
    // The first line in the log belongs to the fifth action, so the three unblocked outputs and
    // the action with neither script nor text logged nothing ahead of it.
    EXPECT_EQ(log.front().text, "ACTION Run Script: Running script Fade 50%%");
    EXPECT_EQ(log.front().code, code(LogLevel::Extended));
}

TEST_F(TriggerProject, EnqueueTriggerRefusesItselfAndAppendsNumberAndName)
{
    addAction(1, ACTION_ENQUEUE_TRIGGER, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::EnqueueTriggerAction>();
        // The action names the trigger that it belongs to. Without the refusal, each handling of
        // the trigger would queue it again.
        record->enqueuedTriggerId = 1;
        record->triggerVar = 0xFFFF;
    });
    addAction(2, ACTION_ENQUEUE_TRIGGER, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::EnqueueTriggerAction>();
        record->enqueuedTriggerId = 1;
        record->triggerVar = 0xFFFF;
        // These two options append the number and the name of the trigger that runs the action,
        // not of the one it queues.
        record->passNumber = true;
        record->passTriggerName = true;
    });
    addTrigger(1, 3, TRIGGER_SOFT, [](Trigger& t) {
        t.setUserName(QStringLiteral("Lobby 100%"));
        t.insertActionId(1, -1);
    });
    addTrigger(2, 7, TRIGGER_SOFT, [](Trigger& t) { t.insertActionId(2, -1); });
    triggers.activate();
    triggers.enqueueTrigger(1, false, true);
    triggers.processEvents(false);
    EXPECT_TRUE(logged(LogLevel::Extended, "ACTION Enqueue Trigger: A trigger cannot enqueue itself"));
    EXPECT_EQ(triggers.getQueuedCount(), 0u);

    triggers.enqueueTrigger(2, integer(42), false, true);
    triggers.processEvents(false); // handles 2, which queues 1, which refuses itself
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION Enqueue Trigger: 3: Lobby 100%%"));
    TriggerEvent event;
    event.type = TRIGGER_SOFT;
    event.flags = TriggerEvent::Directed | TriggerEvent::Propagate;
    event.id = 2;
    event.variables = {integer(42)};
    // Running the actions directly leaves the new event in the queue, where it can be inspected;
    // processEvents would have handled it too.
    triggers.runActions(*trigger(2), event, false);
    const auto queued = triggers.getQueuedEvents();
    ASSERT_EQ(queued.size(), 1u);
    // The captured 42 is passed on first, then the sender's number 7 as an integer and its name as
    // text. The order is fixed, so a receiving trigger can count on the indexes.
    ASSERT_EQ(queued[0].variables.size(), 3u);
    EXPECT_EQ(stringOf(queued[0].variables[0]), "42");
    EXPECT_TRUE(queued[0].variables[1].isInt());
    EXPECT_EQ(stringOf(queued[0].variables[1]), "7");
    EXPECT_EQ(stringOf(queued[0].variables[2]), "Trigger 7");
}

// Handling an event holds the tables' shared lock while its actions run, and this action has to
// look up a trigger by number during that time. Asking for the shared lock a second time could
// hang: the request may wait behind the writer, which waits for the first lock to be released. The
// lookup therefore has to work under the lock already held.
TEST_F(TriggerProject, EnqueueByCapturedNumberLooksUpUnderTheHeldLockWhileAWriterWaits)
{
    addAction(1, ACTION_ENQUEUE_TRIGGER, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::EnqueueTriggerAction>();
        // Index 0 takes the target from the first captured variable, which is read as a user
        // number: 8 leads to trigger id 2.
        record->triggerVar = 0;
    });
    addTrigger(1, 3, TRIGGER_SOFT, [](Trigger& t) { t.insertActionId(1, -1); }, 1);
    addTrigger(2, 8, TRIGGER_SOFT, {}, 2);
    triggers.activate();
    const auto other = trigger(2);
    // A writer keeps asking for the exclusive side while the actions run.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done.load()) {
            triggers.removeTriggerFromTables(*other);
            triggers.addTriggerToTables(*other, 2);
        }
    });
    for (int i = 0; i < 200; ++i) {
        TriggerEvent event;
        event.type = TRIGGER_SOFT;
        event.flags = TriggerEvent::Directed | TriggerEvent::Propagate;
        event.id = 1;
        event.variables = {integer(8)};
        triggers.handleEvent(event, false);
    }
    // The flag has to be set before the join, since the writer's loop ends on nothing else.
    done = true;
    writer.join();
    EXPECT_EQ(count("ACTION Enqueue Trigger: 8: Trigger 8"), 200u);
    // None of the 200 directed events was merged, though they are alike.
    EXPECT_EQ(triggers.getQueuedCount(), 200u);

    // Deactivating clears the 200 waiting events, so the next processEvents deals with the new
    // ones alone.
    triggers.deactivate();
    triggers.activate();
    // Three ways to fail, each with its own line: a number that no trigger has, a text that can't
    // become an integer, and no variable at all.
    triggers.enqueueTrigger(1, integer(55), false, true);
    triggers.enqueueTrigger(1, text("x"), false, true);
    triggers.enqueueTrigger(1, false, true);
    triggers.processEvents(false);
    EXPECT_TRUE(logged(LogLevel::Normal,
                       "ACTION Enqueue Trigger: Captured variable (55) does not correspond to a trigger number"));
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION Enqueue Trigger: Variable type unsuitable for trigger selection "
                                         "(Can't convert string to integer)"));
    EXPECT_TRUE(logged(LogLevel::Normal,
                       "ACTION Enqueue Trigger: Couldn't select trigger - insufficient captured variables"));
}

TEST_F(TriggerProject, TwoTriggersEnqueueingEachOtherAreBoundedByTheBudget)
{
    for (Archive::ObjectId id : {1u, 2u}) {
        addAction(id, ACTION_ENQUEUE_TRIGGER, [&](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::EnqueueTriggerAction>();
            // Each trigger queues the other, which the check against queueing itself does not
            // catch.
            record->enqueuedTriggerId = id == 1 ? 2 : 1;
            record->triggerVar = 0xFFFF;
        });
        addTrigger(id, id, TRIGGER_SOFT, [&](Trigger& t) { t.insertActionId(id, -1); });
    }
    triggers.activate();
    for (int i = 0; i < 3; ++i)
        triggers.enqueueTrigger(1, false, true);
    triggers.processEvents(false);
    // Each handled event queues exactly one more, so the queue would never run dry. The call stops
    // after 23 events and leaves as many waiting as it found, 3; the next call does another 23.
    // Other work gets its turn in between, and no events are lost.
    EXPECT_EQ(triggers.getHandledCount(), 23u);
    EXPECT_EQ(triggers.getQueuedCount(), 3u);
    triggers.processEvents(false);
    EXPECT_EQ(triggers.getHandledCount(), 46u);
}

TEST_F(TriggerProject, NamesHoldingFormatDirectivesNeverActAsFormats)
{
    addAction(1, ACTION_ENQUEUE_TRIGGER, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::EnqueueTriggerAction>();
        record->enqueuedTriggerId = 2;
        record->triggerVar = 0xFFFF;
    });
    addTrigger(1, 1, TRIGGER_SOFT, [](Trigger& t) { t.insertActionId(1, -1); });
    // The name is logged with each percent sign doubled. Taken as a format, %n would write to
    // memory and %s would read through an argument that was never passed.
    addTrigger(2, 2, TRIGGER_SOFT, [](Trigger& t) { t.setUserName(QStringLiteral("%s%n%x")); });
    triggers.activate();
    triggers.enqueueTrigger(1, false, true);
    triggers.processEvents(false);
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION Enqueue Trigger: 2: %%s%%n%%x"));
}

TEST_F(TriggerProject, TheEngineSteppedByHandFiresATimelineStartTrigger)
{
    addTrigger(1, 5, TRIGGER_TIMELINE_STARTED, [](Trigger& t) {
        t.editData().as<TriggerEvents::TimelineEvent>()->timelineId = 7;
    }, 1);
    triggers.activate();
    startEngine();
    PlaybackAPI::startTimeline(*engine, 7, 0);
    // processEvents is not called here: the engine's own steps pass the start on to the manager
    // and have it handled. Five steps must still give a single match.
    for (std::int64_t t = 10; t <= 50; t += 10)
        engine->step(t);
    EXPECT_EQ(count("Trigger 5 (Timeline Start): Matched"), 1u);
}

// ---- captured variables ----

class CapturedVariables : public ::testing::Test
{
protected:
    void SetUp() override { Logging::installLogCallback(&captureLog, &log); }
    // The callback holds a pointer to the fixture's log, so it has to be gone before the fixture
    // is destroyed.
    void TearDown() override { Logging::removeLogCallback(&captureLog, &log); }
    // Returns the newest line, or an empty string when nothing has been logged, so a missing line
    // shows as a failed comparison.
    std::string last() const { return log.empty() ? std::string() : log.back().text; }
    std::vector<LogLine> log;
};

TEST_F(CapturedVariables, IndexesAndConversions)
{
    TriggerEvent event;
    event.variables = {integer(1), integer(2), text("three")};
    // Indexes start at 0, so with three variables index 2 is the last and 3 is one too far. The
    // action's name and the noun passed in are used to word the message.
    EXPECT_FALSE(TriggerManager::resolveText(3, event.variables, "Set Text Slot", "text"));
    EXPECT_EQ(last(), "ACTION Set Text Slot: Insufficient captured variables to set text");
    EXPECT_EQ(TriggerManager::resolveText(2, event.variables, "Set Text Slot", "text"), QStringLiteral("three"));

    std::int32_t value = 0;
    // Reals are cut towards zero, not rounded: 2.75 gives 2 and -2.75 gives -2.
    EXPECT_TRUE(real(2.75).toInt(value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(real(-2.75).toInt(value));
    EXPECT_EQ(value, -2);
    // An integer carries its range, and the fraction is value over range on a scale of 0x10000: 5
    // of 10 gives 0x8000. A range of -1 means none is known, so there is nothing to divide by and
    // the conversion fails with a reason.
    EXPECT_TRUE(integer(5, 10).toFraction(value));
    EXPECT_EQ(value, 0x8000);
    const char* reason = nullptr;
    EXPECT_FALSE(integer(5, -1).toFraction(value, &reason));
    EXPECT_STREQ(reason, "Can't convert unbound integer to fraction");
}

// The time is compared where the conversion succeeds, the log line where it fails.
struct TimeCase
{
    ScriptApi::Variant value;
    bool ok;
    std::int32_t time;
    const char* line;
};

TEST_F(CapturedVariables, FadeTimesByTable)
{
    // The result is the captured number times 100, so 1.5 gives 150. Negative values are refused.
    // The largest integer would overflow when multiplied, so it is held at the maximum instead of
    // wrapping round to a negative time.
    const TimeCase cases[] = {
        {integer(3), true, 300, nullptr},
        {real(1.5), true, 150, nullptr},
        {real(-1.0), false, 0, "ACTION Set Intensity: Variable type unsuitable for fade time (Value out of range)"},
        {text("x"), false, 0, "ACTION Set Intensity: Variable type unsuitable for fade time (Can't convert string to real)"},
        {integer(std::numeric_limits<std::int32_t>::max()), true, std::numeric_limits<std::int32_t>::max(), nullptr},
    };
    for (const TimeCase& c : cases) {
        TriggerEvent event;
        event.variables = {c.value};
        std::int32_t time = 0;
        EXPECT_EQ(TriggerManager::resolveTime(event, time, 0, "fade", "Set Intensity"), c.ok);
        if (c.ok) {
            EXPECT_EQ(time, c.time);
        } else {
            EXPECT_EQ(last(), c.line);
        }
    }
    TriggerEvent empty;
    std::int32_t time = 0;
    // The noun is worked into the message, so the same helper reports fade and delay times.
    EXPECT_FALSE(TriggerManager::resolveTime(empty, time, 0, "delay", "Set Intensity"));
    EXPECT_EQ(last(), "ACTION Set Intensity: Couldn't find delay time - insufficient captured variables");
}

TEST_F(CapturedVariables, LevelsAndTargets)
{
    TriggerEvent event;
    std::int32_t level = 0;
    std::uint8_t byte = 0;
    // Index 0xFFFF uses the stored percentage; any other index reads a captured variable and
    // ignores the stored value. Both results describe the same level, one on a scale to 0x10000
    // and one as a byte: 100 percent gives 0x10000 and 255, a captured 0.5 gives 0x8000 and 128.
    EXPECT_TRUE(TriggerManager::resolveLevel(event, 100, 0xFFFF, level, byte, "Set Intensity"));
    EXPECT_EQ(level, 0x10000);
    EXPECT_EQ(byte, 255);
    event.variables = {real(0.5)};
    EXPECT_TRUE(TriggerManager::resolveLevel(event, 255, 0, level, byte, "Set Intensity"));
    EXPECT_EQ(level, 0x8000);
    EXPECT_EQ(byte, 128);
    EXPECT_FALSE(TriggerManager::resolveLevel(event, 255, 1, level, byte, "Set Intensity"));
    EXPECT_EQ(last(), "ACTION Set Intensity: Couldn't find level - insufficient captured variables");
    // A stored percentage beyond 100 is full, never more.
    EXPECT_TRUE(TriggerManager::resolveLevel(event, 200, 0xFFFF, level, byte, "Set Intensity"));
    EXPECT_EQ(level, 0x10000);

    QString name;
    // For kind 4 the number 255 stands for all content targets.
    auto all = TriggerManager::resolveTarget(0xFFFF, {}, 4, 255, name, "Set Intensity", nullptr);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->kind, TriggerManager::Target::ContentTarget);
    EXPECT_EQ(name, QStringLiteral("All Content Targets"));
    log.clear();
    // A target number of 8 for kind 4 and the kind 9 give no target and log nothing. A missing
    // captured variable or an unknown fixture number does log a line, so callers can't rely on a
    // message for every failure.
    EXPECT_FALSE(TriggerManager::resolveTarget(0xFFFF, {}, 4, 8, name, "Set Intensity", nullptr));
    EXPECT_FALSE(TriggerManager::resolveTarget(0xFFFF, {}, 9, 1, name, "Set Intensity", nullptr));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(TriggerManager::resolveTarget(0, {}, 4, 1, name, "Set Intensity", nullptr));
    EXPECT_EQ(last(), "ACTION Set Intensity: Insufficient captured variables to set value");
    EXPECT_FALSE(TriggerManager::resolveTarget(0xFFFF, {}, 0, 12, name, "Set Intensity", nullptr));
    EXPECT_EQ(last(), "ACTION Set Intensity: Captured variable (12) does not correspond to a fixture number");
}

// Copying stops at the first zero byte, so a template built here can't contain one.
SerialString message(const char* bytes, std::vector<TriggerWildcard> placeholders)
{
    SerialString result;
    for (const char* p = bytes; *p; ++p)
        result.bytes.push_back(static_cast<std::uint8_t>(*p));
    result.wildcards = std::move(placeholders);
    return result;
}

// A variable of 0xFFFF names no index: the placeholder takes the next captured variable in turn.
// Any other value picks a variable by its index.
TriggerWildcard placeholder(std::uint8_t kind, std::uint16_t position, std::uint16_t width,
                            std::uint16_t variable = 0xFFFF)
{
    TriggerWildcard w;
    w.kind = kind;
    w.position = position;
    w.length = width;
    w.variable = variable;
    return w;
}

struct TemplateCase
{
    const char* name;
    const char* text;
    std::vector<TriggerWildcard> placeholders;
    std::vector<ScriptApi::Variant> variables;
    QByteArray expected;
};

TEST_F(CapturedVariables, MessageTemplatesByTable)
{
    // Kind 1 prints zero-padded decimal, 2 and 4 hex in lower and upper case, 3 text and 0 raw
    // bytes, high byte first. Numbers keep their last digits, so 12345 in a width of 3 gives 345,
    // while text keeps its first characters. Where there is nothing to print, the template's own
    // bytes stay, and text shorter than its width leaves the rest of them. A placeholder that lies
    // behind the point already reached is skipped, so output is not rewritten.
    const TemplateCase cases[] = {
        {"padded decimal", "Level ###%", {placeholder(1, 6, 3)}, {integer(7)}, "Level 007%"},
        {"last digits", "Level ###%", {placeholder(1, 6, 3)}, {integer(12345)}, "Level 345%"},
        {"text of a fixed width", "Hi **!", {placeholder(3, 3, 2)}, {text("Bob")}, "Hi Bo!"},
        {"short text keeps the template byte", "Hi **!", {placeholder(3, 3, 2)}, {text("B")}, "Hi B*!"},
        {"unlimited text", "Hi *!", {placeholder(3, 3, 0xFFFF)}, {text("Bob")}, "Hi Bob!"},
        {"raw bytes", "[..]", {placeholder(0, 1, 2)}, {integer(0x1234)}, QByteArray("[\x12\x34]", 4)},
        {"index past the end", "Hi *!", {placeholder(3, 3, 0xFFFF, 5)}, {text("Bob")}, "Hi *!"},
        {"lower and upper hex", "#### ##", {placeholder(2, 0, 4), placeholder(4, 5, 2)},
         {integer(0xab), integer(0xcd)}, "00ab CD"},
        {"a width beyond the buffer prints nothing", "<*>", {placeholder(1, 1, 0xFFFF)}, {integer(1)}, "<*>"},
        {"placeholders out of order are passed over", "ab", {placeholder(1, 1, 1), placeholder(1, 0, 1)},
         {integer(5), integer(6)}, "a5"},
        {"unknown kind skips its width", "a##b", {placeholder(9, 1, 2)}, {integer(1)}, "ab"},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out;
        TriggerManager::expandMessageTemplate(message(c.text, c.placeholders), c.variables, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(CapturedVariables, EscapedCopiesShowControlBytes)
{
    QByteArray escaped;
    // Zero and tab become short escapes, the percent sign is doubled and a plain letter is left
    // alone. 0xC3 is shown as a signed number in quotes: 195 - 256 = -61.
    for (std::uint8_t byte : {std::uint8_t(0), std::uint8_t(9), std::uint8_t('%'), std::uint8_t('a'),
                              std::uint8_t(0xC3)})
        TriggerManager::escapeTemplateChar(escaped, byte);
    EXPECT_EQ(escaped, QByteArray("\\0\\t%%a'\\-61'"));
}



TEST_F(TriggerProject, ScriptsQueueTriggersReadTheirVariablesAndReleaseThroughTheInterface)
{
    startEngine();
    // Scripts count captured variables from 1, so the first call fetches the 9. Triggers are named
    // by user number: 7 is trigger id 2, and 99 belongs to none.
    const QString text = QStringLiteral(
        "local v = get_trigger_variable(1) enqueue_trigger(7, v, 'a', 2.5) enqueue_trigger(99) release_all(0)");
    addAction(1, ACTION_RUN_SCRIPT, [&text](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RunScriptAction>();
        record->scriptId = 0xFFFFFFFFu;
        record->text = text;
    });
    runner.compileScript(ProjectArrays::Action, 1, text);
    addTrigger(1, 5, TRIGGER_SOFT, [](Trigger& t) { t.insertActionId(1, -1); });
    addTrigger(2, 7, TRIGGER_SOFT);
    triggers.activate();
    PlaybackAPI::startTimeline(*engine, 7, engine->getEngineTime());
    engine->step(10);
    // The timeline has to be active beforehand, or finding it inactive at the end would prove
    // nothing about the release.
    ASSERT_TRUE(PlaybackAPI::isTimelineActive(*engine, 7));

    TriggerEvent event;
    event.type = TRIGGER_SOFT;
    event.flags = TriggerEvent::Directed | TriggerEvent::Propagate;
    event.id = 1;
    event.time = engine->getEngineTime();
    event.variables = {integer(9, 255)};
    triggers.runActions(*trigger(1), event, false);

    // The timeline's start is queued too; the script's trigger is the
    // directed event, and the unknown number queued nothing.
    std::vector<TriggerEvent> queued;
    for (TriggerEvent& queuedEvent : triggers.getQueuedEvents())
        if (queuedEvent.isDirected())
            queued.push_back(std::move(queuedEvent));
    ASSERT_EQ(queued.size(), 1u);
    // The event holds the trigger's id 2, not the number 7 that the script passed.
    EXPECT_EQ(queued[0].id, 2);
    ASSERT_EQ(queued[0].variables.size(), 3u);
    EXPECT_TRUE(queued[0].variables[0].isInt());
    EXPECT_EQ(stringOf(queued[0].variables[0]), "9");
    EXPECT_EQ(stringOf(queued[0].variables[1]), "a");
    // The variables keep the types they had in the script: an integer, a text and a real.
    EXPECT_TRUE(queued[0].variables[2].isReal());
    bool loggedEnqueue = false;
    // The script's call is logged under the controller API's category, so the code is compared as
    // well as the text.
    for (const LogLine& line : log)
        loggedEnqueue |= line.code == Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Normal)
            && line.text == "Script API: Enqueue trigger 7 with 3 variables";
    EXPECT_TRUE(loggedEnqueue);
    // The script's release_all has only been requested so far; this step carries it out.
    engine->step(10);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(*engine, 7));
}

} // namespace TriggerManagerTestFile
