#pragma once

// The engine's record of one fixture element: its play parameters, one per
// function of its model element, refreshed in ascending function order each
// tick, with what they share: the virtual intensity, the intensity scaling
// of masters and maximum intensity, and the mixing flags.

#include "archive/object_base.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Fixture;
class FixtureElement;
class Parameter;
class FixtureModel;
class FixtureModelElement;
class HueTable;
class PlaybackBase;
namespace PlaybackAPI {
struct ParameterInfo;
} // namespace PlaybackAPI
class PlayContext;
class PlayParam;
struct GroupFader;

class PlayFixElement
{
public:
    // The colour-mixing flags of the model element, as the model stores them.
    enum Flag : std::uint32_t {
        VirtualRgb = 0x0004,           // the intensity shows the luminance of the requested colour
        ColourTemperatureMix = 0x0020, // warm and cool white (and white in white mode) mixed from function 4
        ThreeEmitterFull = 0x0040,     // three emitters: both ends stay full in the middle
        LinearMix = 0x0080,            // linear two-emitter crossfade; white added without taking it out
        SubtractiveDim = 0x0100,       // a falling intensity drives subtractive colours to full
        HsvMix = 0x0200,               // hue, saturation, brightness from the colour; no virtual intensity
        WhiteMix = 0x0400,             // white computed from the colour (or the intensity with VirtualRgb)
        AmberMix = 0x0800,             // amber computed from cyan and magenta
        HueTableColour = 0x1000,       // colour emitters follow the model's hue tables
    };

    PlayFixElement(PlayContext& context, std::int32_t elementId);
    virtual ~PlayFixElement();
    PlayFixElement(const PlayFixElement&) = delete;
    PlayFixElement& operator=(const PlayFixElement&) = delete;

    // The element with a parameter for every function of its model element;
    // a function the model's hue tables drive gets a hue-table parameter.
    static std::unique_ptr<PlayFixElement> create(PlayContext& context, std::int32_t elementId, const Fixture& fixture,
                                                  const FixtureModel& fixtureModel, const FixtureModelElement& model);

    // The parameters of the model element's functions, the masters' scale,
    // the mixing flags and the pan/tilt swap, from fixture and model.
    void build(const Fixture& fixture, const FixtureModel& fixtureModel, const FixtureModelElement& model);
    // The element, its fixture or its model changed: functions that stay
    // keep their parameters and play elements; renamed wheel slots are
    // reported once. The parameters of dropped functions are handed back:
    // output channels may still point into them, so the caller unlinks
    // those before they go.
    std::vector<std::unique_ptr<PlayParam>> rebind(const Fixture& fixture, const FixtureModel& fixtureModel,
                                                   const FixtureModelElement& model,
                                                   Archive::ConstObjectPtr<FixtureElement> element);
    // The project object this record plays (for slot names).
    void setElement(Archive::ConstObjectPtr<FixtureElement> element);
    const FixtureModelElement* getModelElement() const { return m_modelElement; }
    // The model revision the element is bound to; null for none.
    const FixtureModel* getFixtureModel() const { return m_model; }
    // The fixture's dimmer curve every parameter uses.
    std::uint16_t getDimmerCurveIndex() const { return m_dimmerCurve; }

    PlayContext& getContext() const { return m_context; }
    std::int32_t getElementId() const { return m_elementId; }
    std::uint32_t getFlags() const { return m_flags; }
    void setFlags(std::uint32_t flags) { m_flags = flags; }

    // 16.16; 1.0 until a virtual intensity parameter sets it.
    std::int32_t getVirtualIntensity() const { return m_virtualIntensity; }
    void setVirtualIntensity(std::int32_t intensity) { m_virtualIntensity = intensity; }
    bool isIntensityFading() const { return m_intensityFading; }
    void setIntensityFading(bool fading) { m_intensityFading = fading; }

    // The intensity through the group masters and the maximum intensity (16.16 each).
    std::int32_t scaleIntensity(std::int64_t value) const;
    void setMaxIntensity(std::int32_t level) { m_maxIntensity = level; }
    std::int32_t getMaxIntensity() const { return m_maxIntensity; }

    // The masters scaling the intensity; each once. Adding and removing
    // keep the fader's element count.
    void addMaster(GroupFader* master);
    void removeMaster(GroupFader* master);
    void clearMasters();
    const std::vector<GroupFader*>& getMasters() const { return m_masters; }

    bool hasHueEntry(unsigned funcId) const;
    // The 8-bit level of a colour emitter from the model's hue tables at the
    // element's colour of this tick; computed once per tick, on first use.
    std::uint8_t getHueTableLevel(std::uint32_t funcId);
    // Fixes a level for this tick (tests and callers that know it).
    void setHueTableLevel(std::uint32_t funcId, std::uint8_t level);
    // No level was computed since the last tick began.
    bool isHueLevelTableEmpty() const { return !m_hueLevelsValid || m_hueLevels.empty(); }
    // The model's hue tables, kept alive by the engine; null for none.
    void setHueTables(const std::vector<HueTable>* tables) { m_hueTables = tables; }

    // Keeps the parameters in ascending function order; one per function.
    void addParam(std::unique_ptr<PlayParam> param);
    PlayParam* getParam(std::uint32_t funcId) const;
    const std::vector<std::unique_ptr<PlayParam>>& getParams() const { return m_params; }
    PlayParam* getCyan() const { return getParam(1); }
    PlayParam* getMagenta() const { return getParam(2); }
    PlayParam* getYellow() const { return getParam(3); }

    // One tick.
    virtual void refresh();

    // What the display shows of the function; marks the parameter read, so
    // its next change is reported again. Under the engine's change mutex.
    void getParamInfo(std::uint32_t funcId, PlaybackAPI::ParameterInfo& info);

    // The playback's elements leave every parameter at once.
    void removePlayback(PlaybackBase& playback);
    void releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade);
    void reorderPlayback(PlaybackBase& playback);

protected:
    // The parameter class a function gets; null for none.
    virtual std::unique_ptr<PlayParam> createParam(std::uint32_t funcId, const Parameter& definition,
                                                   const Fixture& fixture);
    void takeFixtureSettings(const Fixture& fixture, const FixtureModel& fixtureModel,
                             const FixtureModelElement& model);

private:
    void applyPanTilt(const Fixture& fixture);
    void checkHsvMix();

    PlayContext& m_context;
    std::int32_t m_elementId;
    std::uint32_t m_flags = 0;
    std::int32_t m_virtualIntensity = 0x10000;
    std::int32_t m_maxIntensity = 0x10000;
    std::vector<GroupFader*> m_masters;
    std::uint16_t m_dimmerCurve = 0;
    const FixtureModel* m_model = nullptr;              // kept alive by the engine
    const FixtureModelElement* m_modelElement = nullptr; // within m_model
    Archive::ConstObjectPtr<FixtureElement> m_element;
    std::uint32_t m_hueEntries = 0; // bit per function id below 32
    const std::vector<HueTable>* m_hueTables = nullptr;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> m_hueLevels; // (function, level), first key wins
    bool m_hueLevelsValid = false;
    bool m_intensityFading = false;
    std::vector<std::unique_ptr<PlayParam>> m_params;
};
