#pragma once

// The engine's record of one fixture element: its play parameters, one per
// function of its model element, refreshed in ascending function order each
// tick, with what they share: the virtual intensity, the intensity scaling
// of masters and maximum intensity, and the mixing flags.

#include <cstdint>
#include <memory>
#include <vector>

class Fixture;
class FixtureModel;
class FixtureModelElement;
class PlaybackBase;
class PlaybackEngine;
class PlayParam;

class PlayFixElement
{
public:
    enum Flag : std::uint32_t {
        HsvMixing = 0x0001,      // colour mixed in HSV: the virtual intensity leaves colours alone
        SubtractiveDim = 0x0002, // a falling intensity drives subtractive colours to full
        VirtualRgb = 0x0004,     // red, green and blue are emulated on the intensity
        HueTableColour = 0x1000, // colour emitters follow the model's hue tables
    };

    PlayFixElement(PlaybackEngine& engine, std::int32_t elementId);
    ~PlayFixElement();
    PlayFixElement(const PlayFixElement&) = delete;
    PlayFixElement& operator=(const PlayFixElement&) = delete;

    // The element with a parameter for every function of its model element;
    // a function the model's hue tables drive gets a hue-table parameter.
    static std::unique_ptr<PlayFixElement> create(PlaybackEngine& engine, std::int32_t elementId,
                                                  const Fixture& fixture, const FixtureModel& fixtureModel,
                                                  const FixtureModelElement& model);

    PlaybackEngine& getEngine() const { return m_engine; }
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
    void setMaxIntensity(std::int32_t level);
    void setMasterLevel(std::int32_t level);
    void clearMasters() { setMasterLevel(0x10000); }

    bool hasHueEntry(unsigned funcId) const;
    // The 8-bit level of a colour emitter from the model's hue tables at
    // the element's current colour.
    std::uint8_t getHueTableLevel(std::uint32_t funcId) const { return funcId < 32 ? m_hueLevels[funcId] : 0; }
    void setHueTableLevel(std::uint32_t funcId, std::uint8_t level)
    {
        if (funcId < 32)
            m_hueLevels[funcId] = level;
    }
    bool isHueLevelTableEmpty() const { return true; }

    // Keeps the parameters in ascending function order; one per function.
    void addParam(std::unique_ptr<PlayParam> param);
    PlayParam* getParam(std::uint32_t funcId) const;
    const std::vector<std::unique_ptr<PlayParam>>& getParams() const { return m_params; }
    PlayParam* getCyan() const { return getParam(1); }
    PlayParam* getMagenta() const { return getParam(2); }
    PlayParam* getYellow() const { return getParam(3); }

    // One tick.
    void refresh();

    // The playback's elements leave every parameter at once.
    void removePlayback(PlaybackBase& playback);
    void releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade);
    void reorderPlayback(PlaybackBase& playback);

private:
    void updateScale();

    PlaybackEngine& m_engine;
    std::int32_t m_elementId;
    std::uint32_t m_flags = 0;
    std::int32_t m_virtualIntensity = 0x10000;
    std::int32_t m_maxIntensity = 0x10000;
    std::int32_t m_masterLevel = 0x10000;
    std::int32_t m_intensityScale = 0x10000;
    std::uint32_t m_hueEntries = 0; // bit per function id below 32
    bool m_intensityFading = false;
    std::uint8_t m_hueLevels[32] = {};
    std::vector<std::unique_ptr<PlayParam>> m_params;
};
