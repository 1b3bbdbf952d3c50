#include "playback/playback_api.h"

#include "model/programming/look.h"
#include "playback/parameter_info.h"
#include "playback/play_fix_element.h"
#include "playback/playback_command.h"
#include "playback/playback_engine.h"

namespace PlaybackAPI {

namespace {

void send(Command&& command, bool wait = false)
{
    submit(PlaybackEngine::get(), command, wait);
}

} // namespace

void submit(PlaybackEngine& engine, Command& command, bool wait)
{
    if (engine.isEngineThread() || !engine.isRunning())
        engine.perform(command);
    else
        engine.postCommand(command, wait);
}

std::int64_t getEngineTime()
{
    return PlaybackEngine::get().getEngineTime();
}

void waitForCommands(PlaybackEngine& engine)
{
    Command marker(Synchronise);
    submit(engine, marker, true);
}

void waitForCommands()
{
    waitForCommands(PlaybackEngine::get());
}

void pause()
{
    PlaybackEngine::get().setPaused(true);
}

void resume()
{
    PlaybackEngine::get().setPaused(false);
}

bool isPaused()
{
    return PlaybackEngine::get().isPaused();
}

void setTimelineSimulationMode(bool on)
{
    PlaybackEngine::get().setTimelineSimulationMode(on);
}

namespace {

void sendMaster(PlaybackEngine& engine, std::uint32_t kind, std::uint32_t key, std::int64_t time, std::int32_t level,
                std::int32_t fade, std::int32_t delay)
{
    Command command(kind);
    command.set<std::int64_t>(0, time)
        .set<std::uint32_t>(8, key)
        .set<std::int32_t>(12, level)
        .set<std::int32_t>(16, fade)
        .set<std::int32_t>(20, delay);
    submit(engine, command);
}

} // namespace

void setMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level,
                    std::int32_t fade, std::int32_t delay)
{
    sendMaster(engine, SetMasterLevel, key, time, level, fade, delay);
}

void raiseMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                      std::int32_t fade, std::int32_t delay)
{
    sendMaster(engine, RaiseMasterLevel, key, time, amount, fade, delay);
}

void lowerMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                      std::int32_t fade, std::int32_t delay)
{
    sendMaster(engine, LowerMasterLevel, key, time, amount, fade, delay);
}

std::int32_t getMasterLevel(const PlaybackEngine& engine, std::uint32_t key)
{
    return engine.getGroupFaderLevel(key);
}

void getParameterInfo(PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId, ParameterInfo& info)
{
    std::lock_guard<std::mutex> lock(engine.getChangeMutex());
    if (PlayFixElement* element = engine.getPlayFixElement(elementId)) {
        element->getParamInfo(funcId, info);
        return;
    }
    info.name.clear();
    info.secondName.clear();
}

void restart()
{
    send(Command(Restart));
}

void stopAll()
{
    send(Command(Stop));
}

void freezeTime()
{
    send(Command(Freeze));
}

void unfreezeTime()
{
    send(Command(Unfreeze));
}

void setEngineRate(std::int32_t rate)
{
    Command command(SetEngineRate);
    command.set<std::int32_t>(0, rate);
    send(std::move(command));
}

void jumpTime(std::int32_t delta, std::int32_t timelineId)
{
    Command command(Jump);
    command.set<std::int32_t>(0, delta).set<std::int32_t>(4, timelineId);
    send(std::move(command));
}

void setLiveLook(std::unique_ptr<Look> look, std::int32_t fade)
{
    Command command(ShowLook);
    command.set<std::int32_t>(0, 1).set<std::int32_t>(4, fade).setLook(std::move(look));
    send(std::move(command));
}

void releaseLiveLook(std::int32_t fade)
{
    Command command(ReleaseLayer);
    command.set<std::int32_t>(0, 1).set<std::int32_t>(4, fade);
    send(std::move(command));
}

std::int64_t getFixtureIdFromNumber(std::uint32_t number)
{
    return PlaybackEngine::get().getFixtureIdFromNumber(number);
}

std::int64_t getGroupIdFromNumber(std::uint32_t number)
{
    return PlaybackEngine::get().getGroupIdFromNumber(number);
}

std::int64_t getTimelineIdFromNumber(std::uint32_t number)
{
    return PlaybackEngine::get().getTimelineIdFromNumber(number);
}

std::int64_t getSceneIdFromNumber(std::uint32_t number)
{
    return PlaybackEngine::get().getSceneIdFromNumber(number);
}

} // namespace PlaybackAPI
