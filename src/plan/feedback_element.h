#pragma once

// What the plan knows of one fixture element's live output: which of its
// functions changed since the plan last read them, a count of changes the
// fixture renderers compare to know when to repaint, and the intensity and
// colour the element shows. The playback thread only marks and counts; the
// GUI thread reads the values and turns them into intensity and colour.

#include "pellin_core/id_set.h"
#include "playback/emitter_colour.h"

#include <QColor>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class EmitterColour;
class FeedbackValueSource;
class FixtureModelElement;
class HueTable;
namespace PlaybackAPI {
struct ParameterInfo;
}

class FeedbackElement
{
public:
    // Functions 0 to 27 have a bit each; the emitters of the fixture model
    // share one bit.
    static constexpr std::uint32_t FunctionBits = 0x0FFFFFFFu;
    static constexpr std::uint32_t EmitterBit = 0x10000000u;

    struct Temperature
    {
        std::uint8_t percent = 0;
        bool valid = false;
        // Of the fixture's range, 0 the warmest to 1 the coolest, unrounded.
        double fraction = 0;
    };
    struct Colour
    {
        QColor colour;
        bool valid = false;
    };
    // Emitter function id to the emitter colour's contributions.
    using Emitters = std::map<std::uint32_t, EmitterColour::Contributions>;

    // The ticking set receives the element's id while a strobe runs (movers
    // only); colours may be null (no emitters are known then).
    static std::unique_ptr<FeedbackElement> create(std::uint32_t elementId, const FixtureModelElement& model,
                                                   int modelClass, const std::vector<HueTable>& emitterList,
                                                   const EmitterColour* colours, Pellin::Bitvector* tickingSet);

    virtual ~FeedbackElement();

    // Reads the functions marked since the last update (GUI thread).
    virtual void update(const FeedbackValueSource& values) = 0;
    // Once per refresh while in the ticking set; true when the look changed.
    virtual bool tick() { return false; }
    virtual bool isMover() const = 0;
    virtual std::uint8_t intensity() const = 0;
    virtual Temperature colourTemperature() const = 0;
    virtual Colour colour() const { return {m_plainColour, m_plainColourValid}; }
    virtual QColor moverColour() const { return QColor(Qt::white); }
    virtual std::uint8_t irisClosure() const { return 0; }

    // The engine's report (any thread): false, with nothing changed, for an
    // emitter id the element lacks.
    bool markDirty(std::uint32_t functionId);
    void adoptChangeCount(const FeedbackElement& previous);

    std::uint32_t elementId() const { return m_elementId; }
    int changeCount() const { return m_changeCount.load(std::memory_order_acquire); }
    std::uint32_t pendingFunctions() const { return m_dirty.load(std::memory_order_acquire); }
    const Emitters& emitters() const { return m_emitters; }

    // The perceptual level of a whole percent, clamped to 0 to 100 first.
    static std::uint8_t perceptual(int percent);
    // The whole percent of a 16.16 value, clamped to 0 to 100.
    static int wholePercent(std::int32_t value);

protected:
    FeedbackElement(std::uint32_t elementId, std::uint32_t functions, bool intensityScalesColour, bool noMixedColour,
                    Emitters emitters);

    std::uint32_t takeDirty() { return m_dirty.exchange(0, std::memory_order_acq_rel); }
    void countChange() { m_changeCount.fetch_add(1, std::memory_order_acq_rel); }
    bool read(const FeedbackValueSource& values, std::uint32_t functionId, PlaybackAPI::ParameterInfo& value) const;
    // Cyan, magenta, yellow and the emitters of the mask into the colour.
    void updateWorkingColour(QColor& colour, std::uint32_t mask, const FeedbackValueSource& values) const;

    bool intensityScalesColour() const { return m_intensityScalesColour; }
    bool noMixedColour() const { return m_noMixedColour; }

private:
    std::atomic<std::uint32_t> m_dirty;
    std::uint32_t m_elementId;
    bool m_intensityScalesColour;
    bool m_noMixedColour;
    QColor m_plainColour;
    bool m_plainColourValid = false;
    Emitters m_emitters;
    std::atomic<int> m_changeCount{0};
};
