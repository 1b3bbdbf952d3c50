#pragma once

// Turns things that happen (the simulation starts afresh, timelines and
// scenes start and end, IO modules fire, scripts and actions ask) into runs
// of the project's triggers. Events are queued from any thread and handled
// on the engine thread, once per tick, in the order they came, within a
// budget that keeps a chain of triggers enqueueing each other from holding a
// tick. Each event is matched against the triggers of its type in directory
// order; a trigger that matches captures values from the event, its
// conditions are tested and its actions run one after the other.
//
// The program has one (TriggerManager::get, made by the application with the
// program's script runner); the engine is given it, and a test gives its
// engine one of its own.

#include "archive/archive_error.h"
#include "archive/change_signals.h"
#include "io/engine_script_services.h"
#include "io/lunar_trigger_clock.h"
#include "io/trigger_tables.h"
#include "io/trigger_tables_lock.h"
#include "model/core/trigger_event.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class LuaController;
class OutputLiveMask;
class PlaybackEngine;
class SerialString;
class Timeline;
class Trigger;
class TriggerAction;
class TriggerActionData;
class TriggerCondition;
class TriggerConditionData;
struct ReleaseOptions;

namespace Dali {
class Command;
} // namespace Dali

namespace TriggerActions {
struct TimecodeAction;
struct TimelinePositionAction;
struct TimelineRateAction;
} // namespace TriggerActions

class TriggerManager
{
public:
    using EventPtr = std::unique_ptr<TriggerEvent>;
    using Variables = std::vector<ScriptApi::Variant>;

    // Beyond this many queued events new ones are refused (a flooding source
    // must not grow the queue without bound); one log line per burst.
    static constexpr std::size_t MaxQueuedEvents = 65536;
    static constexpr std::size_t ExtraBudget = 20;
    static constexpr std::uint16_t NoVariable = 0xFFFF;

    // What a target of an intensity or colour action resolves to.
    struct Target
    {
        enum Kind : std::uint8_t { Fixture, Group, ContentTarget };
        Kind kind = Fixture;
        std::int32_t id = -1;
    };

    // Runs script conditions and Run Script actions through `scripts` and
    // sends DALI commands to the addresses `liveMask` marks live; null: a
    // runner or a mask of its own.
    explicit TriggerManager(LuaController* scripts = nullptr, const OutputLiveMask* liveMask = nullptr);
    ~TriggerManager();
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // The program's manager, with the program's script runner; the
    // application defines it.
    static TriggerManager& get();

    // The engine that stamps the events, answers the state queries and
    // carries out the actions; an engine attaches itself for its life.
    void attachEngine(PlaybackEngine* engine);
    PlaybackEngine* getEngine() const { return m_engine; }
    // Runs script conditions and Run Script actions; null: its own runner.
    void setScriptRunner(LuaController* runner);
    // The runner of its scripts, whose lookups the IO modules it serves read too.
    LuaController& scripts() const { return *m_scripts; }

    // ---- tables ----

    // Project activation: the trigger index, the tables and the
    // several-controllers flag from the project's objects; the script runner
    // is given this manager's engine services for its interface functions.
    void activate(Archive::DatabaseId databaseId = 0);
    // Project deactivation: drops every queued event and empties the tables.
    void deactivate();
    // Files every trigger at its directory position, in ascending position.
    void buildTriggerTables();
    void addTriggerToTables(const Trigger& trigger, double position);
    // The position it had, 0 when it had none.
    double removeTriggerFromTables(const Trigger& trigger);
    // A committed change set of the trigger array.
    void onTriggersChanged(const Archive::ArrayChangeSet& changes);
    bool hasSeveralControllers() const { return m_severalControllers.load(); }
    // -1 when no trigger has the user number (name: exact comparison). Safe
    // from any thread, also from inside an action or a script run by one and
    // from an IO module answering the walk: the index has a lock of its own,
    // never held while anything else runs.
    std::int32_t getTriggerIdFromNumber(std::uint32_t number) const;
    std::int32_t getTriggerIdFromName(const QString& name) const;
    // The trigger ids filed under the type (or IO-module key), in order.
    std::vector<std::int32_t> getTypeList(std::int32_t type) const;
    std::vector<std::int32_t> getIoModuleList(std::uint16_t key) const;
    // Called on an editing thread each time an edit of the lists has to wait
    // for the walks in progress (TriggerTablesLock). Set before the tables are
    // used from several threads.
    void setTableEditWaitsObserver(std::function<void()> observer);
    // The enabled lunar triggers with their moon event and offset, in
    // directory order (the engine's lunar clock times them).
    std::vector<LunarTriggerClock::Trigger> getLunarTriggers() const;

    // ---- posting (any thread) ----

