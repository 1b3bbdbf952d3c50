#pragma once

// How other parts of the program reach the engine. A call that changes
// playback state acts at once when it runs on the engine thread or while no
// engine thread exists, and otherwise queues a command for the engine
// thread. The functions without an engine argument use the program's engine.

#include <QByteArray>

#include <cstdint>
#include <memory>

class Look;
class PlaybackEngine;

namespace PlaybackAPI {

class Command;
struct ParameterInfo;

// Acts on the command at once or queues it (waiting, with wait, as
// PlaybackEngine::postCommand does). A command that cannot be queued because
// the thread stopped meanwhile is dropped; its payload is freed with it.
void submit(PlaybackEngine& engine, Command& command, bool wait = false);

std::int64_t getEngineTime();
// Returns when everything posted before it has been executed.
void waitForCommands();
void waitForCommands(PlaybackEngine& engine);

// The simulation controls.
void pause();
void resume();
bool isPaused();
void setTimelineSimulationMode(bool on);

// Engine time (commands 101 to 106).
void restart();
void stopAll();
void freezeTime();
void unfreezeTime();
void setEngineRate(std::int32_t rate);
void jumpTime(std::int32_t delta, std::int32_t timelineId = -1);

// Timelines and static scenes; a fade of 0x7fffffff asks for the default.
void startTimeline(std::uint32_t timelineId, std::int64_t time, std::int32_t fade);
void releaseTimeline(std::uint32_t timelineId, std::int64_t time, std::int32_t fade);
void toggleTimeline(std::uint32_t timelineId, std::int64_t time, std::int32_t fade);
void startStaticScene(std::uint32_t sceneId, std::int64_t time);
void releaseStaticScene(std::uint32_t sceneId, std::int64_t time, std::int32_t fade);

// The live look layer (layer 1).
void setLiveLook(std::unique_ptr<Look> look, std::int32_t fade);
void releaseLiveLook(std::int32_t fade);

// Intensity masters of groups and spaces (GroupFader keys): levels and
// amounts 16.16, fade and delay in centiseconds.
void setMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level,
                    std::int32_t fade, std::int32_t delay);
void raiseMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                      std::int32_t fade, std::int32_t delay);
void lowerMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                      std::int32_t fade, std::int32_t delay);
// Whole percent; 100 for a master at full.
std::int32_t getMasterLevel(const PlaybackEngine& engine, std::uint32_t key);

// What the display shows of a function of a fixture element (under the
// engine's change mutex); names cleared when the element does not exist.
void getParameterInfo(PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId, ParameterInfo& info);

// -1 for a number nobody has.
std::int64_t getFixtureIdFromNumber(std::uint32_t number);
std::int64_t getGroupIdFromNumber(std::uint32_t number);
std::int64_t getTimelineIdFromNumber(std::uint32_t number);
std::int64_t getSceneIdFromNumber(std::uint32_t number);

} // namespace PlaybackAPI
