#pragma once

// The lighting engine: the running state of the open project, advanced on a
// thread of its own every 60 ms. It owns the playbacks (one per cuelist, one
// per static scene, three layers), the fixture play elements that merge their
// values, the controllers' output sets, the reference tables play elements
// read (crossfade paths, dimmer curves, effect tables), the directories
// from user numbers to object ids, and the runtime that drives playback over
// time: interaction bindings, spaces, tags and the schedule. It drives the
// trigger manager and, every tick, the IO-module runtime.
//
// Other threads post commands (PlaybackAPI::Command) that the engine thread
// executes once per pass, after the tick, or between passes when a poster
// hands them over and wakes the loop for them; a poster may also wake the
// loop for a whole pass at once. Edits of the open project are
// recorded as they are committed and applied by the engine thread once per
// pass, between the tick and the commands, never while an edit is still
// being delivered. A delivered edit, or a poster that wants its command's
// effect shown (a scrub), also wakes the loop for a refresh between passes:
// the edits and commands applied and the playbacks and fixture elements
// brought up to the clock, without sending output, so that the controllers'
// frames keep the passes' period. Activation and unloading happen on
// the GUI thread while no engine thread runs. The program has one engine
// (PlaybackEngine::get, made by the application with the program's
// services); tests make their own with their own clock.

#include "archive/change_signals.h"
#include "archive/object_base.h"
#include "interactions/interaction_binding_runtime.h"
#include "io/lunar_trigger_clock.h"
#include "io/schedule_engine.h"
#include "io/space_engine.h"
#include "io/tag_engine.h"
#include "io/timecode_bus_table.h"
#include "output/output_driver.h"
#include "output/published_channel_values.h"
#include "playback/engine_thread_state.h"
#include "playback/engine_time.h"
#include "playback/group_fader.h"
#include "playback/parameter_change_hook.h"
#include "playback/play_context.h"
#include "playback/slot_table.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class AstronomicalEventCalculator;
namespace Lunar {
class EventCache;
} // namespace Lunar
class ControllerInputEndpoints;
class ControllerOutputDrivers;
class CrossfadePath;
class DimmerCurve;
class EngineClock;
class Fixture;
class FixtureModel;
class FrameArrayRegistry;
class IdleRelease;
class FxTable;
class OutputLiveMask;
class PixelMatrix;
class PlaybackBase;
class ScheduleEngineRefresher;
class PlayFixElement;
class PlayParam;
struct PatchChange;
class StaticScenePlayback;
class TextGenerator;
class Thread;
class TimelinePlayback;
class TriggerManager;
class PatchRecord;
class Universe;

namespace PlaybackAPI {
class Command;
struct OverrideValues;
struct TimedPayload;
} // namespace PlaybackAPI

class PlaybackEngine final : public EngineThreadState, public PlayContext
{
public:
    struct Context
    {
        EngineClock* clock = nullptr;               // null: the system clock
        OutputDriverFactory driverFactory = nullptr; // null: createOutputDriver
        // The trigger manager the engine drives; null: the engine's own.
        TriggerManager* triggers = nullptr;
        // The local date and time realtime timelines and time anchors read;
        // null: the computer's clock.
        std::function<QDateTime()> localDateTime;
        // Called on the engine thread before each step of a change pass with
        // the step's name (tracing); what it throws fails that step.
        std::function<void(const char* step)> beforeChangeStep;
        // The moon events lunar triggers fire at; null: the engine's own cache.
        Lunar::EventCache* lunarEvents = nullptr;
        // How long a poster waits for its command at most, unless its
        // thread bounds its waits itself (PlaybackAPI::WaitLimit).
        std::chrono::milliseconds waitLimit = DefaultWaitLimit;
        // The frame-array files video elements read; null: the engine's own.
        FrameArrayRegistry* frameArrays = nullptr;
        // The text slots text elements sample; null: the engine's own.
        TextGenerator* textGenerator = nullptr;
        // The live masks the output drivers' frames carry; null: the engine's own.
        OutputLiveMask* liveMask = nullptr;
        // Called on the engine thread with each command just before it
        // executes (tracing what the posters sent).
        std::function<void(const PlaybackAPI::Command&)> beforeCommand;
        // The loop's thread asks for real-time scheduling (the program's
        // engine, whose frames must leave on time on a loaded machine).
        // Only with a clock whose sleeps wait on real time: a loop ahead
        // of every normal thread must not spin.
        bool realTimeLoop = false;
    };