    // A fresh record of the type stamped with now.
    EventPtr makeEvent(std::int32_t type) const;
    // A fresh start of the project simulation: a startup event at now.
    void postStartup();
    // What the playbacks report; an age is engine time before now.
    void postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop);
    // Handled at once (not queued), at now minus the age.
    void handleTimelineEnded(std::int32_t timelineId, std::int64_t age);
    void postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time);
    void postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop);
    void postSceneStarted(std::int32_t sceneId, std::int64_t age);
    void postSceneReleased(std::int32_t sceneId, std::int64_t age);
    void postLiveVideoSignal(std::int32_t id);
    // A lunar trigger's moment has come: logged, and the trigger is
    // enqueued for itself with its conditions tested.
    void postLunarTrigger(std::int32_t triggerId);
    // A directed event for one trigger: -3 the IO modules, -2 an ignored
    // event; an id that names no trigger posts nothing.
    void enqueueTrigger(std::int32_t triggerId, bool testConditions, bool propagate);
    void enqueueTrigger(std::int32_t triggerId, const ScriptApi::Variant& variable, bool testConditions,
                        bool propagate);
    void enqueueTrigger(std::int32_t triggerId, const Variables& variables, bool testConditions, bool propagate);
    void enqueueTrigger(std::int32_t triggerId, std::uint16_t tag, const Variables& variables, bool testConditions,
                        bool propagate);
    // Appends the event; false (the event dropped) when the queue is full.
    bool enqueueEvent(EventPtr event);
    // Merges the event into a pending one of the same source where its type
    // allows, else appends it; false only when refused.
    bool enqueueEventCoalesced(EventPtr event);

    // ---- handling (engine thread) ----

    // Once per engine tick: handles the events queued at its start and
    // those they cause, up to that count plus 20.
    void processEvents(bool startup);
    void handleEvent(TriggerEvent& event, bool startup);
    // Tests one trigger against the event, rebuilding its captured variables.
    bool matchTrigger(TriggerEvent& event, const Trigger& trigger, bool log);
    // Every condition of the trigger holds.
    bool testConditions(const Trigger& trigger, TriggerEvent& event);
    // Runs every action of the trigger; a failing action never stops the others.
    void runActions(const Trigger& trigger, TriggerEvent& event, bool blockedAtStartup);

    // ---- captured variables (the resolvers log their failures) ----

    static std::optional<Target> resolveTarget(std::uint16_t variable, const Variables& variables,
                                               std::uint8_t targetKind, std::int32_t value, QString& name,
                                               const char* action, const PlaybackEngine* engine);
    // levelPercent 255 takes the level from the variable.
    static bool resolveLevel(const TriggerEvent& event, std::uint8_t levelPercent, std::uint16_t levelVariable,
                             std::int32_t& level, std::uint8_t& levelByte, const char* action);
    // Hundredths of a second; what is "fade" or "delay".
    static bool resolveTime(const TriggerEvent& event, std::int32_t& time, std::uint16_t variable, const char* what,
                            const char* action);
    static std::optional<QString> resolveText(std::uint16_t variable, const Variables& variables,
                                                 const char* action, const char* what);
    static std::optional<QString> resolveMessage(const SerialString& message, std::uint16_t variable,
                                                 const Variables& variables, const char* action, const char* what,
                                                 bool utf8);
    static void expandMessageTemplate(const SerialString& message, const Variables& variables, QByteArray& out,
                                      QByteArray* escaped = nullptr);
    static void escapeTemplateChar(QByteArray& escaped, std::uint8_t byte);
    // A stored time in milliseconds as hundredths, or the captured one.
    static bool resolveStoredOrCapturedTime(const TriggerEvent& event, std::int32_t& time, std::uint32_t storedMs,
                                            std::uint16_t variable, const char* what, const char* action);
    // One component of Set RGB: appends its text; false (after a line) when
    // its variable fails, the component then left as it is.
    static bool resolveRgbComponent(const TriggerEvent& event, std::uint8_t mask, std::uint8_t bit, const char* name,
                                    std::uint16_t variable, std::uint8_t stored, std::int32_t& value,
                                    std::string& text);
    // The translated name of a content target (0..7, 255 all).
    static QString contentTargetName(std::uint8_t index);

    // Sends the command to its DALI interface (as live output) when live
    // output is on and the command reaches a ballast live output has enabled:
    // a short address by its own bit, a group by any member's, a broadcast by
    // any bit of the interface; otherwise nothing. Engine thread.
    void sendDaliCommand(const Dali::Command& command);
    static bool isDaliAddressLive(const Dali::Command& command, const OutputLiveMask& liveMask,
                                  Archive::DatabaseId databaseId);
    // "Set Level", "Recall Scene", ... of a DALI action type.
    static const char* daliActionName(std::int32_t type);

    // Release All (fade in hundredths, the release flags, a playback group or
    // -1); the start actions run it before they start.
    void doReleaseAllAction(TriggerEvent& event, std::int32_t fade, std::uint8_t flags, std::int32_t group);

    std::size_t getQueuedCount() const;
    // Copies of the queued events, front first.
    std::vector<TriggerEvent> getQueuedEvents() const;
    // Events handled since construction.
    std::uint64_t getHandledCount() const { return m_handled.load(); }
    // Events refused because the queue was full.
    std::uint64_t getRefusedCount() const { return m_refused.load(); }

