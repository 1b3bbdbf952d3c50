#pragma once

// The engine's record of one function of one fixture element: once per tick
// it merges its stack of play elements into the channel value `output` that
// the output drivers read. On the way the value passes the fading list, the
// effect offset, the element's virtual intensity, the fixture's dimmer curve
// and the inversion; changes are reported to the engine's change hook.

#include "playback/play_param_base.h"

#include <atomic>
#include <cstdint>

class Parameter;
class PlayFixElement;

class PlayParam : public PlayParamBase
{
public:
    static constexpr std::uint16_t MaxFading = 4;

    // The owner outlives the parameter; the definition is the fixture
    // model's and is replaced when the model changes.
    PlayParam(std::uint32_t kind, PlayFixElement& owner, const Parameter* definition, std::uint16_t dimmerCurve,
              std::uint8_t invert);

    std::uint16_t getCrossfadePath() const override;
    std::size_t erasePlayEl(std::size_t position) override;
    void onPlayElRemoved(std::size_t position) override;

    // Once per tick, in ascending function order, by the owning element.
    virtual void refresh(PlayFixElement& owner);

    // Releases the elements below el of its playback and key-low that are
    // not releasing, from el's start with el's fade (transparency elements).
    void releaseMatchingPlayels(const PlayEl& el);

    std::uint32_t getKind() const { return m_kind; }
    const Parameter* getDefinition() const { return m_definition; }
    void setDefinition(const Parameter* definition) { m_definition = definition; }
    PlayParam* getSource() const { return m_source; }
    void setSource(PlayParam* source) { m_source = source; }
    std::uint16_t getDimmerCurve() const { return m_dimmerCurve; }
    void setDimmerCurve(std::uint16_t curve) { m_dimmerCurve = curve; }
    std::uint8_t getInvert() const { return m_invert; }
    void setInvert(std::uint8_t invert) { m_invert = invert; }
    void setDirty() { m_dirty = 1; }
    void setReported(bool reported) { m_reported = reported ? 1 : 0; }
    bool isReported() const { return m_reported != 0; }
    // Takes this tick's output as reported or not and tells the hook.
    void reportAs(PlayFixElement& owner, bool reported);

    bool isSixteenBit() const;
    std::uint16_t getFull() const { return isSixteenBit() ? 0xFFFF : 0xFF; }
    std::uint16_t getHomeValue() const;

    // The values of the last tick.
    std::uint16_t getOutput() const { return m_output; }
    // Where the output drivers read the value each tick; stable for the
    // parameter's life.
    const std::uint16_t* getOutputAddress() const { return &m_output; }
    // A channel the element computes from others (the colour mixes) after the tick.
    void setOutput(std::uint16_t output) { m_output = output; }
    // The value through the fixture's dimmer curve at this parameter's width.
    std::int32_t throughCurve(PlayFixElement& owner, std::int32_t value) const { return curved(owner, value); }
    // Set in this tick by a recorded-DMX element, whose values no mix overrides.
    bool isSetByRecordedDmx() const;
    std::uint16_t getLastValue() const { return m_lastValue; }
    std::uint16_t getLastFadeBase() const { return m_lastFadeBase; }
    std::uint16_t getLastOutput() const { return m_lastOutput; }
    const PlaybackBase* getLastOwner() const { return m_lastOwner; }

    // The display read the value: the next change is reported again. The
    // display clears the flag before it reads the last output; the engine
    // writes the output, then sets the flag and only then tells the display.
    // Set after the telling, a flag the display cleared in between would
    // stay set with nothing left to read, and the element would never be
    // reported again: the plan kept its old colour. Both sides order the
    // flag against the value with a full fence (a sequentially consistent
    // store and exchange), so that either the engine sees the flag cleared
    // and reports, or the display reads the new value.
    bool isNotified() const { return m_notified.load(std::memory_order_seq_cst) != 0; }
    void clearNotified() { m_notified.store(0, std::memory_order_seq_cst); }

    // The working state of this tick, written by the elements.
    std::uint16_t getValue() const { return m_value; }
    void setValue(std::uint16_t value) { m_value = value; }
    std::uint16_t getFadeBase() const { return m_fadeBase; }
    void setFadeBase(std::uint16_t value) { m_fadeBase = value; }
    void addFxOffset(std::int32_t offset) { m_fxOffset += offset; }
    std::int32_t getFxOffset() const { return m_fxOffset; }
    PlaybackBase* getOwner() const { return m_owner; }
    void setOwner(PlaybackBase* owner) { m_owner = owner; }
    PlayEl* getSetter() const { return m_setter; }
    void setSetter(PlayEl* setter) { m_setter = setter; }
    PlayEl* getWaiting() const { return m_waiting; }
    void setWaiting(PlayEl* el) { m_waiting = el; }
    // A fifth registration in one tick is dropped.
    void registerFade(PlayEl* el);
    std::uint16_t getFadingCount() const { return m_fadingCount; }
    // Registration i of this tick; null when that element was removed since.
    PlayEl* getFading(std::uint16_t i) const { return m_fading[i]; }

    // With the intensity's output scaled by the colour's luminance (weights
    // 19595, 38470, 7471), then curved; for elements that emulate red, green
    // and blue on their intensity.
    void doVirtualRGB(PlayFixElement& owner);

protected:
    void startTick();
    void walkStack();
    // v through the element's virtual intensity, then the dimmer curve.
    std::int32_t dimmed(PlayFixElement& owner, std::int32_t v) const;
    std::int32_t curved(PlayFixElement& owner, std::int32_t v) const;
    void report(PlayFixElement& owner);

    std::uint32_t m_kind;
    const Parameter* m_definition;
    std::uint8_t m_invert;
    std::uint16_t m_dimmerCurve;
    PlayParam* m_source;
    std::uint16_t m_output;
    std::uint16_t m_lastValue;
    std::int32_t m_fxOffset = 0;
    std::uint16_t m_lastFadeBase;
    PlaybackBase* m_lastOwner = nullptr;
    std::uint16_t m_lastOutput;
    std::uint8_t m_reported = 1;
    std::uint8_t m_dirty = 0;
    std::uint8_t m_prevReported = 1;
    std::uint16_t m_prevOutput = 0;
    PlaybackBase* m_prevOwner = nullptr;
    std::uint16_t m_value;
    std::uint16_t m_fadeBase;
    std::uint16_t m_fadingCount = 0;
    PlayEl* m_fading[MaxFading] = {};
    PlaybackBase* m_owner = nullptr;
    PlayEl* m_setter = nullptr;
    PlayEl* m_waiting = nullptr;
    std::atomic<std::uint8_t> m_notified{0};
};