    static constexpr std::uint32_t Period = 60; // milliseconds
    // The scheduler slice the loop's thread asks for; a pass's own work takes
    // a few hundred microseconds.
    static constexpr std::uint32_t ShortTimeSliceMicroseconds = 100;
    // How late the kernel may end the loop's sleep to group wake-ups.
    static constexpr std::uint32_t LoopTimerSlackNanoseconds = 1000;
    // Advances to timeline cues between two passes, at most.
    static constexpr int MaxCueAdvances = 6;
    // Real-time, the loop's thread is one step above the lowest priority, so
    // that it also goes ahead of a real-time receiver of its frames (see
    // OutputLive::ReceiverScheduling).
    static constexpr int LoopRealTimeStep = 1;
    static constexpr std::int32_t DefaultFade = 0x7fffffff;
    // The release fade the default marker stands for: 2 s.
    static constexpr std::int32_t DefaultReleaseFade = 200;
    // A healthy engine executes a command within two periods; a pass held
    // up by the IO-module runtime can take some seconds.
    static constexpr std::chrono::milliseconds DefaultWaitLimit{5000};

    PlaybackEngine();
    explicit PlaybackEngine(const Context& context);
    ~PlaybackEngine();
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    // The program's engine, made on first use with the system clock and the
    // program's services; the application defines it.
    static PlaybackEngine& get();

    // ---- life cycle (GUI thread) ----

    // Builds the engine objects of the current project; the engine starts
    // paused. Not while the thread runs.
    void activateProject(Archive::DatabaseId databaseId, const QString& workingFolder, bool keepGroupFaders);
    // Links the project's interaction bindings; right after activation.
    void buildInteractionBindings();
    void startThread();
    // One tick at that raw time (hundredths) on the caller's thread, for a
    // caller that drives the engine without its thread (benchmarks, tools).
    // Not while the thread runs.
    void step(std::int64_t rawCentiseconds);
    // Stops and joins the thread, wakes every waiting poster and discards the
    // queued commands with their payloads.
    void stop();
    // Scene support on (the start command): the tag engine evaluates the
    // spaces from the computer's local date and time.
    void startSpaceAndSceneSupport();
    // Off again (the stop command and deactivation, before unload).
    void stopSpaceAndSceneSupport();
    // Drops every object of the project. Not while the thread runs.
    void unload();
    void setWorkingFolder(const QString& workingFolder);
    const QString& getFrameArrayFolder() const override { return m_frameArrayFolder; }
    FrameArrayRegistry& getFrameArrays() const override { return m_frameArrays; }

    // An engine thread exists (a thread that could not be created does not count).
    bool isRunning() const { return m_thread.load() != nullptr; }
    // isEngineThread(): EngineThreadState.

    // ---- project changes ----

    // What a pass has to apply: one bit per kind of change, and the edit
    // that is still being delivered.
    enum ChangeFlag : std::uint32_t {
        ControllersChanged = 0x1,
        UniversesChanged = 0x2,
        CuelistsChanged = 0x4,
        FixtureElementsChanged = 0x8,
        TimelinesChanged = 0x10,
        GroupsChanged = 0x20,
        StaticScenesChanged = 0x40,
        FixturesChanged = 0x80,
        CrossfadePathsChanged = 0x100,
        DimmerCurvesChanged = 0x200,
        FxTablesChanged = 0x400,
        FrameArraysChanged = 0x800,
        UsageObjectChanged = 0x1000,
        PixtureContainersChanged = 0x2000,
        Array36Changed = 0x4000,
        LayoutsChanged = 0x8000,
        PixelMatricesChanged = 0x10000,
        Array43Changed = 0x20000,
        SpacesChanged = 0x40000,
        ScenesChanged = 0x80000,
        TagSetsChanged = 0x100000,
        TagsChanged = 0x200000,
        SchedulingEventsChanged = 0x400000,
        FixtureInstancesChanged = 0x800000,
        ProjectPropertiesChanged = 0x1000000,
        InteractionBindingsChanged = 0x2000000,
        PlaybackGroupsChanged = 0x4000000,
        FixtureModelsChanged = 0x8000000,
        EditInProgress = 0x10000000,
    };