private:
    void handleIoModuleEvent(TriggerEvent& event, bool startup);
    // The walk of one list: match, conditions, actions.
    void walk(const TriggerTables::List& list, TriggerEvent& event, bool startup);
    bool append(EventPtr& event);
    std::int64_t now() const;
    // The index under its own lock.
    void indexTrigger(std::int32_t id, std::uint32_t number, const QString& name);
    void unindexTrigger(std::int32_t id);
    std::int32_t idFromNumberHeld(std::uint32_t number) const;

    bool testCondition(const TriggerCondition& condition, TriggerEvent& event, std::int32_t triggerNumber);
    bool testTimelineRunning(const TriggerConditionData& data, bool negate);
    bool testTimelineOnstage(const TriggerConditionData& data, bool negate);
    bool testSceneOnstage(const TriggerConditionData& data, bool negate);
    bool testScriptCondition(const TriggerCondition& condition, TriggerEvent& event, std::int32_t triggerNumber,
                             bool negate);

    void runAction(const TriggerAction& action, const Trigger& trigger, TriggerEvent& event, bool blockedAtStartup);
    void doRunScriptAction(const TriggerAction& action, TriggerEvent& event, std::int32_t triggerNumber);
    void doIoModuleAction(TriggerEvent& event, const TriggerActionData& data);
    void doEnqueueTriggerAction(TriggerEvent& event, const TriggerActionData& data, const Trigger& trigger);
    // Timelines and scenes.
    void doTimelineAction(TriggerEvent& event, const TriggerActionData& data);
    // The timeline or scene an action names: the stored id, or the one whose
    // user number the captured variable holds; -1 (after a line) for none.
    std::int32_t selectItem(const TriggerEvent& event, std::uint32_t stored, std::uint16_t variable,
                            const char* action, bool scene) const;
    void doStartAction(TriggerEvent& event, std::uint32_t stored, std::uint16_t variable,
                       const ReleaseOptions& release, bool scene);
    void doSetTimelineRateAction(TriggerEvent& event, const TriggerActions::TimelineRateAction& record);
    void doSetTimelinePositionAction(TriggerEvent& event, const TriggerActions::TimelinePositionAction& record);
    void positionByTime(TriggerEvent& event, std::uint32_t timelineId, std::int32_t hundredths);
    void positionByFraction(TriggerEvent& event, std::uint32_t timelineId, std::uint32_t fraction);
    void positionByFlag(TriggerEvent& event, std::uint32_t timelineId, std::uint32_t key);
    static void doSetTimecodeAction(const TriggerActions::TimecodeAction& record);
    // The id of the timeline's flag with that user number, Timeline::NoId for none.
    static std::uint32_t flagKeyFromNumber(const Timeline& timeline, std::uint32_t number);

    // Masters, overrides, text slots, volume, log lines and remote-site requests.
    void doIntensityAction(TriggerEvent& event, std::int32_t type, const TriggerActionData& data);
    void doSetRgbAction(TriggerEvent& event, const TriggerActionData& data);
    void doClearRgbAction(TriggerEvent& event, const TriggerActionData& data);
    void doSetTextSlotAction(TriggerEvent& event, const TriggerActionData& data);
    void doSetVolumeAction(TriggerEvent& event, const TriggerActionData& data);
    void doLogMessageAction(TriggerEvent& event, const TriggerActionData& data);
    void doRemoteSiteNotificationAction(TriggerEvent& event, const TriggerActionData& data);
    void doRunRemoteSiteTaskAction(const TriggerActionData& data);
    void doRerunRemoteSiteEventAction();

    // DALI: the captured ballast or group, the captured values, then live output.
    void doDaliAction(TriggerEvent& event, std::int32_t type, const TriggerActionData& data);
    static bool resolveDaliAddress(const TriggerEvent& event, Dali::Command& command, std::uint16_t variable,
                                   const char* action);

    PlaybackEngine* m_engine = nullptr;
    // Made only when no runner is given.
    std::unique_ptr<LuaController> m_ownScripts;
    LuaController* m_scripts = nullptr;
    std::unique_ptr<OutputLiveMask> m_ownLiveMask;
    const OutputLiveMask* m_liveMask = nullptr;
    EngineScriptServices m_scriptServices {*this};
    Archive::DatabaseId m_databaseId = 0;

    mutable std::mutex m_queueMutex;
    std::deque<EventPtr> m_queue;
    bool m_refusing = false;

    // The lists of m_tables: shared for each walk, exclusive for each edit.
    mutable TriggerTablesLock m_tablesLock;
    // The index of m_tables (numbers and names), held only for a lookup or
    // an update of the index itself; inside the table lock when both are held.
    mutable std::mutex m_indexMutex;
    TriggerTables m_tables;
    std::atomic<bool> m_severalControllers{false};

    std::atomic<std::uint64_t> m_handled{0};
    std::atomic<std::uint64_t> m_refused{0};
};
