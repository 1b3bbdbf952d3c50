#pragma once

// What the engine's playbacks, play elements and play parameters read of the
// engine that owns them and what they tell it. The reads are plain data the
// engine writes (its time, the reference tables, the change hook); the few
// calls are events and look-ups made outside the per-frame merge. The engine
// is built on this class, so the playbacks' base, the elements and the
// parameters need neither the engine's header nor the trigger manager's.

#include "playback/engine_limits.h"
#include "playback/engine_time.h"
#include "playback/parameter_change_hook.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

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
    // A DALI element's command goes out through the trigger manager's bus.
    virtual void sendDaliCommand(const Dali::Command& command) = 0;
    // The pixel of a fixture element in a pixel matrix's frame arrays
    // (three bytes a pixel); -1 when the matrix does not place the element.
    virtual std::int32_t getPixelIndex(std::uint32_t matrixId, std::uint32_t elementId) const = 0;
    virtual FrameArrayRegistry& getFrameArrays() const = 0;
    virtual const QString& getFrameArrayFolder() const = 0;
    // The text slots and buffers the text elements sample.
    virtual TextGenerator& getTextGenerator() const = 0;

protected:
    PlayContext() = default;
    ~PlayContext() = default;

    EngineTime m_time;
    std::atomic<std::int64_t> m_engineTime{0};
    std::atomic<bool> m_simulation{false};
    std::atomic<std::uint32_t> m_passMilliseconds{0};
    std::array<std::shared_ptr<const CrossfadePath>, Tarnel::MAX_CROSSFADEPATH_OBJECTS> m_crossfadePaths;
    std::array<std::shared_ptr<const DimmerCurve>, Tarnel::MAX_DIMMERCURVE_OBJECTS> m_dimmerCurves;
    std::array<std::shared_ptr<const FxTable>, Tarnel::MAX_ENGINE_FXTABLE_OBJECTS> m_fxTables;
    ParameterChangeHook m_changeHook;
};