    // Any thread that commits (the committing thread calls them while it
    // delivers): a committed change set of one array, a change of one
    // single object, and the end of the edit. Cheap: a merge under a mutex
    // of its own, never held while the archive is read. Recording goes on
    // whether or not the engine runs.
    void notifyArrayChanged(Archive::ArrayId arrayId, const Archive::ArrayChangeSet& changes);
    void notifyObjectChanged(Archive::ArrayId arrayId, Archive::ObjectId objectId, const Archive::PointerBase& after,
                       const Archive::PointerBase& before);
    // With `release`, the object revisions the spent change sets hold are
    // handed to it instead of being freed here (the calling thread's).
    void endChangeHold(IdleRelease* release = nullptr);
    // Applies what was recorded, in a fixed order of steps; nothing while an
    // edit is in progress. The engine thread calls it once per pass; a
    // caller that drives the engine without its thread may call it too.
    void processArchiveChanges();
    std::uint32_t getChangeFlags() const;
    // The play element of a fixture element of the current project, in its
    // slot; null (and nothing in the slot) when the element, its fixture or
    // its model is missing or the id is beyond the table.
    PlayFixElement* createPlayFixElement(Archive::ObjectId elementId);
    // Every removal of the list before any addition.
    void applyPatchChanges(const std::vector<PatchChange>& changes);
    // The playback-group number and name indexes from the project.
    void rebuildPlaybackGroupIndexes();

    // ---- commands (any thread but the engine thread) ----

    // Moves the command into the queue; with wait, returns once the engine
    // has executed it and run one more pass (paused: once it has executed),
    // or at the wait bound (the thread's WaitLimit, else the engine's).
    // False, with the reason in `refusal` when given: when no loop runs (the
    // command untouched: the caller keeps and frees its payload), or when
    // the bound passed first (the command stays queued and runs later).
    bool postCommand(PlaybackAPI::Command& command, bool wait, std::string* refusal = nullptr);
    // Moves the command into the queue and wakes the loop for it: returns
    // once the engine has executed it and everything queued before it, with
    // the recorded project changes applied first as in a pass, without
    // waiting for the next pass or its tick (the loop keeps its 60 ms
    // period); or at the wait bound. False as for postCommand.
    bool handOverCommand(PlaybackAPI::Command& command, std::string* refusal = nullptr);
    // Moves the command into the queue and wakes the loop for a pass at
    // once: returns once a pass begun after the call has ticked (unless
    // ticks are suspended), applied the recorded project changes and
    // executed the command and everything queued before it; its period
    // counts from there. Or at the wait bound. False as for postCommand.
    bool passCommand(PlaybackAPI::Command& command, std::string* refusal = nullptr);
    // Moves the command into the queue and wakes the loop for a refresh
    // between its passes: the recorded project changes applied, the queue
    // executed, then the playbacks and fixture elements brought up to the
    // clock as a tick brings them, without sending the controllers' output,
    // which keeps the passes' 60 ms period and pacing. Returns once a
    // refresh begun after the call is done (at once while ticks are
    // suspended, as a tick would not run either), or at the wait bound.
    // False as for postCommand. What the user just did shows without
    // waiting for up to two passes.
    bool refreshCommand(PlaybackAPI::Command& command, std::string* refusal = nullptr);
    // Wakes the loop for such a refresh and returns at once.
    void requestRefresh();
    // Refreshes done between passes since the engine was made.
    std::uint64_t getRefreshCount() const;
    std::uint32_t getUpdateCounter() const;
    // Executes a command at once: on the engine thread, or while no engine
    // thread runs (PlaybackAPI::submit decides).
    void perform(PlaybackAPI::Command& command);

    // ---- state ----

    // getEngineTime(), getRawTime(), getTime(), isTimelineSimulationMode()
    // and getPassMilliseconds(): PlayContext.
    bool isPaused() const { return m_paused.load(); }
    // Resumed, the drivers still hold what the passes before the suspension
    // computed (the last look of a simulation stopped since): the first pass
    // sends nothing, and its tick computes what plays now.
    void setPaused(bool paused)
    {
        if (!paused && m_paused.load())
            m_skipOutputOnce.store(true);
        m_paused.store(paused);
    }
    void setTimelineSimulationMode(bool on) { m_simulation.store(on); }
    std::int32_t getTimingMode() const { return m_timingMode; }
    // Timelines follow their own time sources only while this is 1.
    void setTimeSourceMode(std::int32_t mode) { m_timingMode = mode; }
    // Set by the function interface while a simulation previews a timeline.
    void setPreviewStart(bool on) { m_previewStart.store(on); }
    // The process-wide serial a timeline takes when it starts (engine thread).
    // Output passes the drivers were asked for.
    std::uint64_t getOutputPassCount() const { return m_outputPasses.load(); }

