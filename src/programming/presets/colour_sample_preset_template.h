#pragma once

// "Colour Sample": steps through colours derived from one start colour
// (element type "Random"). The user edits the step time and the fade
// fraction, which the record keeps only as loop time (count x step) and
// fade time (step x fraction); the template derives them back from the
// record whenever the editor attaches to an element.

#include "model/programming/random_parameters.h"
#include "programming/presets/preset_template.h"
#include "programming/presets/step_fade_timing.h"

#include <QStringList>

class ColourSamplePresetTemplate final : public PresetTemplates::PresetTemplate<2, RandomParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void updateDerived(RandomParameters& record) override;
    void setDefaults(RandomParameters& record) override;
    QVariant getValue(const RandomParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(RandomParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(RandomParameters& record) override;
    QIcon getIcon(const RandomParameters& record, const QSize& size) const override;

    double stepTime() const { return m_timing.stepTime(); }
    double fadeFraction() const { return m_timing.fadeFraction(); }

private:
    void setCount(RandomParameters& record, unsigned int count);
    void setStartColour(RandomParameters& record, const RGBData& colour);

    // The loop time is unsigned: times up to 2^32 - 1 ms.
    PresetTemplates::StepFadeTiming m_timing{4294967295.0};
};
