/*
 * Routes calls to the engine by thread: a command runs directly on the engine thread and goes
 * through the queue when another thread sends it while the engine runs. With no engine thread,
 * submit still performs the command in the caller, while post and the waking sends drop it and
 * report success. The wait functions send an empty Synchronise command along these same paths, and
 * the master setters use submit. Life-cycle calls and change notices go straight to the engine.
 */
#include "playback/playback_api.h"

#include "archive/change_signals.h"
#include "pellin_core/log_message.h"
#include "playback/command_kind_table.h"
#include "playback/command_payloads.h"
#include "playback/engine_state_lock.h"
#include "playback/parameter_info.h"
#include "playback/play_fix_element.h"
#include "playback/playback_engine.h"
#include "playback/wait_limit.h"

namespace PlaybackAPI {

namespace {

bool refused(const std::string& refusal)
{
    if (!WaitLimit::current())
        logMessage(LogCategory::System, LogLevel::Normal, "[playback] %s\n", refusal.c_str());
    return false;
}

bool queue(PlaybackEngine& engine, Command& command, bool wait)
{
    std::string refusal;
    // Without a wait a failed post still counts as success, so false from here means a refused
    // wait.
    if (engine.postCommand(command, wait, &refusal) || !wait)
        return true;
    return refused(refusal);
}

} // namespace

bool submit(PlaybackEngine& engine, Command& command, bool wait)
{
    // The engine thread must not queue and wait for itself, as that wait could not end; it
    // performs the command directly and wait has no effect.
    if (!engine.isEngineThread() && engine.isRunning())
        return queue(engine, command, wait);
    engine.perform(command);
    return true;
}

bool post(PlaybackEngine& engine, Command&& command, bool wait)
{
    // True does not prove that the command ran: it is also the answer for a dropped one.
    if (!engine.isRunning())
        return true;
    if (!engine.isEngineThread())
        return queue(engine, command, wait);
    engine.perform(command);
    return true;
}

namespace {

// A command the engine is woken for: at once on its own thread, nothing
// without one, else through one of the engine's waking sends.
using WakingSend = bool (PlaybackEngine::*)(Command&, std::string*);
bool sendWaking(PlaybackEngine& engine, Command& command, WakingSend send)
{
    if (!engine.isRunning())
        return true;
    // Tested before the send, since the engine thread cannot wait for a pass that it has to run
    // itself.
    if (engine.isEngineThread()) {
        engine.perform(command);
        return true;
    }
    std::string refusal;
    return (engine.*send)(command, &refusal) || refused(refusal);
}

} // namespace

bool handOver(PlaybackEngine& engine, Command&& command)
{
    return sendWaking(engine, command, &PlaybackEngine::handOverCommand);
}

bool passNow(PlaybackEngine& engine, Command&& command)
{
    return sendWaking(engine, command, &PlaybackEngine::passCommand);
}

bool refreshNow(PlaybackEngine& engine, Command&& command)
{
    return sendWaking(engine, command, &PlaybackEngine::refreshCommand);
}

std::int64_t getEngineTime(const PlaybackEngine& engine)
{
    return engine.getEngineTime();
}

bool waitForCommands(PlaybackEngine& engine)
{
    // What was queued earlier is executed first, so once the marker has run, those commands have
    // too.
    Command marker = makeCommand<Synchronise>(NoPayload{});
    return submit(engine, marker, true);
}

bool waitForPass(PlaybackEngine& engine)
{
    return passNow(engine, makeCommand<Synchronise>(NoPayload{}));
}

bool waitForRefresh(PlaybackEngine& engine)
{
    return refreshNow(engine, makeCommand<Synchronise>(NoPayload{}));
}

// ---- life cycle ----

void activateProject(PlaybackEngine& engine, const QString& workingFolder, bool keepMasterLevels)
{
    engine.activateProject(-1, workingFolder, keepMasterLevels);
}

void loadInteractionBindings(PlaybackEngine& engine)
{
    engine.buildInteractionBindings();
}

void start(PlaybackEngine& engine)
{
    engine.startThread();
}

void stop(PlaybackEngine& engine)
{
    engine.stop();
}

void deactivateProject(PlaybackEngine& engine)
{
    // The unload resets the schedule and clears the tags first.
    engine.unload();
}

void setWorkingFolder(PlaybackEngine& engine, const QString& workingFolder)
{
    engine.setWorkingFolder(workingFolder);
}

// ---- project changes ----

void notifyArrayChanged(PlaybackEngine& engine, const Archive::ArrayChangeSignal& signal)
{
    // A signal without changes is ignored, as there is nothing to dereference.
    if (signal.getChanges())
        engine.notifyArrayChanged(signal.getArrayId(), *signal.getChanges());
}

void notifyObjectChanged(PlaybackEngine& engine, const Archive::ObjectChangeSignal& signal)
{
    // The state after the change goes first and the one before it second.
    engine.notifyObjectChanged(signal.getArrayId(), signal.getObjectId(), signal.getAfter(), signal.getBefore());
}

void applyArchiveChanges(PlaybackEngine& engine, IdleRelease* release)
{
    engine.endChangeHold(release);
}

// ---- masters ----

namespace {

// The kind decides how level is read: the new level for SetMasterLevel, an amount for the other
// two, with 0x8000 being one half in 16.16. No wait is asked for, so submit can only answer true
// and its result is ignored.
template <CommandKind Kind>
void sendMaster(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level, std::int32_t fade,
                std::int32_t delay)
{
    Command command =
        makeCommand<Kind>(GroupFaderPayload{.time = time, .key = key, .level = level, .fade = fade, .delay = delay});
    submit(engine, command);
}

} // namespace

void setMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level,
                    std::int32_t fade, std::int32_t delay)
{
    sendMaster<SetMasterLevel>(engine, key, time, level, fade, delay);
}

void increaseMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                         std::int32_t fade, std::int32_t delay)
{
    sendMaster<RaiseMasterLevel>(engine, key, time, amount, fade, delay);
}

void decreaseMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                         std::int32_t fade, std::int32_t delay)
{
    sendMaster<LowerMasterLevel>(engine, key, time, amount, fade, delay);
}

std::int32_t getMasterLevel(const PlaybackEngine& engine, std::uint32_t key)
{
    // Reads the engine directly, so a change still in the queue does not show yet. The result is
    // in whole percent, not the 16.16 that the setters take.
    return engine.getGroupFaderLevel(key);
}

void getParameterInfo(PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId, ParameterInfo& info)
{
    // Held until the function returns, so that the element pointer is used only under the lock.
    EngineStateLock lock(engine);
    if (PlayFixElement* element = engine.getPlayFixElement(elementId)) {
        element->getParamInfo(funcId, info);
        return;
    }
    // No element: no names and nothing between them.
    info.name.clear();
    // Reset as well, so that an info object used again keeps nothing from an earlier call.
    info.percentage = 0;
    info.rangeFlags = 0;
    info.secondName.clear();
}

} // namespace PlaybackAPI