    TimelinePlayback* getTimelinePlayback(std::uint64_t id) const;
    StaticScenePlayback* getStaticScenePlayback(std::uint64_t id) const;
    PlayFixElement* getPlayFixElement(std::uint64_t id) const override;
    void refreshPlayFixElements() override;
    ControllerOutputDrivers* getControllerOutputDrivers(std::uint64_t id) const;
    // A universe's channel values as the drivers resolve them (the script's
    // channel read), and its parks; false for an absent universe or one
    // without a driver.
    bool getChannelValues(Archive::ObjectId universeId, std::vector<std::uint8_t>& values) const;
    // A channel's value as the last pass published it, for any thread; false
    // when the universe had no channel of that index then.
    bool getPublishedChannelValue(Archive::ObjectId universeId, std::uint32_t channel, std::uint8_t& value) const;
    bool parkChannel(Archive::ObjectId universeId, std::uint32_t channel, std::uint8_t value);
    void unparkChannel(Archive::ObjectId universeId, std::uint32_t channel);
    // A universe was added (no before), removed (no after) or changed: its
    // drivers and patches follow; one moved to another controller keeps its
    // channels, patches and parks.
    void changeUniverse(const Universe* before, const Universe* after);
    // The controller's DMX output mode changed: its drivers re-read it.
    void controllerOutputModeChanged(Archive::ObjectId controllerId);
    PlaybackBase& getLayer(int index) const { return *m_layers[static_cast<std::size_t>(index)]; }
    std::size_t getTimelinePlaybackCount() const;
    const std::vector<std::unique_ptr<TimelinePlayback>>& getTimelinePlaybacks() const { return m_timelines.list(); }
    const std::vector<std::unique_ptr<StaticScenePlayback>>& getStaticScenePlaybacks() const
    {
        return m_staticScenes.list();
    }
    std::size_t getStaticScenePlaybackCount() const;
    std::size_t getPlayFixElementCount() const;
    std::size_t getControllerOutputDriversCount() const;

    std::int32_t getPixelIndex(std::uint32_t matrixId, std::uint32_t elementId) const override;
    // Numbers the matrix's pixels row by row: the colour elements of one
    // fixture in one row share a pixel; a fixture in two rows has one in each.
    void buildPixelMatrixMap(std::uint32_t matrixId, const PixelMatrix& matrix);

    // The reference tables and the change hook: PlayContext.

    // The directories; -1 for a number nobody has.
    std::int64_t getFixtureIdFromNumber(std::uint32_t number) const;
    std::int64_t getGroupIdFromNumber(std::uint32_t number) const;
    std::int64_t getTimelineIdFromNumber(std::uint32_t number) const;
    std::int64_t getSceneIdFromNumber(std::uint32_t number) const;
    std::int64_t getPlaybackGroupIdFromNumber(std::uint32_t number) const;
    std::int64_t getPlaybackGroupIdFromName(const QByteArray& utf8Name) const;
    std::int64_t getSpaceIdFromNumber(std::uint32_t number) const;
    std::int64_t getSpaceSceneIdFromNumber(std::uint32_t number) const;
    std::int64_t getTagSetIdFromNumber(std::uint32_t number) const;
    // The tag of that number within the tag set.
    std::int64_t getTagIdFromTagSetIdAndNumber(std::uint32_t tagSetId, std::uint32_t number) const;

    // The text slots and buffers the text elements sample: the context's
    // (or the engine's own), unless another is given.
    TextGenerator& getTextGenerator() const override;
    void setTextGenerator(TextGenerator* generator) { m_textGenerator = generator; }
    // getChangeMutex(): EngineThreadState.
    // Held by the engine thread through each pass (ticks, project changes,
    // commands) and by other threads that follow pointers into the stacks of
    // play elements, which a pass adds to and frees.
    std::mutex& getPassMutex() const { return m_passMutex; }
    InteractionBindingRuntime& getInteractionRuntime() { return m_interactions; }
    SpaceEngine& getSpaceEngine() { return m_spaces; }
    TagEngine& getTagEngine() { return m_tags; }
    ScheduleEngine& getScheduleEngine() { return m_schedule; }
    // A schedule view's handle on the schedule engine; the engine outlives it.
    std::shared_ptr<ScheduleEngineRefresher> makeScheduleRefresher();
    TriggerManager& getTriggerManager() const { return m_triggers; }
    // At the project's location from activation until unload.
    AstronomicalEventCalculator& getAstronomicalCalculator() const override { return *m_astronomicalCalculator; }
    // When the lunar triggers fire next in the simulated wall time.
    const LunarTriggerClock& getLunarTriggerClock() const { return m_lunarTriggers; }

    // ---- services of the playbacks (engine thread) ----

