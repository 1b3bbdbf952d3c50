#pragma once

// A playback: one running source of values on the fixtures (a timeline, a
// static scene, the overrides or a live-edit layer). It owns no values: it
// turns the looks it is given into play elements on the fixture elements'
// parameters, which mix the playbacks by priority. It keeps its own clock
// (position, rate, pause offset) in hundredths of a second, the effect clock
// its level elements read, one clock per look for its frame-array, recording
// and sequence elements, and an optional mask of the fixture elements it may
// reach.
//
// Everything runs on the engine thread.

#include "model/programming/timeline_options.h"
#include "playback/add_look_data.h"
#include "playback/fx_timer.h"
#include "playback/video_timer.h"

#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class DaliEl;
class DaliPlayFixElement;
class Lkel;
class Look;
class PlayContext;
class PlayFixElement;
class PlayParam;

// The settings every playback carries: a timeline's stored options (flags,
// priority, default release time, audio source, time source and offset);
// the other playbacks keep the defaults.
using PlaybackSettings = TimelineOptions;

// The seven values of an override: intensity, red, green, blue and colour
// temperature as 16.16 fractions (or one of the special values), the fade in
// hundredths (0x7fffffff: at once) and the crossfade path (0 or -1: the
// parameter's own).
struct OverrideParams
{
    static constexpr std::int32_t Leave = -1;   // the parameter is left alone
    static constexpr std::int32_t Hold = -2;    // held at its current value
    static constexpr std::int32_t Restore = -3; // back to the parameter's default

    std::int32_t intensity = Leave;
    std::int32_t red = Leave;
    std::int32_t green = Leave;
    std::int32_t blue = Leave;
    std::int32_t colourTemperature = Leave;
    std::int32_t fade = 0x7fffffff;
    std::int32_t crossfadePath = 0;
};

class PlaybackBase
{
public:
    enum Flag : std::uint32_t {
        // The effect clock follows the raw clock, so freezing or jumping
        // engine time does not hold or move this playback's effects.
        MeasureRawTime = 0x1,
    };

    static constexpr std::int32_t DefaultTime = 0x7fffffff;

    PlaybackBase(PlayContext& context, std::int32_t objectId = -1);
    virtual ~PlaybackBase();
    PlaybackBase(const PlaybackBase&) = delete;
    PlaybackBase& operator=(const PlaybackBase&) = delete;

    // ---- the operations each kind of playback refines ----

    // Inactive, then every element leaves at once.
    virtual void kill();
    // Every element of this playback leaves every parameter at once.
    virtual void flush();
    // The clock of this tick: local time, position.
    virtual void _refresh();
    // The parameters release this playback's elements at that position over
    // the release time (0x7fffffff: the default). The age tells the
    // trigger manager how long ago it happened.
    virtual void doRelease(std::int32_t time, std::int32_t age, std::int32_t releaseTime, bool keepRunning,
                           bool isExplicit);

    PlayContext& getContext() const { return m_context; }
    std::int32_t getObjectId() const { return m_objectId; }

    const PlaybackSettings& getSettings() const { return m_settings; }
    std::int16_t getPriority() const { return m_settings.priority; }
    // Re-sorts this playback's elements on every fixture when it changes.
    void setPriority(std::int16_t priority);
    std::uint32_t getFlags() const { return m_settings.optionFlags; }
    void setFlags(std::uint32_t flags) { m_settings.optionFlags = flags; }
    std::uint32_t getTimeSource() const { return m_settings.sourceBus; }

    // ---- the clock ----

    // Once per engine tick: the clock, the on-stage flag, the effect clock
    // and the look clocks.
    void tick();
    std::int32_t getPosition() const { return m_position; }
    std::int64_t getLocalTime() const { return m_localTime; }
    std::int32_t getRate() const { return m_rate; }
    std::int32_t getPositionOffset() const { return m_positionOffset; }
    std::int64_t getPauseOffset() const { return m_pauseOffset; }
    std::int64_t getBaseTime() const { return m_baseTime; }
    std::int32_t positionAt(std::int64_t localTime) const;
    // The source time at which the playback reaches the position.
    std::int64_t toTimesourceTime(std::int32_t position) const;
    // The engine time of a position; engine time itself on another source.
    std::int64_t toGlobalTime(std::int32_t position) const;
    // 16.16; the position does not jump. Nothing on an external time source.
    void setRate(std::int32_t rate);
    // Rate 1.0 from time 0, then one tick (the engine's clock reset).
    void resetClock();

    FxTimer& getFxTimer() { return m_fxTimer; }
    const std::vector<std::unique_ptr<VideoTimer>>& getVideoTimers() const { return m_videoTimers; }
    std::uint16_t getAddCounter() const { return m_addCounter; }

