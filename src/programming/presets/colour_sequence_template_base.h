#pragma once

// What the two colour-sequence presets (element type "Chase") share: three
// to ten colours stepped through with a fade. The template keeps a colour
// memory longer than the element's list, so that lowering and raising the
// colour count brings the earlier colours back, and it derives the step
// time and the fade fraction the user edits from the loop and fade times
// the record keeps.

#include "model/programming/chase_parameters.h"
#include "programming/presets/colour_memory.h"
#include "programming/presets/preset_template.h"
#include "programming/presets/step_fade_timing.h"

#include <vector>

class ColourSequenceTemplateBase : public PresetTemplates::PresetTemplate<6, ChaseParameters>
{
public:
    void updateDerived(ChaseParameters& record) override;
    QVariant getValue(const ChaseParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(ChaseParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(ChaseParameters& record) override;
    QIcon getIcon(const ChaseParameters& record, const QSize& size) const override;

    const std::vector<RGBData>& colourMemory() const { return m_memory.colours(); }

protected:
    ColourSequenceTemplateBase(const PresetTemplates::Library& library, bool hasDirection);
    // The four colours, timing and offset both write.
    static void writeSequenceDefaults(ChaseParameters& record, std::uint32_t loopTime, std::int32_t fadeTime,
                                      std::uint32_t offsetMode);

private:
    void setColourCount(ChaseParameters& record, unsigned int count);

    bool m_hasDirection;
    PresetTemplates::ColourMemory m_memory;
    // Times up to 2^31 - 1 ms, as the sequences have always kept them.
    PresetTemplates::StepFadeTiming m_timing{2147483647.0};
};