    void removePlaybackFromElements(PlaybackBase& playback) override;
    void releasePlaybackOnElements(PlaybackBase& playback, std::int32_t position, std::int32_t fade) override;
    void playbackPriorityChanged(PlaybackBase& playback) override;
    void postSceneStarted(std::int32_t sceneId, std::int64_t age) override;
    void postSceneReleased(std::int32_t sceneId, std::int64_t age) override;
    void postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop) override;
    void handleTimelineEnded(std::int32_t timelineId, std::int64_t age) override;
    void postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time) override;
    void postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop) override;
    void sendDaliCommand(const Dali::Command& command) override;

    // ---- group faders (set, raise and lower on the engine thread) ----

    // Attaches the master to the play elements it governs (its group's or
    // its space's elements); attaching twice has no further effect.
    void addGroupFader(GroupFaderKey key, GroupFader& fader);
    void removeGroupFader(GroupFaderKey key, GroupFader& fader);
    // Every target is kept within 0..0x10000.
    void setGroupFaderLevel(GroupFaderKey key, std::int64_t time, std::int32_t level, std::int32_t fade,
                            std::int32_t delay);
    // An absent master is at full already: nothing happens.
    void raiseGroupFaderLevel(GroupFaderKey key, std::int64_t time, std::int32_t amount, std::int32_t fade,
                              std::int32_t delay);
    // An absent master is created at full and fades down by the amount.
    void lowerGroupFaderLevel(GroupFaderKey key, std::int64_t time, std::int32_t amount, std::int32_t fade,
                              std::int32_t delay);
    // Whole percent, 100 for a master without a fader; any thread.
    std::int32_t getGroupFaderLevel(GroupFaderKey key) const;
    // A copy of the fader; none for a master at full. Any thread.
    std::optional<GroupFader> findGroupFader(GroupFaderKey key) const;
    std::size_t getGroupFaderCount() const;
    // One fade step of every master; posts the change events (each tick).
    void updateGroupFaders(std::int64_t time);
    // The fixture elements of a group, ascending; empty for an absent group.
    std::vector<std::uint32_t> getGroupElementIds(std::uint32_t groupId) const;

    // The time operations of the commands.
    void freeze();
    void unfreeze();
    void setRate(std::int32_t rate);
    void jump(std::int64_t delta, std::int64_t timelineId);
    void resetPlaybacks();

    // Centiseconds since local midnight, from the local date and time.
    std::int64_t getLocalTimeOfDay() const override;
    QDateTime getLocalDateTime() const override;

    // The timecode and audio buses timelines can follow (engine thread).
    TimecodeBusTable& getTimecodeBuses() { return m_buses; }
    // Centiseconds of timecode bus 0..11.
    std::int64_t getTimecodeTime(unsigned bus) const override;
    // A band level of audio bus 0..3 (channel 0 left, 1 right, 2 their
    // mean; the peak set or the level set) as a 16-bit level.
    std::uint32_t getAudioLevel(unsigned bus, unsigned band, unsigned channel, bool peak) const;
    // The same level as a 16.16 fraction (255 gives 0x10000).
    std::int32_t getAudioFraction(unsigned bus, unsigned band, unsigned channel, bool peak) const override;
    // The bus is locked or freewheeling.
    bool isTimecodeRunning(unsigned bus) const override;

    // Output protocols cannot be switched off in this engine.
    void setOutputProtocolDisabled(std::uint16_t /*protocol*/, bool /*disabled*/) {}
    bool isOutputProtocolDisabled(std::uint16_t /*protocol*/) const { return false; }