    // Set by this playback's elements when they contribute; the tick turns it
    // into the on-stage flag.
    bool isChanged() const { return m_changed != 0; }
    void setChanged() { m_changed = 1; }
    bool isWaiting() const { return m_waiting != 0; }
    void setWaiting() { m_waiting = 1; }
    bool isActive() const { return m_active != 0; }
    bool isStarted() const { return m_started != 0; }
    bool wasOnStage() const { return m_onStage != 0; }

    // The fixture elements this playback may reach; none means all.
    const std::shared_ptr<const Pellin::Bitvector>& getElementMask() const { return m_elementMask; }
    void setElementMask(std::shared_ptr<const Pellin::Bitvector> mask) { m_elementMask = std::move(mask); }

    // Releases at the position the playback has at that engine time.
    void releaseAt(std::int64_t time, std::int32_t releaseTime);

    // ---- looks ----

    // A live-edit look at the current position.
    void setLiveLook(const Look& look, std::int32_t fadeOverride, std::int32_t key);
    // Turns the look into play elements at the time (hundredths of this
    // playback's position) under the key; a fade override other than
    // 0x7fffffff replaces every element's fade and delay.
    void addLook(const Look& look, std::int32_t time, std::int32_t key, std::int32_t fadeOverride, bool replaceOwn,
                 bool reuseTimers);
    // The DALI items of several fixture elements (fade 0x7fffffff: their own).
    void addDaliItemMap(const std::map<std::uint32_t, DaliEl>& items, std::int32_t fade);
    // The DALI items of one fixture element; a fade code with 0x100 set
    // replaces the items' own fade-time code by its low byte.
    void addDaliItems(std::uint32_t fixelId, const DaliEl& items, std::uint32_t fadeCode);
    // A DALI element's values (function -> 8-bit level; cyan, magenta and
    // yellow arrive as red, green and blue) at the current position, then sent.
    void applyDaliEl(DaliPlayFixElement& element, const std::map<std::uint32_t, std::uint8_t>& values,
                     std::uint8_t fadeCode);

    // ---- overrides ----

    // The first fixture element reports its current values back into the
    // -2 components, which the others then take as ordinary values.
    void applyOverrideToList(const std::vector<std::uint32_t>& fixelIds, OverrideParams& values);
    void applyOverrideToSet(const Pellin::Bitvector& fixelIds, const OverrideParams& values);
    void applyOverrideToListInSet(const std::vector<std::uint32_t>& fixelIds, const Pellin::Bitvector& set,
                                  const OverrideParams& values);
    void applyOverride(std::uint32_t fixelId, std::int32_t fade, std::uint32_t path, const OverrideParams& values,
                       OverrideParams* report);
    // One level element at the current position, at once, replacing this
    // playback's previous element of the same key on the parameter.
    void addLevelEl(std::uint16_t value, std::int32_t fade, std::uint32_t path, IntensityChange change,
                    PlayFixElement& fixel, PlayParam& param);

protected:
    // Sets the start of the effect clock for a (re)start.
    void startFxTimer();
    std::int64_t engineTime() const;
    bool isSimulation() const;
    // The fold of a rate back to 1.0 with the position kept.
    void foldRate();

    // The steps of addLook.
    bool selectFixel(std::uint32_t fixelId, AddLookData& data);
    void finishFixel(AddLookData& data);
    void addLkel(const Lkel& lkel, AddLookData& data);
    void addElement(const Lkel& lkel, PlayParam& param, AddLookData& data);
    void addSceneReference(const Lkel& lkel, AddLookData& data);
    void addFrameReference(const Lkel& lkel, PlayParam& param, AddLookData& data);
    void addDmxRecording(const Lkel& lkel, AddLookData& data);
    void addPixelMatrixElement(const Lkel& lkel, AddLookData& data);
    void fillMask(const Look& look, std::int32_t fadeOverride);
    VideoTimer* lookTimer(AddLookData& data);
    IntensityChange intensityChangeOf(const Lkel& lkel, PlayParam& param) const;

    PlayContext& m_context;
    PlaybackSettings m_settings;
    std::vector<std::unique_ptr<VideoTimer>> m_videoTimers;
    FxTimer m_fxTimer;
    std::uint8_t m_changed = 0;
    std::uint8_t m_onStage = 0;
    std::uint8_t m_active = 0;
    std::uint8_t m_started = 0;
    std::uint8_t m_waiting = 0;
    std::uint16_t m_addCounter = 0;
    std::int32_t m_startSerial = 0;
    std::int32_t m_objectId;
    std::int64_t m_baseTime = 0;
    std::int64_t m_localTime = 0;
    std::int64_t m_prevLocalTime = 0;
    std::int64_t m_pauseOffset = 0;
    std::int32_t m_rate = 0x10000;
    std::int32_t m_positionOffset = 0;
    std::int32_t m_position = 0;
    std::shared_ptr<const Pellin::Bitvector> m_elementMask;
};
