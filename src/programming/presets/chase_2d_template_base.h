#pragma once

// What the six two-dimensional chase presets (element type "2D Chase")
// share: colour steps along a contour with a fade between steps that the
// user edits as a fraction of one step. The fraction lives in the template
// and is derived again from each element's fade and loop times; a preset
// with an editable colour count also remembers colours beyond the count.
// A preset adds its own kinds through ownValue and setOwnValue.

#include "model/programming/chase_2d_parameters.h"
#include "programming/presets/colour_memory.h"
#include "programming/presets/preset_template.h"

#include <cstdint>
#include <vector>

namespace PresetTemplates {
class PresetRandom;
}

struct Chase2DFeatures
{
    // How the fade time follows from the fraction: a share of a step of
    // loop / count in whole milliseconds, the same in doubles, or a share
    // of half the loop.
    enum class Fade : std::uint8_t { WholeStep, Step, HalfLoop };

    Fade fade = Fade::WholeStep;
    // The ColourCount answer of a fixed list; 0: the count is editable (3 .. 10).
    int fixedCount = 0;
    // LoopTime bounds; a maximum of 0 offers no LoopTime.
    std::int64_t loopMinimum = 0;
    std::int64_t loopMaximum = 0;
};

class Chase2DTemplateBase : public PresetTemplates::PresetTemplate<209, Chase2DParameters>
{
public:
    void updateDerived(Chase2DParameters& record) final;
    QVariant getValue(const Chase2DParameters& record, const PresetTemplates::PropertyKey& key) const final;
    void setValue(Chase2DParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) final;
    QIcon getIcon(const Chase2DParameters& record, const QSize& size) const final;

    double fadeFraction() const { return m_fadeFraction; }
    const std::vector<RGBData>& colourMemory() const { return m_memory.colours(); }

protected:
    Chase2DTemplateBase(const PresetTemplates::Library& library, const Chase2DFeatures& features);

    struct Defaults
    {
        std::vector<RGBData> colours;
        std::uint32_t loopTime = 0;
        std::int32_t fadeTime = 0;
        ContourParameters contour;
        std::uint8_t reverse = 0;
    };
    static void writeDefaults(Chase2DParameters& record, const Defaults& defaults);

    virtual QVariant ownValue(const Chase2DParameters&, const PresetTemplates::PropertyKey&) const
    {
        return QVariant();
    }
    virtual void setOwnValue(Chase2DParameters&, const PresetTemplates::PropertyKey&, const QVariant&) {}

    // Each recomputes the fade time from the fraction.
    void setFadeFraction(Chase2DParameters& record, double fraction);
    void setLoopTime(Chase2DParameters& record, std::int64_t milliseconds);
    void setColourCount(Chase2DParameters& record, unsigned int count);
    // New colours for the whole list (and the memory of an editable count).
    void replaceColours(Chase2DParameters& record, const std::vector<RGBData>& colours);
    // The count drawn, then as many spread hues: the editable-count presets' first two draws.
    void randomiseCountAndColours(Chase2DParameters& record, PresetTemplates::PresetRandom& random);
    // 0 and 1 a quarter of the time each, 1/8 .. 1/2 an eighth each.
    static double randomFraction(PresetTemplates::PresetRandom& random);

private:
    void applyFade(Chase2DParameters& record) const;

    Chase2DFeatures m_features;
    PresetTemplates::ColourMemory m_memory;
    double m_fadeFraction = 0;
};
