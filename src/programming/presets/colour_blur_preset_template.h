#pragma once

// "Colour Blur": two to ten colours spread evenly over a gradient drawn as a
// halo, a box, a vignette or a ray (element type "2D Gradient"). The
// template keeps the colours and writes the whole gradient anew after every
// edit; it reads them back from the gradient when it attaches.

#include "model/programming/gradient_2d_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ColourBlurPresetTemplate final : public PresetTemplates::PresetTemplate<202, Gradient2DParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Gradient2DParameters& record) override;
    QVariant getValue(const Gradient2DParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(Gradient2DParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(Gradient2DParameters& record) override;
    QIcon getIcon(const Gradient2DParameters& record, const QSize& size) const override;
    void updateDerived(Gradient2DParameters& record) override;

private:
    void setColourCount(unsigned int count);
    void rebuild(Gradient2DParameters& record) const;
    static void setStyle(Gradient2DParameters& record, unsigned int style);

    std::vector<RGBData> m_colours;
};