private:
    static std::uint32_t threadEntry(void* engine);
    void run();
    // The rest of the period after the pass that began at passStart; a
    // hand-over or a refresh wakes it, has its work done and rests on.
    void rest(std::uint32_t passStart);
    // What a poster's request for a pass at once asks of the rest: nothing,
    // a pass now, or nothing more (a pass since has served it).
    enum class PassRequest { None, Due, Served };
    // Takes the request for a pass at once (locks the queue mutex).
    PassRequest takePassRequest();
    // The commands a hand-over asked for, executed between passes; false
    // when no poster asked.
    bool executeHandedOverCommands();
    // Under the queue mutex: executes and destroys the queued commands in
    // posting order and tells the posters.
    void executeQueue();
    // Under the queue mutex: false, with the reason, when no loop takes a
    // command; else the command is queued.
    bool enqueue(PlaybackAPI::Command& command, std::string* refusal);
    // Under the queue mutex (held by lock): waits until done or the bound.
    bool awaitQueue(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done, std::string* refusal);
    void tick(std::int64_t rawCentiseconds);
    // The tick without its first step: what the controllers are sent.
    void advance(std::int64_t rawCentiseconds);
    // Whether recorded changes rebuild play elements, patches or drivers, which
    // only a pass applies.
    bool changesWaitForThePass() const;
    // What the rest did with a refresh a poster or a change asked for: none
    // was asked, it was done between the passes, or the recorded changes
    // leave it to a pass, which comes at once.
    enum class Refresh { None, Done, LeftToThePass };
    Refresh refreshBetweenPasses();
    // A timeline's cue falls due between two passes: the engine advances to
    // it then, so that what the cue sends on its own (DALI levels) leaves at
    // the cue's time, not up to a period later; the DMX frames still leave
    // with the passes. Milliseconds of the loop's clock until the earliest
    // one, none while the clock runs at another rate or stands still.
    std::optional<std::int64_t> msToTheNextCue() const;
    // Advances to the cue that fell due (under the pass mutex); false when
    // none has.
    bool advanceToTheDueCue();
    // Hands the command to the handler of its family.
    void executeCommand(PlaybackAPI::Command& command);
    // The handlers of the command families (playback_engine_commands.cpp),
    // each given the kinds commandFamily names its own; false for a kind
    // the handler has no case for.
    bool executeTimelineCommand(const PlaybackAPI::Command& command);
    bool executeStaticSceneCommand(const PlaybackAPI::Command& command);
    bool executePlaybackReleaseCommand(const PlaybackAPI::Command& command);
    bool executeOverrideCommand(const PlaybackAPI::Command& command);
    bool executeGroupFaderCommand(const PlaybackAPI::Command& command);
    bool executeSpaceCommand(const PlaybackAPI::Command& command);
    bool executeControllerInputCommand(const PlaybackAPI::Command& command);
    bool executeEngineControlCommand(const PlaybackAPI::Command& command);
    void startCommandedTimeline(const PlaybackAPI::TimedPayload& start);
    void releaseCommandedTimeline(const PlaybackAPI::TimedPayload& release);
    // The override values on every element of the fixture (override playback).
    void overrideFixture(std::uint32_t fixtureId, const PlaybackAPI::OverrideValues& values);
    // The override playback's values on the elements released with the fade
    // (the default one: DefaultReleaseFade).
    void releaseOverrides(const std::vector<std::uint32_t>& elementIds, std::int32_t fade);
    void publishTime() { m_engineTime.store(m_time.getTime(), std::memory_order_relaxed); }
    // The channel values readers on other threads see (getUniverseChannelValue):
    // copied once a pass, so that they never read what the tick is writing.
    void publishChannelValues();
    void loadProject();
    // Links (or unlinks) a record's channels to its element; the records of
    // a DALI universe become DALI devices of their elements. A record beyond
    // the universe's channels is skipped with a log line.
    void applyPatchRecord(const Universe& universe, const PatchRecord& record, bool patch);
    void clearProject();
    void loadReferenceTables(std::uint32_t flags);

    // The steps of processArchiveChanges (playback_engine_changes.cpp).
    struct ChangePass;
    void applyControllerChanges(ChangePass& pass);
    void applyFixtureElementChanges(ChangePass& pass);
    void applyUniverseChanges(ChangePass& pass);
    // One universe's attachment follows the change; its patch changes go to the list.
    void changeUniverse(ChangePass& pass, const Universe* before, const Universe* after,
                        std::vector<PatchChange>& patches);
    void applyFixtureChanges(ChangePass& pass);
    void applyFixtureModelChanges(ChangePass& pass);
    void applyGroupChanges(ChangePass& pass);
    void applyCuelistChanges(ChangePass& pass);
    // A playback whose cue list just came starts if the simulation asked
    // for it before it had cues.
    void startAwaitedTimeline(TimelinePlayback& playback);
    void applyTimelineChanges(ChangePass& pass);
    void applyStaticSceneChanges(ChangePass& pass);
    void applyReferenceTableChanges(ChangePass& pass);
    void applyPixelMatrixChanges(ChangePass& pass);
    void applyPlaybackGroupChanges(ChangePass& pass);
    void applyFrameArrayChanges(ChangePass& pass);
    void applyProjectPropertyChanges(ChangePass& pass);
    void applySceneChanges(ChangePass& pass);
    void applySpaceChanges(ChangePass& pass);
    void applyTagSetChanges(ChangePass& pass);
    void applyTagChanges(ChangePass& pass);
    void applyFixtureSetChanges(ChangePass& pass);
    void refreshTags(ChangePass& pass);
    void applyBindingChanges(ChangePass& pass);
    void applySchedulingChanges(ChangePass& pass);
    // The pending change map of the array, taken out (empty when none); it
    // lives until the pass ends, then goes back to the committing thread.
    const Archive::ArrayChangeSet& takePending(Archive::ArrayId arrayId);
    // Hands what the pass took to the committing thread, which frees it.
    void handBackTaken();
    // The play element of a fixture element in its slot: the old one goes
    // (its masters move to the new one).
    void replacePlayFixElement(Archive::ObjectId elementId);
    void unlinkRemovedElements(const std::vector<std::uint32_t>& elementIds);
    // The revision of the model the engine's play elements use, fetched on
    // first use; null when the project has no such model.
    const FixtureModel* engineModel(Archive::ObjectId modelId);
    void removeSpaceMasters();
    void addSpaceMasters();
    // Every group master leaves all elements and joins its group's current
    // members again (membership or elements changed).
    void reattachGroupMasters();
    // Every element of the fixture bound afresh to the engine's revision of
    // its model, keeping its stacks; made anew when `remake` is set (a DALI
    // element), and also when the model has no such element and the caller
    // patches the elements again (`repatching`): a new element's parameters
    // are never left to channels that point at the old ones.
    void rebindFixture(const Fixture& fixture, bool remake, bool repatching);
    // The elements' patch records are unlinked and linked again, universe by
    // universe, against their elements' current parameters.
    void repatchElements(const std::vector<std::uint32_t>& elementIds);
    // At the end of a change pass: every channel pointing into what the pass
    // took out of play loses its source, then that goes.
    void releaseRetired();
    // The play elements bound to one of the model revisions.
    std::vector<Archive::ObjectId>
    elementsBoundTo(const std::vector<Archive::ConstObjectPtr<FixtureModel>>& revisions) const;
    void applyLayerZeroPriority();
    // The simulated wall time moved: the lunar triggers it passed fire.
    void fireLunarTriggers(const QDateTime& wallTime);
    // A moon event in the project's wall time (the lunar clock's seams).
    QDateTime nextLunarEvent(int kind, const QDateTime& afterUtc) const;
    QDateTime projectWallTime(const QDateTime& utc) const;
    void removeAllGroupFaders();
    void reattachGroupFaders();

    EngineClock& m_clock;
    OutputDriverFactory m_driverFactory;
    // The services the context left out, made for this engine alone; before
    // the references so that they outlive every user.
    std::unique_ptr<TriggerManager> m_ownTriggers;
    std::unique_ptr<Lunar::EventCache> m_ownLunarEvents;
    std::unique_ptr<FrameArrayRegistry> m_ownFrameArrays;
    std::unique_ptr<TextGenerator> m_ownTextGenerator;
    std::unique_ptr<OutputLiveMask> m_ownLiveMask;
    TriggerManager& m_triggers;
    Lunar::EventCache& m_lunarEvents;
    FrameArrayRegistry& m_frameArrays;
    TextGenerator& m_contextTextGenerator;
    OutputLiveMask& m_liveMask;

    std::atomic<Thread*> m_thread{nullptr};
    std::atomic<bool> m_stopped{true};
    std::atomic<bool> m_paused{false};
    // A timeline the simulation started before the engine had a playback of
    // it (a new timeline, sought while its first element was built): it
    // starts, as of the time it was asked, when its playback is made, and
    // plays once its cues are there. Engine thread.
    struct AwaitedStart
    {
        std::uint32_t timelineId = 0;
        std::int32_t fade = 0;
        std::int64_t askedAt = 0;
    };
    std::optional<AwaitedStart> m_awaitedStart;
    std::atomic<bool> m_skipOutputOnce{true};
    std::atomic<std::uint64_t> m_outputPasses{0};
    std::uint32_t m_period = Period;
    // The loop's clock (milliseconds) when the earliest cue of a stepping
    // timeline falls due, as the last advance left the timelines; -1: none.
    std::int64_t m_cueDueAt = -1;
    const std::chrono::milliseconds m_waitLimit;
    std::function<QDateTime()> m_localDateTime;
    std::function<void(const char*)> m_beforeChangeStep;
    std::function<void(const PlaybackAPI::Command&)> m_beforeCommand;
    const bool m_realTimeLoop;
    QString m_frameArrayFolder;

    SlotTable<TimelinePlayback> m_timelines;
    SlotTable<StaticScenePlayback> m_staticScenes;
    SlotTable<ControllerOutputDrivers> m_controllers;
    PublishedChannelValues m_publishedChannels;
    SlotTable<PlayFixElement> m_fixElements;
    // What a change pass took out of play (elements made anew or removed,
    // parameters of dropped functions, model revisions let go), kept until
    // the pass ends: output channels may still point into it when the patch
    // records that would unlink them belong to an edit the pass has not
    // taken yet (engine thread).
    std::vector<std::unique_ptr<PlayFixElement>> m_retiredElements;
    std::vector<std::unique_ptr<PlayParam>> m_retiredParams;
    std::vector<Archive::ConstObjectPtr<FixtureModel>> m_retiredModels;

    std::array<std::unique_ptr<PlaybackBase>, 3> m_layers;

    // The models whose parameter definitions the play parameters point into.
    std::map<Archive::ObjectId, Archive::ConstObjectPtr<FixtureModel>> m_fixtureModels;
    std::map<std::uint32_t, std::map<std::uint32_t, std::int32_t>> m_pixelIndexes;
    std::map<std::uint32_t, std::uint32_t> m_fixtureNumbers;
    std::map<std::uint32_t, std::uint32_t> m_groupNumbers;
    std::map<std::uint32_t, std::uint32_t> m_timelineNumbers;
    std::map<std::uint32_t, std::uint32_t> m_sceneNumbers;
    std::map<std::uint32_t, std::uint32_t> m_playbackGroupNumbers;
    std::map<QByteArray, std::uint32_t> m_playbackGroupNames;

    TextGenerator* m_textGenerator = nullptr;
    TimecodeBusTable m_buses;
    std::unique_ptr<AstronomicalEventCalculator> m_astronomicalCalculator;
    LunarTriggerClock m_lunarTriggers;
    // Constructed in this order, each given the ones before it.
    InteractionBindingRuntime m_interactions;
    SpaceEngine m_spaces;
    TagEngine m_tags;
    ScheduleEngine m_schedule;
    // The project's controller's inputs, while a project is active.
    std::unique_ptr<ControllerInputEndpoints> m_controllerInputs;

    // Records keep their address while in the map: play elements point at them.
    mutable std::mutex m_groupFaderMutex;
    std::map<GroupFaderKey, GroupFader> m_groupFaders;

    mutable std::mutex m_passMutex;
    // What was recorded, under the record mutex: the committing thread holds
    // the archive's delivery lock while it records, and the pass reads the
    // archive under the change mutex, so the two never nest.
    mutable std::mutex m_recordMutex;
    std::uint32_t m_changeFlags = 0;
    std::map<Archive::ArrayId, Archive::ArrayChangeSet> m_pendingChanges;
    // What the running pass took (engine thread, under the change mutex).
    std::uint32_t m_passFlags = 0;
    std::map<Archive::ArrayId, Archive::ArrayChangeSet> m_passPending;
    // The maps the running pass took, and (under the record mutex) those of
    // finished passes. Their nodes and the object revisions they may hold
    // last were allocated by the committing thread: freed here, each free
    // took that thread's allocator lock while it allocated the next edit,
    // and both threads queued on it, which doubled a large edit's delivery
    // whenever a pass overlapped it. The committing thread frees them at
    // the end of its next edit instead.
    std::deque<Archive::ArrayChangeSet> m_passTaken;
    std::deque<Archive::ArrayChangeSet> m_spentChanges;
    static void keepRevisions(const std::deque<Archive::ArrayChangeSet>& spent, IdleRelease& release);
    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueCondition;
    std::deque<PlaybackAPI::Command> m_queue;
    std::uint32_t m_updateCounter = 0;
    // Commands ever queued and ever taken from the queue (executed, or
    // discarded when the thread stopped or never started), under the queue
    // mutex: a hand-over waits for the taken count to reach its command.
    std::uint64_t m_queuedCommands = 0;
    std::uint64_t m_takenCommands = 0;
    // A poster woke the loop for a hand-over since the loop last looked.
    bool m_handOverWanted = false;
    // Passes begun and passes whose commands were executed, under the queue
    // mutex; a poster asking for a pass at once waits for the one it wants.
    std::uint64_t m_passesBegun = 0;
    std::uint64_t m_passesDone = 0;
    std::uint64_t m_passWanted = 0;
    // A poster woke the loop for a pass since the loop last looked.
    bool m_passAsked = false;
    // A poster or a change woke the loop for a refresh since it last
    // looked; refreshes begun and done, under the queue mutex.
    bool m_refreshWanted = false;
    std::uint64_t m_refreshesBegun = 0;
    std::uint64_t m_refreshesDone = 0;
};
