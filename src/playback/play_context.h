#pragma once

// What the engine's playbacks, play elements and play parameters read of the
// engine that owns them and what they tell it. The reads are plain data the
// engine writes (its time, the reference tables, the change hook, the time
// source mode); the calls are events the triggers hear of, look-ups made
// outside the per-frame merge and the time sources a timeline follows. The
// engine is built on this class, so the playbacks, the elements and the
// parameters need neither the engine's header nor the trigger manager's.

#include "playback/engine_limits.h"
#include "playback/engine_time.h"
#include "playback/parameter_change_hook.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class AstronomicalEventCalculator;
class CrossfadePath;
class DimmerCurve;
class FrameArrayRegistry;
class FxTable;
class PlayFixElement;
class PlaybackBase;
class TextGenerator;
namespace Dali {
class Command;
} // namespace Dali

class PlayContext
{
public:
    PlayContext(const PlayContext&) = delete;
    PlayContext& operator=(const PlayContext&) = delete;

    // ---- the clock ----

    std::int64_t getEngineTime() const { return m_engineTime.load(std::memory_order_relaxed); }
    std::int64_t getRawTime() const { return m_time.getRawTime(); }
    const EngineTime& getTime() const { return m_time; }
    bool isTimelineSimulationMode() const { return m_simulation.load(); }
    // The engine clock (monotonic milliseconds) at the start of the current
    // or last pass: what paced work on the engine thread reads as "now".
    std::uint32_t getPassMilliseconds() const { return m_passMilliseconds.load(std::memory_order_relaxed); }
    // Timelines follow their own time sources only while this is 1.
    std::int32_t getTimeSourceMode() const { return m_timingMode; }
    // Set by the function interface while a simulation previews a timeline.
    bool isPreviewStart() const { return m_previewStart.load(); }
    // The process-wide serial a timeline takes when it starts (engine thread).
    std::int32_t nextStartSerial() { return ++m_startSerial; }

    // ---- the reference tables ----

    // Null for an empty slot. An index beyond the table is a broken
    // invariant (the loader refuses such objects).
    const CrossfadePath* getCrossfadePath(unsigned id) const;
    const DimmerCurve* getDimmerCurve(unsigned id) const;
    const FxTable* getFxTable(unsigned id) const;

    ParameterChangeHook& getParameterChangeHook() { return m_changeHook; }

    // ---- what the playbacks ask of the engine (engine thread) ----

    virtual PlayFixElement* getPlayFixElement(std::uint64_t id) const = 0;
    virtual void removePlaybackFromElements(PlaybackBase& playback) = 0;
    // A fade of DefaultFade becomes 2 s.
    virtual void releasePlaybackOnElements(PlaybackBase& playback, std::int32_t position, std::int32_t fade) = 0;
    virtual void playbackPriorityChanged(PlaybackBase& playback) = 0;
    // Every fixture element refreshed at once, as a pass refreshes them: a
    // timeline that re-applies its cues at a jump reads what the cues before
    // a fading one show at its time. Never from within a pass's refresh.
    virtual void refreshPlayFixElements() = 0;
    // A static scene started or was released: its triggers fire.
    virtual void postSceneStarted(std::int32_t sceneId, std::int64_t age) = 0;
    virtual void postSceneReleased(std::int32_t sceneId, std::int64_t age) = 0;
    // A timeline started, reached its end, passed a flag or was released.
    virtual void postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop) = 0;
    virtual void handleTimelineEnded(std::int32_t timelineId, std::int64_t age) = 0;
    virtual void postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time) = 0;
    virtual void postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop) = 0;
    // A DALI element's command goes out through the trigger manager's bus.
    virtual void sendDaliCommand(const Dali::Command& command) = 0;
    // The pixel of a fixture element in a pixel matrix's frame arrays
    // (three bytes a pixel); -1 when the matrix does not place the element.
    virtual std::int32_t getPixelIndex(std::uint32_t matrixId, std::uint32_t elementId) const = 0;
    virtual FrameArrayRegistry& getFrameArrays() const = 0;
    virtual const QString& getFrameArrayFolder() const = 0;
    // The text slots and buffers the text elements sample.
    virtual TextGenerator& getTextGenerator() const = 0;

    // ---- the time sources timelines follow (engine thread) ----

    // Centiseconds since local midnight, from the local date and time.
    virtual std::int64_t getLocalTimeOfDay() const = 0;
    virtual QDateTime getLocalDateTime() const = 0;
    // Centiseconds of timecode bus 0..11.
    virtual std::int64_t getTimecodeTime(unsigned bus) const = 0;
    // A band level of audio bus 0..3 as a 16.16 fraction (255 gives 0x10000).
    virtual std::int32_t getAudioFraction(unsigned bus, unsigned band, unsigned channel, bool peak) const = 0;
    // The bus is locked or freewheeling.
    virtual bool isTimecodeRunning(unsigned bus) const = 0;
    // At the project's location from activation until unload.
    virtual AstronomicalEventCalculator& getAstronomicalCalculator() const = 0;

protected:
    PlayContext() = default;
    ~PlayContext() = default;

    EngineTime m_time;
    std::atomic<std::int64_t> m_engineTime{0};
    std::atomic<bool> m_simulation{false};
    std::atomic<std::uint32_t> m_passMilliseconds{0};
    std::int32_t m_timingMode = 0;
    std::atomic<bool> m_previewStart{false};
    std::int32_t m_startSerial = 0;
    std::array<std::shared_ptr<const CrossfadePath>, Tarnel::MAX_CROSSFADEPATH_OBJECTS> m_crossfadePaths;
    std::array<std::shared_ptr<const DimmerCurve>, Tarnel::MAX_DIMMERCURVE_OBJECTS> m_dimmerCurves;
    std::array<std::shared_ptr<const FxTable>, Tarnel::MAX_ENGINE_FXTABLE_OBJECTS> m_fxTables;
    ParameterChangeHook m_changeHook;
};
