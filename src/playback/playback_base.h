#pragma once

// A playback: one source of values on the fixtures (a timeline, a static
// scene, or one of the engine's three layers). Its play elements sit on the
// play parameters' stacks, ordered by its priority; its current time, in
// hundredths of a second, is the clock its elements fade by.

#include "playback/fx_timer.h"

#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <memory>

class DaliPlayFixElement;
class PlaybackEngine;

class PlaybackBase
{
public:
    enum Flag : std::uint32_t {
        // Elapsed time follows raw time, so freezing or jumping engine time
        // does not hold or move this playback.
        MeasureRawTime = 0x1,
    };

    explicit PlaybackBase(PlaybackEngine& engine);
    virtual ~PlaybackBase();
    PlaybackBase(const PlaybackBase&) = delete;
    PlaybackBase& operator=(const PlaybackBase&) = delete;

    PlaybackEngine& getEngine() const { return m_engine; }

    std::int16_t getPriority() const { return m_priority; }
    // Re-sorts this playback's elements on every fixture when it changes.
    void setPriority(std::int16_t priority);
    std::uint32_t getFlags() const { return m_flags; }
    void setFlags(std::uint32_t flags) { m_flags = flags; }

    std::int32_t getCurrentTime() const { return m_currentTime; }
    FxTimer& getFxTimer() { return m_fxTimer; }

    bool isChanged() const { return m_changed != 0; }
    void setChanged() { m_changed = 1; }
    bool isWaiting() const { return m_waiting != 0; }
    void setWaiting() { m_waiting = 1; }
    bool isActive() const { return m_active != 0; }
    bool wasOnStage() const { return m_onStage; }

    // The fixture elements this playback may reach; none means all.
    const std::shared_ptr<const Pellin::Bitvector>& getElementMask() const { return m_elementMask; }
    void setElementMask(std::shared_ptr<const Pellin::Bitvector> mask) { m_elementMask = std::move(mask); }

    // One tick: the current time from engine time (raw time with
    // MeasureRawTime), the effect clock after it.
    void update();
    // Lets go at once: inactive, and every element leaves its stack.
    void release();
    void detach();
    // Releases the elements with the fade (0x7fffffff: the default fade) at the
    // position the playback has at that engine time.
    void releaseAt(std::int64_t time, std::int32_t fade);
    // Rate 1.0 from time 0, then one update.
    void resetTiming();
    // A DALI timeline element on a DALI fixture element: one DALI play
    // element per value (function -> 8-bit level; cyan, magenta and yellow
    // arrive as red, green and blue) at the current time with the fade code,
    // then the values are sent.
    void applyDaliEl(DaliPlayFixElement& element, const std::map<std::uint32_t, std::uint8_t>& values,
                     std::uint8_t fadeCode);

protected:
    void startAt(std::int64_t time);
    void setRateAt(std::int32_t rate);
    // The playback's own time at that engine (or raw) time.
    std::int32_t positionAt(std::int64_t time) const;
    std::int64_t timeBase() const;
    virtual void onDetached() {}

    PlaybackEngine& m_engine;
    std::int16_t m_priority = 0;
    std::uint32_t m_flags = 0;
    std::int32_t m_currentTime = 0;
    FxTimer m_fxTimer;
    std::uint8_t m_changed = 0;
    std::uint8_t m_waiting = 0;
    std::uint8_t m_active = 0;
    bool m_onStage = false;
    // current time = position + (time base - reference) x rate / 65536
    std::int64_t m_reference = 0;
    std::int32_t m_position = 0;
    std::int32_t m_rate = 0x10000;
    std::shared_ptr<const Pellin::Bitvector> m_elementMask;
};
